#pragma once

#include "commands/message_boxes.h"
#include "model/frame_rate.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

// Rescales the start and end frames of the range's frame lines from one rate to another, so
// each subtitle keeps its moment in time (the frame/time rounding rule of frame_rate.h). An empty
// end group stays empty. The document's rate header keeps its frames {1}{1}; when it is in the
// range and names the rate `from`, it is rewritten to name `to`. Other lines bring the
// per-line prompt; a negative result is reported once at the end, as a shift does.
void ChangeFrameRate(LineList& lines, MessageBoxes& boxes, FrameRate from, FrameRate to,
                     LineRange range, TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
