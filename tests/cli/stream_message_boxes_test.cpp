/*
 * Checks a message box implementation that writes each box as one "caption: text" line to a stream
 * and answers questions from a list given at construction.
 */
#include "cli/stream_message_boxes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace klatkarz::cli {
namespace {

TEST(StreamMessageBoxesTest, WritesEachBoxAsOneLineWithEscapedBreaks) {
  std::ostringstream out;
  StreamMessageBoxes boxes(out, {});
  boxes.Show("Błąd", "Błąd w linii : 5\nabc\n\nKontynuować zamianę", MessageIcon::Question,
             MessageButtons::YesNoCancel);
  // Only a line feed is turned into the two characters \n; a carriage return goes out as it is.
  boxes.Show("Informacja", "a\rb", MessageIcon::Question, MessageButtons::Ok);
  EXPECT_EQ(out.str(),
            "Błąd: Błąd w linii : 5\\nabc\\n\\nKontynuować zamianę\n"
            "Informacja: a\rb\n");
}

TEST(StreamMessageBoxesTest, OnlyQuestionsTakeAnswersAndYesFollowsWhenTheyRunOut) {
  std::ostringstream out;
  StreamMessageBoxes boxes(out, {MessageAnswer::No, MessageAnswer::Cancel});
  auto ask = [&] {
    return boxes.Show("Błąd", "?", MessageIcon::Question, MessageButtons::YesNoCancel);
  };
  auto tell = [&] { return boxes.Show("Uwaga", "!", MessageIcon::Warning, MessageButtons::Ok); };
  EXPECT_EQ(tell(), MessageAnswer::Ok);
  EXPECT_EQ(ask(), MessageAnswer::No);
  EXPECT_EQ(tell(), MessageAnswer::Ok);
  EXPECT_EQ(ask(), MessageAnswer::Cancel);
  // Both scripted answers are spent by now, so this question and the next get Yes.
  EXPECT_EQ(ask(), MessageAnswer::Yes);
  EXPECT_EQ(ask(), MessageAnswer::Yes);
}

}  // namespace
}  // namespace klatkarz::cli
