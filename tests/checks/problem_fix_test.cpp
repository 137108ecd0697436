#include "checks/problem_fix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "checks/problem_text.h"

namespace klatkarz {
namespace {

struct FixCase {
  const char* name;
  std::vector<std::string> lines;
  ProblemKind kind;  // the first problem of this kind is repaired
  std::optional<LineFix> fix;
};

void PrintTo(const FixCase& c, std::ostream* os) {
  *os << c.name;
}

class FixTable : public ::testing::TestWithParam<FixCase> {};

// 25 frames a second, at least 0.7 s: 18 frames.
TEST_P(FixTable, RepairsTheProblemTheCheckFound) {
  const FixCase& c = GetParam();
  const VectorLineList lines(c.lines);
  const std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, {0, lines.Count()}, CheckLimits{}, TextEncoding::Utf8);
  const auto problem = std::find_if(problems.begin(), problems.end(),
                                    [&](const SubtitleProblem& p) { return p.kind == c.kind; });
  ASSERT_NE(problem, problems.end());
  EXPECT_EQ(FixForProblem(*problem, lines), c.fix);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixTable,
                         ::testing::Values(FixCase{"OverlapEndsTheOneAboveAFrameBefore",
                                                   {"{100}{200}pierwszy", "{150}{250}drugi"},
                                                   ProblemKind::StartsBeforePreviousEnds,
                                                   LineFix{0, "{100}{149}pierwszy"}},
                                           FixCase{"OverlapAcrossEmptyAndTextLines",
                                                   {"{1}{1}25", "{100}{200}a|b", "", "{190}{250}c"},
                                                   ProblemKind::StartsBeforePreviousEnds,
                                                   LineFix{1, "{100}{189}a|b"}},
                                           FixCase{"OverlapThatWouldLeaveNoFramesHasNoFix",
                                                   {"{100}{200}a", "{101}{250}b"},
                                                   ProblemKind::StartsBeforePreviousEnds,
                                                   std::nullopt},
                                           FixCase{"StartingBeforeTheOneAboveStartsHasNoFix",
                                                   {"{100}{200}a", "{50}{250}b"},
                                                   ProblemKind::StartsBeforePreviousEnds,
                                                   std::nullopt},
                                           FixCase{"ShortLengthensToTheFewestFrames",
                                                   {"{100}{105}a", "{300}{400}b"},
                                                   ProblemKind::TooShort,
                                                   LineFix{0, "{100}{118}a"}},
                                           FixCase{"ShortStopsAFrameBeforeTheNextStart",
                                                   {"{100}{105}a", "", "nie klatki", "{110}{400}b"},
                                                   ProblemKind::TooShort,
                                                   LineFix{0, "{100}{109}a"}},
                                           FixCase{"ShortOfNoFramesAtTheEnd",
                                                   {"{100}{100}ostatni"},
                                                   ProblemKind::TooShort,
                                                   LineFix{0, "{100}{118}ostatni"}},
                                           FixCase{"ShortWithTheNextRightAfterHasNoFix",
                                                   {"{100}{105}a", "{106}{400}b"},
                                                   ProblemKind::TooShort,
                                                   std::nullopt},
                                           FixCase{"OtherProblemsHaveNone",
                                                   {"{200}{100}a"},
                                                   ProblemKind::StartAfterEnd,
                                                   std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A problem found before an edit is repaired only while its lines still hold its frames.
TEST(ProblemFix, NoneOnceTheLinesChanged) {
  VectorLineList lines({"{100}{200}a", "{150}{250}b"});
  const std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, {0, 2}, CheckLimits{}, TextEncoding::Utf8);
  ASSERT_EQ(problems.size(), 1U);
  lines.Put(0, "{100}{140}a");
  EXPECT_EQ(FixForProblem(problems[0], lines), std::nullopt);
  lines.Put(0, "{100}{200}a");
  lines.Put(1, "{160}{250}b");
  EXPECT_EQ(FixForProblem(problems[0], lines), std::nullopt);
  lines.Delete(0);
  EXPECT_EQ(FixForProblem(problems[0], lines), std::nullopt);
}

TEST(ProblemLinesText, NamesBothLinesOfAnOverlap) {
  const VectorLineList lines({"{100}{200}a", "", "{150}{250}b", "{300}{301}c"});
  const std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, {0, 4}, CheckLimits{}, TextEncoding::Utf8);
  ASSERT_EQ(problems.size(), 2U);
  EXPECT_EQ(ProblemLines(problems[0]), "1 i 3");
  EXPECT_EQ(ProblemLines(problems[1]), "4");
  EXPECT_EQ("Linia 4: " + DescribeProblemAlone(problems[1]), DescribeProblem(problems[1]));
}

// A check stopped from another thread ends early; its progress counts the lines it passed.
TEST(CheckProgressTest, AStopEndsTheCheckEarly) {
  const VectorLineList lines(std::vector<std::string>(50000, "bez klatek"));
  std::atomic<bool> cancel{false};
  std::atomic<int> done{0};
  const CheckProgress progress{&cancel, &done};
  EXPECT_EQ(CheckSubtitles(lines, {0, 50000}, CheckLimits{}, TextEncoding::Utf8, progress).size(),
            50000U);
  EXPECT_GT(done.load(), 40000);
  cancel = true;
  EXPECT_LT(CheckSubtitles(lines, {0, 50000}, CheckLimits{}, TextEncoding::Utf8, progress).size(),
            10000U);
}

}  // namespace
}  // namespace klatkarz
