/*
 * Runs the commands that work on a range of lines through the cases where a line has the wrong
 * form. A table wraps each prompting command in one signature, and the parameterised tests run
 * every entry over the same documents, comparing the lines left behind and the boxes shown. A
 * second suite pairs each command with each encoding of one Polish line. The commands that take no
 * message boxes are checked at the end, on an empty document only.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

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
  // Also becomes part of the GoogleTest test name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  std::string name;
  // The wrappers fix the parameters special to a command, such as the rate 25.0f, so that the
  // tests vary only the lines, the answers, the range and the encoding.
  std::function<void(LineList&, MessageBoxes&, LineRange, TextEncoding)> run;
  // None of these lines may raise a line prompt, as the test that puts them before the wrong lines
  // expects exactly two.
  Lines handled;
  // The end of the prompt text. The default is the question of the conversions; sorting replaces
  // it with its own.
  std::string closing = "\n\nKontynuować zamianę";
};

void PrintTo(const PromptingOperation& op, std::ostream* os) {
  *os << op.name;
}

// Covers a line with both frames, an empty line and a line whose end frame is left out.
const Lines kFrameLines{"{100}{200}a", "", "{300}{}b"};

const PromptingOperation kPromptingOperations[] = {
    {"TimeToFrames",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       TimeStyle style{2};
       TimeToFrames(l, b, style, 25.0f, r, e);
     },
     // Bare time-0 lines are removed.
     {"0:00:01:a", "0:00:00:", "0:00:00:"}},
    {"FramesToTime",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       FramesToTime(l, b, TimeStyle{2}, 25.0f, r, e);
     },
     kFrameLines},
    {"ShiftFrames",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       ShiftFrames(l, b, 5, true, true, r, e);
     },
     kFrameLines},
    {"SetDisplayLength",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       SetDisplayLength(l, b, DisplayLengthOptions{}, r, e);
     },
     kFrameLines},
    {"RemoveColourInfo",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       RemoveColourInfo(l, b, r, e);
     },
     kFrameLines},
    {"ApplyGeometricShift",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       ApplyGeometricShift(l, b, DelayMeasurements{1000, 1100, 2000, 2100}, r, e);
     },
     kFrameLines},
    {"SortByStartFrame",
     [](LineList& l, MessageBoxes& b, LineRange r, TextEncoding e) {
       SortByStartFrame(l, b, r, e);
     },
     {"{300}{}b", "", "{100}{}a"},
     "\n\nKontynuować sortowanie?"},
};

class PromptPaths : public ::testing::TestWithParam<PromptingOperation> {};

// The three lines are wrong for frame commands and time commands alike, so one document serves the
// whole table. Cancel in the middle must not end the run: a third box is expected, and every
// refused line has to stay as it was.
TEST_P(PromptPaths, ThreeWrongLinesAnsweredYesCancelYesChangeNothing) {
  const Lines doc{"abc", "{1}{2", "12:34"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::Cancel, MessageAnswer::Yes});
  GetParam().run(lines, boxes, All(doc), TextEncoding::Windows1250);
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 3u);
  for (int i = 0; i < 3; ++i)
    ExpectLinePrompt(boxes.shown[i], LinePrompt(i + 1, doc[i], GetParam().closing));
}

// The two wrong lines after the first must raise no box, which is how the test sees that No ends
// the run instead of skipping one line.
TEST_P(PromptPaths, NoToTheFirstPromptStopsAtOnce) {
  const Lines doc{"abc", "{1}{2", "12:34"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  GetParam().run(lines, boxes, All(doc), TextEncoding::Windows1250);
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, "abc", GetParam().closing));
}

// The range {2, 3} starts at index 2 and excludes index 3, so only "y" is asked about. Its number
// is 2 + 1 = 3, counted from the start of the document, where counting from the start of the range
// would give 1.
TEST_P(PromptPaths, PromptNumbersCountDocumentLinesNotRangeLines) {
  const Lines doc{"abc", "x", "y", "zzz"};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes;
  GetParam().run(lines, boxes, {2, 3}, TextEncoding::Windows1250);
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
  // The size just after the line is added is also its number counted from one. Each table entry
  // has three handled lines, so first is 1 + 3 + 1 = 5 and second is 5 + 3 + 1 = 9. TimeToFrames
  // removes two lines ahead of the first wrong one, and the expected number is still 5.
  const int first = static_cast<int>(doc.size());
  doc.insert(doc.end(), op.handled.begin(), op.handled.end());
  doc.push_back("druga zla");
  const int second = static_cast<int>(doc.size());
  VectorLineList lines(doc);
  // No answers are scripted here. The second prompt can only appear if the box's own answer to the
  // first one is not No.
  ScriptedMessageBoxes boxes;
  op.run(lines, boxes, {1, static_cast<int>(doc.size())}, TextEncoding::Windows1250);
  std::vector<std::string> prompts;
  for (const auto& box : boxes.shown) {
    // A command may show boxes of another kind during the run, and those must not disturb the
    // comparison of the line prompts.
    if (box.caption == "Błąd")
      prompts.push_back(box.text);
  }
  EXPECT_EQ(prompts, (std::vector<std::string>{LinePrompt(first, "zla linia", op.closing),
                                               LinePrompt(second, "druga zla", op.closing)}));
}

TEST_P(PromptPaths, EmptyDocumentShowsNothing) {
  VectorLineList lines;
  ScriptedMessageBoxes boxes;
  GetParam().run(lines, boxes, {0, 0}, TextEncoding::Windows1250);
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, PromptPaths, ::testing::ValuesIn(kPromptingOperations),
                         [](const auto& info) { return info.param.name; });

// One line in the wrong form, "Źle: zażółć gęślą jaźń", as the core holds it in each encoding.
struct PolishLine {
  TextEncoding encoding;
  std::string bytes;
};

// The two single-byte encodings agree on letters such as ż (BF) but differ on ź, ś and ą: ą is B9
// in Windows-1250 and B1 in ISO 8859-2. A command that passed on the wrong one would therefore
// show a different text. The UTF-16 rows hold UTF-8 bytes, as the lines are already converted by
// then.
const PolishLine kPolishLines[] = {
    {TextEncoding::Windows1250, "\x8Fle: za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
    {TextEncoding::Iso88592, "\xACle: za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1"},
    {TextEncoding::Utf8, "Źle: zażółć gęślą jaźń"},
    {TextEncoding::Utf8WithMark, "Źle: zażółć gęślą jaźń"},
    {TextEncoding::Utf16Le, "Źle: zażółć gęślą jaźń"},
    {TextEncoding::Utf16Be, "Źle: zażółć gęślą jaźń"},
};

// Combine forms every pair, so seven operations and six encodings give 42 tests.
class PromptQuotes : public ::testing::TestWithParam<std::tuple<PromptingOperation, PolishLine>> {};

// Every operation hands the document's encoding on to the prompt, which shows the Polish letters.
TEST_P(PromptQuotes, PolishLettersInTheDocumentsEncoding) {
  const auto& [op, polish] = GetParam();
  const Lines doc{polish.bytes};
  VectorLineList lines(doc);
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  op.run(lines, boxes, All(doc), polish.encoding);
  EXPECT_EQ(lines.TakeLines(), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, "Źle: zażółć gęślą jaźń", op.closing));
}

INSTANTIATE_TEST_SUITE_P(OperationsAndEncodings, PromptQuotes,
                         ::testing::Combine(::testing::ValuesIn(kPromptingOperations),
                                            ::testing::ValuesIn(kPolishLines)),
                         [](const auto& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, so other characters of the encoding's label are dropped.
                           // The cast is needed because std::isalnum is undefined for a negative
                           // char.
                           std::string name = std::get<0>(info.param).name + "_";
                           for (char c : EncodingLabel(std::get<1>(info.param).encoding)) {
                             if (std::isalnum(static_cast<unsigned char>(c)))
                               name += c;
                           }
                           // Both byte orders of UTF-16 share a label.
                           if (std::get<1>(info.param).encoding == TextEncoding::Utf16Be)
                             name += "BE";
                           return name;
                         });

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
  // Sorting does take message boxes, so it cannot stand in the array above and is run by itself,
  // with the added check that no box appears.
  VectorLineList lines;
  ScriptedMessageBoxes boxes;
  SortByStartFrame(lines, boxes, {0, 0});
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace klatkarz
