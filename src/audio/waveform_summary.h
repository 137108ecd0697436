#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace klatkarz::audio {

struct Peak {
  int16_t min = 0;
  int16_t max = 0;
};

// Minimum and maximum of the samples per bucket, at several resolutions, so a strip of N pixel
// columns over any span of the film reads O(N) values. Buckets not filled yet are unknown; the
// summary can be read while it is being filled (through LiveWaveform across threads).
class WaveformSummary {
 public:
  // Samples per bucket of the finest level, and how many buckets of one level make one of the next.
  static constexpr int kBaseBucket = 160;  // 10 ms at 16 kHz
  static constexpr int kLevelFactor = 4;

  WaveformSummary() = default;
  explicit WaveformSummary(int sampleRate) : sampleRate_(sampleRate) {}

  int SampleRate() const { return sampleRate_; }
  // Samples up to the end of the last known bucket.
  int64_t SampleCount() const { return sampleCount_; }
  double DurationSeconds() const;
  // Fraction of the buckets up to `totalSamples` that are known.
  double KnownFraction(int64_t totalSamples) const;
  bool IsComplete() const;

  // One Peak per column: column i covers [startSeconds + i*secondsPerColumn, ... +
  // secondsPerColumn). Columns outside the known audio (or not yet decoded) get {0,0} and `known[i]
  // = false` if given.
  void PeaksForColumns(double startSeconds, double secondsPerColumn, int columns,
                       std::vector<Peak>& out, std::vector<bool>* known = nullptr) const;

  // Filling: samples starting at `firstSample`, in chunks of any size and in any order; each sample
  // is to be added once. A bucket is known as soon as one of its samples is.
  void AddSamples(int64_t firstSample, const int16_t* samples, size_t count);
  // A whole summary from its finest level (read back from a cache).
  static WaveformSummary FromBaseBuckets(int sampleRate, std::vector<Peak> base,
                                         int64_t sampleCount);

  // The finest level, for storing.
  const std::vector<Peak>& BaseBuckets() const {
    return levels_.empty() ? empty_ : levels_[0].peaks;
  }
  size_t LevelCount() const { return levels_.size(); }
  size_t MemoryBytes() const;

 private:
  struct Level {
    std::vector<Peak> peaks;
    std::vector<uint8_t> known;
  };
  void EnsureBuckets(int64_t baseBuckets);
  void UpdateParents(int64_t firstBase, int64_t endBase);
  void PeakOfSpan(int64_t firstSample, int64_t endSample, Peak& peak, bool& known) const;

  int sampleRate_ = 16000;
  int64_t sampleCount_ = 0;
  int64_t knownBase_ = 0;
  std::vector<Level> levels_;
  std::vector<Peak> empty_;
};

// A summary filled by the analysis threads and read by the display thread at the same time.
class LiveWaveform {
 public:
  void PeaksForColumns(double startSeconds, double secondsPerColumn, int columns,
                       std::vector<Peak>& out, std::vector<bool>* known = nullptr) const;
  double KnownFraction(int64_t totalSamples) const;
  WaveformSummary Snapshot() const;

  void AddSamples(int64_t firstSample, const int16_t* samples, size_t count);
  void Replace(const WaveformSummary& summary);

 private:
  mutable std::mutex mutex_;
  WaveformSummary summary_;
};

}  // namespace klatkarz::audio
