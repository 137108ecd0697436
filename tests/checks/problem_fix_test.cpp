/*
 * Runs subtitle lines through CheckSubtitles and checks what FixForProblem and FixAllProblems make
 * of the problems found. A table covers single repairs: each row names its lines, the kind of
 * problem and the one line that should change, or no repair at all. Later tests repair whole
 * ranges, ask for a repair after the lines were edited, and stop a check through a shared flag.
 * Line ranges are half-open and counted from 0, while the texts shown to people count from 1.
 */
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

// One row of the repair table. The lines may hold other problems too; only the first one of the
// given kind is looked at.
struct FixCase {
  const char* name;
  std::vector<std::string> lines;
  ProblemKind kind;  // the first problem of this kind is repaired
  // The index of the changed line and its whole new text. An empty value means that no repair may
  // be offered, which is a result of its own and not a row left unfilled.
  std::optional<LineFix> fix;
};

// GoogleTest finds this by the argument's namespace and prints the case name in its messages;
// without it a failing row would show as raw bytes.
void PrintTo(const FixCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state: the fixture only ties the rows to the test body, which builds its line list anew
// for each row.
class FixTable : public ::testing::TestWithParam<FixCase> {};

// 25 frames a second, at least 0.7 s: 18 frames.
TEST_P(FixTable, RepairsTheProblemTheCheckFound) {
  const FixCase& c = GetParam();
  const VectorLineList lines(c.lines);
  const std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, {0, lines.Count()}, CheckLimits{}, TextEncoding::Utf8);
  const auto problem = std::find_if(problems.begin(), problems.end(),
                                    [&](const SubtitleProblem& p) { return p.kind == c.kind; });
  // Stops the row here when the check did not find the expected problem, since the next line
  // dereferences the iterator.
  ASSERT_NE(problem, problems.end());
  EXPECT_EQ(FixForProblem(*problem, lines, CheckLimits{}, TextEncoding::Utf8), c.fix);
}

// 30 characters but 32 bytes in UTF-8, as "ę" and "ś" take two each. Counting bytes would ask for
// 32 frames and the expected ends would be off by two. It must stay above kTangled, whose
// initialiser uses it: globals of one file are built from top to bottom.
const std::string kThirtyCharacters = "Kot ma Alę i psa i jeszcze coś";
// Reading this takes longer than the 7 s limit, so cutting a line that is too long must stop at
// the reading length: from {100} that is {300} and not {275}.
const std::string kTwoHundredCharacters(200, 'a');

