#pragma once

#include <string>

namespace klatkarz {

// A time of whole hours, minutes and seconds as the time strip shows it: "1:02:05 " (hours
// without leading zeros, a trailing space). Fractions of a second are cut off.
std::string FormatSeconds(float seconds);

// The position label: "{frame}{frames}".
std::string PositionLabelText(int position, int length);

// Playing time of a frame as the share of the whole length: length_ms / length × position
// seconds, with no frame rate involved. 0 for a video without frames.
float PlayingSeconds(int length_ms, int length, int position);

}  // namespace klatkarz
