/*
 * Checks the removal of spaces between digits, around the bar, in runs and at line ends. The small
 * position helpers are tested first, then the functions that clean one string, then those that
 * clean a range of a LineList. ReferenceScan states the shared left-to-right scan in plain form,
 * and random short lines must give the same text through it, the one-string function and the range
 * function. Much of what is expected follows from that scan leaving the first and last character
 * untested and stepping on after each removal.
 */
#include "commands/space_cleanup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "document.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::Lines;

// Only the two neighbours count, not the character at the position itself, as 0x9 shows. The first
// and last positions lack a neighbour and give false.
TEST(SpaceHelpers, IsBetweenDigits) {
  EXPECT_TRUE(IsBetweenDigits("1 2", 1));
  EXPECT_TRUE(IsBetweenDigits("0x9", 1));
  EXPECT_FALSE(IsBetweenDigits("a 2", 1));
  EXPECT_FALSE(IsBetweenDigits("1 b", 1));
  EXPECT_FALSE(IsBetweenDigits("1  2", 1));
  EXPECT_FALSE(IsBetweenDigits("1 2", 0));
  EXPECT_FALSE(IsBetweenDigits("1 2", 2));
}

// One bar on either side is enough, so unlike the digit test this can hold at the first or last
// position.
TEST(SpaceHelpers, IsNextToBar) {
  EXPECT_TRUE(IsNextToBar("a |", 1));
  EXPECT_TRUE(IsNextToBar("| a", 1));
  EXPECT_FALSE(IsNextToBar("a  |", 1));
  EXPECT_FALSE(IsNextToBar("a b", 1));
  EXPECT_TRUE(IsNextToBar("| ", 1));
  EXPECT_TRUE(IsNextToBar(" |", 0));
}

// The character at the position is not counted, whether it is a space or not: from index 1 of a
// run of three, two follow.
TEST(SpaceHelpers, CountFollowingSpaces) {
  EXPECT_EQ(CountFollowingSpaces("a   b", 0), 3u);
  EXPECT_EQ(CountFollowingSpaces("a   b", 1), 2u);
  EXPECT_EQ(CountFollowingSpaces("a   b", 3), 0u);
  EXPECT_EQ(CountFollowingSpaces("a   ", 1), 2u);
  EXPECT_EQ(CountFollowingSpaces("a", 0), 0u);
}

struct LineCase {
  std::string in;
  std::string out;
};

// The quotes make leading and trailing spaces visible in a failure message.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "'" << c.in << "'";
}

class Digits : public ::testing::TestWithParam<LineCase> {};
TEST_P(Digits, SpacesBetweenDigitsGo) {
  EXPECT_EQ(WithoutSpacesBetweenDigits(GetParam().in), GetParam().out);
}
// In 1 2 3 the first space goes, the scan steps over the 2 and finds the next space between 2 and
// 3, giving 123. In 1  2 each space has another space as a neighbour, so both stay.
INSTANTIATE_TEST_SUITE_P(Lines, Digits,
                         ::testing::Values(LineCase{"{1 0}{2 0}Rok 19 9 9", "{10}{20}Rok 1999"},
                                           LineCase{"a 1 b", "a 1 b"}, LineCase{"12", "12"},
                                           LineCase{"1 2 3", "123"}, LineCase{"1  2", "1  2"},
                                           LineCase{" 1 2 ", " 12 "}, LineCase{"1 ", "1 "},
                                           // Only 0-9 are digits; bytes of letters are not.
                                           LineCase{"\xB9 \xB9 1 2", "\xB9 \xB9 12"},
                                           LineCase{"\xB2 \xB3", "\xB2 \xB3"}, LineCase{"", ""}));

