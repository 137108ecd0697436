#pragma once

#include <string>

namespace klatkarz {

enum class MessageIcon { None, Question, Warning, Error, Information };
enum class MessageButtons { Ok, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Every message box the program shows goes through here. Texts are UTF-8; "\n" is a line break.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) = 0;
};

}  // namespace klatkarz
