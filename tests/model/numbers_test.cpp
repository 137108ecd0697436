/*
 * Checks lenient reading of numbers from text, clipped copying of substrings and 32-bit arithmetic
 * that wraps. The readers do not fail: they use the longest valid start of the text and give 0
 * when there is none. The tables hold the edge cases of each function, and the arithmetic tests
 * pin results at the limits of int32_t.
 */
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace klatkarz {
namespace {

struct IntegerCase {
  std::string text;
  int32_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class ReadIntegerTable : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerTable, ReadsLeniently) {
  EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value) << "text: '" << GetParam().text << "'";
}

// Leading ASCII white space and one sign are accepted, and reading stops at the first character
// that is not a digit. Overflow keeps the low 32 bits: 99999999999 less 23 * 4294967296 is
// 1215752191. The literals after \xA0 and \xB9 are split because a hex escape would otherwise take
// in the digits that follow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadIntegerTable,
    ::testing::Values(IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"-", 0},
                      IntegerCase{"+", 0}, IntegerCase{"  12ab", 12}, IntegerCase{"-7", -7},
                      IntegerCase{"- 7", 0}, IntegerCase{"+12", 12}, IntegerCase{"+-3", 0},
                      IntegerCase{"0012", 12}, IntegerCase{"12 34", 12},
                      IntegerCase{" \t\n\v\f\r42", 42}, IntegerCase{"1.9", 1},
                      IntegerCase{"\xA0"
                                  "12",
                                  0},
                      IntegerCase{"\xB9"
                                  "5",
                                  0},
                      IntegerCase{"0x1F", 0}, IntegerCase{"$1F", 0},
                      IntegerCase{"2147483647", INT32_MAX}, IntegerCase{"-2147483648", INT32_MIN},
                      // Overflow wraps in 32 bits instead of failing.
                      IntegerCase{"2147483648", INT32_MIN}, IntegerCase{"4294967296", 0},
                      IntegerCase{"4294967297", 1}, IntegerCase{"-4294967297", -1},
                      IntegerCase{"99999999999", 1215752191},
                      IntegerCase{"123456789012345678901234567890", 1312754386}));

struct DecimalCase {
  std::string text;
  long double value;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class ReadDecimalTable : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTable, ReadsLeniently) {
  // Exact comparison works because the nonzero values in the table, such as 0.25 and -2.5, have an
  // exact binary form.
  EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().value) << "text: '" << GetParam().text << "'";
}

// Only a point starts the fraction, so "25,5" stops at the comma, whereas FrameRate::Parse takes
// either. An exponent without digits is dropped and the number before it kept: "1e+" is 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimalTable,
    ::testing::Values(DecimalCase{"25.000", 25.0L}, DecimalCase{"25,5", 25.0L},
                      DecimalCase{"1e3", 1000.0L}, DecimalCase{"1E3x", 1000.0L},
                      DecimalCase{"2.5e-1", 0.25L}, DecimalCase{" \t-2.5x", -2.5L},
                      DecimalCase{"+4", 4.0L}, DecimalCase{"", 0.0L}, DecimalCase{"abc", 0.0L},
                      DecimalCase{"-", 0.0L}, DecimalCase{"- 5", 0.0L}, DecimalCase{"5.", 5.0L},
                      DecimalCase{"1e", 1.0L}, DecimalCase{"1e+", 1.0L},
                      // Only decimal digits: no hex, no words.
                      DecimalCase{"0x10", 0.0L}, DecimalCase{"inf", 0.0L}, DecimalCase{"nan", 0.0L},
                      DecimalCase{"infinity", 0.0L}));

// These rates have no exact binary form, so they are compared after narrowing to float or within a
// small tolerance.
TEST(ReadDecimal, KeepsTheFractionOfARealFrameRate) {
  EXPECT_EQ(static_cast<float>(ReadDecimal("23.976")), 23.976f);
  EXPECT_EQ(static_cast<float>(ReadDecimal("29.970")), 29.97f);
  EXPECT_NEAR(static_cast<double>(ReadDecimal("14.998")), 14.998, 1e-12);
}

struct SubstringCase {
  std::string text;
  long long p;
  long long n;
  std::string result;
};

void PrintTo(const SubstringCase& c, std::ostream* os) {
  *os << "'" << c.text << "', " << c.p << ", " << c.n;
}

class CopySubstringTable : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(CopySubstringTable, Copies) {
  const SubstringCase& c = GetParam();
  EXPECT_EQ(CopySubstring(c.text, c.p, c.n), c.result);
}

// The start counts from zero and the length is cut to what is left: from 2 for 5 characters, "abc"
// gives "c". A zero or negative length, or a start at or past the end, gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopySubstringTable,
    ::testing::Values(SubstringCase{"01:02:03:Tak", 0, 2, "01"},
                      SubstringCase{"01:02:03:Tak", 3, 2, "02"},
                      SubstringCase{"01:02:03:Tak", 9, 3, "Tak"}, SubstringCase{"abc", 1, 0, ""},
                      SubstringCase{"abc", 1, -4, ""},
                      // Past the end the result is clipped instead of read.
                      SubstringCase{"abc", 2, 5, "c"}, SubstringCase{"abc", 3, 1, ""},
                      SubstringCase{"abc", 10, 2, ""}, SubstringCase{"", 0, 3, ""}));

// Signed overflow is undefined in plain C++, so code that counts on wrapping must go through these
// functions. 65536 * 65536 is 2^32, whose low 32 bits are 0.
TEST(WrappingArithmetic, WrapsIn32Bits) {
  EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(WrapAdd(-5, 3), -2);
  EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
  EXPECT_EQ(WrapSub(10, 25), -15);
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  EXPECT_EQ(WrapMul(-3, 7), -21);
}

TEST(TruncToInt32, TruncatesTowardZero) {
  EXPECT_EQ(TruncToInt32(1.99L), 1);
  EXPECT_EQ(TruncToInt32(-1.99L), -1);
  EXPECT_EQ(TruncToInt32(-0.5L), 0);
  // The fraction is dropped however close it is to the next whole number; rounding would give
  // 571924.
  EXPECT_EQ(TruncToInt32(571923.9999961853L), 571923);
  EXPECT_EQ(TruncToInt32(-2147483648.0L), INT32_MIN);
}

}  // namespace
}  // namespace klatkarz
