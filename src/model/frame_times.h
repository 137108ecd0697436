#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/frame_rate.h"

namespace klatkarz {

// "h:mm:ss,mmm", the clock form SubRip writes; a negative time gets a minus sign.
std::string ClockTime(int64_t milliseconds);

// The moments a frame line's start and end frames stand for at `rate`, rounded to the
// millisecond as a SubRip file saved at that rate has them: "0:00:10,000 – 0:00:12,000". An end
// group that is empty or 0 leaves "0:00:10,000 –"; a line that is empty, no frame line or has an
// empty start group gives nothing.
std::string FrameLineTimes(std::string_view line, FrameRate rate);

}  // namespace klatkarz
