#pragma once

#include <string>

#include "commands/message_boxes.h"

namespace klatkarz {

// The application's standard error box: an error that ends a handler (a file that cannot be
// read, an edit field that is not a whole number) is shown here and the program goes on.
inline constexpr const char* kErrorCaption = "Błąd";

inline void ShowStandardError(MessageBoxes& boxes, const std::string& text) {
  boxes.Show(kErrorCaption, text, MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace klatkarz
