/*
 * Checks the reading of a frame rate from text and the conversion of lines between clock times and
 * frame numbers, both ways. The Run helpers put a document into a VectorLineList, convert a range
 * and return the lines, with scripted message boxes answering and recording the prompts. Tables
 * cover the arithmetic and line formats one line at a time; the single tests cover what depends on
 * neighbouring lines: refused and empty lines, deleted lines, repeated times and the closing line
 * of style 1. The last test joins both directions, since that closing line must vanish on the way
 * back.
 */
#include "commands/time_conversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "document.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::ExpectLinePrompt;
using testing::LinePrompt;
using testing::Lines;
using testing::ScriptedMessageBoxes;

// The style is passed by reference because TimeToFrames changes it as it tests lines; tests read
// the final value or carry it into another call.
Lines RunTimeToFrames(Lines doc, float fps, ScriptedMessageBoxes& boxes, TimeStyle& style,
                      LineRange range) {
  VectorLineList lines(std::move(doc));
  TimeToFrames(lines, boxes, style, fps, range);
  return lines.TakeLines();
}

// Starts from style 2 and drops the final style, for tests that don't look at it.
Lines RunTimeToFrames(const Lines& doc, float fps, ScriptedMessageBoxes& boxes) {
  TimeStyle style{2};
  return RunTimeToFrames(doc, fps, boxes, style, All(doc));
}

// Here the style is an input that picks the output format, so a plain number is enough.
Lines RunFramesToTime(Lines doc, float fps, int style, ScriptedMessageBoxes& boxes,
                      LineRange range) {
  VectorLineList lines(std::move(doc));
  FramesToTime(lines, boxes, TimeStyle{style}, fps, range);
  return lines.TakeLines();
}

Lines RunFramesToTime(const Lines& doc, float fps, int style, ScriptedMessageBoxes& boxes) {
  return RunFramesToTime(doc, fps, style, boxes, All(doc));
}

