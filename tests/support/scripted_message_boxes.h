#pragma once

#include <deque>
#include <string>
#include <vector>

#include "commands/message_boxes.h"

namespace klatkarz::testing {

// Answers message boxes from a script and records every box shown. A question box with no
// scripted answer left answers Yes; an OK box answers Ok.
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    std::string caption;
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
  };

  explicit ScriptedMessageBoxes(std::deque<MessageAnswer> answers = {})
      : answers_(std::move(answers)) {}

  MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                     MessageButtons buttons) override {
    shown.push_back({caption, text, icon, buttons});
    if (buttons == MessageButtons::Ok)
      return MessageAnswer::Ok;
    if (answers_.empty())
      return MessageAnswer::Yes;
    MessageAnswer a = answers_.front();
    answers_.pop_front();
    // A box of two buttons has no Cancel: closing it is No.
    if (buttons == MessageButtons::YesNo && a == MessageAnswer::Cancel)
      return MessageAnswer::No;
    return a;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown)
      out.push_back(s.text);
    return out;
  }

  std::vector<Shown> shown;

 private:
  std::deque<MessageAnswer> answers_;
};

}  // namespace klatkarz::testing
