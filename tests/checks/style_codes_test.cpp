/*
 * Checks how the style codes inside a subtitle's text are read. ReadStyledRows is compared with
 * the expected rows of runs, a run being a stretch of text in one style; AppendReadableText with
 * the text left once codes and bars are gone; StyleCodeLength with the length of a code at a given
 * position. In all three, a group in braces that is no known code counts as ordinary text.
 */
#include "checks/style_codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klatkarz {

// Stands outside the unnamed namespace on purpose: GoogleTest looks for it in the namespace of
// StyledRun itself and would not find it in there. It is then used for each run inside the printed
// rows.
void PrintTo(const StyledRun& run, std::ostream* os) {
  *os << '"' << run.text << '"';
  if (run.italic)
    *os << " italic";
  if (run.bold)
    *os << " bold";
  if (run.underline)
    *os << " underline";
  if (run.strikeout)
    *os << " strikeout";
  // The casts make the channels print as numbers; a byte-sized channel would otherwise come out as
  // a character.
  if (run.colour)
    *os << " rgb(" << int(run.colour->red) << "," << int(run.colour->green) << ","
        << int(run.colour->blue) << ")";
}

namespace {

// A run from its text, its flags as letters ("ibus") and an optional colour.
StyledRun Run(std::string text, std::string flags = "", std::optional<Rgb> colour = {}) {
  StyledRun run;
  run.text = std::move(text);
  // Each letter is searched for on its own, so their order does not matter and a letter not listed
  // here is ignored without an error.
  run.italic = flags.find('i') != std::string::npos;
  run.bold = flags.find('b') != std::string::npos;
  run.underline = flags.find('u') != std::string::npos;
  run.strikeout = flags.find('s') != std::string::npos;
  run.colour = colour;
  return run;
}

// Channels stand here as red, green, blue, the reverse of the codes: kRed is written $0000FF in a
// subtitle and kBlue $FF0000.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

struct StyleCase {
  const char* name;
  std::string text;
  // One entry for each row shown, each a list of runs. A row with nothing to show has no runs at
  // all, so {{}} means one empty row, not the absence of rows.
  std::vector<StyledRow> rows;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << c.name;
}

class StyleTable : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleTable, Rows) {
  EXPECT_EQ(ReadStyledRows(GetParam().text), GetParam().rows);
}

