#pragma once

#include <string>

namespace klatkarz {

enum class MessageIcon { None, Question, Warning, Error, Information };
// YesNo where a question has two answers (Escape is No); YesNoCancel where "Nie" does something
// of its own and "Anuluj" leaves everything as it was.
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Every message box the program shows goes through here. Texts are UTF-8; "\n" is a line break.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) = 0;
};

}  // namespace klatkarz
