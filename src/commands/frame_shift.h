#pragma once

#include <cstdint>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

// `encoding` is the document's, for the per-line prompt's quote of a line.
void ShiftFrames(LineList& lines, MessageBoxes& boxes, int32_t shift, bool shiftStart,
                 bool shiftEnd, LineRange range, TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
