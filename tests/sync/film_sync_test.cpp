// The alignment on scenes as films have them: recorded voices over a bed of each kind 10 dB
// under the speech, with explosions as loud as the speech between the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "audio/speech_profile.h"
#include "clips.h"
#include "sync/alignment.h"

namespace klatkarz::audio {
namespace {

constexpr double kFps = 25;

using Script = clips::VoiceScript;

Script MakeScript(unsigned seed) {
  return clips::MakeVoiceScript(seed, 2, 4.0);
}

struct Scene {
  std::vector<uint8_t> speech;
  std::vector<clips::TimedLine> truth;
};

class FilmSync : public ::testing::TestWithParam<clips::Bed> {
 protected:
  static void SetUpTestSuite() {
    if (clips::HaveRecordedMaterial())
      folder_ = std::make_unique<clips::TempFolder>();
  }
  static void TearDownTestSuite() { folder_.reset(); }
  void SetUp() override {
    if (!clips::HaveRecordedMaterial())
      GTEST_SKIP() << "recorded voices and music (pocketsphinx-testdata, frozen-bubble-data, "
                      "chromium-bsu-data) are not installed: scripts/setup.sh installs them";
  }
  static Scene MakeScene(clips::Bed bed, double underDb, unsigned seed) {
    const Script script = MakeScript(seed);
    const clips::SpeechScene scene = clips::MakeFilmScene(
        folder_->Path(), script.voices, script.starts, script.length, bed, underDb, true, seed);
    Scene out;
    out.speech = DetectSpeech(scene.mix.data(), scene.mix.size(), 16000).speech;
    std::mt19937 random(seed);
    out.truth = clips::TimeLikeAPerson(scene, random);
    return out;
  }
  static std::unique_ptr<clips::TempFolder> folder_;
};

std::unique_ptr<clips::TempFolder> FilmSync::folder_;

std::vector<SubtitleSpan> Moved(const std::vector<clips::TimedLine>& truth, double offsetMs) {
  std::vector<SubtitleSpan> spans;
  for (size_t i = 0; i < truth.size(); ++i)
    spans.push_back(
        {std::llround(truth[i].startMs + offsetMs), std::llround(truth[i].endMs + offsetMs), i});
  return spans;
}

TEST_P(FilmSync, RightSubtitlesFitAndAnotherFilmsAreRefused) {
  const Scene scene = MakeScene(GetParam(), 10, 3);
  const SpeechTrack track{scene.speech, 10};
  const AlignmentResult fits = AlignSubtitles(Moved(scene.truth, 0), track);
  static const Scene other = MakeScene(clips::Bed::Silence, 10, 11);
  const AlignmentResult wrong = AlignSubtitles(Moved(other.truth, 0), track);
  EXPECT_EQ(wrong.outcome, AlignmentOutcome::NoMatch) << "confidence " << wrong.confidence;

  // 2.5 s late: moved back, starts within a frame or two.
  const AlignmentResult late = AlignSubtitles(Moved(scene.truth, 2500), track);
  if (GetParam() == clips::Bed::Beat) {
    // The beat is heard as speech nearly everywhere: the lines would find the film but land
    // frames off, so the sync refuses and names the background, and moves nothing.
    EXPECT_EQ(late.outcome, AlignmentOutcome::NoMatch);
    EXPECT_EQ(late.refusal, AlignmentRefusal::SpeechEverywhere);
    EXPECT_GT(late.speechShare, 0.75);
    EXPECT_NE(fits.outcome, AlignmentOutcome::Matched);
    return;
  }
  ASSERT_EQ(late.outcome, AlignmentOutcome::Matched) << "confidence " << late.confidence;
  EXPECT_TRUE(late.cuts.empty());
  EXPECT_NEAR(late.rateRatio, 1.0, 0.0015);
  std::vector<double> errors;
  for (size_t i = 0; i < scene.truth.size(); ++i)
    errors.push_back(std::abs(late.mapping[i].startMs - scene.truth[i].startMs) * kFps / 1000);
  std::sort(errors.begin(), errors.end());
  EXPECT_LE(errors[errors.size() / 2], 2.0);
  EXPECT_LE(errors[errors.size() * 9 / 10], 3.0);

  // Already right: left as it is.
  EXPECT_EQ(fits.outcome, AlignmentOutcome::AlreadyFits) << "confidence " << fits.confidence;

  // The subtitles of another scene with other pauses were refused above, well below these.
  EXPECT_GT(late.confidence, wrong.confidence + 0.3);
}

INSTANTIATE_TEST_SUITE_P(Beds, FilmSync, ::testing::ValuesIn(clips::kEveryBed),
                         [](const auto& info) { return std::string(clips::BedName(info.param)); });

}  // namespace
}  // namespace klatkarz::audio
