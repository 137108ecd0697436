/*
 * Checks the peaks a WaveformSummary gives for drawing columns against a slow search over the raw
 * samples. Repeatable noise goes in through AddSamples, each chunk with its absolute sample
 * position, so chunks may come out of order. PeaksForColumns then gives a lowest and a highest
 * value for each column of time, with a flag telling whether audio is known there. The values are
 * compared exactly, which works because Expected first widens its span to whole base buckets, as
 * the summary does.
 */
#include "audio/waveform_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace klatkarz::audio {
namespace {

constexpr int kRate = 16000;

// The fixed seed gives the same noise on each run, so a failure can be repeated. Values are drawn
// as int but stay within 30000 either way, so the cast to int16_t loses nothing.
std::vector<int16_t> RandomSamples(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(-30000, 30000);
  std::vector<int16_t> samples(count);
  for (int16_t& s : samples) {
    s = static_cast<int16_t>(value(random));
  }
  return samples;
}

// The peak of samples [s0, s1) by brute force, widened to whole base buckets as the summary keeps.
Peak Expected(const std::vector<int16_t>& samples, int64_t s0, int64_t s1) {
  const int64_t b = WaveformSummary::kBaseBucket;
  // The start goes down and the end up to a bucket edge: with buckets of 100, [250, 310) would
  // become [200, 400). The end is then cut to the sample count, as the last bucket may be part
  // filled. The start must lie inside the samples, since samples[s0] seeds the peak.
  s0 = std::max<int64_t>(0, s0 / b * b);
  s1 = std::min<int64_t>(static_cast<int64_t>(samples.size()), (s1 + b - 1) / b * b);
  Peak peak{samples[s0], samples[s0]};
  for (int64_t i = s0; i < s1; ++i) {
    peak.min = std::min(peak.min, samples[i]);
    peak.max = std::max(peak.max, samples[i]);
  }
  return peak;
}

TEST(WaveformSummary, ColumnsMatchBruteForceAtEveryZoom) {
  const auto samples = RandomSamples(kRate * 37 + 123, 7);
  WaveformSummary summary(kRate);
  // Uneven chunks, as a decoder hands them over.
  for (size_t at = 0; at < samples.size();) {
    // Chunks hold 1000 to 1776 samples: the first 1000, the second 1000 + 1000 % 777 = 1223. The
    // last is cut to what remains.
    const size_t n = std::min<size_t>(samples.size() - at, 1000 + at % 777);
    summary.AddSamples(static_cast<int64_t>(at), samples.data() + at, n);
    at += n;
  }
  ASSERT_TRUE(summary.IsComplete());
  EXPECT_EQ(summary.SampleCount(), static_cast<int64_t>(samples.size()));
  struct Case {
    double start;
    double perColumn;
    int columns;
  };
  // The single 40 s column reaches past the 37 s of audio, so its peak is that of all the samples.
  for (const Case& c : {Case{0.0, 0.01, 100}, Case{1.234, 0.0371, 300}, Case{0.0, 37.0 / 50, 50},
                        Case{3.3, 2.7, 12}, Case{0.0, 40.0, 1}, Case{20.05, 0.16, 97}}) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.perColumn);
    std::vector<Peak> peaks;
    std::vector<bool> known;
    summary.PeaksForColumns(c.start, c.perColumn, c.columns, peaks, &known);
    ASSERT_EQ(peaks.size(), static_cast<size_t>(c.columns));
    for (int i = 0; i < c.columns; ++i) {
      const double t0 = c.start + i * c.perColumn;
      const auto s0 = static_cast<int64_t>(t0 * kRate);
      const auto s1 = std::max(s0 + 1, static_cast<int64_t>((t0 + c.perColumn) * kRate));
      if (s0 >= static_cast<int64_t>(samples.size())) {
        EXPECT_FALSE(known[i]) << i;
        continue;
      }
      ASSERT_TRUE(known[i]) << i;
      const Peak want = Expected(samples, s0, s1);
      EXPECT_EQ(peaks[i].min, want.min) << i;
      EXPECT_EQ(peaks[i].max, want.max) << i;
    }
  }
}

TEST(WaveformSummary, PartlyFilledShowsOnlyWhatIsKnown) {
  const auto samples = RandomSamples(kRate * 10, 3);
  WaveformSummary summary(kRate);
  // The second half first, as the second decoding thread may be quicker.
  summary.AddSamples(kRate * 5, samples.data() + kRate * 5, kRate * 5);
  summary.AddSamples(0, samples.data(), kRate * 2);
  // Known are 5 s and 2 s out of 10 s; the gap from 2 s to 5 s keeps the summary incomplete.
  EXPECT_NEAR(summary.KnownFraction(kRate * 10), 0.7, 1e-9);
  EXPECT_FALSE(summary.IsComplete());
  std::vector<Peak> peaks;
  std::vector<bool> known;
  summary.PeaksForColumns(0, 1.0, 10, peaks, &known);
  const std::vector<bool> want{true, true, false, false, false, true, true, true, true, true};
  EXPECT_EQ(known, want);
  EXPECT_EQ(peaks[3].min, 0);
  EXPECT_EQ(peaks[3].max, 0);
  // A column straddling known and unknown audio shows the known part.
  summary.PeaksForColumns(1.5, 1.0, 1, peaks, &known);
  EXPECT_TRUE(known[0]);
  // The column runs from 1.5 s to 2.5 s but audio is known only up to 2 s: samples 24000 to 32000.
  const Peak want15 = Expected(samples, kRate * 3 / 2, kRate * 2);
  EXPECT_EQ(peaks[0].max, want15.max);
}

TEST(WaveformSummary, RebuiltFromItsFinestLevelAnswersAlike) {
  const auto samples = RandomSamples(kRate * 9 + 50, 11);
  WaveformSummary summary(kRate);
  summary.AddSamples(0, samples.data(), samples.size());
  // The sample count goes along with the buckets, because a part-filled last bucket does not tell
  // the exact length.
  const WaveformSummary copy =
      WaveformSummary::FromBaseBuckets(kRate, summary.BaseBuckets(), summary.SampleCount());
  std::vector<Peak> a;
  std::vector<Peak> b;
  // The last column starts at 8.77 s and reaches past the end at about 9.003 s, so the tail is
  // compared too.
  summary.PeaksForColumns(0.3, 0.77, 12, a);
  copy.PeaksForColumns(0.3, 0.77, 12, b);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].min, b[i].min);
    EXPECT_EQ(a[i].max, b[i].max);
  }
  EXPECT_DOUBLE_EQ(copy.DurationSeconds(), summary.DurationSeconds());
}

}  // namespace
}  // namespace klatkarz::audio
