#include "formats/frame_rate_change.h"

#include "commands/frame_line_rewrite.h"
#include "commands/line_error_prompt.h"

namespace klatkarz {

void ChangeFrameRate(LineList& lines, MessageBoxes& boxes, FrameRate from, FrameRate to,
                     LineRange range, TextEncoding encoding) {
  bool negativeValueSeen = false;
  RetimeFrameLines(
      lines, boxes, range,
      [&](const FrameParts& f, int) -> std::optional<std::string> {
        const int32_t start = RescaleFrame(f.start, from, to);
        const int32_t end = f.end == 0 ? 0 : RescaleFrame(f.end, from, to);
        if (start < 0 || end < 0)
          negativeValueSeen = true;
        return MakeFrameLine(start, end, f.text);
      },
      encoding);
  if (negativeValueSeen)
    ShowNegativeValueNotice(boxes);
}

}  // namespace klatkarz
