#include "audio/audio_analysis.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "audio/audio_cache.h"
#include "audio/audio_decoder.h"

namespace klatkarz::audio {

namespace {

// Shorter files are decoded on one thread: a second demuxer and the seek cost more than they save.
constexpr int64_t kParallelFromSeconds = 120;
constexpr int kStep = kAnalysisRate * SpeechProfile::kStepMs / 1000;

std::string ClockText(double seconds) {
  const auto total = static_cast<long long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string NoAudioMessage(int track) {
  if (track == 0) {
    return "Plik wideo nie ma ścieżki dźwiękowej.";
  }
  return "Plik wideo nie ma ścieżki dźwiękowej nr " + std::to_string(track + 1) + ".";
}

std::string CannotOpenMessage(const std::string& path) {
  return "Nie można otworzyć pliku wideo: " + path;
}

// Throttled, serialised progress from any number of threads.
class ProgressReporter {
 public:
  ProgressReporter(const AnalysisProgress& progress, int64_t total)
      : progress_(progress), total_(std::max<int64_t>(total, 1)) {}
  void Add(int64_t samples) {
    if (!progress_.report) {
      return;
    }
    std::lock_guard lock(mutex_);
    done_ += samples;
    const double fraction = std::min(1.0, static_cast<double>(done_) / total_);
    if (fraction - last_ >= 0.005) {
      last_ = fraction;
      progress_.report(fraction);
    }
  }
  void Finish() {
    if (progress_.report) {
      std::lock_guard lock(mutex_);
      progress_.report(1.0);
    }
  }

 private:
  const AnalysisProgress& progress_;
  int64_t total_;
  std::mutex mutex_;
  int64_t done_ = 0;
  double last_ = 0;
};

// One span of the file decoded on one thread: its speech measurements and its share of the summary.
struct Part {
  int64_t first = 0;  // first sample of the span
  int64_t end = -1;   // end of the span, -1 = the end of the stream
  int64_t lead = 0;   // samples decoded before `first` so the first step measures as usual
  AudioDecoder::Outcome outcome = AudioDecoder::Outcome::Done;
  int64_t reached = 0;  // position after the last decoded sample
  int damaged = 0;
  SpeechFeatures features;

  void Run(AudioDecoder& decoder, LiveWaveform& waveform, ProgressReporter& reporter,
           const std::atomic<bool>* cancel) {
    SpeechFeatureMeter meter(kAnalysisRate);
    int64_t position = first - lead;
    // The summary is fed in blocks, so the display thread finds the lock free almost always.
    std::vector<int16_t> block;
    int64_t blockStart = first;
    constexpr size_t kBlock = kAnalysisRate / 2;
    auto flush = [&] {
      if (!block.empty()) {
        waveform.AddSamples(blockStart, block.data(), block.size());
        reporter.Add(static_cast<int64_t>(block.size()));
        blockStart += static_cast<int64_t>(block.size());
        block.clear();
      }
    };
    outcome = decoder.Decode(
        position, end,
        [&](const int16_t* samples, size_t count) {
          meter.Feed(samples, count);
          const int64_t skip = std::clamp<int64_t>(first - position, 0, count);
          block.insert(block.end(), samples + skip, samples + count);
          position += static_cast<int64_t>(count);
          if (block.size() >= kBlock) {
            flush();
          }
          return true;
        },
        cancel);
    flush();
    reached = std::max(first, decoder.EndPosition());
    damaged = decoder.DamagedPackets();
    features = meter.Finish();
    features.DropFront(lead / kStep);
  }
};

// The first failure to keep an analysis in `folder` while the program runs, said in Polish;
// empty for a folder already reported.
std::string UnkeptAnalysisNotice(const std::string& folder, int error) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard lock(mutex);
  if (!reported.insert(folder).second) {
    return {};
  }
  return "Nie zapisano analizy dźwięku w pamięci podręcznej " + folder + ": " +
         CacheWriteReason(error) + ". Następne dopasowanie tego filmu znów odczyta cały dźwięk.";
}

void PadFeatures(SpeechFeatures& features, int64_t steps) {
  if (features.StepCount() < steps)
    features.Resize(steps);
}

}  // namespace

AnalysisResult AnalyseAudio(const AudioSource& source, const AnalysisProgress& progress,
                            const std::string& cacheDir) {
  AnalysisResult result;
  const std::optional<CacheKey> key = KeyOfFile(source.path, source.track);
  if (!key) {
    result.status = AnalysisStatus::CannotOpen;
    result.message = CannotOpenMessage(source.path);
    return result;
  }
  // The film is opened first: its length bounds what a cached analysis of it may hold.
  AudioDecoder first(kAnalysisRate);
  switch (first.Open(source.path, source.track)) {
    case AudioDecoder::OpenStatus::Ok:
      break;
    case AudioDecoder::OpenStatus::CannotOpen:
      result.status = AnalysisStatus::CannotOpen;
      result.message = CannotOpenMessage(source.path);
      return result;
    case AudioDecoder::OpenStatus::NoAudio:
      result.status = AnalysisStatus::NoAudio;
      result.message = NoAudioMessage(source.track);
      return result;
  }
  const int64_t announced = first.AnnouncedSamples();
  const std::string folder = cacheDir.empty() ? DefaultCacheFolder() : cacheDir;
  const int64_t longestCached = LongestCachedSamples(announced);
  if (std::optional<AudioAnalysis> cached = ReadCachedAnalysis(folder, *key, longestCached)) {
    if (progress.live != nullptr) {
      progress.live->Replace(cached->waveform);
    }
    if (progress.report) {
      progress.report(1.0);
    }
    result.status = AnalysisStatus::Ok;
    result.analysis = std::move(cached);
    return result;
  }
  LiveWaveform ownWaveform;
  LiveWaveform& waveform = progress.live != nullptr ? *progress.live : ownWaveform;
  ProgressReporter reporter(progress, announced);

  std::vector<Part> parts(1);
  AudioDecoder second(kAnalysisRate);
  const bool parallel = announced >= kParallelFromSeconds * kAnalysisRate && first.CanSeek() &&
                        std::thread::hardware_concurrency() >= 2 &&
                        second.Open(source.path, source.track) == AudioDecoder::OpenStatus::Ok;
  if (parallel) {
    const int64_t split = announced / 2 / kStep * kStep;
    parts.resize(2);
    parts[0].end = split;
    parts[1].first = split;
    parts[1].lead = kStep;
    std::thread worker([&] { parts[1].Run(second, waveform, reporter, progress.cancel); });
    parts[0].Run(first, waveform, reporter, progress.cancel);
    worker.join();
  } else {
    parts[0].Run(first, waveform, reporter, progress.cancel);
  }
  for (const Part& part : parts) {
    if (part.outcome == AudioDecoder::Outcome::Cancelled) {
      result.status = AnalysisStatus::Cancelled;
      result.message = "Przerwano analizę dźwięku.";
      return result;
    }
  }

  // Join the parts. A part that broke off early leaves a stretch of silence up to the next one.
  SpeechFeatures features;
  bool broken = false;
  int damaged = 0;
  int64_t brokeAt = -1;
  int64_t end = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    Part& part = parts[i];
    const bool last = i + 1 == parts.size();
    const bool cutShort = !last && part.reached < part.end;
    if (part.outcome == AudioDecoder::Outcome::Broken || cutShort) {
      broken = true;
      if (brokeAt < 0) {
        brokeAt = part.reached;
      }
    }
    damaged += part.damaged;
    if (part.first > 0) {
      PadFeatures(features, part.first / kStep);
    }
    features.Append(part.features);
    if (part.reached > part.first || last) {
      end = std::max(end, part.reached);
    }
  }
  // Steps past the last decoded sample (from a part's padding) are not audio.
  features.Resize(std::min<int64_t>(features.StepCount(), (end + kStep - 1) / kStep));

