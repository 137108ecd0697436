#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "commands/geometric.h"
#include "commands/line_cleanup.h"
#include "commands/space_cleanup.h"
#include "commands/time_conversion.h"
#include "document.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::ExpectLinePrompt;
using testing::LinePrompt;
using testing::Lines;
using testing::ScriptedMessageBoxes;

// Every range operation that asks about a line in the wrong form, run the way its command runs it.
struct PromptingOperation {
  std::string name;
  std::function<void(LineList&, MessageBoxes&, LineRange)> run;
};

void PrintTo(const PromptingOperation& op, std::ostream* os) {
  *os << op.name;
}

const PromptingOperation kPromptingOperations[] = {
    {"TimeToFrames",
     [](LineList& l, MessageBoxes& b, LineRange r) {
       TimeStyle style{2};
       TimeToFrames(l, b, style, 25.0f, r);
     }},
    {"FramesToTime",
     [](LineList& l, MessageBoxes& b, LineRange r) { FramesToTime(l, b, TimeStyle{2}, 25.0f, r); }},
    {"ShiftFrames",
     [](LineList& l, MessageBoxes& b, LineRange r) { ShiftFrames(l, b, 5, true, true, r); }},
    {"SetDisplayLength", [](LineList& l, MessageBoxes& b,
                            LineRange r) { SetDisplayLength(l, b, DisplayLengthOptions{}, r); }},
    {"RemoveColourInfo",
     [](LineList& l, MessageBoxes& b, LineRange r) { RemoveColourInfo(l, b, r); }},
    {"ApplyGeometricShift",
     [](LineList& l, MessageBoxes& b, LineRange r) {
       ApplyGeometricShift(l, b, DelayMeasurements{1000, 1100, 2000, 2100}, r);
     }},
};

class PromptPaths : public ::testing::TestWithParam<PromptingOperation> {};

TEST_P(PromptPaths, ThreeWrongLinesAnsweredYesCancelYesChangeNothing) {
  const Lines doc{"abc", "{1}{2", "12:34"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::Cancel, MessageAnswer::Yes});
  GetParam().run(lines, boxes, All(doc));
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 3u);
  for (int i = 0; i < 3; ++i)
    ExpectLinePrompt(boxes.shown[i], LinePrompt(i + 1, doc[i]));
}

TEST_P(PromptPaths, NoToTheFirstPromptStopsAtOnce) {
  const Lines doc{"abc", "{1}{2", "12:34"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  GetParam().run(lines, boxes, All(doc));
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, "abc"));
}

TEST_P(PromptPaths, PromptNumbersCountDocumentLinesNotRangeLines) {
  const Lines doc{"abc", "x", "y", "zzz"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes;
  GetParam().run(lines, boxes, {2, 3});
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(3, "y"));
}

TEST_P(PromptPaths, EmptyDocumentShowsNothing) {
  VectorLineList lines;
  ScriptedMessageBoxes boxes;
  GetParam().run(lines, boxes, {0, 0});
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, PromptPaths, ::testing::ValuesIn(kPromptingOperations),
                         [](const auto& info) { return info.param.name; });

// The operations that never ask: they leave an empty document empty and a document of lines in
// no particular form alone where there is nothing to do.
TEST(SilentOperations, EmptyDocumentStaysEmpty) {
  const std::function<void(LineList&, LineRange)> operations[] = {
      DeleteEmptyLines,          DeleteLinesWithoutText, RemoveDoubleSpaces,
      RemoveSpacesBetweenDigits, RemoveSpacesAroundBar,  RemoveTrailingSpaces,
  };
  for (const auto& op : operations) {
    VectorLineList lines;
    op(lines, {0, 0});
    EXPECT_EQ(lines.Count(), 0);
  }
  VectorLineList lines;
  ScriptedMessageBoxes boxes;
  SortByStartFrame(lines, boxes, {0, 0});
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace klatkarz
