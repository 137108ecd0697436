/*
 * Checks how end frames are computed and written into lines of the form {start}{end}text. Some
 * tests call ComputedEndFrame directly with numbers; the others run SetDisplayLength over a list
 * of lines and compare the whole list afterwards, so an unwanted change to a neighbouring line
 * also fails. Scripted message boxes stand in for the user: they supply the answers and record
 * what was shown. Ranges are half open, from a first index up to but not including the last.
 */
#include "commands/display_length.h"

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

// The dialog's switches when the program starts: overwrite off, by-length off, cap on.
constexpr DisplayLengthOptions kInitial{150, false, false, true};

Lines SetLengths(Lines doc, const DisplayLengthOptions& options, ScriptedMessageBoxes& boxes,
                 LineRange range) {
  VectorLineList lines(std::move(doc));
  SetDisplayLength(lines, boxes, options, range);
  return lines.TakeLines();
}

// Takes the document by reference so that All can read its size. The other overload then works on
// its own copy, and the caller's lines stay as they were.
Lines SetLengths(const Lines& doc, const DisplayLengthOptions& options,
                 ScriptedMessageBoxes& boxes) {
  return SetLengths(doc, options, boxes, All(doc));
}

// One row of the by-length rule: displayed is the number of frames added to the start, which is
// frames × (length + 5) / 50 with the fraction dropped.
struct ByLengthCase {
  std::size_t length;
  int32_t frames;
  int32_t displayed;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe a failing
// row; without it the raw bytes of the struct would be printed.
void PrintTo(const ByLengthCase& c, std::ostream* os) {
  *os << "L=" << c.length << " N=" << c.frames;
}

class ByLengthTable : public ::testing::TestWithParam<ByLengthCase> {};

TEST_P(ByLengthTable, GrowsWithTheText) {
  const ByLengthCase& c = GetParam();
  EXPECT_EQ(ComputedEndFrame(0, c.frames, true, c.length), c.displayed);
  EXPECT_EQ(ComputedEndFrame(1000, c.frames, true, c.length), 1000 + c.displayed);
  // With by-length off the text length plays no part, and the plain frame count is added to the
  // start.
  EXPECT_EQ(ComputedEndFrame(1000, c.frames, false, c.length), 1000 + c.frames);
}

// Seven characters at 25 frames give 25 × 12 / 50 = 6. An empty text still gets a tenth of the
// length: 25 × 5 / 50 = 2.5, cut to 2. At 45 characters the factor is exactly 1, so the result
// equals the frames given. The last row, 100 × 5005 / 50 = 10010, shows that a long text can push
// the result far beyond four digits.
INSTANTIATE_TEST_SUITE_P(Lengths, ByLengthTable,
                         ::testing::Values(ByLengthCase{0, 100, 10}, ByLengthCase{0, 150, 15},
                                           ByLengthCase{0, 25, 2}, ByLengthCase{7, 100, 24},
                                           ByLengthCase{7, 150, 36}, ByLengthCase{7, 25, 6},
                                           ByLengthCase{20, 100, 50}, ByLengthCase{20, 150, 75},
                                           ByLengthCase{20, 25, 12}, ByLengthCase{45, 100, 100},
                                           ByLengthCase{45, 150, 150}, ByLengthCase{45, 25, 25},
                                           ByLengthCase{50, 100, 110}, ByLengthCase{50, 150, 165},
                                           ByLengthCase{50, 25, 27}, ByLengthCase{100, 100, 210},
                                           ByLengthCase{100, 150, 315}, ByLengthCase{100, 25, 52},
                                           ByLengthCase{5000, 100, 10010}));

// For a total that is not negative the factor lies just above (L + 5) / 50, so the end frame is
// the floor of the exact value for every text length and every four-digit length.
TEST(ComputedEndFrame, ByLengthIsTheFloorOfTheExactValue) {
  // The start is picked by (length + frames) % 4, so small and large totals are both covered
  // without a third loop. Even 8999975 + 9999 × 1028 / 50 is only about 9.2 million, which fits in
  // 32 bits.
  const int32_t starts[] = {0, 1, 12345, 8999975};
  int mismatches = 0;
  for (int64_t length = 0; length <= 1023; ++length) {
    for (int64_t frames = 1; frames <= 9999; ++frames) {
      const int32_t start = starts[(length + frames) % 4];
      // Integer arithmetic in 64 bits keeps this reference value exact. Multiplying before
      // dividing matters: 25 × 12 / 50 is 6, while 12 / 50 on its own would already be 0.
      const int64_t expected = start + frames * (length + 5) / 50;
      const int32_t got = ComputedEndFrame(start, static_cast<int32_t>(frames), true,
                                           static_cast<std::size_t>(length));
      // Counting goes on after five reports, so a systematic error prints a handful of lines and
      // still shows its full extent in the final check.
      if (got != expected && ++mismatches <= 5) {
        ADD_FAILURE() << "L=" << length << " N=" << frames << " S=" << start << ": " << got
                      << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ComputedEndFrame, NegativeTotalTruncatesTowardZero) {
  // -100 + 25 × 0.1 = -97.5: truncation gives -97, one above the floor.
  EXPECT_EQ(ComputedEndFrame(-100, 25, true, 0), -97);
  EXPECT_EQ(ComputedEndFrame(-100, 150, false, 0), 50);
}

// One run of SetDisplayLength. The name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits or underscores. Only lines inside range may change, but
// result lists the complete document.
struct DisplayCase {
  std::string name;
  DisplayLengthOptions options;
  Lines doc;
  LineRange range;
  Lines result;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
  *os << c.name;
}

class DisplayTable : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTable, SetsTheEndFrame) {
  const DisplayCase& c = GetParam();
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(SetLengths(c.doc, c.options, boxes, c.range), c.result);
  // No row may raise a prompt, even where the line just after the range cannot be read as a frame
  // line.
  EXPECT_TRUE(boxes.shown.empty());
}

// The fields run length, overwrite, by-length, cap. This set and the next each flip a single
// switch of kInitial, so a different result can be laid to that switch.
constexpr DisplayLengthOptions kOverwrite{150, true, false, true};
constexpr DisplayLengthOptions kNoCap{150, false, false, false};
constexpr DisplayLengthOptions kOverwriteByLength100NoCap{100, true, true, false};

// The cap acts when the end is not below the next start, and gives that start minus 1: an end of
// 250 before {250} becomes 249, before {251} it stays. It also trims an existing end, as
// {100}{120} before {110} becomes {100}{109}. A next start that is empty, zero or not a number
// sets no cap, but a negative one does. A zero end is written as {}. Without overwrite, an empty
// end beside start -10 stays empty, while beside start 0 it becomes 150.
INSTANTIATE_TEST_SUITE_P(
    Lines, DisplayTable,
    ::testing::Values(
        DisplayCase{"NextStartsLater",
                    kInitial,
                    {"{100}{}Ala", "{300}{350}Ola"},
                    {0, 2},
                    {"{100}{250}Ala", "{300}{350}Ola"}},
        DisplayCase{"CappedByTheNextStart",
                    kInitial,
                    {"{100}{}Ala", "{200}{260}Ola"},
                    {0, 1},
                    {"{100}{199}Ala", "{200}{260}Ola"}},
        DisplayCase{"ExistingEndCappedWithoutOverwrite",
                    kInitial,
                    {"{100}{120}Ala", "{110}{150}Ola"},
                    {0, 1},
                    {"{100}{109}Ala", "{110}{150}Ola"}},
        DisplayCase{"ExistingEndKept",
                    kInitial,
                    {"{100}{400}Ala", "{500}{}Ola"},
                    {0, 1},
                    {"{100}{400}Ala", "{500}{}Ola"}},
        DisplayCase{"ExistingEndOverwritten",
                    kOverwrite,
                    {"{100}{400}Ala", "{500}{}Ola"},
                    {0, 1},
                    {"{100}{250}Ala", "{500}{}Ola"}},
        DisplayCase{"ByLengthOverwrite",
                    kOverwriteByLength100NoCap,
                    {"{1000}{1010}abcdefg"},
                    {0, 1},
                    {"{1000}{1024}abcdefg"}},
        DisplayCase{"ByLengthCountsEveryTextByte",
                    kOverwriteByLength100NoCap,
                    {"{0}{}{y}a| b"},
                    {0, 1},
                    {"{0}{24}{y}a| b"}},
        DisplayCase{"LastLineIsNotCapped", kInitial, {"{100}{}A"}, {0, 1}, {"{100}{250}A"}},
        DisplayCase{"EmptyNextLineIsNoCap",
                    kInitial,
                    {"{100}{}A", "", "{150}{}B"},
                    {0, 1},
                    {"{100}{250}A", "", "{150}{}B"}},
        DisplayCase{"NonFrameNextLineIsNoCapAndNoPrompt",
                    kInitial,
                    {"{100}{}A", "{150}tekst"},
                    {0, 1},
                    {"{100}{250}A", "{150}tekst"}},
        DisplayCase{"ZeroNextStartIsNoCap",
                    kInitial,
                    {"{100}{}A", "{0}{}B"},
                    {0, 1},
                    {"{100}{250}A", "{0}{}B"}},
        DisplayCase{"EmptyNextStartIsNoCap",
                    kInitial,
                    {"{100}{}A", "{}{}B"},
                    {0, 1},
                    {"{100}{250}A", "{}{}B"}},
        DisplayCase{"TextNextStartIsNoCap",
                    kInitial,
                    {"{100}{}A", "{abc}{5}B"},
                    {0, 1},
                    {"{100}{250}A", "{abc}{5}B"}},
        DisplayCase{"NextStartEqualToTheEnd",
                    kInitial,
                    {"{100}{}A", "{250}{}B"},
                    {0, 1},
                    {"{100}{249}A", "{250}{}B"}},
        DisplayCase{"NextStartOneAfterTheEnd",
                    kInitial,
                    {"{100}{}A", "{251}{}B"},
                    {0, 1},
                    {"{100}{250}A", "{251}{}B"}},
        DisplayCase{"CapToZeroIsWrittenEmpty",
                    kInitial,
                    {"{0}{}A", "{1}{}B"},
                    {0, 1},
                    {"{0}{}A", "{1}{}B"}},
        DisplayCase{"NegativeNextStartCaps",
                    kInitial,
                    {"{100}{}A", "{-5}{}B"},
                    {0, 1},
                    {"{100}{-6}A", "{-5}{}B"}},
        DisplayCase{"NegativeStartKeepsTheEmptyEnd", kInitial, {"{-10}{}x"}, {0, 1}, {"{-10}{}x"}},
        DisplayCase{
            "NegativeStartWithOverwrite", kOverwrite, {"{-10}{}x"}, {0, 1}, {"{-10}{140}x"}},
        DisplayCase{"StartZeroIsComputed", kInitial, {"{0}{}x"}, {0, 1}, {"{0}{150}x"}},
        DisplayCase{"NoCapLetsTheEndReachIn",
                    kNoCap,
                    {"{100}{}A", "{200}{}B"},
                    {0, 1},
                    {"{100}{250}A", "{200}{}B"}},
        DisplayCase{"GroupsAreNormalised", kNoCap, {"{0100}{+0400}x"}, {0, 1}, {"{100}{400}x"}},
        DisplayCase{"NegativeByLengthTotal",
                    DisplayLengthOptions{25, true, true, false},
                    {"{-100}{}"},
                    {0, 1},
                    {"{-100}{-97}"}},
        DisplayCase{"WholeDocumentEachLineCappedByItsNext",
                    kInitial,
                    {"{100}{}A", "{200}{}B", "", "{300}{}C", "{320}{}D"},
                    {0, 5},
                    {"{100}{199}A", "{200}{350}B", "", "{300}{319}C", "{320}{470}D"}}),
    [](const auto& info) { return info.param.name; });

TEST(SetDisplayLength, EmptyLinesAreLeftAlone) {
  ScriptedMessageBoxes boxes;
  // The empty line after the frame line sets no cap, so 10 + 150 = 160 stands.
  EXPECT_EQ(SetLengths({"", "{10}{}a", ""}, kInitial, boxes), (Lines{"", "{10}{160}a", ""}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(SetDisplayLength, PromptAnswersDecide) {
  ScriptedMessageBoxes boxes({MessageAnswer::Cancel, MessageAnswer::No});
  EXPECT_EQ(SetLengths({"{10}{}a", "tekst", "{20}{}b", "{30", "{40}{}c"}, kNoCap, boxes),
            (Lines{"{10}{160}a", "tekst", "{20}{170}b", "{30", "{40}{}c"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "tekst"));
  ExpectLinePrompt(boxes.shown[1], LinePrompt(4, "{30"));
}

TEST(SetDisplayLength, LongLinesAreHandledWhole) {
  ScriptedMessageBoxes boxes;
  const std::string text(1995, 'x');  // 2000 characters: factor 40.1
  // The five extra letters bring the text to 2000 characters, so the end is 100 × 2005 / 50 =
  // 4010. A text cut short on the way would give a smaller end and lose its tail.
  EXPECT_EQ(SetLengths({"{0}{}" + text + "abcde"}, kOverwriteByLength100NoCap, boxes),
            Lines{"{0}{4010}" + text + "abcde"});
}

// The same phrase in the bytes a line holds under the given encoding. For the Utf16Be row those
// are UTF-8 bytes, not 16-bit units.
struct EncodedLineCase {
  const char* name;
  TextEncoding encoding;
  std::string text;
};

void PrintTo(const EncodedLineCase& c, std::ostream* os) {
  *os << c.name;
}

class EncodedLineTable : public ::testing::TestWithParam<EncodedLineCase> {};

// "Zażółć gęślą jaźń" is 17 characters whatever its bytes: 100 + 100 × 22 / 50 = 144.
TEST_P(EncodedLineTable, LengthCountsCharacters) {
  const EncodedLineCase& c = GetParam();
  VectorLineList lines(Lines{"{100}{}" + c.text});
  ScriptedMessageBoxes boxes;
  SetDisplayLength(lines, boxes, kOverwriteByLength100NoCap, {0, 1}, c.encoding);
  EXPECT_EQ(lines.TakeLines(), Lines{"{100}{144}" + c.text});
}

// A hex escape takes in all hex digits that follow it, so each one here is followed by another
// escape, a space, a letter outside a to f, or the end of the literal. Keep to that when changing
// a phrase, or split the literal.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedLineTable,
    ::testing::Values(
        EncodedLineCase{"Windows1250", TextEncoding::Windows1250,
                        "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
        EncodedLineCase{"Iso88592", TextEncoding::Iso88592,
                        "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1"},
        EncodedLineCase{"Utf8", TextEncoding::Utf8, "Zażółć gęślą jaźń"},
        EncodedLineCase{"Utf8WithMark", TextEncoding::Utf8WithMark, "Zażółć gęślą jaźń"},
        EncodedLineCase{"Utf16", TextEncoding::Utf16Be, "Zażółć gęślą jaźń"},
        // A byte that is no UTF-8 still counts as one character.
        EncodedLineCase{"Utf8WithStrayByte", TextEncoding::Utf8, "Za\xBF\xF3\xB3ć gęślą jaźń"}));

TEST(SetDisplayLength, WithoutAnEncodingCountsWindows1250Bytes) {
  VectorLineList lines(Lines{"{100}{}Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"});
  ScriptedMessageBoxes boxes;
  // The encoding argument is left out, and the 17 single-byte characters give the same 100 + 100 ×
  // 22 / 50 = 144 as the Windows1250 row.
  SetDisplayLength(lines, boxes, kOverwriteByLength100NoCap, {0, 1});
  EXPECT_EQ(lines.Get(0), "{100}{144}Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1");
}

}  // namespace
}  // namespace klatkarz
