#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace klatkarz {

// Lenient reading shared by every brace group and edit field: leading white space, one optional
// sign, digits up to the first other character. No digits give 0. Overflow wraps in 32 bits.
int32_t ReadInteger(std::string_view text);

// The same lenient reading for a decimal fraction with an optional exponent ("25,5" reads 25).
long double ReadDecimal(std::string_view text);

// The n characters that begin at position p; empty for n <= 0. Positions past the end are
// clipped instead of read.
std::string CopySubstring(std::string_view text, long long p, long long n);

// 32-bit arithmetic that wraps like the original integer type instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b);
int32_t WrapSub(int32_t a, int32_t b);
int32_t WrapMul(int32_t a, int32_t b);

// Truncation toward zero into 32 bits; values past the 64-bit range saturate, NaN gives 0.
int32_t TruncToInt32(long double value);

}  // namespace klatkarz
