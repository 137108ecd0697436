// Sync on scenes as films have them, for the level sweep and the confidence's calibration:
// recorded voices (pocketsphinx-testdata) over each kind of bed at 5, 10 and 20 dB under the
// speech, explosions as loud as the speech in the pauses; subtitles timed as a person would and
// moved as another release has them (late, at another rate, with a scene missing), the exact
// ones, and another scene's. Each case runs with this program's speech detector and, where the
// library is installed, with WebRTC's (its most aggressive mode). A case is right when a moved
// release comes back with the right rate and its median start within 2 frames, the exact one is
// left, and the other scene's is refused. After the table, the calibration: confidence against
// right and wrong over every case of this program's detector.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/speech_profile.h"
#include "clips.h"
#include "sync/alignment.h"

#ifdef KLATKARZ_HAVE_WEBRTC_VAD
extern "C" {
struct WebRtcVadInst;
WebRtcVadInst* WebRtcVad_Create();
void WebRtcVad_Free(WebRtcVadInst* handle);
int WebRtcVad_Init(WebRtcVadInst* handle);
int WebRtcVad_set_mode(WebRtcVadInst* handle, int mode);
int WebRtcVad_Process(WebRtcVadInst* handle, int fs, const int16_t* audio, size_t length);
}
#endif

