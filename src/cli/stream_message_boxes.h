#pragma once

#include <deque>
#include <ostream>
#include <string>

#include "commands/message_boxes.h"

namespace klatkarz::cli {

// Message boxes without a window: every box becomes one line "caption: text" on a stream, each
// line break of the text written as the two characters \n. Question boxes take their answers
// from a list given on the command line; once it runs out, the answer is Yes.
class StreamMessageBoxes : public MessageBoxes {
 public:
  StreamMessageBoxes(std::ostream& out, std::deque<MessageAnswer> answers)
      : out_(out), answers_(std::move(answers)) {}

  MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                     MessageButtons buttons) override;

 private:
  std::ostream& out_;
  std::deque<MessageAnswer> answers_;
};

// The text on one line: each LF becomes the two characters backslash and n.
std::string OneLine(const std::string& text);

}  // namespace klatkarz::cli
