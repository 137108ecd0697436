#pragma once

#include <optional>
#include <string>

namespace klatkarz::audio {

// The frame rate of a file's first video stream as a number (24000/1001 stays exact as a
// double quotient); nothing when the file cannot be opened or has no video with a rate.
std::optional<double> VideoFrameRate(const std::string& path);

}  // namespace klatkarz::audio
