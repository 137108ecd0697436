#include "formats/frame_rate_change.h"

#include "commands/frame_line_rewrite.h"
#include "model/rate_header.h"

namespace klatkarz {

void ChangeFrameRate(LineList& lines, MessageBoxes& boxes, FrameRate from, FrameRate to,
                     LineRange range, TextEncoding encoding) {
  // A header that names the old rate would time the rescaled frames wrongly in a player; one that
  // names another rate was not what the frames were at, so it is not ours to correct.
  if (range.first == 0 && range.end > 0 && DocumentFrameRate(lines) == from) {
    const std::string header = lines.Get(0);
    const std::size_t mark = header.size() - WithoutByteOrderMark(header).size();
    lines.Put(0, header.substr(0, mark) + MakeRateHeader(to));
  }
  RetimeEachFrame(
      lines, boxes, range, [&](int32_t frame) { return RescaleFrame(frame, from, to); }, encoding);
}

}  // namespace klatkarz