// Lower-case codes end with their row and upper-case ones last for the whole subtitle. In
// "{Y:i}{y:b}a|b" the first row is italic and bold, the second only italic; in
// "{C:$0000FF}{c:$00FF00}a|b" the first is green and the second goes back to red. A code that
// changes nothing starts no new run, so "{y:i}a{y:i}b" is the single run "ab". A group with any
// part not understood is shown whole, braces included. The Windows-1250 row shows that bytes which
// are not UTF-8 pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, StyleTable,
    ::testing::Values(
        StyleCase{"Empty", "", {{}}}, StyleCase{"Plain", "Ala ma kota", {{Run("Ala ma kota")}}},
        StyleCase{"TwoRows", "Ala|ma kota", {{Run("Ala")}, {Run("ma kota")}}},
        // Only the first "|" splits, the window shows the rest in its second row.
        StyleCase{"ThirdRowStaysInSecond", "a|b|c", {{Run("a")}, {Run("b|c")}}},
        StyleCase{"EmptyFirstRow", "|b", {{}, {Run("b")}}},
        StyleCase{"EmptySecondRow", "a|", {{Run("a")}, {}}},
        StyleCase{"ItalicRow", "{y:i}Ala", {{Run("Ala", "i")}}},
        StyleCase{"EachFlag", "{y:b}b|{y:u}u", {{Run("b", "b")}, {Run("u", "u")}}},
        StyleCase{"Strikeout", "{y:s}x", {{Run("x", "s")}}},
        StyleCase{"LowerCaseIsOneRow", "{y:i}Ala|ma kota", {{Run("Ala", "i")}, {Run("ma kota")}}},
        StyleCase{"UpperCaseIsWholeSubtitle",
                  "{Y:i}Ala|ma kota",
                  {{Run("Ala", "i")}, {Run("ma kota", "i")}}},
        StyleCase{"LowerInSecondRowOnly", "Ala|{y:b}ma", {{Run("Ala")}, {Run("ma", "b")}}},
        StyleCase{"CombinedLetters", "{y:ib}x", {{Run("x", "ib")}}},
        StyleCase{"CombinedWithCommas", "{y:u,s}x", {{Run("x", "us")}}},
        StyleCase{"LettersInUpperCase", "{y:I}x", {{Run("x", "i")}}},
        StyleCase{"CodesAddUp", "{Y:i}{y:b}a|b", {{Run("a", "ib")}, {Run("b", "i")}}},
        // A code styles what follows it; the text before keeps its own style.
        StyleCase{"CodeInsideRow", "Ala {y:i}ma", {{Run("Ala "), Run("ma", "i")}}},
        // {c:$BBGGRR}: blue first, red last.
        StyleCase{"ColourRed", "{c:$0000FF}x", {{Run("x", "", kRed)}}},
        StyleCase{"ColourBlue", "{c:$FF0000}x", {{Run("x", "", kBlue)}}},
        StyleCase{"ColourMixed", "{c:$123456}x", {{Run("x", "", Rgb{0x56, 0x34, 0x12})}}},
        StyleCase{"ColourLowerHex", "{c:$00ff00}x", {{Run("x", "", kGreen)}}},
        // A short number is still 0xBBGGRR: $FF is red.
        StyleCase{"ColourShortNumber", "{c:$FF}x", {{Run("x", "", kRed)}}},
        StyleCase{"ColourOneRow", "{c:$0000FF}a|b", {{Run("a", "", kRed)}, {Run("b")}}},
        StyleCase{
            "ColourWholeSubtitle", "{C:$0000FF}a|b", {{Run("a", "", kRed)}, {Run("b", "", kRed)}}},
        StyleCase{"RowColourOverSubtitleColour",
                  "{C:$0000FF}a|{c:$00FF00}b",
                  {{Run("a", "", kRed)}, {Run("b", "", kGreen)}}},
        StyleCase{"SubtitleColourBackAfterRow",
                  "{C:$0000FF}{c:$00FF00}a|b",
                  {{Run("a", "", kGreen)}, {Run("b", "", kRed)}}},
        StyleCase{"BoldAndColour", "{y:b}{c:$00FF00}x", {{Run("x", "b", kGreen)}}},
        StyleCase{"ColourChangeSplitsRuns",
                  "{c:$0000FF}a{c:$00FF00}b",
                  {{Run("a", "", kRed), Run("b", "", kGreen)}}},
        StyleCase{"RepeatedCodeKeepsOneRun", "{y:i}a{y:i}b", {{Run("ab", "i")}}},
        StyleCase{"FontHidden", "{f:Arial}x", {{Run("x")}}},
        StyleCase{"SizeHidden", "{s:20}x|{S:12}y", {{Run("x")}, {Run("y")}}},
        StyleCase{"FontUpperHidden", "{F:Times New Roman}x", {{Run("x")}}},
        StyleCase{"OnlyCodes", "{y:i}{c:$0000FF}", {{}}},
        StyleCase{"UnknownGroupShown", "{x:1}a", {{Run("{x:1}a")}}},
        StyleCase{"PositionCodeShown", "{P:0}a", {{Run("{P:0}a")}}},
        StyleCase{"PlainBracesShown", "{uwaga}a", {{Run("{uwaga}a")}}},
        StyleCase{"UnknownStyleLetterShown", "{y:x}a", {{Run("{y:x}a")}}},
        StyleCase{"EmptyStyleShown", "{y:}a", {{Run("{y:}a")}}},
        StyleCase{"ColourWithoutDollarShown", "{c:0000FF}a", {{Run("{c:0000FF}a")}}},
        StyleCase{"ColourNotHexShown", "{c:$00GG00}a", {{Run("{c:$00GG00}a")}}},
        StyleCase{"ColourTooLongShown", "{c:$0000FF0}a", {{Run("{c:$0000FF0}a")}}},
        StyleCase{"UnclosedBraceShown", "a{y:i", {{Run("a{y:i")}}},
        StyleCase{"LoneBraceShown", "{", {{Run("{")}}},
        StyleCase{"BraceBeforeCode", "{{y:i}a", {{Run("{"), Run("a", "i")}}},
        // The rows are cut before codes are looked for, as the window cuts them.
        StyleCase{"CodeCutByBar", "{y:i|}a", {{Run("{y:i")}, {Run("}a")}}},
        StyleCase{"PolishUtf8", "{y:i}Zażółć|gęślą", {{Run("Zażółć", "i")}, {Run("gęślą")}}},
        StyleCase{"PolishWindows1250", "{y:b}\xBF\xF3\xB3\xE6", {{Run("\xBF\xF3\xB3\xE6", "b")}}}));

// Here the result is one plain string, with neither rows nor styles.
struct ReadableCase {
  const char* name;
  std::string text;
  std::string readable;
};

void PrintTo(const ReadableCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadableTable : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableTable, Text) {
  // Starts with text already in it, so the test fails if the call clears the string instead of
  // adding to it.
  std::string out = "kept";
  AppendReadableText(GetParam().text, out);
  EXPECT_EQ(out, "kept" + GetParam().readable);
}

// Every bar is dropped here, not only the first, and no space takes its place: "Ala|ma kota"
// becomes "Alama kota". In "{y:i|}a" the bar breaks the code before it can be recognised, so the
// braces stay and only the bar goes. What is left looks like a code but is kept as text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableTable,
    ::testing::Values(ReadableCase{"Plain", "Ala ma kota", "Ala ma kota"},
                      ReadableCase{"Rows", "Ala|ma kota", "Alama kota"},
                      ReadableCase{"EveryBar", "a|b|c", "abc"},
                      ReadableCase{"Codes", "{Y:i}{c:$0000FF}Ala|{y:b}{f:Arial}{s:9}ma", "Alama"},
                      ReadableCase{"UnknownGroupKept", "{x}a", "{x}a"},
                      ReadableCase{"UnclosedKept", "a{y:i", "a{y:i"},
                      ReadableCase{"CodeCutByBar", "{y:i|}a", "{y:i}a"}));

TEST(StyleCodeLength, NamesTheCodeAtAPosition) {
  const std::string text = "a{y:i}b{x}";
  // The code takes positions 1 to 5, both braces included.
  EXPECT_EQ(StyleCodeLength(text, 1), 5u);
  EXPECT_EQ(StyleCodeLength(text, 0), 0u);
  // A brace opens here, but {x} is no known code, so the length is 0 as it is for a plain letter.
  EXPECT_EQ(StyleCodeLength(text, 7), 0u);
  // The position just past the last character is allowed and also gives 0.
  EXPECT_EQ(StyleCodeLength(text, text.size()), 0u);
}

}  // namespace
}  // namespace klatkarz
