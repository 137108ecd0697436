/*
 * Pins down how subtitle lines that begin with a clock time are recognised, taken apart and
 * composed. The tables use style 1 for `1:02:03:`, style 2 for `01:02:03:`, style 3 for `01:02:03
 * ` and 0 for no time line. IsTimeLine both reads and writes the TimeStyle it is given, so its
 * answer for an empty line depends on the call before. ParseTimeLine, GetTimeLineText and
 * MakeTimeLine work in the style they are handed and detect nothing themselves.
 */
#include "model/time_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klatkarz {
namespace {

// One line and the style expected for it; 0 means the line is refused.
struct DetectCase {
  std::string line;
  int style;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const DetectCase& c, std::ostream* os) {
  *os << "'" << c.line << "'";
}

class DetectTimeStyleTable : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTimeStyleTable, LooksAtFixedPositions) {
  const DetectCase& c = GetParam();
  EXPECT_EQ(DetectTimeStyle(c.line), c.style) << "line: '" << c.line << "'";
  // Starting from 2 shows that the old value is overwritten: a refused line must leave 0 here, not
  // the earlier style.
  TimeStyle style{2};
  EXPECT_EQ(IsTimeLine(c.line, style), c.style != 0);
  EXPECT_EQ(style.value, c.style) << "IsTimeLine stores the style of a non-empty line";
}

// Only the separators count, not the digits: `ab:cd:ef:x` has colons at 2, 5 and 8 and is style 2.
// `0:00:00` is refused because it ends before position 7, where the third colon would be.
INSTANTIATE_TEST_SUITE_P(
    Lines, DetectTimeStyleTable,
    ::testing::Values(DetectCase{"0:00:00:", 1}, DetectCase{"1:02:03:Tak", 1},
                      DetectCase{"01:02:03:Tak", 2}, DetectCase{"12:34:56:Tak", 2},
                      DetectCase{"01:02:03 Tak", 3}, DetectCase{"12:34:56 Tak", 3},
                      DetectCase{"00:00:00:", 2}, DetectCase{"00:00:00 ", 3},
                      DetectCase{"ab:cd:ef:x", 2}, DetectCase{"12:34:56Tak", 0},
                      DetectCase{"1:2:3:x", 0}, DetectCase{"{100}{200}x", 0},
                      DetectCase{"0:00:00", 0}, DetectCase{"00:00:00", 0}, DetectCase{"1:23", 0},
                      DetectCase{":", 0},
                      // Style 1 is tried first: positions 1, 4 and 7 win over 2, 5 and 8.
                      DetectCase{"0::0::0::", 1}, DetectCase{"10:00:00:x", 2}));

// An empty line has nothing to detect, so it counts as a time line whenever the style carried over
// is not 0.
TEST(IsTimeLine, EmptyLineKeepsTheStyleOfTheLineBefore) {
  for (int before : {1, 2, 3}) {
    TimeStyle style{before};
    EXPECT_TRUE(IsTimeLine("", style));
    EXPECT_EQ(style.value, before);
  }
  TimeStyle none{0};
  EXPECT_FALSE(IsTimeLine("", none));
  EXPECT_EQ(none.value, 0);
}

TEST(IsTimeLine, EmptyLineAfterARefusedLineIsRefused) {
  TimeStyle style{2};
  EXPECT_TRUE(IsTimeLine("00:00:01:a", style));
  EXPECT_TRUE(IsTimeLine("", style));
  EXPECT_EQ(style.value, 2);
  // The refusal stores 0, and that is what makes the next empty line refused as well. The
  // following time line sets the style anew.
  EXPECT_FALSE(IsTimeLine("{100}{200}x", style));
  EXPECT_EQ(style.value, 0);
  EXPECT_FALSE(IsTimeLine("", style));
  EXPECT_TRUE(IsTimeLine("0:00:05:Tak", style));
  EXPECT_EQ(style.value, 1);
}

// The style a line is read in is given here, not detected, so a row can pair a line with a foreign
// style.
struct ParseCase {
  std::string line;
  int style;
  int hours;
  int minutes;
  int seconds;
  std::string text;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << "'" << c.line << "' in style " << c.style;
}

class ParseTimeLineTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTimeLineTable, ReadsInTheStoredStyle) {
  const ParseCase& c = GetParam();
  const TimeStyle style{c.style};
  TimeOfLine t = ParseTimeLine(c.line, style);
  EXPECT_TRUE(t.ok);
  EXPECT_EQ(t.hours, c.hours);
  EXPECT_EQ(t.minutes, c.minutes);
  EXPECT_EQ(t.seconds, c.seconds);
  EXPECT_EQ(GetTimeLineText(c.line, style), c.text);
}