// The number counts from 1 within the document, not within the range. The box offers only Ok, so
// unlike the prompts it gives the user no way to stop the conversion.
void ExpectSameTimeWarning(const ScriptedMessageBoxes::Shown& box, int number) {
  EXPECT_EQ(box.caption, "Uwaga");
  EXPECT_EQ(box.text, "Linia nr " + std::to_string(number) +
                          " ma taki sam czas jak linia poprzednia\nTekst linii poprzedniej nie "
                          "będzie wyświetlany");
  EXPECT_EQ(box.icon, MessageIcon::Warning);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

// Reading ends at the first character that can't continue a number, and text without a number
// gives 0. The comparisons are exact, so the result must be the float nearest to the decimal text.
TEST(FrameRateFromText, ReadsLenientlyIntoSinglePrecision) {
  EXPECT_EQ(FrameRateFromText("25.000"), 25.0f);
  EXPECT_EQ(FrameRateFromText("23.976"), 23.976f);
  EXPECT_EQ(FrameRateFromText("29.970"), 29.97f);
  EXPECT_EQ(FrameRateFromText("1e3"), 1000.0f);
  EXPECT_EQ(FrameRateFromText("25fps"), 25.0f);
  EXPECT_EQ(FrameRateFromText("abc"), 0.0f);
  EXPECT_EQ(FrameRateFromText(""), 0.0f);
}

// Only one decimal mark counts: 25,5,1 and 25.5,1 both end at the second mark and give 25.5. A
// comma with no digits around it gives 0.
TEST(FrameRateFromText, TakesADecimalCommaLikeAPoint) {
  const std::pair<const char*, float> cases[] = {
      {"23,976", 23.976f}, {"25,5", 25.5f},   {"29,970", 29.97f}, {" -1,5", -1.5f},
      {"+0,5", 0.5f},      {",5", 0.5f},      {"1,5e3", 1500.0f}, {"25,", 25.0f},
      {"25,5,1", 25.5f},   {"25.5,1", 25.5f}, {",", 0.0f},        {"abc,5", 0.0f},
  };
  for (const auto& [text, fps] : cases)
    EXPECT_EQ(FrameRateFromText(text), fps) << "text: '" << text << "'";
}

// ---- time to frames ----

struct TimeToFramesCase {
  std::string name;
  float fps;
  std::string line;
  std::string frameLine;
};

void PrintTo(const TimeToFramesCase& c, std::ostream* os) {
  *os << c.name;
}

class TimeToFramesTable : public ::testing::TestWithParam<TimeToFramesCase> {};

TEST_P(TimeToFramesTable, ConvertsOneLine) {
  const TimeToFramesCase& c = GetParam();
  ScriptedMessageBoxes boxes;
  // Each case starts in style 2, yet the table holds lines of other styles, so the style has to be
  // found from the line itself.
  EXPECT_EQ(RunTimeToFrames({c.line}, c.fps, boxes), Lines{c.frameLine});
  EXPECT_TRUE(boxes.shown.empty());
}

// Frames are seconds times rate plus 0.5, cut to a whole number: 1:02:03 is 3723 s, times 25 gives
// 93075, and 1 s at 23.976 gives 24.476, so 24. The end group stays empty, as a time line holds
// one time only. Everything after the separator is text, braces and bars included.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimeToFramesTable,
    ::testing::Values(
        TimeToFramesCase{"Minute", 25.0f, "00:01:00:Tak", "{1500}{}Tak"},
        TimeToFramesCase{"NoText", 25.0f, "00:00:05:", "{125}{}"},
        TimeToFramesCase{"TimeZeroWithText", 25.0f, "00:00:00 Tak", "{0}{}Tak"},
        TimeToFramesCase{"StyleOne", 25.0f, "1:02:03:Tak|Nie", "{93075}{}Tak|Nie"},
        TimeToFramesCase{"Longest", 25.0f, "99:59:59:x", "{8999975}{}x"},
        TimeToFramesCase{"Ntsc", 23.976f, "0:00:01:X", "{24}{}X"},
        // 23854 s × 23.976 is 571923.504; the single-precision rate gives 571923.4999962.
        TimeToFramesCase{"SinglePrecisionRate", 23.976f, "06:37:34:X", "{571923}{}X"},
        // -60 s × 25 + 0.5 = -1499.5, truncated toward zero.
        TimeToFramesCase{"NegativeTruncatesTowardZero", 25.0f, "00:-1:00:x", "{-1499}{}x"},
        TimeToFramesCase{"BracesInText", 25.0f, "00:00:01:{y:i}a", "{25}{}{y:i}a"}),
    [](const auto& info) { return info.param.name; });

// Both conditions are needed: 00:00:05: has no text but a time, and 00:00:00 Tak has text, so
// these two stay.
TEST(TimeToFrames, DeletesTimeZeroLinesWithoutText) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunTimeToFrames({"00:01:00:Tak", "00:00:05:", "00:00:00:", "0:00:00:", "00:00:00 Tak"},
                            25.0f, boxes),
            (Lines{"{1500}{}Tak", "{125}{}", "{0}{}Tak"}));
  EXPECT_TRUE(boxes.shown.empty());
}

