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

// Every range operation that asks about a line in the wrong form, run the way its command runs it,
// with lines it takes without asking (and may rewrite or remove).
struct PromptingOperation {
  std::string name;
  std::function<void(LineList&, MessageBoxes&, LineRange)> run;
  Lines handled;
  std::string closing = "\n\nKontynuować zamianę";
};

void PrintTo(const PromptingOperation& op, std::ostream* os) {
  *os << op.name;
}

const Lines kFrameLines{"{100}{200}a", "", "{300}{}b"};

const PromptingOperation kPromptingOperations[] = {
    {"TimeToFrames",
     [](LineList& l, MessageBoxes& b, LineRange r) {
       TimeStyle style{2};
       TimeToFrames(l, b, style, 25.0f, r);
     },
     // Bare time-0 lines are removed.
     {"0:00:01:a", "0:00:00:", "0:00:00:"}},
    {"FramesToTime",
     [](LineList& l, MessageBoxes& b, LineRange r) { FramesToTime(l, b, TimeStyle{2}, 25.0f, r); },
     kFrameLines},
    {"ShiftFrames",
     [](LineList& l, MessageBoxes& b, LineRange r) { ShiftFrames(l, b, 5, true, true, r); },
     kFrameLines},
    {"SetDisplayLength",
     [](LineList& l, MessageBoxes& b, LineRange r) {
       SetDisplayLength(l, b, DisplayLengthOptions{}, r);
     },
     kFrameLines},
    {"RemoveColourInfo",
     [](LineList& l, MessageBoxes& b, LineRange r) { RemoveColourInfo(l, b, r); }, kFrameLines},
    {"ApplyGeometricShift",
     [](LineList& l, MessageBoxes& b, LineRange r) {
       ApplyGeometricShift(l, b, DelayMeasurements{1000, 1100, 2000, 2100}, r);
     },
     kFrameLines},
    {"SortByStartFrame",
     [](LineList& l, MessageBoxes& b, LineRange r) { SortByStartFrame(l, b, r); },
     {"{300}{}b", "", "{100}{}a"},
     "\n\nKontynuować sortowanie?"},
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
    ExpectLinePrompt(boxes.shown[i], LinePrompt(i + 1, doc[i], GetParam().closing));
}

TEST_P(PromptPaths, NoToTheFirstPromptStopsAtOnce) {
  const Lines doc{"abc", "{1}{2", "12:34"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  GetParam().run(lines, boxes, All(doc));
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, "abc", GetParam().closing));
}

TEST_P(PromptPaths, PromptNumbersCountDocumentLinesNotRangeLines) {
  const Lines doc{"abc", "x", "y", "zzz"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes;
  GetParam().run(lines, boxes, {2, 3});
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(3, "y", GetParam().closing));
}

// The number is the line's place in the document as it stood before the command, whatever the
// operation did to the lines before it.
TEST_P(PromptPaths, PromptNumbersCountTheDocumentBeforeTheCommand) {
  const PromptingOperation& op = GetParam();
  Lines doc{"outside the range"};
  doc.insert(doc.end(), op.handled.begin(), op.handled.end());
  doc.push_back("zla linia");
  const int first = static_cast<int>(doc.size());
  doc.insert(doc.end(), op.handled.begin(), op.handled.end());
  doc.push_back("druga zla");
  const int second = static_cast<int>(doc.size());
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes;
  op.run(lines, boxes, {1, static_cast<int>(doc.size())});
  std::vector<std::string> prompts;
  for (const auto& box : boxes.shown) {
    if (box.caption == "Błąd")
      prompts.push_back(box.text);
  }
  EXPECT_EQ(prompts, (std::vector<std::string>{LinePrompt(first, "zla linia", op.closing),
                                               LinePrompt(second, "druga zla", op.closing)}));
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
