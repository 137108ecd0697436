/*
 * Checks the commands that tidy lines: cutting brace groups, trimming spaces, deleting lines and
 * stripping groups from the text part. The three string functions edit their argument in place and
 * are tested through tables of input and output. The line commands run on a VectorLineList whose
 * complete content is compared afterwards, which catches a wrong deletion as well as a changed
 * order. RemoveColourInfo alone takes message boxes; the deleting commands pass over lines they do
 * not match without asking.
 */
#include "commands/line_cleanup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "document.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::ExpectLinePrompt;
using testing::LinePrompt;
using testing::Lines;
using testing::ScriptedMessageBoxes;

struct TextCase {
  std::string in;
  std::string out;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << "'" << c.in << "'";
}

class BraceGroups : public ::testing::TestWithParam<TextCase> {};
TEST_P(BraceGroups, AreRemoved) {
  // The function edits its argument, and the test parameter is const, so it works on a copy.
  std::string text = GetParam().in;
  RemoveBraceGroups(text);
  EXPECT_EQ(text, GetParam().out) << "from '" << GetParam().in << "'";
}
// A group runs from an opening brace to the first closing brace after it, with no nesting:
// a{b{c}d}e loses {b{c} and leaves ad}e. A brace without a partner stays, as in a{b and }a.
INSTANTIATE_TEST_SUITE_P(Texts, BraceGroups,
                         ::testing::Values(TextCase{"", ""}, TextCase{"Ala", "Ala"},
                                           TextCase{"{y:i}Ala|{c:$0000FF}kot", "Ala|kot"},
                                           TextCase{"a{b{c}d}e", "ad}e"}, TextCase{"}a{b}", "}a"},
                                           TextCase{"{", "{"}, TextCase{"a{b", "a{b"},
                                           TextCase{"x{}y", "xy"}, TextCase{"{a}{b}c", "c"},
                                           TextCase{"a{b}c{d", "ac{d"}, TextCase{"{{}}", "}"},
                                           TextCase{"a}b{c}d", "a}bd"}));

class TrailingSpaces : public ::testing::TestWithParam<TextCase> {};
TEST_P(TrailingSpaces, AreTrimmed) {
  std::string text = GetParam().in;
  TrimTrailingSpaces(text);
  EXPECT_EQ(text, GetParam().out) << "from '" << GetParam().in << "'";
}
// Only the space character is trimmed: an a followed by a tab and a space loses the space and
// keeps the tab.
INSTANTIATE_TEST_SUITE_P(Texts, TrailingSpaces,
                         ::testing::Values(TextCase{"", ""}, TextCase{"a  ", "a"},
                                           TextCase{"   ", ""}, TextCase{" a", " a"},
                                           TextCase{"a\t ", "a\t"}, TextCase{"a b", "a b"}));

class LeadingSpaces : public ::testing::TestWithParam<TextCase> {};
TEST_P(LeadingSpaces, AreTrimmed) {
  std::string text = GetParam().in;
  TrimLeadingSpaces(text);
  EXPECT_EQ(text, GetParam().out) << "from '" << GetParam().in << "'";
}
INSTANTIATE_TEST_SUITE_P(Texts, LeadingSpaces,
                         ::testing::Values(TextCase{"", ""}, TextCase{"  a ", "a "},
                                           TextCase{"   ", ""}, TextCase{"\ta", "\ta"},
                                           TextCase{"a b", "a b"}));

Lines DeleteEmpty(Lines doc, LineRange range) {
  VectorLineList lines(std::move(doc));
  DeleteEmptyLines(lines, range);
  return lines.TakeLines();
}

TEST(DeleteEmptyLines, RemovesLinesOfSpacesOnly) {
  // A tab does not make a line empty, and a line that stays keeps its trailing spaces.
  const Lines doc{"", "   ", "a  ", "\t", "", "", "b", " "};
  EXPECT_EQ(DeleteEmpty(doc, All(doc)), (Lines{"a  ", "\t", "b"}));
}

TEST(DeleteEmptyLines, RangeShrinksWithEveryDeletion) {
  // Indexes 0 to 2 are in range. Each deletion moves the later lines down, so the end must drop by
  // one as well; otherwise the range would slide over b and take the last empty line too.
  EXPECT_EQ(DeleteEmpty({"", "a", "", "b", ""}, {0, 3}), (Lines{"a", "b", ""}));
  EXPECT_EQ(DeleteEmpty({"x", " ", "", "  ", "y", ""}, {1, 4}), (Lines{"x", "y", ""}));
  EXPECT_EQ(DeleteEmpty({"", ""}, {1, 1}), (Lines{"", ""}));
  EXPECT_TRUE(DeleteEmpty({}, {0, 0}).empty());
}

