#pragma once

#include "commands/frame_rate.h"
#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"
#include "model/time_line.h"

namespace klatkarz {

// The document's `encoding` is what the per-line prompt quotes a line in.

// Rewrites the time lines of the range as frame lines; each line is read in its own style.
void TimeToFrames(LineList& lines, MessageBoxes& boxes, TimeStyle& style, float fps,
                  LineRange range, TextEncoding encoding = TextEncoding::Windows1250);

// Rewrites the frame lines of the range as time lines in `style`; in style 1 a run that reaches
// the end of the document appends the closing line "0:00:00:".
void FramesToTime(LineList& lines, MessageBoxes& boxes, const TimeStyle& style, float fps,
                  LineRange range, TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
