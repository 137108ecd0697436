#include "sync/reference_alignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace klatkarz::audio {
namespace {

constexpr double kFilmRate = 24000.0 / 1001.0;
constexpr double kFrameMs = 1000 / kFilmRate;

// The reference release: lines of 1-4 s with gaps of 0.1-3 s, the way subtitles are timed.
std::vector<SubtitleSpan> MakeReference(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> shown(1000, 4000), gap(100, 3000);
  std::vector<SubtitleSpan> out;
  int64_t t = 5000;
  for (size_t i = 0; i < count; ++i) {
    const int64_t end = t + shown(random);
    out.push_back({t, end, i});
    t = end + gap(random);
  }
  return out;
}

// The translation of the same lines: every seventh reference line said in two lines, every
// seventh other pair of neighbours joined into one; `truth` receives where each line belongs.
std::vector<SubtitleSpan> Retell(const std::vector<SubtitleSpan>& reference,
                                 std::vector<SubtitleSpan>& truth) {
  std::vector<SubtitleSpan> out;
  for (size_t i = 0; i < reference.size(); ++i) {
    const SubtitleSpan& r = reference[i];
    if (i % 7 == 3) {
      const int64_t middle = (r.startMs + r.endMs) / 2;
      out.push_back({r.startMs, middle, 0});
      out.push_back({middle, r.endMs, 0});
    } else if (i % 7 == 5 && i + 1 < reference.size()) {
      out.push_back({r.startMs, reference[i + 1].endMs, 0});
      ++i;
    } else {
      out.push_back({r.startMs, r.endMs, 0});
    }
  }
  for (size_t k = 0; k < out.size(); ++k)
    out[k].line = k;
  truth = out;
  return out;
}

struct Move {
  const char* name;
  double ratio;  // reference time = ratio * subtitle time + offset
  double offsetMs;
  double cutAtMs;  // reference time from which the offset grows by `cutMs` (0: no cut)
  double cutMs;
};

void PrintTo(const Move& m, std::ostream* os) {
  *os << m.name;
}

std::vector<SubtitleSpan> Displace(std::vector<SubtitleSpan> spans, const Move& move) {
  for (SubtitleSpan& s : spans) {
    const double extra = move.cutAtMs > 0 && s.startMs >= move.cutAtMs ? move.cutMs : 0;
    const auto back = [&](int64_t ms) {
      return std::llround((static_cast<double>(ms) - move.offsetMs - extra) / move.ratio);
    };
    s.startMs = back(s.startMs);
    s.endMs = back(s.endMs);
  }
  return spans;
}

class ReferenceMoves : public ::testing::TestWithParam<Move> {};

// Lines split or joined differently from the reference's land where the reference says.
TEST_P(ReferenceMoves, PutsEveryLineBackWhereItBelongs) {
  const Move& move = GetParam();
  const std::vector<SubtitleSpan> reference = MakeReference(300, 7);
  std::vector<SubtitleSpan> truth;
  const std::vector<SubtitleSpan> spans = Displace(Retell(reference, truth), move);

  AlignmentOptions options;
  options.fitToleranceMs = 2 * kFrameMs;
  const AlignmentResult result = AlignToReference(spans, reference, options);
  ASSERT_EQ(result.outcome, AlignmentOutcome::Matched) << result.confidence;
  EXPECT_NEAR(result.rateRatio, move.ratio, 1e-9);
  EXPECT_EQ(result.cuts.size(), move.cutAtMs > 0 ? 1u : 0u);
  ASSERT_EQ(result.mapping.size(), truth.size());
  for (size_t i = 0; i < truth.size(); ++i) {
    EXPECT_EQ(result.mapping[i].line, truth[i].line);
    EXPECT_LE(std::abs(result.mapping[i].startMs - truth[i].startMs), kFrameMs) << "line " << i;
    EXPECT_LE(std::abs(result.mapping[i].endMs - truth[i].endMs), kFrameMs) << "line " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceMoves,
                         ::testing::Values(Move{"Offset", 1, 4200, 0, 0},
                                           Move{"NegativeOffset", 1, -2750, 0, 0},
                                           Move{"Pal", 25 / kFilmRate, 1300, 0, 0},
                                           Move{"FromPal", kFilmRate / 25, -800, 0, 0},
                                           Move{"CutAdded", 1, 1500, 400000, 6000},
                                           Move{"RateAndCut", 24 / kFilmRate, -500, 300000, -4000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceAlignment, LeavesSubtitlesThatAlreadyFit) {
  const std::vector<SubtitleSpan> reference = MakeReference(200, 3);
  std::vector<SubtitleSpan> truth;
  // Forty milliseconds late: within two frames.
  const std::vector<SubtitleSpan> spans = Displace(Retell(reference, truth), {"", 1, 40, 0, 0});
  AlignmentOptions options;
  options.fitToleranceMs = 2 * kFrameMs;
  const AlignmentResult result = AlignToReference(spans, reference, options);
  ASSERT_EQ(result.outcome, AlignmentOutcome::AlreadyFits);
  for (size_t i = 0; i < spans.size(); ++i)
    EXPECT_EQ(result.mapping[i].startMs, spans[i].startMs);
}

TEST(ReferenceAlignment, RefusesAnotherFilmsSubtitles) {
  const std::vector<SubtitleSpan> reference = MakeReference(300, 11);
  std::vector<SubtitleSpan> truth;
  const std::vector<SubtitleSpan> spans = Retell(MakeReference(300, 12), truth);
  const AlignmentResult result = AlignToReference(spans, reference);
  EXPECT_EQ(result.outcome, AlignmentOutcome::NoMatch) << result.confidence;
  for (size_t i = 0; i < spans.size(); ++i)
    EXPECT_EQ(result.mapping[i].startMs, spans[i].startMs);
}

// Between close lines the track stays silent, so each start is an edge the alignment can see.
TEST(ReferenceAlignment, KeepsGapsBetweenCloseLinesSilent) {
  const std::vector<SubtitleSpan> reference = {{1000, 2000, 0}, {2040, 2500, 1}};
  const std::vector<uint8_t> speech = ReferenceSpeech(reference);
  const auto at = [&](int64_t ms) { return speech[static_cast<size_t>(ms / kReferenceStepMs)]; };
  EXPECT_EQ(at(1050), 0);
  EXPECT_EQ(at(1200), 1);
  EXPECT_EQ(at(1950), 0);
  EXPECT_EQ(at(2100), 0);
  EXPECT_EQ(at(2200), 1);  // a short line keeps some speech
}

}  // namespace
}  // namespace klatkarz::audio
