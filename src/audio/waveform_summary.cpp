/*
 * Reduces 16-bit samples to minimum and maximum pairs in a pyramid of levels, where one bucket
 * spans up to four of the level below. AddSamples fills the finest level, then refreshes the
 * coarser buckets above those it touched. PeaksForColumns turns screen columns into sample spans,
 * and PeakOfSpan answers each from as few buckets as it can. Known flags run parallel to the
 * peaks, so silence and audio not filled in yet stay apart. LiveWaveform puts one mutex around a
 * summary so that threads can fill and draw it together.
 */
#include "audio/waveform_summary.h"

#include <algorithm>
#include <cmath>

namespace klatkarz::audio {

namespace {

// Both sides must hold real samples: a default Peak is {0,0} and would pull the range to zero, so
// callers copy the first peak and merge only later ones.
void Merge(Peak& into, const Peak& from) {
  into.min = std::min(into.min, from.min);
  into.max = std::max(into.max, from.max);
}

}  // namespace

double WaveformSummary::DurationSeconds() const {
  return sampleRate_ > 0 ? static_cast<double>(sampleCount_) / sampleRate_ : 0.0;
}

// The total is rounded up to whole buckets: 1000 samples make 7, so 3 known ones give 3/7. The cap
// at 1 covers a total smaller than what is already filled.
double WaveformSummary::KnownFraction(int64_t totalSamples) const {
  const int64_t total = (totalSamples + kBaseBucket - 1) / kBaseBucket;
  if (total <= 0) {
    return 0.0;
  }
  return std::min(1.0, static_cast<double>(knownBase_) / static_cast<double>(total));
}

// True when no gap is left below the highest bucket reached; that says nothing about whether the
// film was read to its end.
bool WaveformSummary::IsComplete() const {
  return !levels_.empty() && knownBase_ == static_cast<int64_t>(levels_[0].peaks.size());
}

size_t WaveformSummary::MemoryBytes() const {
  size_t bytes = sizeof(*this);
  for (const Level& level : levels_) {
    bytes += level.peaks.capacity() * sizeof(Peak) + level.known.capacity();
  }
  return bytes;
}

// Only ever enlarges: 17 base buckets ask for levels of 17, 5, 2 and 1. New buckets start unknown.
void WaveformSummary::EnsureBuckets(int64_t baseBuckets) {
  if (levels_.empty()) {
    levels_.emplace_back();
  }
  int64_t count = baseBuckets;
  for (size_t i = 0;; ++i) {
    if (i == levels_.size()) {
      levels_.emplace_back();
    }
    // Bound after the emplace_back above, which can move the levels in memory.
    Level& level = levels_[i];
    if (static_cast<int64_t>(level.peaks.size()) < count) {
      level.peaks.resize(count);
      level.known.resize(count, 0);
    }
    if (count <= 1) {
      break;
    }
    count = (count + kLevelFactor - 1) / kLevelFactor;
  }
}

// Works upwards, since each level reads the one just refreshed. The range widens to whole parents:
// base buckets [5, 9) touch [1, 3) one level up and [0, 1) above that. EnsureBuckets must have
// sized the levels first.
void WaveformSummary::UpdateParents(int64_t firstBase, int64_t endBase) {
  int64_t first = firstBase;
  int64_t end = endBase;
  for (size_t i = 1; i < levels_.size(); ++i) {
    const Level& child = levels_[i - 1];
    Level& parent = levels_[i];
    first /= kLevelFactor;
    end = (end + kLevelFactor - 1) / kLevelFactor;
    for (int64_t p = first; p < end && p < static_cast<int64_t>(parent.peaks.size()); ++p) {
      const int64_t c0 = p * kLevelFactor;
      // The last parent may have fewer than four children.
      const int64_t c1 = std::min<int64_t>(c0 + kLevelFactor, child.peaks.size());
      bool any = false;
      Peak peak;
      for (int64_t c = c0; c < c1; ++c) {
        if (!child.known[c]) {
          continue;
        }
        if (!any) {
          peak = child.peaks[c];
          any = true;
        } else {
          Merge(peak, child.peaks[c]);
        }
      }
      // Rebuilt from the children rather than merged into the old value. One known child is enough
      // to make the parent known, even beside unknown ones.
      parent.peaks[p] = any ? peak : Peak{};
      parent.known[p] = any ? 1 : 0;
    }
  }
}

void WaveformSummary::AddSamples(int64_t firstSample, const int16_t* samples, size_t count) {
  if (count == 0 || firstSample < 0) {
    return;
  }
  const int64_t endSample = firstSample + static_cast<int64_t>(count);
  const int64_t firstBucket = firstSample / kBaseBucket;
  const int64_t endBucket = (endSample + kBaseBucket - 1) / kBaseBucket;
  EnsureBuckets(endBucket);
  // Taken only after EnsureBuckets, which may reallocate the levels.
  Level& base = levels_[0];
  int64_t position = firstSample;
  size_t index = 0;
  for (int64_t b = firstBucket; b < endBucket; ++b) {
    const int64_t bucketEnd = std::min((b + 1) * kBaseBucket, endSample);
    // Seeded from a real sample, so a bucket wholly above zero keeps its true minimum. Samples 100
    // to 199 give bucket 0 the first 60 and bucket 1 the other 40.
    Peak peak{samples[index], samples[index]};
    for (; position < bucketEnd; ++position, ++index) {
      const int16_t s = samples[index];
      peak.min = std::min(peak.min, s);
      peak.max = std::max(peak.max, s);
    }
    // Chunks may meet inside a bucket: the second one merges, and knownBase_ counts the bucket
    // once.
    if (base.known[b]) {
      Merge(base.peaks[b], peak);
    } else {
      base.peaks[b] = peak;
      base.known[b] = 1;
      ++knownBase_;
    }
  }
  sampleCount_ = std::max(sampleCount_, endSample);
  UpdateParents(firstBucket, endBucket);
}

WaveformSummary WaveformSummary::FromBaseBuckets(int sampleRate, std::vector<Peak> base,
                                                 int64_t sampleCount) {
  WaveformSummary summary(sampleRate);
  const int64_t count = static_cast<int64_t>(base.size());
  summary.EnsureBuckets(count);
  // The replacement has the size EnsureBuckets was given, so peaks and known flags stay parallel.
  summary.levels_[0].peaks = std::move(base);
  std::fill(summary.levels_[0].known.begin(), summary.levels_[0].known.end(), 1);
  summary.knownBase_ = count;
  summary.sampleCount_ = sampleCount;
  summary.UpdateParents(0, count);
  return summary;
}

void WaveformSummary::PeakOfSpan(int64_t firstSample, int64_t endSample, Peak& peak,
                                 bool& known) const {
  known = false;
  peak = Peak{};
  if (levels_.empty() || endSample <= 0 || firstSample >= sampleCount_) {
    return;
  }
  auto take = [&](const Level& level, int64_t b) {
    if (!level.known[b]) {
      return;
    }
    if (!known) {
      peak = level.peaks[b];
      known = true;
    } else {
      Merge(peak, level.peaks[b]);
    }
  };
  // Whole base buckets the span touches, then climbing the levels: the ragged ends of each level
  // are read there, the aligned middle one level up. At most 2 * (kLevelFactor - 1) buckets per
  // level, whatever the span.
  int64_t a = std::max<int64_t>(firstSample, 0) / kBaseBucket;
  int64_t b = std::min<int64_t>((std::min(endSample, sampleCount_) + kBaseBucket - 1) / kBaseBucket,
                                levels_[0].peaks.size());
  // Base buckets [3, 22) read 3, 21 and 20 here, leaving [4, 20), which is [1, 5) one level up;
  // there 1, 2, 3 and 4 finish the span.
  for (size_t i = 0; i < levels_.size() && a < b; ++i) {
    const Level& level = levels_[i];
    // No coarser level exists, so whatever remains is read here.
    if (i + 1 == levels_.size()) {
      for (int64_t k = a; k < b; ++k) {
        take(level, k);
      }
      break;
    }
    while (a < b && a % kLevelFactor != 0) {
      take(level, a++);
    }
    while (a < b && b % kLevelFactor != 0) {
      take(level, --b);
    }
    // Exact division, as both ends are now multiples of the factor, unless the range is empty, and
    // then it stays empty.
    a /= kLevelFactor;
    b /= kLevelFactor;
  }
}

void WaveformSummary::PeaksForColumns(double startSeconds, double secondsPerColumn, int columns,
                                      std::vector<Peak>& out, std::vector<bool>* known) const {
  const size_t n = columns > 0 ? static_cast<size_t>(columns) : 0;
  out.assign(n, Peak{});
  if (known != nullptr) {
    known->assign(n, false);
  }
  if (sampleRate_ <= 0 || secondsPerColumn <= 0) {
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const double t0 = startSeconds + static_cast<double>(i) * secondsPerColumn;
    // Floor, not truncation, keeps columns before time zero from crowding onto sample 0.
    const auto s0 = static_cast<int64_t>(std::floor(t0 * sampleRate_));
    const auto s1 = static_cast<int64_t>(std::floor((t0 + secondsPerColumn) * sampleRate_));
    bool isKnown = false;
    // A column narrower than one sample still reads one. Neighbouring columns can share a bucket,
    // because spans are widened to whole buckets.
    PeakOfSpan(s0, std::max(s1, s0 + 1), out[i], isKnown);
    if (known != nullptr) {
      (*known)[i] = isKnown;
    }
  }
}

void LiveWaveform::PeaksForColumns(double startSeconds, double secondsPerColumn, int columns,
                                   std::vector<Peak>& out, std::vector<bool>* known) const {
  std::lock_guard lock(mutex_);
  summary_.PeaksForColumns(startSeconds, secondsPerColumn, columns, out, known);
}

double LiveWaveform::KnownFraction(int64_t totalSamples) const {
  std::lock_guard lock(mutex_);
  return summary_.KnownFraction(totalSamples);
}

// The copy is made before the lock is released, so it is consistent, but filling waits meanwhile.
WaveformSummary LiveWaveform::Snapshot() const {
  std::lock_guard lock(mutex_);
  return summary_;
}

void LiveWaveform::AddSamples(int64_t firstSample, const int16_t* samples, size_t count) {
  std::lock_guard lock(mutex_);
  summary_.AddSamples(firstSample, samples, count);
}

// Brings the other summary's sample rate along; until then the default of 16000 turns columns into
// samples.
void LiveWaveform::Replace(const WaveformSummary& summary) {
  std::lock_guard lock(mutex_);
  summary_ = summary;
}

}  // namespace klatkarz::audio
