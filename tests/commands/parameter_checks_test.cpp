/*
 * Checks how the texts typed as command parameters are judged. StrictToInt turns a text into a
 * number or nothing, and the Check functions wrap such a reading in a ParameterCheck that tells a
 * text that is no integer from a number out of range. The Expect helpers compare both the result
 * and the message, so the tables and tests also fix which complaint comes first when several
 * apply.
 */
#include "commands/parameter_checks.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>

namespace klatkarz {
namespace {

struct StrictCase {
  std::string text;
  // Empty means the text must be refused.
  std::optional<int32_t> value;
};

// GoogleTest finds this overload by argument type and uses it in failure output. The quotes make
// the blank visible that separates " 12" from "12 ".
void PrintTo(const StrictCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class StrictToIntTable : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictToIntTable, AcceptsOnlyWholeNumbers) {
  EXPECT_EQ(StrictToInt(GetParam().text), GetParam().value) << "text: '" << GetParam().text << "'";
}

// A leading blank is taken but a trailing one is not, and a blank after the sign is refused. A
// leading zero does not mean octal: "0150" is 150, not 104. Both "$" and "0x" start a hexadecimal
// number, so "$1F" is 1 * 16 + 15 = 31, but either prefix alone is refused. The values one past
// each end of the 32-bit range must give nothing instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrictToIntTable,
    ::testing::Values(StrictCase{"12", 12}, StrictCase{" 12", 12}, StrictCase{"-12", -12},
                      StrictCase{"+7", 7}, StrictCase{"0", 0}, StrictCase{"0150", 150},
                      StrictCase{"$1F", 31}, StrictCase{"0x1F", 31},
                      StrictCase{"2147483647", INT32_MAX}, StrictCase{"-2147483648", INT32_MIN},
                      StrictCase{"12 ", std::nullopt}, StrictCase{"1.5", std::nullopt},
                      StrictCase{"", std::nullopt}, StrictCase{" ", std::nullopt},
                      StrictCase{"abc", std::nullopt}, StrictCase{"12a", std::nullopt},
                      StrictCase{"25,5", std::nullopt}, StrictCase{"-", std::nullopt},
                      StrictCase{"+", std::nullopt}, StrictCase{"- 5", std::nullopt},
                      StrictCase{"--5", std::nullopt}, StrictCase{"$", std::nullopt},
                      StrictCase{"0x", std::nullopt}, StrictCase{"$1G", std::nullopt},
                      StrictCase{"2147483648", std::nullopt},
                      StrictCase{"-2147483649", std::nullopt},
                      StrictCase{"99999999999", std::nullopt}));

TEST(NotAnIntegerMessage, QuotesTheText) {
  EXPECT_EQ(NotAnIntegerMessage("abc"), "'abc' is not a valid integer value");
  EXPECT_EQ(NotAnIntegerMessage(""), "'' is not a valid integer value");
}

using Result = ParameterCheck::Result;

void ExpectAccepted(const ParameterCheck& check) {
  EXPECT_TRUE(check.accepted());
  EXPECT_EQ(check.result, Result::Accepted);
}

void ExpectRefused(const ParameterCheck& check, const std::string& message) {
  EXPECT_FALSE(check.accepted());
  EXPECT_EQ(check.result, Result::Refused);
  EXPECT_EQ(check.message, message);
}

// The message quotes the typed text unchanged, trailing blanks included, so "5 " is expected back
// as '5 '.
void ExpectNotAnInteger(const ParameterCheck& check, const std::string& text) {
  EXPECT_FALSE(check.accepted());
  EXPECT_EQ(check.result, Result::NotAnInteger);
  EXPECT_EQ(check.message, "'" + text + "' is not a valid integer value");
}

TEST(CheckFrameRate, MustBeAboveZeroInSinglePrecision) {
  // Both the point and the comma serve as decimal sign, and the digit before it may be left out,
  // as in ",5".
  for (const char* ok :
       {"25.000", "23.976", "25,5", "23,976", "0,5", ",5", "1e3", "0.001", " 30"}) {
    SCOPED_TRACE(ok);
    ExpectAccepted(CheckFrameRate(ok));
  }
  // 1e-50 is above 0 but becomes 0 in single precision; 1e39 and above become infinite.
  for (const char* bad :
       {"0", "abc", "-25", "", "0.0", "0,0", "-0,5", "1e-50", ",", "1e39", "1e5000"}) {
    SCOPED_TRACE(bad);
    ExpectRefused(CheckFrameRate(bad), "Nieprawidłowa ilość klatek na sekundę");
  }
}

// With both switches off, "0" has two faults, and the complaint about zero must win. "-0" is
// compared as a number, so it is zero as well. One switch is enough for a shift to be accepted.
TEST(CheckShift, ZeroIsRefusedBeforeTheSwitches) {
  ExpectRefused(CheckShift("0", true, true), "Zerowa wartość przesunięcia");
  ExpectRefused(CheckShift("0", false, false), "Zerowa wartość przesunięcia");
  ExpectRefused(CheckShift("-0", true, false), "Zerowa wartość przesunięcia");
  ExpectRefused(CheckShift("5", false, false), "Nie ma czego przesuwać");
  ExpectAccepted(CheckShift("-12", true, true));
  ExpectAccepted(CheckShift("1", true, false));
  ExpectAccepted(CheckShift("1", false, true));
  ExpectAccepted(CheckShift("$10", true, true));
}

// "abc" with both switches off would also have nothing to shift, but there is no number to judge
// yet, so the conversion message comes before the other two.
TEST(CheckShift, TextThatIsNotANumberFailsTheConversionFirst) {
  ExpectNotAnInteger(CheckShift("abc", false, false), "abc");
  ExpectNotAnInteger(CheckShift("", true, true), "");
  ExpectNotAnInteger(CheckShift("5 ", true, true), "5 ");
}

TEST(CheckDisplayLength, MustBeAboveZero) {
  ExpectAccepted(CheckDisplayLength("150"));
  ExpectAccepted(CheckDisplayLength("0150"));
  ExpectAccepted(CheckDisplayLength("1"));
  ExpectRefused(CheckDisplayLength("0"), "Nieprawidłowa ilość klatek");
  ExpectRefused(CheckDisplayLength("-5"), "Nieprawidłowa ilość klatek");
  ExpectNotAnInteger(CheckDisplayLength("x"), "x");
  ExpectNotAnInteger(CheckDisplayLength("1.5"), "1.5");
}

// Zero is a frame to go to, unlike in the shift and the display length. 2147483648 is one above
// the 32-bit maximum, so it is reported as not an integer and not as a bad frame value.
TEST(CheckGotoFrame, MustNotBeNegative) {
  ExpectAccepted(CheckGotoFrame("0"));
  ExpectAccepted(CheckGotoFrame("12345678"));
  ExpectRefused(CheckGotoFrame("-1"), "Nieprawidłowa wartość klatki");
  ExpectNotAnInteger(CheckGotoFrame("abc"), "abc");
  ExpectNotAnInteger(CheckGotoFrame("2147483648"), "2147483648");
}

}  // namespace
}  // namespace klatkarz
