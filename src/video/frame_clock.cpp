#include "video/frame_clock.h"

#include <cmath>

namespace klatkarz {

int64_t FrameClock::StartMs(int64_t frame) const {
  return std::llrint(static_cast<double>(frame) * 1000.0 / rate_);
}

int64_t FrameClock::FrameAt(double seconds) const {
  const int64_t ms = std::llrint(seconds * 1000.0);
  if (ms <= 0 || !(rate_ > 0))
    return 0;
  // The estimate is off by one at most; the rounded starts decide.
  int64_t frame = static_cast<int64_t>(std::floor((static_cast<double>(ms) + 0.5) * rate_ / 1000));
  while (frame > 0 && StartMs(frame) > ms)
    --frame;
  while (StartMs(frame + 1) <= ms)
    ++frame;
  return frame;
}

double FrameClock::EarliestPictureSeconds(int64_t frame) const {
  // A time of exactly half a millisecond rounds to the even neighbour: kept just over it.
  return (static_cast<double>(StartMs(frame)) - 0.4999) / 1000.0;
}

}  // namespace klatkarz