class Bar : public ::testing::TestWithParam<LineCase> {};
TEST_P(Bar, SpacesNextToTheBarGo) {
  EXPECT_EQ(WithoutSpacesAroundBar(GetParam().in), GetParam().out);
}
// With two spaces on each side only the inner ones touch the bar and go; the outer ones are not
// looked at again. A space in the first or last place of the text stays even beside a bar: Ala |
// loses the space before the bar and keeps the one at the end.
INSTANTIATE_TEST_SUITE_P(Lines, Bar,
                         ::testing::Values(LineCase{"{1}{2}Ala | kot", "{1}{2}Ala|kot"},
                                           LineCase{"{1}{2}Ala  |  kot", "{1}{2}Ala | kot"},
                                           LineCase{"{1}{2}Ala | kot", "{1}{2}Ala|kot"},
                                           LineCase{"Ala | ", "Ala| "}, LineCase{" |a", " |a"},
                                           LineCase{"| a", "|a"}, LineCase{"a | | b", "a||b"},
                                           LineCase{"| ", "| "}));

TEST(Bar, SecondRunRemovesTheOuterSpaces) {
  EXPECT_EQ(WithoutSpacesAroundBar(WithoutSpacesAroundBar("{1}{2}Ala  |  kot")), "{1}{2}Ala|kot");
}

class DoubleSpaces : public ::testing::TestWithParam<LineCase> {};
TEST_P(DoubleSpaces, ShrinkToOne) {
  EXPECT_EQ(WithoutDoubleSpaces(GetParam().in), GetParam().out);
}
// Three spaces shrink to two in the scan and lose one more at the end, leaving one, while a line
// of two spaces is too short to be scanned. Leading runs shrink to two, not one, since the scan
// starts at index 1. The no-break space literals are split because a following b would be read as
// part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, DoubleSpaces,
    ::testing::Values(LineCase{"{1}{2}Ala   ma    kota  ", "{1}{2}Ala ma kota"},
                      LineCase{"   ", " "}, LineCase{"  ", "  "}, LineCase{"   tekst", "  tekst"},
                      LineCase{"a b ", "a b"}, LineCase{"ab", "ab"}, LineCase{"a  b", "a b"},
                      LineCase{"a\t\tb", "a\t\tb"},
                      // A no-break space (0xA0) is not a space.
                      LineCase{"a\xA0\xA0"
                               "b \xA0",
                               "a\xA0\xA0"
                               "b \xA0"}));

// The scan written out literally on a string: the space at pos is handled by the rule, the scan
// goes on at the next position of the shortened text.
enum class Rule { Digits, Bar, Double };

std::string ReferenceScan(std::string t, Rule rule) {
  // Without an inner character there is nothing to scan. For the Double rule this also skips the
  // trim at the end, so two spaces stay two.
  if (t.size() < 3)
    return t;
  std::size_t pos = 1;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The size is read anew on each turn because erasing shortens the text; the bound keeps the last
  // character out of the scan and the right-hand neighbour in range.
  while (pos + 1 < t.size()) {
    if (t[pos] == ' ') {
      if (rule == Rule::Digits && digit(t[pos - 1]) && digit(t[pos + 1])) {
        t.erase(pos, 1);
      } else if (rule == Rule::Bar && (t[pos - 1] == '|' || t[pos + 1] == '|')) {
        t.erase(pos, 1);
      } else if (rule == Rule::Double) {
        // Counts the spaces after this one, so the erase keeps the one at pos and drops the rest
        // of the run.
        std::size_t n = 0;
        while (pos + 1 + n < t.size() && t[pos + 1 + n] == ' ')
          ++n;
        t.erase(pos + 1, n);
      }
    }
    // Also runs after an erase, so the character that moved into pos is not tested. That is why
    // one Bar scan leaves the outer space of a pair.
    ++pos;
  }
  if (rule == Rule::Double && !t.empty() && t.back() == ' ')
    t.pop_back();
  return t;
}

// Up to 12 characters out of four, so spaces, bars and digits often meet at the edges, and empty
// lines occur as well.
std::string RandomShortLine(std::mt19937& rng) {
  static const char kChars[] = {' ', '1', '|', 'a'};
  std::string s(rng() % 13, ' ');
  for (char& c : s)
    c = kChars[rng() % 4];
  return s;
}

