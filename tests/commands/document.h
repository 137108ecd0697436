/*
 * Builds expected prompt texts and checks recorded message boxes for the command tests. Captions
 * and texts are compared whole, so these strings must match the commands' output exactly, line
 * breaks included.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "scripted_message_boxes.h"

namespace klatkarz::testing {

using Lines = std::vector<std::string>;

// The end of the range is the line count, one past the last index, so an empty document gives {0,
// 0}.
inline LineRange All(const Lines& lines) {
  return {0, static_cast<int>(lines.size())};
}

// The per-line error prompt as the user sees it; `number` counts from 1.
inline std::string LinePrompt(int number, const std::string& line,
                              const std::string& closing = "\n\nKontynuować zamianę") {
  return "Błąd w linii : " + std::to_string(number) + "\n" + line + closing;
}

inline void ExpectLinePrompt(const ScriptedMessageBoxes::Shown& box, const std::string& text) {
  EXPECT_EQ(box.caption, "Błąd");
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.icon, MessageIcon::Question);
  EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
}

// The notice is expected with the question icon even though Ok is its only button.
inline void ExpectNegativeNotice(const ScriptedMessageBoxes::Shown& box) {
  EXPECT_EQ(box.caption, "Informacja");
  EXPECT_EQ(box.text, "Wystąpiła przynajmniej jedna\nlinia z ujemną wartością");
  EXPECT_EQ(box.icon, MessageIcon::Question);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

}  // namespace klatkarz::testing
