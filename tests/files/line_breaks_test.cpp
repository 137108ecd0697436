/*
 * Checks that text split into lines and joined again gives the same bytes, and that edited lines
 * keep their old breaks. SplitLines yields parallel lists of lines and breaks, CarryBreaks fits
 * those breaks to a changed list of lines, and JoinLines turns the result into bytes. The carry
 * cases share one parameterised test that compares whole byte strings.
 */
#include "files/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz::files {
namespace {

using Lines = std::vector<std::string>;

TEST(LineBreaks, EveryKindOfBreakEndsALineAndComesBack) {
  for (const std::string bytes :
       {"", "a", "a\r\n", "a\rb\r\n", "a\nb\rc\r\nd", "\r\r\n\n", "{1}{2}a\rb\r\n", "x\r"}) {
    EXPECT_EQ(JoinLines(SplitLines(bytes)), bytes);
  }
  const BrokenLines text = SplitLines("a\rb\r\nc\nd");
  // The unended last line still gets an entry, LineBreak::None, so both lists have the same
  // length.
  EXPECT_EQ(text.lines, (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(text.breaks, (std::vector<LineBreak>{LineBreak::Cr, LineBreak::CrLf, LineBreak::Lf,
                                                 LineBreak::None}));
}

TEST(LineBreaks, TheMostCommonBreakIsTheOneNewLinesGet) {
  EXPECT_EQ(DominantBreak(SplitLines("a\rb\rc\r\n").breaks), LineBreak::Cr);
  // One Lf against one CrLf is a tie, which CrLf wins. It is also the answer when there is no real
  // break to count.
  EXPECT_EQ(DominantBreak(SplitLines("a\nb\r\nc").breaks), LineBreak::CrLf);
  EXPECT_EQ(DominantBreak(SplitLines("a\nb\n").breaks), LineBreak::Lf);
  EXPECT_EQ(DominantBreak(SplitLines("a").breaks), LineBreak::CrLf);
  EXPECT_EQ(DominantBreak({}), LineBreak::CrLf);
}

struct CarryCase {
  const char* name;
  std::string original;
  Lines now;
  // Whether the last line of `now` ends in a break, which the list of lines alone cannot tell.
  bool finalBreak;
  std::string expected;
};

class CarryBreaksTest : public ::testing::TestWithParam<CarryCase> {};

TEST_P(CarryBreaksTest, LinesKeepTheirOwnBreaks) {
  const CarryCase& c = GetParam();
  EXPECT_EQ(JoinLines(CarryBreaks(SplitLines(c.original), c.now, c.finalBreak)), c.expected);
}

// In the insertion case the original has three CrLf, one Cr and one Lf, so "nowa" gets CrLf. The
// changed line "3!" instead takes the Lf of the line it replaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarryBreaksTest,
    ::testing::Values(
        CarryCase{"Unchanged", "{1}{2}a\rb\r\n", {"{1}{2}a", "b"}, true, "{1}{2}a\rb\r\n"},
        CarryCase{"OnlyCr", "a\rb\rc\r", {"a", "b", "c"}, true, "a\rb\rc\r"},
        CarryCase{"NoFinalBreak", "a\rb\nc", {"a", "b", "c"}, false, "a\rb\nc"},
        CarryCase{"EditedInTheMiddle",
                  "1\r\n2\r3\n4\r\n5\r\n",
                  {"1", "2", "3!", "4", "5"},
                  true,
                  "1\r\n2\r3!\n4\r\n5\r\n"},
        CarryCase{"LineInsertedGetsTheDominantBreak",
                  "1\r\n2\r3\n4\r\n5\r\n",
                  {"1", "2", "nowa", "3", "4", "5"},
                  true,
                  "1\r\n2\rnowa\r\n3\n4\r\n5\r\n"},
        CarryCase{"LineDeleted",
                  "1\r\n2\r3\n4\r\n5\r\n",
                  {"1", "3", "4", "5"},
                  true,
                  "1\r\n3\n4\r\n5\r\n"},
        CarryCase{"TwoEditsFarApart",
                  "a\r\nb\rc\r\nd\ne\r\nf\r\ng\rh\r\n",
                  {"a", "B", "c", "d", "e", "x", "f", "g", "H"},
                  true,
                  "a\r\nB\rc\r\nd\ne\r\nx\r\nf\r\ng\rH\r\n"},
        CarryCase{"AFinalBreakAdded", "a\rb\r\nc", {"a", "b", "c"}, true, "a\rb\r\nc\r\n"},
        CarryCase{"AFinalBreakRemoved", "a\rb\r\nc\r", {"a", "b", "c"}, false, "a\rb\r\nc"},
        CarryCase{"NewDocument", "", {"a", "b"}, true, "a\r\nb\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klatkarz::files
