#pragma once

#include <string_view>

#include "commands/message_boxes.h"
#include "model/text_encoding.h"

namespace klatkarz {

inline constexpr std::string_view kContinueConversion = "\n\nKontynuować zamianę";
inline constexpr std::string_view kContinueSorting = "\n\nKontynuować sortowanie?";

enum class LineErrorAnswer { Skip, Stop };

// Asks about a line in the wrong form: No stops the operation, Yes or Cancel skip the line.
// `index` counts from 0; `line` is the document's bytes, quoted as text of the document's
// `encoding`.
LineErrorAnswer LineErrorPrompt(MessageBoxes& boxes, int index, std::string_view line,
                                std::string_view closingQuestion,
                                TextEncoding encoding = TextEncoding::Windows1250);

// The notice after a retiming that produced a negative frame.
void ShowNegativeValueNotice(MessageBoxes& boxes);

}  // namespace klatkarz
