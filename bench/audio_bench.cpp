// The audio analysis of a two-hour film, made by looping a 30 s clip of Polish speech over pink
// noise (AAC, 48 kHz stereo, looped without re-encoding): ffmpeg only decoding the audio to 16 kHz
// mono, against the whole analysis without a cache (decoding, speech detection, waveform
// summaries), against the same read back from the cache. Each of the three runs in a child
// process of its own, so its peak memory is its own. Then the strip's first paint (one minute
// decoded by seeking) and a whole-film strip of peaks. The film's length in minutes can be changed
// with KLATKARZ_BENCH_FILM_MINUTES.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_analysis.h"
#include "clips.h"

namespace {

using namespace klatkarz::audio;

struct Film {
  clips::TempFolder folder;
  std::string path;
  std::string error;
  std::string cache;
  std::vector<int16_t> clipSamples;  // the looped clip, 16 kHz mono
  int minutes = 120;

  Film() {
    const char* minutesText = std::getenv("KLATKARZ_BENCH_FILM_MINUTES");
    minutes = minutesText != nullptr ? std::max(1, std::atoi(minutesText)) : 120;
    try {
      const clips::SpeechScene scene = clips::MakeSpeechScene(
          folder.Path(),
          {"Dzień dobry, jak się dzisiaj masz?", "Nie wiem, co mam zrobić z tym wszystkim.",
           "Chodźmy już do domu, robi się ciemno.", "To jest bardzo ważna sprawa."},
          {1.0, 8.5, 16.2, 24.8}, 30, clips::Background::PinkNoise, 15);
      const std::string wav = folder.File("clip.wav");
      clips::WriteWav(wav, scene.mix, 16000);
      clipSamples = scene.mix;
      const std::string clip = folder.File("clip.m4a");
      path = folder.File("film.mkv");
      cache = folder.File("cache");
      if (!clips::RunQuietly("ffmpeg -nostdin -y -i " + clips::Quoted(wav) +
                             " -ar 48000 -ac 2 -c:a aac -b:a 128k " + clips::Quoted(clip)) ||
          !clips::RunQuietly("ffmpeg -nostdin -y -stream_loop " + std::to_string(minutes * 2 - 1) +
                             " -i " + clips::Quoted(clip) + " -c copy " + clips::Quoted(path))) {
        error = "ffmpeg could not make the film";
      }
    } catch (const std::exception& e) {
      error = std::string("could not make the film: ") + e.what();
    }
  }
};

Film& SharedFilm() {
  static Film film;
  return film;
}

struct ChildRun {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMb = 0;
  int exitCode = -1;
  std::string output;  // what the child wrote to its pipe
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

// Runs `body` in a forked child whose standard output is a pipe, and measures it.
template <typename Body>
ChildRun InChild(Body body) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) {
    return run;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    const int code = body();
    std::fflush(stdout);
    _exit(code);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::optional<ChildRun> ffmpegRun;

void Report(benchmark::State& state, const ChildRun& run) {
  state.SetIterationTime(run.wallSeconds);
  state.counters["cpu_s"] = run.cpuSeconds;
  state.counters["peak_MB"] = run.peakMb;
  if (ffmpegRun && ffmpegRun->wallSeconds > 0 && ffmpegRun->cpuSeconds > 0) {
    state.counters["wall_vs_ffmpeg"] = run.wallSeconds / ffmpegRun->wallSeconds;
    state.counters["cpu_vs_ffmpeg"] = run.cpuSeconds / ffmpegRun->cpuSeconds;
  }
}

void BM_FfmpegDecodeOnly(benchmark::State& state) {
  Film& film = SharedFilm();
  if (!film.error.empty()) {
    state.SkipWithError(film.error.c_str());
    return;
  }
  for (auto _ : state) {
    const ChildRun run = InChild([&] {
      const std::vector<std::string> args = {"ffmpeg",  "-nostdin", "-v", "error",    "-i",
                                             film.path, "-ac",      "1",  "-ar",      "16000",
                                             "-f",      "s16le",    "-y", "/dev/null"};
      std::vector<char*> argv;
      for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
      }
      argv.push_back(nullptr);
      execvp("ffmpeg", argv.data());
      return 127;
    });
    if (run.exitCode != 0) {
      state.SkipWithError("ffmpeg failed");
      return;
    }
    ffmpegRun = run;
    Report(state, run);
  }
}
BENCHMARK(BM_FfmpegDecodeOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The child prints the sizes of what it keeps; exit code 2 when the result was not as expected.
ChildRun Analyse(const Film& film, bool expectCache) {
  return InChild([&] {
    const AnalysisResult result = AnalyseAudio({film.path, 0}, {}, film.cache);
    if (result.status != AnalysisStatus::Ok || result.analysis->fromCache != expectCache) {
      return 2;
    }
    const AudioAnalysis& a = *result.analysis;
    std::printf("%zu %zu %.1f\n", a.waveform.MemoryBytes(),
                a.speech.speech.capacity() + a.speech.level.capacity() * sizeof(float),
                a.durationSeconds);
    return 0;
  });
}

void ReportSizes(benchmark::State& state, const ChildRun& run) {
  size_t summary = 0;
  size_t profile = 0;
  double duration = 0;
  if (std::sscanf(run.output.c_str(), "%zu %zu %lf", &summary, &profile, &duration) == 3) {
    state.counters["summary_MB"] = static_cast<double>(summary) / (1024.0 * 1024.0);
    state.counters["profile_MB"] = static_cast<double>(profile) / (1024.0 * 1024.0);
    state.counters["film_min"] = duration / 60.0;
  }
}

void BM_AnalyseAudio(benchmark::State& state) {
  Film& film = SharedFilm();
  if (!film.error.empty()) {
    state.SkipWithError(film.error.c_str());
    return;
  }
  for (auto _ : state) {
    std::filesystem::remove_all(film.cache);
    const ChildRun run = Analyse(film, false);
    if (run.exitCode != 0) {
      state.SkipWithError("the analysis failed");
      return;
    }
    Report(state, run);
    ReportSizes(state, run);
  }
}
BENCHMARK(BM_AnalyseAudio)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_AnalyseAudioFromCache(benchmark::State& state) {
  Film& film = SharedFilm();
  if (!film.error.empty()) {
    state.SkipWithError(film.error.c_str());
    return;
  }
  if (!std::filesystem::exists(film.cache) && Analyse(film, false).exitCode != 0) {
    state.SkipWithError("the analysis failed");
    return;
  }
  for (auto _ : state) {
    const ChildRun run = Analyse(film, true);
    if (run.exitCode != 0) {
      state.SkipWithError("the cache was not used");
      return;
    }
    Report(state, run);
    ReportSizes(state, run);
  }
}
BENCHMARK(BM_AnalyseAudioFromCache)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Speech detection alone over the film's length of samples (the clip fed again and again), the
// share of the analysis that is not FFmpeg's decoding.
void BM_SpeechDetectionAlone(benchmark::State& state) {
  Film& film = SharedFilm();
  if (!film.error.empty()) {
    state.SkipWithError(film.error.c_str());
    return;
  }
  for (auto _ : state) {
    SpeechFeatureMeter meter(kAnalysisRate);
    for (int i = 0; i < film.minutes * 2; ++i) {
      meter.Feed(film.clipSamples.data(), film.clipSamples.size());
    }
    const SpeechProfile profile = DecideSpeech(meter.Finish());
    benchmark::DoNotOptimize(profile.speech.data());
  }
}
BENCHMARK(BM_SpeechDetectionAlone)->Iterations(1)->Unit(benchmark::kSecond);

// The first paint of the strip: one minute in view, an hour into the film, decoded by seeking.
void BM_SummariseSpanInTheMiddle(benchmark::State& state) {
  Film& film = SharedFilm();
  if (!film.error.empty()) {
    state.SkipWithError(film.error.c_str());
    return;
  }
  for (auto _ : state) {
    const std::optional<WaveformSummary> span = SummariseSpan({film.path, 0}, 3600, 60);
    if (!span || span->SampleCount() < static_cast<int64_t>(3659) * kAnalysisRate) {
      state.SkipWithError("the span was not decoded");
      return;
    }
  }
}
BENCHMARK(BM_SummariseSpanInTheMiddle)->Unit(benchmark::kMillisecond)->UseRealTime();

// A strip 1920 columns wide with the whole film in view, from the cached summaries.
void BM_PeaksForColumnsWholeFilm(benchmark::State& state) {
  Film& film = SharedFilm();
  if (!film.error.empty()) {
    state.SkipWithError(film.error.c_str());
    return;
  }
  const AnalysisResult result = AnalyseAudio({film.path, 0}, {}, film.cache);
  if (result.status != AnalysisStatus::Ok) {
    state.SkipWithError("the analysis failed");
    return;
  }
  const WaveformSummary& waveform = result.analysis->waveform;
  const int columns = 1920;
  std::vector<Peak> peaks;
  std::vector<bool> known;
  for (auto _ : state) {
    waveform.PeaksForColumns(0.0, waveform.DurationSeconds() / columns, columns, peaks, &known);
    benchmark::DoNotOptimize(peaks.data());
  }
}
BENCHMARK(BM_PeaksForColumnsWholeFilm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
