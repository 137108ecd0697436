/*
 * Writes each message box as one line on the stream and answers questions from a queue, first
 * given first used.
 */
#include "cli/stream_message_boxes.h"

namespace klatkarz::cli {

std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

MessageAnswer StreamMessageBoxes::Show(const std::string& caption, const std::string& text,
                                       MessageIcon /*icon*/, MessageButtons buttons) {
  out_ << caption << ": " << OneLine(text) << '\n' << std::flush;
  // Returns before the queue is touched, so a box with only an OK button never uses up an answer.
  if (buttons == MessageButtons::Ok)
    return MessageAnswer::Ok;
  if (answers_.empty())
    return MessageAnswer::Yes;
  MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace klatkarz::cli
