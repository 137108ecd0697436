/*
 * Checks the functions that recognise a line of the form {start}{end}text, take it apart and
 * compose it again. The getters return the groups as raw text, while SplitFrameLine reads them as
 * numbers and MakeFrameLine writes numbers in their plain form. Reading and composing a line can
 * therefore change how its groups are spelled, though its text stays the same.
 */
#include "model/frame_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace klatkarz {
namespace {

struct FrameLineCase {
  std::string line;
  // An empty line counts as a frame line with empty parts.
  bool isFrameLine;
  // The characters between the braces exactly as they stand, with spaces and non-digits kept.
  // Rejected lines leave this and the next two fields empty.
  std::string start;
  std::string end;
  std::string text;
};

void PrintTo(const FrameLineCase& c, std::ostream* os) {
  *os << "'" << c.line << "'";
}

class FrameLineTable : public ::testing::TestWithParam<FrameLineCase> {};

TEST_P(FrameLineTable, RecognisesAndTakesApart) {
  const FrameLineCase& c = GetParam();
  EXPECT_EQ(IsFrameLine(c.line), c.isFrameLine) << "line: " << c.line;
  // The getters are tried only on lines that IsFrameLine accepts.
  if (!c.isFrameLine)
    return;
  EXPECT_EQ(GetStartFrame(c.line), c.start);
  EXPECT_EQ(GetEndFrame(c.line), c.end);
  EXPECT_EQ(GetLineText(c.line), c.text);
}

// A group runs from its opening brace to the first closing one, so "{{}{}x" has the start "{". The
// second group must follow at once, which rejects "{100}x{200}text", and any braces after it
// belong to the text.
INSTANTIATE_TEST_SUITE_P(Lines, FrameLineTable,
                         ::testing::Values(FrameLineCase{"", true, "", "", ""},
                                           FrameLineCase{"{}{}", true, "", "", ""},
                                           FrameLineCase{"{100}{}Tekst", true, "100", "", "Tekst"},
                                           FrameLineCase{"{100}{200}", true, "100", "200", ""},
                                           FrameLineCase{"{12}{-3}a|b", true, "12", "-3", "a|b"},
                                           FrameLineCase{"{abc}{}x", true, "abc", "", "x"},
                                           FrameLineCase{"{1}{2}a}b{c}", true, "1", "2", "a}b{c}"},
                                           FrameLineCase{"{ 12}{}x", true, " 12", "", "x"},
                                           FrameLineCase{"{{}{}x", true, "{", "", "x"},
                                           FrameLineCase{"{1}{{}x", true, "1", "{", "x"},
                                           FrameLineCase{"{100}", false, "", "", ""},
                                           FrameLineCase{"{100}x{200}text", false, "", "", ""},
                                           FrameLineCase{"{100}{200", false, "", "", ""},
                                           FrameLineCase{"{100}{", false, "", "", ""},
                                           FrameLineCase{"{", false, "", "", ""},
                                           FrameLineCase{"{100", false, "", "", ""},
                                           FrameLineCase{"{}", false, "", "", ""},
                                           FrameLineCase{" {1}{2}x", false, "", "", ""},
                                           FrameLineCase{"Ala ma kota", false, "", "", ""},
                                           FrameLineCase{"0:00:01:Tak", false, "", "", ""}));

TEST(FrameLine, GroupsAreReadAsNumbersBySplit) {
  FrameParts p = SplitFrameLine("{12}{-3}a|b");
  EXPECT_EQ(p.start, 12);
  EXPECT_EQ(p.end, -3);
  EXPECT_EQ(p.text, "a|b");

  p = SplitFrameLine("{ 12}{+5}x");
  EXPECT_EQ(p.start, 12);
  EXPECT_EQ(p.end, 5);

  // A group that is no number reads as 0, just like an empty one, so the numbers alone cannot tell
  // the two apart.
  p = SplitFrameLine("{abc}{}x");
  EXPECT_EQ(p.start, 0);
  EXPECT_EQ(p.end, 0);
  EXPECT_EQ(p.text, "x");
}

struct MakeCase {
  int32_t start;
  // An end of 0 is written as an empty group, while a start of 0 is written out: 0 and 0 give
  // "{0}{}". A negative end such as -1 is kept.
  int32_t end;
  std::string text;
  std::string line;
};

void PrintTo(const MakeCase& c, std::ostream* os) {
  *os << c.start << ", " << c.end << ", '" << c.text << "'";
}

class MakeFrameLineTable : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeFrameLineTable, Composes) {
  const MakeCase& c = GetParam();
  EXPECT_EQ(MakeFrameLine(c.start, c.end, c.text), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MakeFrameLineTable,
    ::testing::Values(MakeCase{1250, 0, "Tak", "{1250}{}Tak"}, MakeCase{-5, 7, "", "{-5}{7}"},
                      MakeCase{0, 0, "", "{0}{}"}, MakeCase{0, -1, "a|b", "{0}{-1}a|b"},
                      MakeCase{INT32_MIN, INT32_MAX, "{x}", "{-2147483648}{2147483647}{x}"}));

TEST(FrameLine, ReadingAndRecomposingNormalisesTheGroups) {
  // Leading zeros, a plus sign and spaces disappear because the groups pass through numbers. An
  // end of "{0}" comes back as "{}", since both read as 0.
  for (const auto& [in, out] : {std::pair<std::string, std::string>{"{0012}{+5}x", "{12}{5}x"},
                                {"{7}{0}x", "{7}{}x"},
                                {"{ 12}{}x", "{12}{}x"}}) {
    FrameParts p = SplitFrameLine(in);
    EXPECT_EQ(MakeFrameLine(p.start, p.end, p.text), out) << in;
  }
}

TEST(FrameLine, LongLinesAreTakenApartWhole) {
  const std::string text(5000, 'x');
  const std::string line = "{1}{2}" + text + "}";
  ASSERT_TRUE(IsFrameLine(line));
  EXPECT_EQ(GetLineText(line), text + "}");
  const std::string longGroup = "{" + std::string(3000, '7') + "}{}t";
  ASSERT_TRUE(IsFrameLine(longGroup));
  // The 3000 digits would fit no 32-bit number, but the getter returns them as text.
  EXPECT_EQ(GetStartFrame(longGroup), std::string(3000, '7'));
  // The six extra characters are "{1}{2}".
  EXPECT_EQ(MakeFrameLine(1, 2, text).size(), text.size() + 6);
}

}  // namespace
}  // namespace klatkarz