namespace {

using namespace klatkarz::audio;

constexpr double kFilmRate = 24000.0 / 1001.0;
constexpr double kFps = 25;

using Script = clips::VoiceScript;

Script MakeScript(unsigned seed) {
  return clips::MakeVoiceScript(seed, 3, 5.0);
}

std::vector<uint8_t> WebRtcSpeech(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> speech;
#ifdef KLATKARZ_HAVE_WEBRTC_VAD
  WebRtcVadInst* vad = WebRtcVad_Create();
  WebRtcVad_Init(vad);
  WebRtcVad_set_mode(vad, 3);
  for (size_t at = 0; at + 160 <= samples.size(); at += 160)
    speech.push_back(WebRtcVad_Process(vad, 16000, samples.data() + at, 160) == 1);
  WebRtcVad_Free(vad);
#else
  (void)samples;
#endif
  return speech;
}

struct Scene {
  std::vector<uint8_t> ours;
  std::vector<uint8_t> webrtc;
  std::vector<clips::TimedLine> truth;
};

clips::TempFolder& Folder() {
  static clips::TempFolder folder;
  return folder;
}

const Scene& SceneFor(clips::Bed bed, int underDb) {
  static std::map<std::pair<int, int>, std::unique_ptr<Scene>> scenes;
  auto& scene = scenes[{static_cast<int>(bed), underDb}];
  if (!scene) {
    const Script script = MakeScript(3);
    const clips::SpeechScene made = clips::MakeFilmScene(
        Folder().Path(), script.voices, script.starts, script.length, bed, underDb, true, 3);
    scene = std::make_unique<Scene>();
    scene->ours = DetectSpeech(made.mix.data(), made.mix.size(), 16000).speech;
    scene->webrtc = WebRtcSpeech(made.mix);
    std::mt19937 random(3);
    scene->truth = clips::TimeLikeAPerson(made, random);
  }
  return *scene;
}

const std::vector<clips::TimedLine>& OtherScene() {
  static const std::vector<clips::TimedLine> lines = [] {
    const Script script = MakeScript(11);
    const clips::SpeechScene made =
        clips::MakeFilmScene(Folder().Path(), script.voices, script.starts, script.length,
                             clips::Bed::Silence, 20, false, 11);
    std::mt19937 random(11);
    return clips::TimeLikeAPerson(made, random);
  }();
  return lines;
}

enum Case { kLate, kRate, kCut, kExact, kOther, kCases };
const char* const kCaseNames[] = {"late", "rate", "cut", "exact", "other"};

// Confidence against right and wrong, per tenth, for this program's detector.
struct Tally {
  int right = 0;
  int wrong = 0;
};
std::map<int, Tally>& Calibration() {
  static std::map<int, Tally> table;
  return table;
}

void BM_FilmSync(benchmark::State& state) {
  if (!clips::HaveRecordedMaterial()) {
    state.SkipWithError("recorded material not installed (scripts/setup.sh)");
    return;
  }
  const auto bed = static_cast<clips::Bed>(state.range(0));
  const auto underDb = static_cast<int>(state.range(1));
  const auto which = static_cast<Case>(state.range(2));
  const bool webrtc = state.range(3) != 0;
#ifndef KLATKARZ_HAVE_WEBRTC_VAD
  if (webrtc) {
    state.SkipWithError("WebRTC's detector not installed");
    return;
  }
#endif
  const Scene& scene = SceneFor(bed, underDb);
  const std::vector<uint8_t>& speech = webrtc ? scene.webrtc : scene.ours;
  const std::vector<clips::TimedLine>& truth = which == kOther ? OtherScene() : scene.truth;
  // Film time = ratio * release time + offset (+ the cut from the middle line on).
  const double ratio = which == kRate ? 25 / kFilmRate : 1;
  const double offset = which == kExact ? 0 : which == kLate ? -2500 : 1800;
  const double cut = which == kCut ? -6000 : 0;
  std::vector<SubtitleSpan> spans;
  for (size_t i = 0; i < truth.size(); ++i) {
    const double extra = i >= truth.size() / 2 ? cut : 0;
    const auto back = [&](double ms) {
      const double frames = std::round((ms - offset - extra) / ratio * kFps / 1000);
      return static_cast<int64_t>(std::llround(frames * 1000 / kFps));
    };
    spans.push_back({back(truth[i].startMs), back(truth[i].endMs), i});
  }
  AlignmentResult result;
  for (auto _ : state) {
    result = AlignSubtitles(spans, SpeechTrack{speech, 10});
    benchmark::DoNotOptimize(result);
  }
  bool right = false;
  double median = 0;
  if (which == kOther) {
    right = result.outcome == AlignmentOutcome::NoMatch;
  } else if (which == kExact) {
    right = result.outcome == AlignmentOutcome::AlreadyFits;
  } else if (result.outcome == AlignmentOutcome::Matched) {
    std::vector<double> errors;
    for (size_t i = 0; i < truth.size(); ++i)
      errors.push_back(std::abs(static_cast<double>(result.mapping[i].startMs) - truth[i].startMs) *
                       kFps / 1000);
    std::sort(errors.begin(), errors.end());
    median = errors[errors.size() / 2];
    state.counters["p95_frames"] = errors[(errors.size() * 95 + 99) / 100 - 1];
    right = std::abs(result.rateRatio - ratio) < 1e-9 && median <= 2;
  }
  state.counters["median_frames"] = median;
  state.counters["confidence"] = result.confidence;
  state.counters["right"] = right ? 1 : 0;
  state.counters["matched"] = result.outcome == AlignmentOutcome::Matched ? 1 : 0;
  state.counters["heard"] = result.speechShare;
  state.SetLabel(std::string(clips::BedName(bed)) + " " + std::to_string(underDb) + " dB " +
                 kCaseNames[which] + (webrtc ? " webrtc" : " ours"));
  if (!webrtc) {
    // A refusal that is right counts with the confidence it was refused at.
    Tally& tally = Calibration()[std::min(9, static_cast<int>(result.confidence * 10))];
    (right ? tally.right : tally.wrong) += 1;
  }
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"bed", "under_db", "case", "webrtc"});
  for (clips::Bed bed : clips::kEveryBed)
    for (int under : {5, 10, 20})
      for (int c = 0; c < kCases; ++c)
        for (int webrtc : {0, 1})
          b->Args({static_cast<int>(bed), under, c, webrtc});
}
BENCHMARK(BM_FilmSync)->Apply(Cases)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nconfidence  right  wrong   (this program's detector, every case above)\n");
  for (const auto& [tenth, tally] : Calibration())
    std::printf("%3d-%3d%%   %5d  %5d\n", tenth * 10, tenth * 10 + 10, tally.right, tally.wrong);
  return 0;
}