// Numbers are not checked for range, so 75 minutes and 99 seconds pass. A field is read up to its
// first non-digit after a sign: `1a` gives 1, `-3` gives -3 and `ab` gives 0, with ok still true.
// In the last row style 1 takes character 0 as hours, 2-3 (`:0`) as minutes, 5-6 (`:0`) as seconds
// and the text from 8 on, which is `:Tak`.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTimeLineTable,
    ::testing::Values(
        ParseCase{"1:02:03:Tak", 1, 1, 2, 3, "Tak"}, ParseCase{"0:00:00:", 1, 0, 0, 0, ""},
        ParseCase{"12:34:56:Tak", 2, 12, 34, 56, "Tak"},
        ParseCase{"12:34:56 Tak|Nie", 3, 12, 34, 56, "Tak|Nie"},
        ParseCase{"00:75:99:", 2, 0, 75, 99, ""}, ParseCase{"ab:cd:ef:x", 2, 0, 0, 0, "x"},
        ParseCase{"1a:-3:4b: y", 2, 1, -3, 4, " y"}, ParseCase{"0:00:-1:", 1, 0, 0, -1, ""},
        // Read in a style other than its own, a line is cut where that style says.
        ParseCase{"01:02:03:Tak", 1, 0, 0, 0, ":Tak"}));

// Style 0 is reported twice over: ok is false and all three numbers are -997. The text becomes an
// error message rather than an empty string.
TEST(ParseTimeLine, WithoutAStyleGivesTheUnknownMarker) {
  const TimeStyle none{0};
  TimeOfLine t = ParseTimeLine("01:02:03:Tak", none);
  EXPECT_FALSE(t.ok);
  EXPECT_EQ(t.hours, -997);
  EXPECT_EQ(t.minutes, -997);
  EXPECT_EQ(t.seconds, -997);
  EXPECT_EQ(GetTimeLineText("01:02:03:Tak", none), "BLAD: NIE OBSLUGIWANY FORMAT CZSOWY");
}

TEST(TimeLine, LongTextIsKeptWhole) {
  const std::string text(4000, 'z');
  TimeStyle style;
  // Asserted, since the calls below use the style stored here.
  ASSERT_TRUE(IsTimeLine("00:00:01:" + text, style));
  EXPECT_EQ(GetTimeLineText("00:00:01:" + text, style), text);
  std::string out;
  ASSERT_TRUE(MakeTimeLine(0, 0, 1, text, style, out));
  EXPECT_EQ(out, "00:00:01:" + text);
}

struct MakeCase {
  int style;
  int hours;
  int minutes;
  int seconds;
  std::string text;
  std::string line;
};

void PrintTo(const MakeCase& c, std::ostream* os) {
  *os << "style " << c.style << ": " << c.hours << ":" << c.minutes << ":" << c.seconds << " '"
      << c.text << "'";
}

class MakeTimeLineTable : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeTimeLineTable, Composes) {
  const MakeCase& c = GetParam();
  // The old content shows that the result replaces the string and is not appended to it.
  std::string out = "untouched";
  EXPECT_TRUE(MakeTimeLine(c.hours, c.minutes, c.seconds, c.text, TimeStyle{c.style}, out));
  EXPECT_EQ(out, c.line);
}

// Styles 2 and 3 pad hours to two characters, style 1 does not; minutes and seconds are padded in
// all three. A minus sign counts towards the width, so -1 stays `-1`.
INSTANTIATE_TEST_SUITE_P(
    Values, MakeTimeLineTable,
    ::testing::Values(
        MakeCase{1, 0, 5, 7, "Tak", "0:05:07:Tak"}, MakeCase{2, 0, 5, 7, "Tak", "00:05:07:Tak"},
        MakeCase{3, 0, 5, 7, "Tak", "00:05:07 Tak"}, MakeCase{1, 0, 0, 0, "", "0:00:00:"},
        MakeCase{1, 1, 2, 3, "Tak", "1:02:03:Tak"}, MakeCase{2, 1, 2, 3, "Tak", "01:02:03:Tak"},
        MakeCase{3, 1, 2, 3, "Tak", "01:02:03 Tak"}, MakeCase{2, 7, 3, 9, "a|b", "07:03:09:a|b"},
        MakeCase{1, 10, 0, 0, "x", "10:00:00:x"}, MakeCase{2, 12, 34, 56, "", "12:34:56:"},
        MakeCase{1, 0, 0, -1, "", "0:00:-1:"}, MakeCase{2, 0, 0, -1, "x", "00:00:-1:x"},
        MakeCase{3, -1, -2, -3, "x", "-1:-2:-3 x"}));

// Style 1 has room for one hour digit. Ten hours move the colons from 1, 4 and 7 to 2, 5 and 8, so
// the line is detected as style 2, and the values survive only if it is read in that style.
TEST(MakeTimeLine, StyleOneWithLongHoursReadsBackAsStyleTwo) {
  std::string out;
  ASSERT_TRUE(MakeTimeLine(10, 0, 0, "x", TimeStyle{1}, out));
  TimeStyle style;
  ASSERT_TRUE(IsTimeLine(out, style));
  EXPECT_EQ(style.value, 2);
  TimeOfLine t = ParseTimeLine(out, style);
  EXPECT_EQ(t.hours, 10);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(GetTimeLineText(out, style), "x");
}

// The false result comes with an unchanged string, so a caller still holds its old line.
TEST(MakeTimeLine, WithoutAStyleLeavesTheLineAlone) {
  std::string out = "{100}{}Tak";
  EXPECT_FALSE(MakeTimeLine(1, 2, 3, "Tak", TimeStyle{0}, out));
  EXPECT_EQ(out, "{100}{}Tak");
}

}  // namespace
}  // namespace klatkarz
