/*
 * Checks adding a signed number of frames to the start group, the end group, both or neither. The
 * Shift helpers run ShiftFrames on their own copy of the lines and hand back the whole list, so
 * changed and untouched lines are compared at once. The tests then look at the recorded boxes,
 * where prompts for unreadable lines come before one closing notice about negative frames.
 */
#include "commands/frame_shift.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "document.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::ExpectLinePrompt;
using testing::ExpectNegativeNotice;
using testing::LinePrompt;
using testing::Lines;
using testing::ScriptedMessageBoxes;

Lines Shift(Lines doc, int32_t d, bool start, bool end, ScriptedMessageBoxes& boxes,
            LineRange range) {
  VectorLineList lines(std::move(doc));
  ShiftFrames(lines, boxes, d, start, end, range);
  return lines.TakeLines();
}

Lines Shift(const Lines& doc, int32_t d, bool start, bool end, ScriptedMessageBoxes& boxes) {
  return Shift(doc, d, start, end, boxes, All(doc));
}

struct ShiftCase {
  std::string name;
  int32_t shift;
  bool start;
  bool end;
  std::string line;
  std::string result;
  // True in exactly those rows whose resulting start is below zero, also when it was negative
  // before the shift.
  bool negativeNotice;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << c.name;
}

class ShiftTable : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTable, ShiftsOneLine) {
  const ShiftCase& c = GetParam();
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Shift({c.line}, c.shift, c.start, c.end, boxes), Lines{c.result});
  if (c.negativeNotice) {
    // A failed ASSERT leaves the test body, so the next line cannot index a box that was not
    // recorded.
    ASSERT_EQ(boxes.shown.size(), 1u);
    ExpectNegativeNotice(boxes.shown[0]);
  } else {
    EXPECT_TRUE(boxes.shown.empty());
  }
}

// An empty end reads as 0 and stays empty while the resulting start is not negative: {100}{}
// shifted by 25 gives {125}{}. With a negative start it is shifted too if its switch is on, so
// {3}{} by -5 gives {-2}{-5}. An end that lands on 0 is written as {}. Lines are rewritten even
// with both switches off, which turns {007}{0} into {7}{}. Sums wrap in 32 bits: 2147483647 + 1
// becomes -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShiftTable,
    ::testing::Values(
        ShiftCase{"BothGroups", 25, true, true, "{100}{200}Ala", "{125}{225}Ala", false},
        ShiftCase{"EmptyEndStaysEmpty", 25, true, true, "{100}{}Ala", "{125}{}Ala", false},
        ShiftCase{"NegativeStartFillsTheEmptyEnd", -5, true, true, "{3}{}x", "{-2}{-5}x", true},
        ShiftCase{"EndReachingZeroIsWrittenEmpty", -5, true, true, "{10}{5}x", "{5}{}x", false},
        ShiftCase{"StartReachingZero", -10, true, true, "{10}{}x", "{0}{}x", false},
        ShiftCase{"StartJustBelowZero", -11, true, true, "{10}{}x", "{-1}{-11}x", true},
        ShiftCase{"StartOnlyNormalisesGroups", 1, true, false, "{0012}{abc}x", "{13}{}x", false},
        ShiftCase{"StartOnlyKeepsTheEnd", -5, true, false, "{3}{20}x", "{-2}{20}x", true},
        ShiftCase{"EndOnly", 7, false, true, "{5}{20}x|y", "{5}{27}x|y", false},
        ShiftCase{"EndOnlyEmptyEndStays", 10, false, true, "{5}{}x", "{5}{}x", false},
        ShiftCase{"EndOnlyNegativeStartFillsTheEnd", 10, false, true, "{-3}{}x", "{-3}{10}x", true},
        ShiftCase{"NegativeStartMovingUp", 100, true, true, "{-200}{}x", "{-100}{100}x", true},
        ShiftCase{"StillNegativeIsReported", 5, true, true, "{-200}{-100}x", "{-195}{-95}x", true},
        ShiftCase{"NeitherSwitchStillRewrites", 9, false, false, "{007}{0}{x}", "{7}{}{x}", false},
        ShiftCase{"EmptyGroupsAndText", 3, true, true, "{}{}", "{3}{}", false},
        ShiftCase{"WrapsIn32Bits", 1, true, true, "{2147483647}{}x", "{-2147483648}{1}x", true}),
    [](const auto& info) { return info.param.name; });

TEST(ShiftFrames, EmptyLinesAreLeftAloneWithoutAPrompt) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Shift({"", "{1}{2}a", ""}, 5, true, true, boxes), (Lines{"", "{6}{7}a", ""}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ShiftFrames, YesAndCancelSkipTheLine) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::Cancel});
  // Yes and Cancel have the same effect here: the bad line stays as it was and the run goes on
  // with the next one.
  EXPECT_EQ(Shift({"tekst", "{1}{2}a", "{1}{2", "{3}{}b"}, 5, true, true, boxes),
            (Lines{"tekst", "{6}{7}a", "{1}{2", "{8}{}b"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, "tekst"));
  ExpectLinePrompt(boxes.shown[1], LinePrompt(3, "{1}{2"));
}

TEST(ShiftFrames, NoLeavesTheRestAndStillReportsNegatives) {
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  EXPECT_EQ(Shift({"{3}{}a", "{10}{20}b", "tekst", "{30}{40}c"}, -5, true, true, boxes),
            (Lines{"{-2}{-5}a", "{5}{15}b", "tekst", "{30}{40}c"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(3, "tekst"));
  ExpectNegativeNotice(boxes.shown[1]);
}

TEST(ShiftFrames, NoWithoutNegativesShowsOnlyThePrompt) {
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  EXPECT_EQ(Shift({"tekst", "{30}{40}c"}, -5, true, true, boxes), (Lines{"tekst", "{30}{40}c"}));
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(ShiftFrames, NegativeNoticeIsShownOnceAfterTheRun) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes});
  // Three lines end up negative, before and after the bad one, but a single notice follows.
  EXPECT_EQ(Shift({"{3}{}a", "{1}{4}b", "tekst", "{2}{}c"}, -5, true, true, boxes),
            (Lines{"{-2}{-5}a", "{-4}{-1}b", "tekst", "{-3}{-5}c"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(3, "tekst"));
  ExpectNegativeNotice(boxes.shown[1]);
}

TEST(ShiftFrames, OnlyTheRangeChanges) {
  ScriptedMessageBoxes boxes;
  const Lines doc{"{1}{}a", "zly", "{2}{}b", "{3}{}c", "zly"};
  // Indexes 2 and 3 change. The unreadable lines at 1 and 4 lie outside the range and would raise
  // a prompt if they were processed.
  EXPECT_EQ(Shift(doc, 10, true, true, boxes, {2, 4}),
            (Lines{"{1}{}a", "zly", "{12}{}b", "{13}{}c", "zly"}));
  EXPECT_TRUE(boxes.shown.empty());
  // Equal bounds make an empty range, so nothing is touched.
  EXPECT_EQ(Shift(doc, 10, true, true, boxes, {0, 0}), doc);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ShiftFrames, LongLinesAreShiftedWhole) {
  ScriptedMessageBoxes boxes;
  const std::string text = std::string(2000, 'a') + "|" + std::string(2000, 'b');
  EXPECT_EQ(Shift({"{1}{2}" + text}, 25, true, true, boxes), Lines{"{26}{27}" + text});
}

}  // namespace
}  // namespace klatkarz