// Two deletions bring the range {1, 4} down to {1, 2}, so tail is not reached. The zero lines
// stand side by side, which also checks that the line moving up into a deleted place is tested.
TEST(TimeToFrames, DeletionShrinksTheRange) {
  // Without the shrink the line after the range would be tested and refused.
  ScriptedMessageBoxes boxes;
  const Lines doc{"a", "0:00:00:", "0:00:00:", "00:00:02:B", "tail"};
  TimeStyle style{2};
  EXPECT_EQ(RunTimeToFrames(doc, 25.0f, boxes, style, {1, 4}), (Lines{"a", "{50}{}B", "tail"}));
  EXPECT_TRUE(boxes.shown.empty());

  EXPECT_EQ(RunTimeToFrames({"00:00:00:", "00:00:01:A", "X"}, 25.0f, boxes, style, {0, 2}),
            (Lines{"{25}{}A", "X"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(TimeToFrames, EachLineIsReadInItsOwnStyle) {
  ScriptedMessageBoxes boxes;
  TimeStyle style{1};
  const Lines doc{"0:00:05:A", "00:00:06:B", "00:00:07 C"};
  EXPECT_EQ(RunTimeToFrames(doc, 25.0f, boxes, style, All(doc)),
            (Lines{"{125}{}A", "{150}{}B", "{175}{}C"}));
  EXPECT_EQ(style.value, 3) << "the style of the last line tested stays";
}

// The leading empty line passes because the style starts at 2. The line bad sets the style to
// none, so the empty line after it is asked about too, until the next time line sets a style
// again.
TEST(TimeToFrames, EmptyLinesPassOnlyAfterATimeLine) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::Cancel});
  TimeStyle style{2};
  const Lines doc{"", "00:00:01:A", "", "bad", "", "00:00:02:B"};
  EXPECT_EQ(RunTimeToFrames(doc, 25.0f, boxes, style, All(doc)),
            (Lines{"", "{25}{}A", "", "bad", "", "{50}{}B"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(4, "bad"));
  ExpectLinePrompt(boxes.shown[1], LinePrompt(5, ""));
  EXPECT_EQ(style.value, 2);
}

// With style 0 at the start no time line has been seen, so the empty line is refused. The
// conversion still goes on to the next line.
TEST(TimeToFrames, EmptyFirstLineWithoutAStyleIsRefused) {
  ScriptedMessageBoxes boxes;
  TimeStyle style{0};
  const Lines doc{"", "00:00:01:A"};
  EXPECT_EQ(RunTimeToFrames(doc, 25.0f, boxes, style, All(doc)), (Lines{"", "{25}{}A"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, ""));
}

// Unlike the sort, the conversion works line by line, so a No leaves the lines above converted and
// the rest as they were; nothing is rolled back.
TEST(TimeToFrames, NoStopsWithEarlierLinesConverted) {
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  TimeStyle style{2};
  const Lines doc{"00:00:01:A", "{100}{200}x", "00:00:02:B", "zz"};
  EXPECT_EQ(RunTimeToFrames(doc, 25.0f, boxes, style, All(doc)),
            (Lines{"{25}{}A", "{100}{200}x", "00:00:02:B", "zz"}));
  EXPECT_EQ(style.value, 0) << "the refused line was the last one tested";
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "{100}{200}x"));
}

// Yes and Cancel both mean going on to the next line, so each of the three lines gets its own
// prompt.
TEST(TimeToFrames, InvalidLinesAnsweredYesCancelYesChangeNothing) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::Cancel, MessageAnswer::Yes});
  const Lines doc{"a", "b", "c"};
  EXPECT_EQ(RunTimeToFrames(doc, 25.0f, boxes), doc);
  ASSERT_EQ(boxes.shown.size(), 3u);
  for (int i = 0; i < 3; ++i)
    ExpectLinePrompt(boxes.shown[i], LinePrompt(i + 1, doc[i]));
}

