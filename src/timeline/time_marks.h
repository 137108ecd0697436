#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "timeline/timeline_view.h"

namespace klatkarz {

// A mark of the ruler along the top of the strip: where it stands and what it reads.
struct TimeMark {
  double x = 0;
  int32_t frame = 0;
  std::string time;  // "1:05", "1:05:30", "0:07.40" when marks are less than a second apart
};

// Marks at a round step (whole frames, then seconds and minutes) at least `minSpacing` columns
// apart, over the columns in view.
std::vector<TimeMark> TimeMarks(const TimelineView& view, double minSpacing);

// "m:ss" or "h:mm:ss", with hundredths when `fraction` is set.
std::string FormatMarkTime(double seconds, bool fraction);

}  // namespace klatkarz
