#include "formats/frame_rate_change.h"

#include "commands/frame_line_rewrite.h"

namespace klatkarz {

void ChangeFrameRate(LineList& lines, MessageBoxes& boxes, FrameRate from, FrameRate to,
                     LineRange range, TextEncoding encoding) {
  RetimeEachFrame(
      lines, boxes, range, [&](int32_t frame) { return RescaleFrame(frame, from, to); }, encoding);
}

}  // namespace klatkarz
