#pragma once

#include <cstdint>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"

namespace klatkarz {

void ShiftFrames(LineList& lines, MessageBoxes& boxes, int32_t shift, bool shiftStart,
                 bool shiftEnd, LineRange range);

}  // namespace klatkarz