TEST(TimeToFrames, EmptyDocumentShowsNothing) {
  ScriptedMessageBoxes boxes;
  EXPECT_TRUE(RunTimeToFrames({}, 25.0f, boxes).empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(TimeToFrames, LongLinesAreConvertedWhole) {
  ScriptedMessageBoxes boxes;
  const std::string text(3000, 'q');
  EXPECT_EQ(RunTimeToFrames({"00:00:02:" + text}, 25.0f, boxes), Lines{"{50}{}" + text});
}

// ---- frames to time ----

struct FramesToTimeCase {
  std::string name;
  float fps;
  int style;
  std::string line;
  std::string timeLine;
};

void PrintTo(const FramesToTimeCase& c, std::ostream* os) {
  *os << c.name;
}

class FramesToTimeTable : public ::testing::TestWithParam<FramesToTimeCase> {};

TEST_P(FramesToTimeTable, ConvertsOneLine) {
  const FramesToTimeCase& c = GetParam();
  ScriptedMessageBoxes boxes;
  // Style 1 adds a closing line to a document converted to its end, so the result can hold two
  // lines. Only the first is compared, after the check that there is one.
  const Lines result = RunFramesToTime({c.line}, c.fps, c.style, boxes);
  ASSERT_FALSE(result.empty());
  EXPECT_EQ(result[0], c.timeLine);
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FramesToTimeTable,
    ::testing::Values(
        FramesToTimeCase{"RoundsUp", 25.0f, 2, "{37}{60}Tak", "00:00:01:Tak"},
        FramesToTimeCase{"RoundsHalfUp", 25.0f, 2, "{38}{}Tak", "00:00:02:Tak"},
        FramesToTimeCase{"ExactHalf", 24.0f, 2, "{12}{}x", "00:00:01:x"},
        FramesToTimeCase{"HourStyleOne", 25.0f, 1, "{90000}{}X", "1:00:00:X"},
        FramesToTimeCase{"HourStyleTwo", 25.0f, 2, "{90000}{}X", "01:00:00:X"},
        FramesToTimeCase{"StyleThree", 25.0f, 3, "{93075}{93100}Tak|Nie", "01:02:03 Tak|Nie"},
        FramesToTimeCase{"KeepsBraces", 25.0f, 2, "{100}{200}{y:i}a|b", "00:00:04:{y:i}a|b"},
        // 573422 / 23.9759998 + 0.5 = 23917.0000006; with 23.976 exactly it would be 23916.
        FramesToTimeCase{"SinglePrecisionRate", 23.976f, 2, "{573422}{}X", "06:38:37:X"},
        FramesToTimeCase{"NegativeSeconds", 25.0f, 1, "{-40}{}x", "0:00:-1:x"},
        FramesToTimeCase{"NegativeStyleTwo", 25.0f, 2, "{-200}{}x", "00:00:-7:x"},
        // -20 / 25 + 0.5 = -0.3 truncates to 0, not to -1.
        FramesToTimeCase{"SmallNegativeTruncatesToZero", 25.0f, 2, "{-20}{}x", "00:00:00:x"},
        FramesToTimeCase{"NumbersReadLeniently", 25.0f, 2, "{ 0050x}{abc}t", "00:00:02:t"}),
    [](const auto& info) { return info.param.name; });

TEST(FramesToTime, EndFramesAreDropped) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunFramesToTime({"{37}{60}Tak", "{38}{}Tak"}, 25.0f, 2, boxes),
            (Lines{"00:00:01:Tak", "00:00:02:Tak"}));
  EXPECT_TRUE(boxes.shown.empty());
}

// 100 / 25 gives 4.5 and 110 / 25 gives 4.9, both cut to 4, so different frames can share a
// second. The line is converted all the same.
TEST(FramesToTime, SameTimeAsThePreviousLineWarnsAndGoesOn) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunFramesToTime({"{100}{}A", "{110}{}B", "{150}{}C"}, 25.0f, 2, boxes),
            (Lines{"00:00:04:A", "00:00:04:B", "00:00:06:C"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectSameTimeWarning(boxes.shown[0], 2);
}

// Empty and refused lines leave the remembered time alone, so B is still compared with A three
// lines above. The prompt takes the scripted Yes, and the warning comes after it.
TEST(FramesToTime, OnlyConvertedLinesCountAsPrevious) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes});
  EXPECT_EQ(RunFramesToTime({"{100}{}A", "", "bad", "{110}{}B"}, 25.0f, 2, boxes),
            (Lines{"00:00:04:A", "", "bad", "00:00:04:B"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(3, "bad"));
  ExpectSameTimeWarning(boxes.shown[1], 4);
}

// The time is 0, equal to the starting value of the remembered time, yet no warning may appear on
// the document's first line.
TEST(FramesToTime, FirstLineOfTheDocumentIsNotCompared) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunFramesToTime({"{0}{}A"}, 25.0f, 2, boxes), (Lines{"00:00:00:A"}));
  EXPECT_TRUE(boxes.shown.empty());
}

