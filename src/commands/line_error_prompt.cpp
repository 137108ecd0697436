/*
 * Builds the message boxes about malformed lines and negative frames, and reduces the user's three
 * possible answers to skip or stop.
 */
#include "commands/line_error_prompt.h"

#include <string>

#include "model/encoded_text.h"

namespace klatkarz {

LineErrorAnswer LineErrorPrompt(MessageBoxes& boxes, int index, std::string_view line,
                                std::string_view closingQuestion, TextEncoding encoding) {
  // Users see lines counted from 1, so index 0 reads as 1; widening before the addition keeps the
  // largest int from overflowing.
  std::string text = "Błąd w linii : " + std::to_string(static_cast<long long>(index) + 1) + "\n";
  text += QuoteAsUtf8(line, encoding);
  text += closingQuestion;
  const MessageAnswer answer =
      boxes.Show("Błąd", text, MessageIcon::Question, MessageButtons::YesNoCancel);
  return answer == MessageAnswer::No ? LineErrorAnswer::Stop : LineErrorAnswer::Skip;
}

void ShowNegativeValueNotice(MessageBoxes& boxes) {
  boxes.Show("Informacja", "Wystąpiła przynajmniej jedna\nlinia z ujemną wartością",
             MessageIcon::Question, MessageButtons::Ok);
}

}  // namespace klatkarz
