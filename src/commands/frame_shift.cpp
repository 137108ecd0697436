#include "commands/frame_shift.h"

#include <string>

#include "commands/line_error_prompt.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

void ShiftFrames(LineList& lines, MessageBoxes& boxes, int32_t shift, bool shiftStart,
                 bool shiftEnd, LineRange range) {
  bool negativeValueSeen = false;
  for (int i = range.first; i < range.end; ++i) {
    const std::string line = lines.Get(i);
    if (!IsFrameLine(line)) {
      if (LineErrorPrompt(boxes, i, line, kContinueConversion) == LineErrorAnswer::Stop)
        break;
      continue;
    }
    if (line.empty())
      continue;
    const FrameParts f = SplitFrameLine(line);
    const int32_t start = shiftStart ? WrapAdd(f.start, shift) : f.start;
    // An empty end frame stays empty unless the start went below it (that is, below zero).
    const int32_t end = shiftEnd && (start < f.end || f.end != 0) ? WrapAdd(f.end, shift) : f.end;
    if (start < 0 || end < 0)
      negativeValueSeen = true;
    lines.Delete(i);
    lines.Insert(i, MakeFrameLine(start, end, f.text));
  }
  if (negativeValueSeen)
    ShowNegativeValueNotice(boxes);
}

}  // namespace klatkarz
