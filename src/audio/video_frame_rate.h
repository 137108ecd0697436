#pragma once

#include <optional>
#include <string>

namespace klatkarz::audio {

// The rate of a film's video as the program counts its frames.
struct VideoRate {
  // A standard rate exactly (24000/1001 as the double quotient), or the average rate of a video
  // that has none.
  double framesPerSecond = 0;
  // The pictures do not come at one rate: framesPerSecond is their average.
  bool variable = false;
};

// The rate of a file's first video stream, read from the stream's frame rate and time base and
// taken to the standard rate it is within 0.1% of; nothing when the file cannot be opened or has
// no video with a rate.
std::optional<VideoRate> VideoFrameRate(const std::string& path);

// The standard rate (24000/1001, 24, 25, 30000/1001, 30, 48, 50, 60000/1001, 60) that `rate` is
// within 0.1% of; nothing when it is near none.
std::optional<double> StandardFrameRate(double rate);

}  // namespace klatkarz::audio
