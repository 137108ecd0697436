/*
 * Checks how a requested range becomes a half-open range of whole lines, or an error text when it
 * does not fit the document. A request names the whole document, a pair of line numbers, or a
 * selection given as offset and length in characters, with two characters counted for each line
 * break. The first table uses plain ASCII lines; a second one repeats selections over Polish
 * letters, where characters and bytes differ.
 */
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
  // One past the last line, so equal bounds mean no lines.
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
  // The error text is of use only when no range came back.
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
  // Starts inside the document but ends at 26, one past its 25 characters.
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 20, 6}, error).has_value());
  EXPECT_NE(error.find("25 znaków"), std::string::npos) << error;
  // An empty selection means the whole document only if its offset lies within it.
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 26, 0}, error).has_value());
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 10, 9000000000000000000}, error).has_value());
  // The sum of these two is larger than a signed 64-bit number can hold, about 9.22e18, so a check
  // that simply added them could wrap to a negative end and let the request through.
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 9000000000000000000, 9000000000000000000}, error)
                   .has_value());
}

// "żółw" takes 4 characters in either form but 8 bytes in UTF-8: with two-character breaks,
// line i starts at offset 6 * i in both.
struct PolishForm {
  TextEncoding encoding;
  // The word as the core holds it, which for UTF-16 is UTF-8 text.
  const char* turtle;
};

void PrintTo(const PolishForm& form, std::ostream* os) {
  *os << EncodingLabel(form.encoding);
}

class ResolveRangeInCharactersTest : public ::testing::TestWithParam<PolishForm> {};

TEST_P(ResolveRangeInCharactersTest, SelectionOffsetsCountCharacters) {
  const std::string turtle = GetParam().turtle;
  VectorLineList lines({turtle, turtle, turtle, turtle});
  const TextEncoding encoding = GetParam().encoding;
  std::string error;
  const std::pair<RangeRequest, LineRange> cases[] = {
      {{K::Selection, 6, 6}, {1, 2}},   // line 1 up to the start of line 2
      {{K::Selection, 12, 1}, {2, 3}},  // the first character of line 2
      {{K::Selection, 10, 2}, {1, 2}},  // the break after line 1
      {{K::Selection, 23, 1}, {3, 4}},  // the last break character of the document
  };
  for (const auto& [request, expected] : cases) {
    auto range = ResolveRange(lines, request, error, encoding);
    ASSERT_TRUE(range.has_value()) << error;
    EXPECT_EQ(range->first, expected.first) << request.a << ":" << request.b;
    EXPECT_EQ(range->end, expected.end) << request.a << ":" << request.b;
  }
  // Four lines of 6 characters end at 24, so this selection begins right after the last break
  // character.
  EXPECT_FALSE(ResolveRange(lines, {K::Selection, 24, 1}, error, encoding).has_value());
  EXPECT_NE(error.find("(24 znaków)"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Forms, ResolveRangeInCharactersTest,
                         ::testing::Values(PolishForm{TextEncoding::Windows1250, "\xBF\xF3\xB3w"},
                                           PolishForm{TextEncoding::Utf8, "żółw"},
                                           PolishForm{TextEncoding::Utf16Le, "żółw"}),
                         [](const auto& info) {
                           // The parameter has no name of its own, and the suffixes must be
                           // distinct and made of characters that a test name allows.
                           return info.param.encoding == TextEncoding::Windows1250 ? "Windows1250"
                                  : info.param.encoding == TextEncoding::Utf8      ? "Utf8"
                                                                                   : "Utf16";
                         });

// With no lines, 0:0 is the only line range that fits; asking for the whole document succeeds with
// that same range instead of failing.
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
