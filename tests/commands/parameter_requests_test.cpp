// The requests read from the parameter dialog's texts: the exact frame rate beside the
// single-precision one, and the two rates of the frame-rate change.
#include <gtest/gtest.h>

#include "commands/parameter_prompt.h"

namespace klatkarz {
namespace {

FrameRate Rate(const char* text) {
  return FrameRate::Parse(text).value();
}

struct ExactCase {
  const char* typed;
  const char* rate;
};

// A plain decimal is taken as typed, past three decimals too; what only the lenient reading
// accepts is its value to three decimals.
const ExactCase kExactCases[] = {
    {"23.976", "23.976"},         {"23,976", "23.976"}, {" 25 ", "25"}, {"29.970", "29.97"},
    {"23.9760239", "23.9760239"}, {"25fps", "25"},      {"+24", "24"},  {"1e3", "1000"},
    {"23.976 fps", "23.976"},     {"0.0001x", "0.001"},
};

TEST(ReadTimeConversion, GivesTheTypedRateExactlyBesideTheSinglePrecisionOne) {
  for (const ExactCase& c : kExactCases) {
    const auto parsed = ReadTimeConversion(c.typed, 3);
    ASSERT_TRUE(parsed.accepted()) << c.typed;
    EXPECT_EQ(parsed.request.exactRate, Rate(c.rate)) << c.typed;
    // The single-precision rate stays the lenient reading, for the time conversions.
    EXPECT_NEAR(parsed.request.frameRate, Rate(c.rate).ToDouble(), 0.001) << c.typed;
    EXPECT_EQ(parsed.request.style, 3);
  }
}

TEST(ReadFrameRateChange, ReadsBothRatesExactly) {
  for (const ExactCase& c : kExactCases) {
    const auto parsed = ReadFrameRateChange(c.typed, "25,000");
    ASSERT_TRUE(parsed.accepted()) << c.typed;
    EXPECT_EQ(parsed.request.from, Rate(c.rate)) << c.typed;
    EXPECT_EQ(parsed.request.to, Rate("25")) << c.typed;
    const auto reversed = ReadFrameRateChange("24", c.typed);
    ASSERT_TRUE(reversed.accepted()) << c.typed;
    EXPECT_EQ(reversed.request.from, Rate("24")) << c.typed;
    EXPECT_EQ(reversed.request.to, Rate(c.rate)) << c.typed;
  }
}

TEST(ReadFrameRateChange, RefusesEitherRateAsTheTimeConversionDoes) {
  const std::pair<const char*, const char*> refused[] = {
      {"0", "25"}, {"25", "0"}, {"abc", "25"}, {"25", ""}, {"-25", "25"}, {"25", "1e39"}};
  for (const auto& [from, to] : refused) {
    const auto parsed = ReadFrameRateChange(from, to);
    EXPECT_EQ(parsed.check.result, ParameterCheck::Result::Refused) << from << " " << to;
    EXPECT_EQ(parsed.check.message, "Nieprawidłowa ilość klatek na sekundę") << from << " " << to;
  }
}

}  // namespace
}  // namespace klatkarz
