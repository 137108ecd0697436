#include "commands/geometric.h"

#include <string>

#include "commands/frame_line_rewrite.h"
#include "commands/line_error_prompt.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

bool MeasurementsInOrder(const DelayMeasurements& m) {
  return m.secondTextFrame > m.firstTextFrame && m.secondVideoFrame > m.firstVideoFrame;
}

int32_t GeometricDelay(const DelayMeasurements& m, int32_t f) {
  // Differences in 64 bits: measurements near the ends of the frame range must not wrap.
  const int64_t d1 = int64_t{m.firstTextFrame} - m.firstVideoFrame;
  const int64_t d2 = int64_t{m.secondTextFrame} - m.secondVideoFrame;
  const int64_t r = d2 - d1;
  // Extended precision in this order: the truncation of the result depends on it.
  const long double q = static_cast<long double>(r) /
                        static_cast<long double>(int64_t{m.secondTextFrame} - m.firstTextFrame);
  const long double g =
      q * static_cast<long double>(int64_t{f} - m.firstTextFrame) + static_cast<long double>(d1);
  return TruncToInt32(g);
}

void ApplyGeometricShift(LineList& lines, MessageBoxes& boxes, const DelayMeasurements& m,
                         LineRange range, TextEncoding encoding) {
  RetimeEachFrame(
      lines, boxes, range, [&](int32_t frame) { return WrapSub(frame, GeometricDelay(m, frame)); },
      encoding);
}

}  // namespace klatkarz