TEST(DeleteEmptyLines, LongLinesAreJudgedWhole) {
  const std::string spaces(5000, ' ');
  EXPECT_EQ(DeleteEmpty({spaces, spaces + "x", spaces}, {0, 3}), (Lines{spaces + "x"}));
}

TEST(DeleteEmptyLines, ManyLinesKeepTheirOrder) {
  Lines doc;
  Lines kept;
  for (int i = 0; i < 5000; ++i) {
    if (i % 3 == 0) {
      doc.push_back(std::string(i % 4, ' '));
    } else {
      doc.push_back("{" + std::to_string(i) + "}{}t ");
      kept.push_back(doc.back());
    }
  }
  EXPECT_EQ(DeleteEmpty(doc, All(doc)), kept);
}

Lines DeleteWithoutText(Lines doc, LineRange range) {
  VectorLineList lines(std::move(doc));
  DeleteLinesWithoutText(lines, range);
  return lines.TakeLines();
}

TEST(DeleteLinesWithoutText, RemovesFrameLinesWithoutText) {
  // A line goes when it has two frame groups followed by nothing but spaces, even if both groups
  // are empty. A bar, a tab or a further brace group counts as text. Lines without two complete
  // groups stay, such as the empty one, plain and {1}{2.
  const Lines doc{"{10}{20}",   "{10}{20}   ", "{10}{20}|", "",      "plain", "{10}{20}{y}",
                  "{10}{20}\t", "{1}{2}  a",   "{010}{}",   "{1}{2", "{}{}"};
  EXPECT_EQ(DeleteWithoutText(doc, All(doc)),
            (Lines{"{10}{20}|", "", "plain", "{10}{20}{y}", "{10}{20}\t", "{1}{2}  a", "{1}{2"}));
}

TEST(DeleteLinesWithoutText, RangeShrinksWithEveryDeletion) {
  // The last line would qualify too, but it lies outside the range.
  EXPECT_EQ(DeleteWithoutText({"{1}{}", "{2}{} ", "x", "{3}{}"}, {0, 3}), (Lines{"x", "{3}{}"}));
}

TEST(DeleteLinesWithoutText, LongTextPartsAreJudgedWhole) {
  const std::string spaces(600, ' ');
  EXPECT_EQ(DeleteWithoutText({"{1}{2}" + spaces + "a", "{1}{2}" + spaces}, {0, 2}),
            (Lines{"{1}{2}" + spaces + "a"}));
}

Lines RemoveColour(Lines doc, ScriptedMessageBoxes& boxes) {
  // Copied rather than moved, because All still needs the size of doc on the next line.
  VectorLineList lines(doc);
  RemoveColourInfo(lines, boxes, All(doc));
  return lines.TakeLines();
}

struct ColourCase {
  std::string line;
  std::string result;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << "'" << c.line << "'";
}

class ColourTable : public ::testing::TestWithParam<ColourCase> {};
TEST_P(ColourTable, RemovesTextGroups) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RemoveColour({GetParam().line}, boxes), Lines{GetParam().result});
  EXPECT_TRUE(boxes.shown.empty());
}
// The two frame groups survive but are written anew: {007} becomes {7}, and an end of 0 or abc
// becomes empty. In the text a brace without a partner stays, as RemoveBraceGroups leaves it. The
// empty line passes through without a prompt.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColourTable,
    ::testing::Values(ColourCase{"{10}{20}{y:i}Ala|{c:$0000FF}kot", "{10}{20}Ala|kot"},
                      ColourCase{"{10}{20}a{b", "{10}{20}a{b"}, ColourCase{"{007}{}x", "{7}{}x"},
                      ColourCase{"{10}{20}a}b{c}d", "{10}{20}a}bd"},
                      ColourCase{"{1}{0}{a}{b}", "{1}{}"}, ColourCase{"", ""},
                      ColourCase{"{-5}{abc}{x}y{z}", "{-5}{}y"}));

TEST(RemoveColourInfo, PromptAnswersDecide) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::No});
  EXPECT_EQ(RemoveColour({"{1}{2}{a}x", "{c}tekst", "{3}{4}{b}y", "zly", "{5}{6}{c}z"}, boxes),
            (Lines{"{1}{2}x", "{c}tekst", "{3}{4}y", "zly", "{5}{6}{c}z"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "{c}tekst"));
  ExpectLinePrompt(boxes.shown[1], LinePrompt(4, "zly"));
}

TEST(RemoveColourInfo, LongLinesAreHandledWhole) {
  ScriptedMessageBoxes boxes;
  const std::string text(1500, 'a');
  // The group sits between two runs of 1500 letters, so both the part before it and the part after
  // it must come through complete.
  EXPECT_EQ(RemoveColour({"{1}{2}" + text + "{kolor}" + text}, boxes),
            Lines{"{1}{2}" + text + text});
}

}  // namespace
}  // namespace klatkarz
