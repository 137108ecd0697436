#include "commands/frame_shift.h"

#include "commands/frame_line_rewrite.h"
#include "commands/line_error_prompt.h"
#include "model/numbers.h"

namespace klatkarz {

void ShiftFrames(LineList& lines, MessageBoxes& boxes, int32_t shift, bool shiftStart,
                 bool shiftEnd, LineRange range, TextEncoding encoding) {
  bool negativeValueSeen = false;
  RetimeFrameLines(
      lines, boxes, range,
      [&](const FrameParts& f, int) {
        const int32_t start = shiftStart ? WrapAdd(f.start, shift) : f.start;
        // An empty end frame stays empty unless the start went below it (that is, below zero).
        const int32_t end =
            shiftEnd && (start < f.end || f.end != 0) ? WrapAdd(f.end, shift) : f.end;
        if (start < 0 || end < 0)
          negativeValueSeen = true;
        return MakeFrameLine(start, end, f.text);
      },
      encoding);
  if (negativeValueSeen)
    ShowNegativeValueNotice(boxes);
}

}  // namespace klatkarz