  if (end == 0 && (broken || damaged > 0)) {
    result.status = AnalysisStatus::Failed;
    result.message = "Nie udało się odczytać dźwięku z pliku wideo: ścieżka jest uszkodzona.";
    return result;
  }

  AudioAnalysis analysis;
  analysis.speech = DecideSpeech(features);
  analysis.waveform = waveform.Snapshot();
  analysis.durationSeconds = static_cast<double>(end) / kAnalysisRate;
  if (broken) {
    analysis.partial = true;
    analysis.warning = "Dźwięk jest uszkodzony od " +
                       ClockText(static_cast<double>(brokeAt) / kAnalysisRate) +
                       "; użyto tylko tego, co dało się odczytać.";
  } else if (damaged > 0) {
    analysis.partial = true;
    analysis.warning =
        "Ścieżka dźwiękowa jest miejscami uszkodzona; nieczytelne fragmenty "
        "pominięto.";
  }
  // What the cache could not check against the film's length would never be read back.
  if (longestCached > 0 && !folder.empty()) {
    if (const int error = WriteCachedAnalysis(folder, *key, analysis); error != 0) {
      result.notice = UnkeptAnalysisNotice(folder, error);
    }
  }
  reporter.Finish();
  result.status = AnalysisStatus::Ok;
  result.analysis = std::move(analysis);
  return result;
}

std::optional<WaveformSummary> SummariseSpan(const AudioSource& source, double startSeconds,
                                             double durationSeconds) {
  AudioDecoder decoder(kAnalysisRate);
  if (decoder.Open(source.path, source.track) != AudioDecoder::OpenStatus::Ok ||
      durationSeconds <= 0) {
    return std::nullopt;
  }
  const auto first = static_cast<int64_t>(std::max(0.0, startSeconds) * kAnalysisRate);
  const auto end = first + static_cast<int64_t>(durationSeconds * kAnalysisRate);
  WaveformSummary summary(kAnalysisRate);
  int64_t position = first;
  decoder.Decode(
      first, end,
      [&](const int16_t* samples, size_t count) {
        summary.AddSamples(position, samples, count);
        position += static_cast<int64_t>(count);
        return true;
      },
      nullptr);
  return summary;
}

}  // namespace klatkarz::audio