// Ties a rule of the model to the two functions that must follow it.
struct ScanOperation {
  Rule rule;
  std::function<std::string(std::string_view)> oneLine;
  std::function<void(LineList&, LineRange)> range;
};

TEST(SpaceScans, MatchTheLiteralScanOnRandomLines) {
  const ScanOperation operations[] = {
      {Rule::Digits, WithoutSpacesBetweenDigits, RemoveSpacesBetweenDigits},
      {Rule::Bar, WithoutSpacesAroundBar, RemoveSpacesAroundBar},
      {Rule::Double, WithoutDoubleSpaces, RemoveDoubleSpaces},
  };
  std::mt19937 rng(2024);
  for (const ScanOperation& op : operations) {
    Lines doc;
    Lines expected;
    for (int i = 0; i < 20000; ++i) {
      doc.push_back(RandomShortLine(rng));
      expected.push_back(ReferenceScan(doc.back(), op.rule));
      // Stops at the first line that differs, since thousands of similar failures would say no
      // more.
      ASSERT_EQ(op.oneLine(doc.back()), expected.back()) << "line '" << doc.back() << "'";
    }
    VectorLineList lines(doc);
    op.range(lines, All(doc));
    EXPECT_EQ(lines.TakeLines(), expected);
  }
}

// For each operation some line outside the range would change if it were touched: x | y at index 2
// lies just behind the range {0, 2}, and a  b lies ahead of {3, 4}.
TEST(SpaceScans, OnlyTheRangeChanges) {
  const Lines doc{"a  b", "1 2", "x | y", "c  d"};
  VectorLineList digits(doc);
  RemoveSpacesBetweenDigits(digits, {1, 2});
  EXPECT_EQ(digits.TakeLines(), (Lines{"a  b", "12", "x | y", "c  d"}));
  VectorLineList bar(doc);
  RemoveSpacesAroundBar(bar, {0, 2});
  EXPECT_EQ(bar.TakeLines(), doc);
  VectorLineList doubles(doc);
  RemoveDoubleSpaces(doubles, {3, 4});
  EXPECT_EQ(doubles.TakeLines(), (Lines{"a  b", "1 2", "x | y", "c d"}));
}

TEST(SpaceScans, LongLinesAreScannedWhole) {
  std::string line;
  std::string expected;
  for (int i = 0; i < 600; ++i) {
    line += "1 2  |  ";
    expected += "12 | ";
  }
  // Each piece becomes 12 |  with one space at its end. The very last of these is trimmed, hence
  // one character less than expected.
  EXPECT_EQ(WithoutDoubleSpaces(WithoutSpacesBetweenDigits(line)),
            expected.substr(0, expected.size() - 1));
  VectorLineList lines({line});
  RemoveSpacesBetweenDigits(lines, {0, 1});
  RemoveDoubleSpaces(lines, {0, 1});
  // Has to come after the double spaces are gone: on two spaces a side, one pass would leave one
  // on each side.
  RemoveSpacesAroundBar(lines, {0, 1});
  std::string barless;
  for (int i = 0; i < 600; ++i)
    barless += "12|";
  EXPECT_EQ(lines.TakeLines(), Lines{barless});
}

// A line of spaces becomes empty, and trimming stops at a tab. The last line lies outside the
// range and keeps its spaces.
TEST(RemoveTrailingSpaces, TrimsEveryLineOfTheRange) {
  const Lines doc{"{1}{2}Ala    ", "", "    ", "a\t ", " a", "b  "};
  VectorLineList lines(doc);
  RemoveTrailingSpaces(lines, {0, 5});
  EXPECT_EQ(lines.TakeLines(), (Lines{"{1}{2}Ala", "", "", "a\t", " a", "b  "}));
}

}  // namespace
}  // namespace klatkarz
