/*
 * Checks the question asked about a line that a command cannot handle, and the notice about
 * negative values. Each test passes in a ScriptedMessageBoxes, which gives the scripted answers
 * and records the boxes in shown, so that the wording, the line number and the returned
 * LineErrorAnswer can be compared without opening a window.
 */
#include "commands/line_error_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "document.h"
#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using testing::ExpectLinePrompt;
using testing::ScriptedMessageBoxes;

TEST(LineErrorPrompt, ShowsTheLineNumberFromOneAndTheLine) {
  ScriptedMessageBoxes boxes;
  LineErrorPrompt(boxes, 4, "abc", kContinueConversion);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], "Błąd w linii : 5\nabc\n\nKontynuować zamianę");

  LineErrorPrompt(boxes, 0, "x", kContinueSorting);
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[1], "Błąd w linii : 1\nx\n\nKontynuować sortowanie?");
}

// The answers are used up in order, one for each call, so the third call shows that Cancel means
// the same as Yes here.
TEST(LineErrorPrompt, NoStopsYesAndCancelSkip) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel});
  EXPECT_EQ(LineErrorPrompt(boxes, 0, "a", kContinueConversion), LineErrorAnswer::Skip);
  EXPECT_EQ(LineErrorPrompt(boxes, 1, "b", kContinueConversion), LineErrorAnswer::Stop);
  EXPECT_EQ(LineErrorPrompt(boxes, 2, "c", kContinueConversion), LineErrorAnswer::Skip);
}

// The line is single-byte text and the box text is UTF-8. The letter bytes become Polish letters,
// and 0x81 must survive as U+0081, which is C2 81 in UTF-8. Index 122999 is shown as 123000,
// without digit grouping.
TEST(LineErrorPrompt, QuotesTheDocumentBytesAsText) {
  ScriptedMessageBoxes boxes;
  LineErrorPrompt(boxes, 122999, "Za\xBF\xF3\xB3\xE6 \x81", kContinueConversion);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Błąd w linii : 123000\nZażółć \xC2\x81\n\nKontynuować zamianę");
}

TEST(LineErrorPrompt, QuotesALongLineWhole) {
  ScriptedMessageBoxes boxes;
  const std::string line = "x" + std::string(3000, 'a') + "z";
  LineErrorPrompt(boxes, 9, line, kContinueConversion);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Błąd w linii : 10\n" + line + "\n\nKontynuować zamianę");
}

TEST(ShowNegativeValueNotice, ShowsTheInformationBox) {
  ScriptedMessageBoxes boxes;
  ShowNegativeValueNotice(boxes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  testing::ExpectNegativeNotice(boxes.shown[0]);
}

}  // namespace
}  // namespace klatkarz
