/*
 * Keeps frame rates as exact fractions and converts frames and ticks with them in integers.
 * `Parse` and `Nearest` strip trailing decimal zeros, so 25, 25.0 and 25.000 all become 25/1 and
 * compare equal field by field. The conversions put the whole product over the whole divisor in
 * 128 bits and round once, in `RoundDiv`; rounding in between would break the shared rule.
 */
#include "model/frame_rate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace klatkarz {
namespace {

using Wide = __int128;

constexpr int kMaxFractionDigits = 9;
constexpr int64_t kMaxRate = 1000000;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

Wide FloorDiv(Wide n, Wide d) {
  // Nearly always both fit in 64 bits, where a division costs a fraction of a 128-bit one (a
  // million subtitles written take two each).
  constexpr Wide kMin = std::numeric_limits<int64_t>::min();
  constexpr Wide kMax = std::numeric_limits<int64_t>::max();
  if (n >= kMin && n <= kMax && d > 0 && d <= kMax) {
    const auto a = static_cast<int64_t>(n);
    const auto b = static_cast<int64_t>(d);
    const int64_t q = a / b;
    // Integer division drops the fraction toward zero, so a negative quotient with a remainder is
    // one too high: -7 / 2 gives -3 and becomes -4.
    return a % b != 0 && a < 0 ? q - 1 : q;
  }
  Wide q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0)))
    --q;
  return q;
}

// n / d rounded to the nearest integer, halves up; d > 0.
Wide RoundDiv(Wide n, Wide d) {
  // This is floor(n/d + 1/2) with both sides doubled to stay in integers: 5/2 becomes 12/4 = 3,
  // and -5/2 becomes -8/4 = -2, so halves go up on both sides of zero.
  return FloorDiv(2 * n + d, 2 * d);
}

}  // namespace

std::optional<FrameRate> FrameRate::Parse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  int64_t whole = 0;
  int wholeDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i] - '0');
    // Tested after each digit, so a long run of digits is refused before `whole` can overflow.
    if (whole > kMaxRate)
      return std::nullopt;
    ++i;
    ++wholeDigits;
  }
  int64_t fraction = 0;
  int64_t scale = 1;
  int fractionDigits = 0;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (++fractionDigits > kMaxFractionDigits)
        return std::nullopt;
      fraction = fraction * 10 + (text[i] - '0');
      scale *= 10;
      ++i;
    }
  }
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  if (i != text.size() || wholeDigits + fractionDigits == 0)
    return std::nullopt;
  // Trailing zeros of the fraction say nothing: 25.000 is 25.
  while (scale > 1 && fraction % 10 == 0) {
    fraction /= 10;
    scale /= 10;
  }
  // "23.976" arrives as whole 23, fraction 976 and scale 1000, which makes 23976/1000.
  FrameRate rate{whole * scale + fraction, scale};
  // The digit loop lets exactly one million through, so a fraction on top of it has to be refused
  // here.
  if (rate.numerator == 0 || (whole == kMaxRate && fraction != 0))
    return std::nullopt;
  return rate;
}

std::optional<FrameRate> FrameRate::Nearest(double value) {
  if (!std::isfinite(value) || !(value > 0.0))
    return std::nullopt;
  constexpr int64_t kThousandths = 1000;
  // The cap comes before the multiplication so that a huge value still fits the integer cast
  // below; the lower bound of 1 there turns 0.0001 into 1/1000 instead of 0.
  const double scaled = std::round(std::min(value, static_cast<double>(kMaxRate)) * kThousandths);
  FrameRate rate{std::max<int64_t>(1, static_cast<int64_t>(scaled)), kThousandths};
  while (rate.denominator > 1 && rate.numerator % 10 == 0) {
    rate.numerator /= 10;
    rate.denominator /= 10;
  }
  return rate;
}

std::string FrameRate::ToText(int minimumDecimals) const {
  std::string out = std::to_string(numerator / denominator);
  std::string fraction;
  // For 2907/100 the remainder 7 plus 100 is "107", and without its first character "07" is left,
  // giving "29.07".
  if (denominator > 1) {
    // The leading 1 of the added denominator keeps the zeros.
    fraction = std::to_string(numerator % denominator + denominator).substr(1);
  }
  if (static_cast<int>(fraction.size()) < minimumDecimals)
    fraction.append(minimumDecimals - fraction.size(), '0');
  if (!fraction.empty())
    out += '.' + fraction;
  return out;
}

int64_t FrameToTicks(int64_t frame, int64_t ticksPerSecond, FrameRate rate) {
  // Frame 100 at 23.976 is 100 * 1000 * 1000 / 23976 = 4170.84, so 4171 milliseconds;
  // `TicksToFrame` turns 4171 into 100.004, which rounds back to 100.
  return static_cast<int64_t>(
      RoundDiv(Wide(frame) * ticksPerSecond * rate.denominator, Wide(rate.numerator)));
}

std::optional<int32_t> TicksToFrame(int64_t ticks, int64_t ticksPerSecond, FrameRate rate) {
  const Wide frame =
      RoundDiv(Wide(ticks) * rate.numerator, Wide(ticksPerSecond) * rate.denominator);
  if (frame < std::numeric_limits<int32_t>::min() || frame > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(frame);
}

int32_t RescaleFrame(int32_t frame, FrameRate from, FrameRate to) {
  const Wide scaled = RoundDiv(Wide(frame) * to.numerator * from.denominator,
                               Wide(to.denominator) * from.numerator);
  if (scaled < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  if (scaled > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(scaled);
}

}  // namespace klatkarz
