/*
 * Checks the frame rate that a subtitle text can carry in its first line, as two groups of 1
 * followed by a decimal. Reading, the first-line rule and writing are tested in turn.
 */
#include "model/rate_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace klatkarz {
namespace {

TEST(RateHeader, ReadsOnlyOnesInBothGroupsAndADecimal) {
  struct Case {
    std::string line;
    std::optional<std::string> rate;
  };
  // Both groups must read as the number 1, so "{01}{+1}" passes and an empty group does not. What
  // follows must be a complete positive rate: "25 fps" makes the line an ordinary one. A byte
  // order mark in front is skipped.
  const Case cases[] = {
      {"{1}{1}23.976", "23.976"},     {"{1}{1}25", "25"},
      {"{1}{1}25.000", "25"},         {"{1}{1}29,97", "29.97"},
      {"{1}{1} 25 ", "25"},           {"\xEF\xBB\xBF{1}{1}25", "25"},
      {"{01}{+1}25", "25"},  // groups read as everywhere else
      {"{1}{2}25", std::nullopt},     {"{0}{1}25", std::nullopt},
      {"{1}{}25", std::nullopt},      {"{1}{1}", std::nullopt},
      {"{1}{1}0", std::nullopt},      {"{1}{1}Ala ma kota", std::nullopt},
      {"{1}{1}25 fps", std::nullopt}, {"{1}{1}{y:i}25", std::nullopt},
      {"1}{1}25", std::nullopt},      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto rate = ReadRateHeader(c.line);
    ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.line;
    if (rate) {
      EXPECT_EQ(rate->ToText(), *c.rate) << c.line;
    }
  }
}

TEST(RateHeader, CountsOnlyOnTheFirstLine) {
  VectorLineList withHeader({"{1}{1}23.976", "{100}{200}Ala", "{1}{1}25"});
  EXPECT_EQ(DocumentFrameRate(withHeader)->ToText(), "23.976");
  EXPECT_TRUE(IsRateHeaderLine(withHeader, 0));
  EXPECT_FALSE(IsRateHeaderLine(withHeader, 1));
  EXPECT_FALSE(IsRateHeaderLine(withHeader, 2));

  VectorLineList laterOnly({"{100}{200}Ala", "{1}{1}25"});
  EXPECT_FALSE(DocumentFrameRate(laterOnly).has_value());
  EXPECT_FALSE(IsRateHeaderLine(laterOnly, 0));
  EXPECT_FALSE(IsRateHeaderLine(laterOnly, 1));

  VectorLineList empty;
  EXPECT_FALSE(DocumentFrameRate(empty).has_value());
  EXPECT_FALSE(IsRateHeaderLine(empty, 0));
}

// Writing and reading must be inverse, or a saved rate would change when the text is opened again.
TEST(RateHeader, IsWrittenTheWayItIsRead) {
  for (const char* text : {"23.976", "25", "29.97", "0.5"}) {
    const std::string header = MakeRateHeader(*FrameRate::Parse(text));
    EXPECT_EQ(header, std::string("{1}{1}") + text);
    EXPECT_EQ(ReadRateHeader(header)->ToText(), text);
  }
}

}  // namespace
}  // namespace klatkarz
