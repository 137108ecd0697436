#pragma once

#include <string>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

void TrimTrailingSpaces(std::string& text);
void TrimLeadingSpaces(std::string& text);
// Removes each {…} group; an unmatched "{" and what follows it stay, and groups do not nest.
void RemoveBraceGroups(std::string& text);

// The operations that ask about lines quote them as text of the document's `encoding`.

// Orders the range by start frame; a line that is not a frame line is asked about once per sort.
void SortByStartFrame(LineList& lines, MessageBoxes& boxes, LineRange range,
                      TextEncoding encoding = TextEncoding::Windows1250);
void DeleteEmptyLines(LineList& lines, LineRange range);
void DeleteLinesWithoutText(LineList& lines, LineRange range);
void RemoveColourInfo(LineList& lines, MessageBoxes& boxes, LineRange range,
                      TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
