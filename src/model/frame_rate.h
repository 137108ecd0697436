#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klatkarz {

// A frame rate exactly as the user typed it: 23.976 is 23976/1000, not 24000/1001, so the
// document and the numbers shown agree. The denominator is always a power of ten.
struct FrameRate {
  int64_t numerator = 25;
  int64_t denominator = 1;

  // Digits with an optional fraction after "." or "," (at most nine digits), blanks around it
  // allowed; anything else, zero, or a rate above a million gives nothing.
  static std::optional<FrameRate> Parse(std::string_view text);
  // The rate with at most three decimals nearest to `value` (a player's 23.976023976 is 23.976),
  // kept within what Parse takes: a positive value never becomes 0, nor more than a million.
  // Nothing for a value that is not finite or not above 0.
  static std::optional<FrameRate> Nearest(double value);
  // The shortest decimal form with at least `minimumDecimals` decimals: "23.976", "25"; with 3,
  // "25.000" and "29.970", as the rate lists write them.
  std::string ToText(int minimumDecimals = 0) const;
  double ToDouble() const { return static_cast<double>(numerator) / denominator; }

  friend bool operator==(const FrameRate&, const FrameRate&) = default;
};

// Frames and times meet through one rule everywhere: the exact quotient (in integer arithmetic,
// no floating point) is rounded to the nearest whole unit, exact halves upwards, that is
// floor(x + 1/2). For times and frames of zero or more this is the time-form conversion's "add a
// half and drop the fraction"; below zero it keeps rounding to the nearest instead of toward
// zero, so negative frames come back as they were.
//
// Consequences the format tests rely on: a frame taken to a time in units of 1/ticksPerSecond and
// back comes out unchanged whenever rate <= ticksPerSecond (milliseconds: every rate up to 1000;
// tenths of a second: rates up to 10), and a time taken to frames and back comes out unchanged
// whenever rate >= ticksPerSecond (tenths: every usual rate).
int64_t FrameToTicks(int64_t frame, int64_t ticksPerSecond, FrameRate rate);
// Nothing when the frame does not fit in a signed 32-bit number.
std::optional<int32_t> TicksToFrame(int64_t ticks, int64_t ticksPerSecond, FrameRate rate);
// The frame showing the same moment at another rate, same rounding; saturates at the 32-bit ends.
int32_t RescaleFrame(int32_t frame, FrameRate from, FrameRate to);

}  // namespace klatkarz
