#include "cli/range_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz::cli {
namespace {

// Five lines of 3 characters: with two-character breaks, line i starts at offset 5 * i.
VectorLineList FiveLines() {
  return VectorLineList({"aaa", "bbb", "ccc", "ddd", "eee"});
}

struct RangeCase {
  const char* name;
  RangeRequest request;
  int first;
  int end;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class ResolveRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ResolveRangeTest, GivesTheLinesOfTheRequest) {
  const RangeCase& c = GetParam();
  VectorLineList lines = FiveLines();
  std::string error;
  auto range = ResolveRange(lines, c.request, error);
  ASSERT_TRUE(range.has_value()) << error;
  EXPECT_EQ(range->first, c.first);
  EXPECT_EQ(range->end, c.end);
}

using K = RangeRequest::Kind;

INSTANTIATE_TEST_SUITE_P(
    Requests, ResolveRangeTest,
    ::testing::Values(RangeCase{"Whole", {K::Whole, 0, 0}, 0, 5},
                      RangeCase{"Lines", {K::Lines, 1, 3}, 1, 3},
                      RangeCase{"EmptyLinesRange", {K::Lines, 2, 2}, 2, 2},
                      RangeCase{"LinesToTheEnd", {K::Lines, 0, 5}, 0, 5},
                      // From the first character of line 2 to the first character of line 4.
                      RangeCase{"SelectionEndingAtALineStart", {K::Selection, 10, 10}, 2, 4},
                      // Only the two break characters after line 3.
                      RangeCase{"SelectionOfALineBreak", {K::Selection, 18, 2}, 3, 4},
                      RangeCase{"SelectionInsideALine", {K::Selection, 6, 1}, 1, 2},
                      RangeCase{"EmptySelectionIsTheWholeDocument", {K::Selection, 7, 0}, 0, 5},
                      RangeCase{"SelectionToTheVeryEnd", {K::Selection, 0, 25}, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveRangeTest, RefusesRangesPastTheDocument) {
  VectorLineList lines = FiveLines();
  std::string error;
  EXPECT_FALSE(ResolveRange(lines, {K::Lines, 0, 6}, error).has_value());
  EXPECT_NE(error.find("5 linii"), std::string::npos) << error;
  EXPECT_FALSE(ResolveRange(lines, {K::Lines, -1, 2}, error).has_value());
  // Its low 32 bits are a valid line number; it must not pass as one.
  EXPECT_FALSE(ResolveRange(lines, {K::Lines, -4294967295, -4294967294}, error).has_value());
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 20, 6}, error).has_value());
  EXPECT_NE(error.find("25 znaków"), std::string::npos) << error;
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 26, 0}, error).has_value());
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 10, 9000000000000000000}, error).has_value());
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 9000000000000000000, 9000000000000000000}, error)
                   .has_value());
}

TEST(ResolveRangeTest, AnEmptyDocumentHasTheEmptyRange) {
  VectorLineList lines;
  std::string error;
  auto range = ResolveRange(lines, {K::Whole, 0, 0}, error);
  ASSERT_TRUE(range.has_value());
  EXPECT_EQ(range->first, 0);
  EXPECT_EQ(range->end, 0);
  EXPECT_TRUE(ResolveRange(lines, {K::Lines, 0, 0}, error).has_value());
  EXPECT_FALSE(ResolveRange(lines, {K::Lines, 0, 1}, error).has_value());
}

}  // namespace
}  // namespace klatkarz::cli
