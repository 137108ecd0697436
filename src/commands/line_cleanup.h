#pragma once

#include <string>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"

namespace klatkarz {

void TrimTrailingSpaces(std::string& text);
void TrimLeadingSpaces(std::string& text);
// Removes each {…} group; an unmatched "{" and what follows it stay, and groups do not nest.
void RemoveBraceGroups(std::string& text);

// Orders the range by start frame; a line that is not a frame line is asked about once per sort.
void SortByStartFrame(LineList& lines, MessageBoxes& boxes, LineRange range);
void DeleteEmptyLines(LineList& lines, LineRange range);
void DeleteLinesWithoutText(LineList& lines, LineRange range);
void RemoveColourInfo(LineList& lines, MessageBoxes& boxes, LineRange range);

}  // namespace klatkarz
