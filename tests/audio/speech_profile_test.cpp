/*
 * Checks speech detection against scenes whose true speech steps are known, demanding less
 * agreement as the background gets louder. The scene tests share one temporary folder, so a
 * sentence is synthesised once and reused by later cases. They also check that feeding samples in
 * uneven pieces gives exactly the result of one buffer, and that silence and a steady tone yield
 * no speech at all.
 */
#include "audio/speech_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "clips.h"

namespace klatkarz::audio {
namespace {

using clips::Background;
using clips::SpeechScene;

const std::vector<std::string> kSentences = {
    "Dzień dobry, jak się dzisiaj masz?", "Nie wiem, co mam zrobić z tym wszystkim.",
    "Chodźmy już do domu, robi się ciemno.", "To jest bardzo ważna sprawa."};
// Matches kSentences by index. The gaps must leave more than 0.3 s of quiet between sentences, or
// the scene reports fewer onsets than the test expects.
const std::vector<double> kStarts = {1.0, 5.5, 10.2, 14.8};

// The detected onset nearest to a true one, in ms; a large figure when none is near.
int OnsetErrorMs(const std::vector<uint8_t>& speech, int64_t truth) {
  // Stays at 1000 steps if no onset is found, far beyond the limits in the cases below.
  int64_t best = 1000;
  const auto n = static_cast<int64_t>(speech.size());
  for (int64_t k = std::max<int64_t>(0, truth - 50); k < std::min<int64_t>(n, truth + 50); ++k) {
    // Only a change from quiet to speech counts as an onset. The result is signed: negative means
    // detected too early.
    if (speech[k] && (k == 0 || !speech[k - 1]) && std::abs(k - truth) < std::abs(best)) {
      best = k - truth;
    }
  }
  return static_cast<int>(best * SpeechProfile::kStepMs);
}

class SpeechProfileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new clips::TempFolder; }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static clips::TempFolder* folder_;
};

clips::TempFolder* SpeechProfileTest::folder_ = nullptr;

TEST_F(SpeechProfileTest, FindsPolishSpeechOverSilenceNoiseAndMusic) {
  struct Case {
    const char* name;
    Background background;
    double speechOverBackgroundDb;
    double leastAgreement;  // steps where detection and truth agree
    int worstOnsetMs;       // of every utterance
  };
  for (const Case& c : {Case{"silence", Background::Silence, 0, 0.92, 40},
                        Case{"pink noise 20 dB under", Background::PinkNoise, 20, 0.92, 40},
                        Case{"pink noise 10 dB under", Background::PinkNoise, 10, 0.85, 90},
                        Case{"music 20 dB under", Background::Music, 20, 0.91, 40},
                        Case{"music 10 dB under", Background::Music, 10, 0.84, 90}}) {
    SCOPED_TRACE(c.name);
    const SpeechScene scene = clips::MakeSpeechScene(folder_->Path(), kSentences, kStarts, 19,
                                                     c.background, c.speechOverBackgroundDb);
    const SpeechProfile profile = DetectSpeech(scene.mix.data(), scene.mix.size(), 16000);
    ASSERT_EQ(profile.level.size(), profile.speech.size());
    // The truth covers whole steps only, so the profile may be longer; the loop below compares
    // just the steps both have.
    ASSERT_GE(profile.speech.size(), scene.truth.size());
    size_t agree = 0;
    for (size_t i = 0; i < scene.truth.size(); ++i) {
      agree += profile.speech[i] == scene.truth[i];
    }
    // A 19 s scene has 1900 steps, so 0.92 asks for at least 1748 matches.
    EXPECT_GE(static_cast<double>(agree) / scene.truth.size(), c.leastAgreement);
    ASSERT_EQ(scene.onsetSteps.size(), kSentences.size());
    for (const int64_t onset : scene.onsetSteps) {
      EXPECT_LE(std::abs(OnsetErrorMs(profile.speech, onset)), c.worstOnsetMs) << onset;
    }
  }
}

TEST_F(SpeechProfileTest, ChunkedFeedingMeasuresAsOneBuffer) {
  const SpeechScene scene =
      clips::MakeSpeechScene(folder_->Path(), {kSentences[0]}, {0.7}, 4, Background::PinkNoise, 15);
  const SpeechProfile whole = DetectSpeech(scene.mix.data(), scene.mix.size(), 16000);
  SpeechFeatureMeter meter(16000);
  for (size_t at = 0; at < scene.mix.size();) {
    // Sizes run 1, 2, 4, 8 and on up to at most 1499, so pieces end in the middle of 160-sample
    // steps and the meter has to carry a partial step over.
    const size_t n = std::min<size_t>(scene.mix.size() - at, 1 + at % 1499);
    meter.Feed(scene.mix.data() + at, n);
    at += n;
  }
  const SpeechProfile chunked = DecideSpeech(meter.Finish());
  EXPECT_EQ(chunked.speech, whole.speech);
  EXPECT_EQ(chunked.level, whole.level);
  // Rounds up, so a partial last step still counts: 64000 samples make 400 steps, and 64001 would
  // make 401.
  EXPECT_EQ(whole.StepCount(), static_cast<int64_t>((scene.mix.size() + 159) / 160));
}

TEST(SpeechProfile, SilenceAndSteadyToneAreNotSpeech) {
  std::vector<int16_t> samples(16000 * 3, 0);
  const SpeechProfile silence = DetectSpeech(samples.data(), samples.size(), 16000);
  EXPECT_EQ(std::count(silence.speech.begin(), silence.speech.end(), 1), 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Flips sign every 20 samples, which makes a 400 Hz square wave: loud, but unchanging.
    samples[i] = static_cast<int16_t>(8000 * ((i / 20) % 2 ? 1 : -1));
  }
  const SpeechProfile tone = DetectSpeech(samples.data(), samples.size(), 16000);
  EXPECT_EQ(std::count(tone.speech.begin(), tone.speech.end(), 1), 0);
}

}  // namespace
}  // namespace klatkarz::audio