// 10 / 25 + 0.5 = 0.9 gives second 0, which equals the starting value. The line above the range is
// not read: its frame 25 would be second 1 and give no warning.
TEST(FramesToTime, FirstLineOfARangeFurtherDownIsComparedWithTimeZero) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunFramesToTime({"{25}{}A", "{10}{}B", "{50}{}C"}, 25.0f, 2, boxes, {1, 3}),
            (Lines{"{25}{}A", "00:00:00:B", "00:00:02:C"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectSameTimeWarning(boxes.shown[0], 2);
}

// The closing line is a zero time without text. It depends on the loop reaching the end of the
// document, not on where the range starts or whether the last line was converted.
TEST(FramesToTime, StyleOneAppendsTheClosingLineAtTheDocumentEnd) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunFramesToTime({"{0}{}A"}, 25.0f, 1, boxes), (Lines{"0:00:00:A", "0:00:00:"}));
  EXPECT_TRUE(boxes.shown.empty());
  // A range that starts further down but reaches the end counts too.
  EXPECT_EQ(RunFramesToTime({"x", "{25}{}A"}, 25.0f, 1, boxes, {1, 2}),
            (Lines{"x", "0:00:01:A", "0:00:00:"}));
  // An empty last line is passed over; the loop still reaches the end.
  EXPECT_EQ(RunFramesToTime({"{25}{}A", ""}, 25.0f, 1, boxes),
            (Lines{"0:00:01:A", "", "0:00:00:"}));
}

TEST(FramesToTime, OtherStylesWriteNoClosingLine) {
  for (int style : {2, 3}) {
    ScriptedMessageBoxes boxes;
    const Lines result = RunFramesToTime({"{0}{}A"}, 25.0f, style, boxes);
    EXPECT_EQ(result, (Lines{style == 2 ? "00:00:00:A" : "00:00:00 A"}));
  }
}

// A closing line here would land between converted and unconverted lines or after lines still in
// frames, so none is expected.
TEST(FramesToTime, NoClosingLineWhenTheRangeEndsEarlier) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(RunFramesToTime({"{25}{}A", "{50}{}B"}, 25.0f, 1, boxes, {0, 1}),
            (Lines{"0:00:01:A", "{50}{}B"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(FramesToTime, NoStopsTheLoopAndNoClosingLineIsWritten) {
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  EXPECT_EQ(RunFramesToTime({"{25}{}A", "bad", "{50}{}B"}, 25.0f, 1, boxes),
            (Lines{"0:00:01:A", "bad", "{50}{}B"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "bad"));

  // The refused line is the last one, so the loop ends at the same place as a full run; the answer
  // No alone must keep the closing line away.
  ScriptedMessageBoxes atLast({MessageAnswer::No});
  EXPECT_EQ(RunFramesToTime({"{25}{}A", "bad"}, 25.0f, 1, atLast), (Lines{"0:00:01:A", "bad"}));
  EXPECT_EQ(atLast.shown.size(), 1u);
}

// A skipped line doesn't count as a stop: the line after it is converted and the end of the
// document is reached.
TEST(FramesToTime, YesSkipsTheLineAndTheClosingLineIsWritten) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes});
  EXPECT_EQ(RunFramesToTime({"{25}{}A", "bad", "{50}{}B"}, 25.0f, 1, boxes),
            (Lines{"0:00:01:A", "bad", "0:00:02:B", "0:00:00:"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
}

TEST(FramesToTime, LongLinesAreConvertedWhole) {
  ScriptedMessageBoxes boxes;
  const std::string text(3000, 'q');
  EXPECT_EQ(RunFramesToTime({"{50}{75}" + text}, 25.0f, 2, boxes), Lines{"00:00:02:" + text});
}

// Whole seconds are all that survives: frame 37 becomes second 1 and returns as 25, and 1012
// becomes second 40 and returns as 1000. The end frames are lost, and the closing line is deleted
// as a zero time without text, so the line count is the original one again.
TEST(TimeConversion, StyleOneRoundTripRemovesTheClosingLine) {
  ScriptedMessageBoxes boxes;
  Lines times = RunFramesToTime({"{37}{60}A", "{1012}{1100}B"}, 25.0f, 1, boxes);
  EXPECT_EQ(times, (Lines{"0:00:01:A", "0:00:40:B", "0:00:00:"}));
  TimeStyle style{1};
  EXPECT_EQ(RunTimeToFrames(times, 25.0f, boxes, style, All(times)),
            (Lines{"{25}{}A", "{1000}{}B"}));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace klatkarz
