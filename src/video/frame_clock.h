#pragma once

#include <cstdint>

namespace klatkarz {

// Frame numbers on a player's clock. A frame line {N} starts at N / rate on that clock and shows
// from the first picture whose time is at or after its start; so the number of a picture is the
// largest N whose start falls at or before the picture's time, whenever the video's first
// picture comes. Players compare a subtitle's start with a picture's time in whole milliseconds
// (mpv hands both to libass so), and so does this: a picture stored a fraction of a millisecond
// early (Matroska keeps whole milliseconds) still shows the frame it belongs to.
class FrameClock {
 public:
  explicit FrameClock(double framesPerSecond) : rate_(framesPerSecond) {}
  double Rate() const { return rate_; }

  // The number of a picture at `seconds` (0 before the first frame's start).
  int64_t FrameAt(double seconds) const;
  // The start of frame `frame` in whole milliseconds, as compared with pictures.
  int64_t StartMs(int64_t frame) const;
  // The earliest time a picture may have and still show frame `frame`: (just under) half a
  // millisecond before its start, as times are compared rounded.
  double EarliestPictureSeconds(int64_t frame) const;

 private:
  double rate_;
};

}  // namespace klatkarz
