/*
 * Checks what the user typed as command parameters before it is used. Integer fields go through
 * StrictToInt, and text it cannot read gives a NotAnInteger result quoting the input; values that
 * are readable but unusable are Refused with a Polish message. The frame rate instead uses the
 * lenient FrameRateFromText. When nothing is wrong, a default ParameterCheck is returned.
 */
#include "commands/parameter_checks.h"

#include <cmath>

#include "commands/frame_rate.h"

namespace klatkarz {
namespace {

// Serves both bases: StrictToInt rejects a digit that is not below its base, so "a" fails in a
// decimal number.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

ParameterCheck Refused(const char* message) {
  return {ParameterCheck::Result::Refused, message};
}

ParameterCheck NotAnInteger(std::string_view text) {
  return {ParameterCheck::Result::NotAnInteger, NotAnIntegerMessage(text)};
}

}  // namespace

std::optional<int32_t> StrictToInt(std::string_view text) {
  std::size_t i = 0;
  // Only leading spaces are forgiven; a trailing one reaches the digit loop and makes the text
  // invalid.
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Catches empty text, a lone sign and a bare "$" or "0x", which would otherwise read as 0.
  if (i >= text.size())
    return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0 || digit >= base)
      return std::nullopt;
    value = value * base + digit;
    // Stopping as soon as the value passes 2^32 keeps the next multiplication well inside 64 bits,
    // however long the input.
    if (value > int64_t{1} << 32)
      return std::nullopt;
  }
  if (base == 16 && !negative && value <= 0xFFFFFFFFLL) {
    // A hexadecimal literal names the bit pattern, so $FFFFFFFF is -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  // Negating in 64 bits before the range test lets "-2147483648" through while "2147483648" is
  // refused. A signed "-$FFFFFFFF" also ends here and is out of range.
  if (negative)
    value = -value;
  if (value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string NotAnIntegerMessage(std::string_view text) {
  // Appended piece by piece: GCC 12 warns falsely about operator+ on string temporaries here.
  std::string message;
  // The fixed wording takes 31 characters, so the appends fit the reserved space.
  message.reserve(text.size() + 32);
  message += '\'';
  message.append(text);
  message += "' is not a valid integer value";
  return message;
}

ParameterCheck CheckFrameRate(std::string_view fpsText) {
  // A rate too large for single precision becomes infinite and would turn every frame into
  // garbage, so it is refused like a rate that is not above 0.
  const float fps = FrameRateFromText(fpsText);
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(fps > 0.0f) || !std::isfinite(fps)) {
    return Refused("Nieprawidłowa ilość klatek na sekundę");
  }
  return {};
}

ParameterCheck CheckShift(std::string_view shiftText, bool shiftStart, bool shiftEnd) {
  const auto shift = StrictToInt(shiftText);
  if (!shift)
    return NotAnInteger(shiftText);
  if (*shift == 0)
    return Refused("Zerowa wartość przesunięcia");
  if (!shiftStart && !shiftEnd)
    return Refused("Nie ma czego przesuwać");
  return {};
}

ParameterCheck CheckDisplayLength(std::string_view framesText) {
  const auto frames = StrictToInt(framesText);
  if (!frames)
    return NotAnInteger(framesText);
  if (*frames <= 0)
    return Refused("Nieprawidłowa ilość klatek");
  return {};
}

ParameterCheck CheckGotoFrame(std::string_view frameText) {
  const auto frame = StrictToInt(frameText);
  if (!frame)
    return NotAnInteger(frameText);
  // Frame 0 is accepted here, unlike a display length of 0. "$FFFFFFFF" reads as -1 and is
  // refused.
  if (*frame < 0)
    return Refused("Nieprawidłowa wartość klatki");
  return {};
}

}  // namespace klatkarz
