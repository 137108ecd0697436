// Sync accuracy and speed. Accuracy: a few minutes of Polish speech (espeak-ng) over pink noise
// and over music, speech detected as a film's would be, subtitles timed as a person would, then
// moved as another release has them (an offset, each rate ratio, one or two cuts) for a 23.976
// and a 25 fps video; the counters give the start error in frames (median and 95th percentile)
// and whether the rate was found. Speed: the alignment of a two-hour film's subtitles against
// its speech profile (the decoding and detection of such a film are timed by bench_audio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/speech_profile.h"
#include "clips.h"
#include "sync/alignment.h"

namespace {

using namespace klatkarz::audio;

constexpr double kFilmRate = 24000.0 / 1001.0;

using Line = clips::TimedLine;

struct Scene {
  std::vector<uint8_t> speech;  // the detector's steps
  std::vector<Line> truth;
};

// `minutes` of dialogue with uneven pauses over `background`.
Scene MakeScene(clips::Background background, double minutes, unsigned seed) {
  static clips::TempFolder folder;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> pause(0.8, 4.0);
  std::vector<std::string> said;
  std::vector<double> starts;
  const double length = minutes * 60;
  for (double t = 1.5; t < length - 6;) {
    const std::string& s = clips::PolishDialogue()[random() % clips::PolishDialogue().size()];
    said.push_back(s);
    starts.push_back(t);
    t += static_cast<double>(s.size()) * 0.075 + pause(random);
  }
  const clips::SpeechScene scene =
      clips::MakeSpeechScene(folder.Path(), said, starts, length, background, 12);
  Scene out;
  out.speech = DetectSpeech(scene.mix.data(), scene.mix.size(), 16000).speech;
  out.truth = clips::TimeLikeAPerson(scene, random);
  return out;
}

const Scene& SceneFor(clips::Background background) {
  static std::map<clips::Background, std::unique_ptr<Scene>> scenes;
  auto& scene = scenes[background];
  if (!scene)
    scene = std::make_unique<Scene>(MakeScene(background, 5, 17));
  return *scene;
}

// Film time = ratio * release time + offset (+ cuts).
void BM_SyncAccuracy(benchmark::State& state) {
  const auto background = static_cast<clips::Background>(state.range(0));
  const double fps = state.range(1) == 0 ? kFilmRate : 25;
  const double ratio = CandidateRateRatios()[static_cast<size_t>(state.range(2))];
  const int cuts = static_cast<int>(state.range(3));
  const Scene& scene = SceneFor(background);
  // The release lacks a scene of 6 s a third of the way in and has an extra one of 9 s later.
  const double cutAt[2] = {scene.truth.back().startMs / 3, scene.truth.back().startMs * 2 / 3};
  const double cutMs[2] = {-6000, -9000};
  std::vector<SubtitleSpan> spans;
  std::vector<Line> truth;
  for (size_t i = 0; i < scene.truth.size(); ++i) {
    double extra = 0;
    for (int c = 0; c < cuts; ++c)
      if (scene.truth[i].startMs >= cutAt[c])
        extra += cutMs[c];
    const auto back = [&](double ms) {
      // Frames of the release as its file holds them, read back at the video's rate.
      const double frames = std::round((ms - 4200 - extra) / ratio * fps / 1000);
      return static_cast<int64_t>(std::llround(frames * 1000 / fps));
    };
    if (back(scene.truth[i].startMs) < 0)
      continue;
    spans.push_back({back(scene.truth[i].startMs), back(scene.truth[i].endMs), truth.size()});
    truth.push_back(scene.truth[i]);
  }
  AlignmentResult result;
  for (auto _ : state) {
    result = AlignSubtitles(spans, SpeechTrack{scene.speech, 10});
    benchmark::DoNotOptimize(result);
  }
  std::vector<double> errors;
  double signedSum = 0;
  for (size_t i = 0; i < truth.size(); ++i) {
    const double error =
        (static_cast<double>(result.mapping[i].startMs) - truth[i].startMs) * fps / 1000;
    signedSum += error;
    errors.push_back(std::abs(error));
  }
  // A constant lead or lag of the starts shows here.
  state.counters["mean_signed_frames"] = signedSum / static_cast<double>(truth.size());
  std::sort(errors.begin(), errors.end());
  state.counters["lines"] = static_cast<double>(truth.size());
  state.counters["rate_ok"] = std::abs(result.rateRatio - ratio) < 1e-9 ? 1 : 0;
  state.counters["cuts_found"] = static_cast<double>(result.cuts.size());
  state.counters["median_frames"] = errors[errors.size() / 2];
  state.counters["p95_frames"] = errors[(errors.size() * 95 + 99) / 100 - 1];
  state.counters["confidence"] = result.confidence;
}

void AccuracyCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"background", "fps25", "ratio", "cuts"});
  for (int background :
       {static_cast<int>(clips::Background::PinkNoise), static_cast<int>(clips::Background::Music)})
    for (int fps : {0, 1})
      for (int ratio = 0; ratio < 7; ++ratio)
        for (int cuts : {0, 1, 2})
          b->Args({background, fps, ratio, cuts});
}
BENCHMARK(BM_SyncAccuracy)->Apply(AccuracyCases)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two hours: the five-minute scene's profile repeated with a drift of its own each time, so no
// two repeats line up alike, and its subtitles with it, moved by 25/23.976 and one cut.
void BM_SyncTwoHourFilm(benchmark::State& state) {
  const Scene& scene = SceneFor(clips::Background::PinkNoise);
  std::vector<uint8_t> speech;
  std::vector<SubtitleSpan> spans;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> gap(0, 300);
  while (speech.size() < 2 * 3600 * 100) {
    const double base = static_cast<double>(speech.size()) * 10;
    for (const Line& line : scene.truth)
      spans.push_back({std::llround((base + line.startMs) / (25 / kFilmRate)),
                       std::llround((base + line.endMs) / (25 / kFilmRate)), spans.size()});
    speech.insert(speech.end(), scene.speech.begin(), scene.speech.end());
    speech.insert(speech.end(), static_cast<size_t>(gap(random)), 0);
  }
  for (size_t i = spans.size() / 2; i < spans.size(); ++i) {
    spans[i].startMs += 12'000;
    spans[i].endMs += 12'000;
  }
  AlignmentResult result;
  for (auto _ : state) {
    result = AlignSubtitles(spans, SpeechTrack{speech, 10});
    benchmark::DoNotOptimize(result);
  }
  state.counters["lines"] = static_cast<double>(spans.size());
  state.counters["rate_ok"] = std::abs(result.rateRatio - 25 / kFilmRate) < 1e-9 ? 1 : 0;
  state.counters["cuts_found"] = static_cast<double>(result.cuts.size());
}
BENCHMARK(BM_SyncTwoHourFilm)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
