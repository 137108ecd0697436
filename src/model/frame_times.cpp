/*
 * Writes frame positions as clock text. `FrameLineTimes` checks the line, turns its frames into
 * milliseconds with `FrameToTicks` and hands each to `ClockTime`.
 */
#include "model/frame_times.h"

#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;

void AppendPadded(std::string& out, int64_t value, int width) {
  const std::string digits = std::to_string(value);
  // The subtraction is unsigned, so without the comparison a number wider than `width` would ask
  // for an enormous run of zeros.
  out.append(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, '0');
  out += digits;
}

}  // namespace

std::string ClockTime(int64_t milliseconds) {
  std::string out;
  if (milliseconds < 0) {
    out += '-';
    milliseconds = -milliseconds;
  }
  // 3723004 milliseconds are 3723 seconds, written "1:02:03,004"; the hours are neither padded nor
  // limited.
  const int64_t seconds = milliseconds / kMillisecondsPerSecond;
  out += std::to_string(seconds / 3600);
  out += ':';
  AppendPadded(out, seconds / 60 % 60, 2);
  out += ':';
  AppendPadded(out, seconds % 60, 2);
  out += ',';
  AppendPadded(out, milliseconds % kMillisecondsPerSecond, 3);
  return out;
}

std::string FrameLineTimes(std::string_view line, FrameRate rate) {
  // `IsFrameLine` accepts an empty line, hence the separate test, and an empty start group would
  // otherwise read as frame 0.
  if (line.empty() || !IsFrameLine(line) || GetStartFrame(line).empty())
    return {};
  const FrameParts parts = SplitFrameLine(line);
  std::string out = ClockTime(FrameToTicks(parts.start, kMillisecondsPerSecond, rate));
  out += " –";
  if (parts.end != 0) {
    out += ' ';
    out += ClockTime(FrameToTicks(parts.end, kMillisecondsPerSecond, rate));
  }
  return out;
}

}  // namespace klatkarz
