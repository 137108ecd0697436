/*
 * Reads numbers leniently out of text and does 32-bit arithmetic that wraps. Both readers skip
 * white space, take one sign and stop at the first character that does not belong, without
 * reporting an error, so a caller cannot tell "0" from text without digits. Wrapping goes through
 * unsigned types because signed overflow is undefined in C++.
 */
#include "model/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace klatkarz {
namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipWhite(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhite(text[i]))
    ++i;
  return i;
}

}  // namespace

int32_t ReadInteger(std::string_view text) {
  std::size_t i = SkipWhite(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Unsigned arithmetic wraps by definition, which gives the 32-bit wrap without overflow.
  uint32_t value = 0;
  // "4294967301" is 2^32 + 5 and comes out as 5, while "2147483648" comes out as -2147483648.
  while (i < text.size() && IsDigit(text[i])) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    ++i;
  }
  if (negative)
    value = 0u - value;
  return static_cast<int32_t>(value);
}

long double ReadDecimal(std::string_view text) {
  std::size_t i = SkipWhite(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Find the longest prefix of the form digits[.digits][e[sign]digits] ourselves, so that
  // nothing like "inf" or a locale's decimal comma is taken.
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i]))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < text.size() && IsDigit(text[j]))
      ++j, ++fraction;
    // One digit on either side of the point is enough: "5." and ".5" are numbers, a lone "." is
    // not and ends in the 0 below.
    if (digits + fraction > 0) {
      digits += fraction;
      i = j;
    }
  }
  if (digits == 0)
    return 0.0L;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
      ++j;
    std::size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j]))
      ++j, ++expDigits;
    // The exponent is taken only when it has digits, so "2e" and "2e+" read as 2.
    if (expDigits > 0)
      i = j;
  }
  // The sign stays out of the copy, since `from_chars` does not accept a leading plus; it is
  // applied in the return.
  const std::string number(text.substr(start, i - start));
  long double value = 0.0L;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // `from_chars` leaves `value` untouched when the result is out of range, so the exponent's sign
  // picks the replacement: "1e-99999" gives 0 and "1e99999" infinity.
  if (ec == std::errc::result_out_of_range) {
    const bool tiny =
        number.find("e-") != std::string::npos || number.find("E-") != std::string::npos;
    value = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
  }
  (void)ptr;
  return negative ? -value : value;
}

std::string CopySubstring(std::string_view text, long long p, long long n) {
  // `substr` throws for a start past the end, so p is tested first; a count that is too long it
  // clips by itself.
  if (n <= 0 || p < 0 || static_cast<unsigned long long>(p) >= text.size())
    return {};
  return std::string(text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n)));
}

// 2147483647 + 1 gives -2147483648.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t TruncToInt32(long double value) {
  if (std::isnan(value))
    return 0;
  const long double t = std::trunc(value);
  constexpr long double kMax = 9223372036854775807.0L;
  int64_t wide;
  // The limits are tested before the cast, because converting a floating-point value outside the
  // integer's range is undefined.
  if (t >= kMax) {
    wide = std::numeric_limits<int64_t>::max();
  } else if (t <= -kMax) {
    wide = std::numeric_limits<int64_t>::min();
  } else {
    wide = static_cast<int64_t>(t);
  }
  // Only the low 32 bits survive: 4294967301.7 gives 5. The saturated ends therefore come out as
  // -1 for the largest 64-bit value and 0 for the smallest, not as the 32-bit limits.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

}  // namespace klatkarz
