/*
 * Arithmetic and text for the time display: PlayingSeconds turns a frame into seconds, which
 * FormatSeconds splits and prints.
 */
#include "video/time_strip.h"

#include <cstdio>

namespace klatkarz {

std::string FormatSeconds(float seconds) {
  const long double x = seconds;
  const long long h = static_cast<long long>(x * (1.0L / 3600));
  const long long m = static_cast<long long>((x - h * 3600.0L) * (1.0L / 60));
  // The seconds come from the difference rounded to single precision.
  const float rest = static_cast<float>(x - h * 3600.0L);
  // For 3725 seconds h is 1, rest 125, m 2 and s 5, giving "1:02:05 ".
  const long long s = static_cast<long long>(static_cast<long double>(rest) - m * 60.0L);
  char text[64];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld ", h, m, s);
  return text;
}

std::string PositionLabelText(int position, int length) {
  char text[32];
  std::snprintf(text, sizeof text, "{%d}{%d}", position, length);
  return text;
}

float PlayingSeconds(int length_ms, int length, int position) {
  if (length == 0) {
    return 0.0f;
  }
  // Long double throughout avoids integer division: 60000 ms, 1500 frames, position 750 gives 30
  // seconds.
  return static_cast<float>(static_cast<long double>(length_ms) / length * position * 0.001L);
}

}  // namespace klatkarz
