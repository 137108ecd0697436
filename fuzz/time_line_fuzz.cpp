// The time-line, frame-line and number readers on one arbitrary line, and the time line written
// back from what was read.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/frame_line.h"
#include "model/numbers.h"
#include "model/time_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  using namespace klatkarz;
  if (size > 4096)
    return -1;
  std::string_view line(reinterpret_cast<const char*>(bytes), size);

  TimeStyle detected;
  IsTimeLine(line, detected);
  DetectTimeStyle(line);
  for (int value = 0; value <= 3; ++value) {
    TimeStyle style{value};
    TimeOfLine time = ParseTimeLine(line, style);
    std::string text = GetTimeLineText(line, style);
    std::string out;
    if (time.ok)
      MakeTimeLine(time.hours, time.minutes, time.seconds, text, style, out);
  }

  ReadInteger(line);
  ReadDecimal(line);
  if (IsFrameLine(line) && !line.empty()) {
    FrameParts parts = SplitFrameLine(line);
    MakeFrameLine(parts.start, parts.end, parts.text);
  }
  return 0;
}