// Overlaps can be repaired from either side. With {100}{190} over {108}{275}, ending the upper one
// leaves {100}{107}, while starting the lower one later leaves {191}{275}, so the lower one moves.
// With {100}{200} over {101}{150} the upper would keep no frames and the lower would start at 201,
// after its own end, so there is no repair. Lengthening stops a frame before the next timed line,
// passing over empty and plain text lines. Row names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixTable,
    ::testing::Values(
        // As many frames to spare each: the one above ends a frame before.
        FixCase{"OverlapEndsTheOneAboveAFrameBefore",
                {"{100}{200}pierwszy", "{150}{250}drugi"},
                ProblemKind::StartsBeforePreviousEnds,
                LineFix{0, "{100}{149}pierwszy"}},
        FixCase{"OverlapAcrossEmptyAndTextLines",
                {"{1}{1}25", "{100}{200}a|b", "", "{190}{250}c"},
                ProblemKind::StartsBeforePreviousEnds,
                LineFix{1, "{100}{189}a|b"}},
        // 3.6 s of speech above, and a line of 6.7 s starting early inside it: the long line
        // starts after the short one instead of cutting it to 8 frames.
        FixCase{"OverlapByAnEarlyLongLineStartsItLater",
                {"{100}{190}Krótka kwestia", "{108}{275}Dłuższa odpowiedź"},
                ProblemKind::StartsBeforePreviousEnds,
                LineFix{1, "{191}{275}Dłuższa odpowiedź"}},
        FixCase{"OverlapByALateEndOfALongLineEndsIt",
                {"{100}{267}Krótka kwestia", "{190}{260}Odpowiedź"},
                ProblemKind::StartsBeforePreviousEnds,
                LineFix{0, "{100}{189}Krótka kwestia"}},
        FixCase{"OverlapThatWouldLeaveTheOneAboveNoFramesStartsTheOtherLater",
                {"{100}{200}a", "{101}{250}b"},
                ProblemKind::StartsBeforePreviousEnds,
                LineFix{1, "{201}{250}b"}},
        FixCase{"OverlapWithNoRoomEitherWayHasNoFix",
                {"{100}{200}a", "{101}{150}b"},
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
        // At most 7 s: 175 frames.
        FixCase{"LongEndsAtTheMost",
                {"{100}{400}krótki", "{500}{550}b"},
                ProblemKind::TooLong,
                LineFix{0, "{100}{275}krótki"}},
        // 200 characters at 25 a second take 8 s.
        FixCase{"LongTextKeepsItsReadingLength",
                {"{100}{400}" + kTwoHundredCharacters},
                ProblemKind::TooLong,
                LineFix{0, "{100}{300}" + kTwoHundredCharacters}},
        FixCase{"LongTextNeedingItAllHasNoFix",
                {"{100}{290}" + kTwoHundredCharacters},
                ProblemKind::TooLong,
                std::nullopt},
        // 30 characters at 25 a second take 30 frames; codes and "|" are not read.
        FixCase{"FastLengthensToTheReadingLength",
                {"{100}{110}{y:i}" + kThirtyCharacters + "|", "{500}{550}b"},
                ProblemKind::TooFast,
                LineFix{0, "{100}{130}{y:i}" + kThirtyCharacters + "|"}},
        FixCase{"FastStopsAFrameBeforeTheNextStart",
                {"{100}{110}" + kThirtyCharacters, "{120}{200}b"},
                ProblemKind::TooFast,
                LineFix{0, "{100}{119}" + kThirtyCharacters}},
        FixCase{"FastWithTheNextRightAfterHasNoFix",
                {"{100}{110}" + kThirtyCharacters, "{111}{200}b"},
                ProblemKind::TooFast,
                std::nullopt},
        FixCase{"StartAfterEndGetsWhatItNeedsAfterItsStart",
                {"{200}{100}" + kThirtyCharacters},
                ProblemKind::StartAfterEnd,
                LineFix{0, "{200}{230}" + kThirtyCharacters}},
        FixCase{"StartAfterEndStopsAFrameBeforeTheNextStart",
                {"{200}{100}a", "{210}{300}b"},
                ProblemKind::StartAfterEnd,
                LineFix{0, "{200}{209}a"}},
        FixCase{"NoFrameLineHasNone", {"Ala ma kota"}, ProblemKind::NotFrameLine, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A subtitle with three problems and its neighbours: each repair is read against what the ones
// before it left, and the lines are checked again until nothing is left to repair.
const std::vector<std::string> kTangled = {
    "{1}{1}25",
    "{100}{300}Ala ma kota",           // too long
    "{250}{260}" + kThirtyCharacters,  // starts before the above ends, too short, too fast
    "{400}{410}ok",                    // too short
};

TEST(FixAllProblems, RepairsEveryProblemOfEveryKindChosen) {
  // NotFrameLine is left out, as it has no repair. StartAfterEnd is chosen although no line here
  // has that problem.
  const std::vector<ProblemKind> every = {
      ProblemKind::StartAfterEnd, ProblemKind::StartsBeforePreviousEnds, ProblemKind::TooShort,
      ProblemKind::TooLong, ProblemKind::TooFast};
  const FixedLines fixed =
      FixAllProblems(kTangled, {0, 4}, CheckLimits{}, TextEncoding::Utf8, every);
  // The upper line is cut for its length from 300 to 275, then for the overlap to 249. The second
  // grows from 260 to 268 to be long enough, then to 280 to be readable. The last goes from 410 to
  // 418. That makes the five repairs counted below; "{1}{1}25" is left as it is, though it lasts
  // no frames.
  EXPECT_EQ(fixed.lines,
            (std::vector<std::string>{"{1}{1}25", "{100}{249}Ala ma kota",
                                      "{250}{280}" + kThirtyCharacters, "{400}{418}ok"}));
  EXPECT_EQ(fixed.fixes, 5);
  // The repaired lines must pass a fresh check, so that no repair leaves or causes another
  // problem.
  EXPECT_TRUE(CheckSubtitles(VectorLineList(fixed.lines), {0, 4}, CheckLimits{}, TextEncoding::Utf8)
                  .empty());
}

TEST(FixAllProblems, LeavesOtherKindsAndOtherLinesAlone) {
  const FixedLines shortOnes =
      FixAllProblems(kTangled, {0, 4}, CheckLimits{}, TextEncoding::Utf8, {ProblemKind::TooShort});
  // The second line gets its 18 frames and no more: it still overlaps the one above and is still
  // too fast, because those kinds were not chosen.
  EXPECT_EQ(shortOnes.lines,
            (std::vector<std::string>{"{1}{1}25", "{100}{300}Ala ma kota",
                                      "{250}{268}" + kThirtyCharacters, "{400}{418}ok"}));
  EXPECT_EQ(shortOnes.fixes, 2);

  // The range {3, 4} holds just the last line. The overlap and the long line before it stay,
  // although their kinds are chosen, and the result still holds all four lines.
  const FixedLines lastLine = FixAllProblems(
      kTangled, {3, 4}, CheckLimits{}, TextEncoding::Utf8,
      {ProblemKind::StartsBeforePreviousEnds, ProblemKind::TooShort, ProblemKind::TooLong});
  EXPECT_EQ(lastLine.lines,
            (std::vector<std::string>{kTangled[0], kTangled[1], kTangled[2], "{400}{418}ok"}));

  // An empty list of kinds means no repairs, not repairs of every kind.
  const FixedLines nothing =
      FixAllProblems(kTangled, {0, 4}, CheckLimits{}, TextEncoding::Utf8, {});
  EXPECT_EQ(nothing.lines, kTangled);
  EXPECT_EQ(nothing.fixes, 0);
}

// A problem found before an edit is repaired only while its lines still hold its frames.
TEST(ProblemFix, NoneOnceTheLinesChanged) {
  VectorLineList lines({"{100}{200}a", "{150}{250}b"});
  const std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, {0, 2}, CheckLimits{}, TextEncoding::Utf8);
  ASSERT_EQ(problems.size(), 1U);
  // The upper line now ends at 140, before the lower one starts, so the overlap recorded earlier
  // is gone.
  lines.Put(0, "{100}{140}a");
  EXPECT_EQ(FixForProblem(problems[0], lines, CheckLimits{}, TextEncoding::Utf8), std::nullopt);
  lines.Put(0, "{100}{200}a");
  // With the upper line put back, only the lower one differs. It still overlaps, as 160 comes
  // before 200, but the problem was recorded with a start of 150 and no longer fits the line.
  lines.Put(1, "{160}{250}b");
  EXPECT_EQ(FixForProblem(problems[0], lines, CheckLimits{}, TextEncoding::Utf8), std::nullopt);
  // One line is left, so the problem's own line index, 1, now lies past the end. That must give no
  // repair rather than a read outside the list.
  lines.Delete(0);
  EXPECT_EQ(FixForProblem(problems[0], lines, CheckLimits{}, TextEncoding::Utf8), std::nullopt);
}

TEST(ProblemLinesText, NamesBothLinesOfAnOverlap) {
  const VectorLineList lines({"{100}{200}a", "", "{150}{250}b", "{300}{301}c"});
  const std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, {0, 4}, CheckLimits{}, TextEncoding::Utf8);
  // The last line lasts one frame and is too short, but one character in 0.04 s is exactly 25 a
  // second, which is the limit and not over it. Hence two problems and not three.
  ASSERT_EQ(problems.size(), 2U);
  // The earlier line comes first, and the empty line between the two is not named.
  EXPECT_EQ(ProblemLines(problems[0]), "1 i 3");
  EXPECT_EQ(ProblemLines(problems[1]), "4");
  EXPECT_EQ("Linia 4: " + DescribeProblemAlone(problems[1]), DescribeProblem(problems[1]));
}

// A check stopped from another thread ends early; its progress counts the lines it passed.
TEST(CheckProgressTest, AStopEndsTheCheckEarly) {
  const VectorLineList lines(std::vector<std::string>(50000, "bez klatek"));
  std::atomic<bool> cancel{false};
  std::atomic<int> done{0};
  // Holds pointers to both atomics, so they must outlive each check that is given it.
  const CheckProgress progress{&cancel, &done};
  EXPECT_EQ(CheckSubtitles(lines, {0, 50000}, CheckLimits{}, TextEncoding::Utf8, progress).size(),
            50000U);
  // Asks only for most of the 50000 lines, which leaves room for a count brought up to date in
  // steps.
  EXPECT_GT(done.load(), 40000);
  cancel = true;
  // The flag is set before the check starts, so the outcome does not depend on thread timing. The
  // bound lets the check look at the flag now and then instead of at each line.
  EXPECT_LT(CheckSubtitles(lines, {0, 50000}, CheckLimits{}, TextEncoding::Utf8, progress).size(),
            10000U);
}

}  // namespace
}  // namespace klatkarz
