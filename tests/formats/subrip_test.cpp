/*
 * Checks reading SubRip blocks into frame lines and writing them back, at 25 frames a second
 * throughout. ReadSubRip turns each good block into one line, with rows joined by a bar, and keeps
 * a broken block as its own lines, reporting where it began. WriteSubRip numbers the subtitles,
 * fills in missing ends and sets off runs of other lines with an empty line. WriteSubRipFile
 * produces the same content as a single string and can also report where those runs begin.
 */
#include "formats/subrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;

// One frame lasts 40 ms, so a time that is a multiple of 40 ms converts without rounding.
const FrameRate k25{25, 1};

// Covers what the reader tolerates: several empty lines between blocks, blanks after a number or a
// time, a point for the comma, no spaces around the arrow, and a block without text. The fraction
// is read as decimal: 01:00:01.5 means 500 ms, which gives frame 90037.5 and so 90038.
TEST(ReadSubRip, TurnsBlocksIntoFrameLines) {
  const Lines srt = {
      "1",
      "00:00:01,000 --> 00:00:02,000",
      "Ala ma kota,",
      "a kot ma Al\xEA.",
      "",
      "2",
      "00:00:02,520 --> 00:00:04,000",
      "<i>Pochylony</i>",
      "",
      "",
      "3",
      "00:00:03,000 --> 00:00:05,000  ",
      "",
      "4 ",
      "01:00:00.040-->01:00:01.5",
      "Kropka i bez spacji",
      "",
  };
  const ConvertedDocument doc = ReadSubRip(srt, k25);
  EXPECT_EQ(doc.lines, (Lines{"{25}{50}Ala ma kota,|a kot ma Al\xEA.", "{63}{100}{y:i}Pochylony",
                              "{75}{125}", "{90001}{90038}Kropka i bez spacji"}));
  EXPECT_EQ(doc.subtitles, 4);
  EXPECT_TRUE(doc.keptAsText.empty());
  EXPECT_FALSE(doc.byteOrderMark);
}

// The mark is removed before the number is read, otherwise the first block would not begin with a
// number. The last block needs no empty line after it.
TEST(ReadSubRip, AcceptsAByteOrderMarkAndCarriageReturns) {
  const Lines srt = {
      "\xEF\xBB\xBF"
      "1\r",
      "00:00:01,000 --> 00:00:02,000\r",
      "Ala\r",
      "\r",
      "2",
      "00:00:03,000 --> 00:00:04,000",
      "Kot"};
  const ConvertedDocument doc = ReadSubRip(srt, k25);
  EXPECT_EQ(doc.lines, (Lines{"{25}{50}Ala", "{75}{100}Kot"}));
  EXPECT_TRUE(doc.byteOrderMark);
  EXPECT_TRUE(doc.keptAsText.empty());
}

// Block 2 has a blank line where its text would be, so it becomes a subtitle without text and
// block 3 is still recognised.
TEST(ReadSubRip, TakesALineOfBlanksForTheEmptyLine) {
  const Lines srt = {"1",
                     "00:00:01,000 --> 00:00:02,000",
                     "Ala",
                     "  \t",
                     "2",
                     "00:00:03,000 --> 00:00:04,000",
                     " ",
                     "3",
                     "00:00:05,000 --> 00:00:06,000",
                     "Kot",
                     " ",
                     "",
                     "4",
                     "00:00:07,000 --> 00:00:08,000",
                     "Pierwszy",
                     " ",
                     "drugi",
                     ""};
  const ConvertedDocument doc = ReadSubRip(srt, k25);
  // As in players, a row after a line of blanks is no longer part of the subtitle.
  EXPECT_EQ(doc.lines,
            (Lines{"{25}{50}Ala", "{75}{100}", "{125}{150}Kot", "{175}{200}Pierwszy", "drugi"}));
  // Positions count lines of the SubRip input from 1, not lines of the result, where drugi is the
  // fifth.
  EXPECT_EQ(doc.keptAsText, std::vector<int>{17});
}

// Hours may have more than two digits: 123:45:06,080 is 445506.08 seconds, times 25 is 11137652. A
// minus before the hours applies to the whole time.
TEST(ReadSubRip, ReadsLongAndNegativeTimes) {
  const Lines srt = {"1", "123:45:06,080 --> 1000:00:00,000", "Długo",       "",
                     "2", "-00:00:01,000 --> 00:00:00,040",   "Przed zerem", ""};
  EXPECT_EQ(ReadSubRip(srt, k25).lines,
            (Lines{"{11137652}{90000000}Długo", "{-25}{1}Przed zerem"}));
}

// Each broken block is kept line for line where it stood, and its first line is reported.
struct BrokenCase {
  const char* name;
  Lines srt;
  Lines lines;
  // First lines of the kept blocks, counted from 1 in srt.
  std::vector<int> kept;
};

// Keeps failure messages to the case name in place of a dump of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadBrokenSubRip : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ReadBrokenSubRip, KeepsAndReportsTheBlock) {
  const BrokenCase& c = GetParam();
  const ConvertedDocument doc = ReadSubRip(c.srt, k25);
  EXPECT_EQ(doc.lines, c.lines);
  EXPECT_EQ(doc.keptAsText, c.kept);
}

const Lines kGoodBlock = {"1", "00:00:01,000 --> 00:00:02,000", "Dobry", ""};

Lines WithGood(Lines broken) {
  Lines all = kGoodBlock;
  all.insert(all.end(), broken.begin(), broken.end());
  all.insert(all.end(), {"", "3", "00:00:05,000 --> 00:00:06,000", "Też dobry", ""});
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadBrokenSubRip,
    ::testing::Values(
        BrokenCase{
            "MissingNumber",
            WithGood({"00:00:03,000 --> 00:00:04,000", "Bez numeru"}),
            {"{25}{50}Dobry", "00:00:03,000 --> 00:00:04,000", "Bez numeru", "{125}{150}Też dobry"},
            {5}},
        BrokenCase{"BrokenArrow",
                   WithGood({"2", "00:00:03,000 -> 00:00:04,000", "Strzałka"}),
                   {"{25}{50}Dobry", "2", "00:00:03,000 -> 00:00:04,000", "Strzałka",
                    "{125}{150}Też dobry"},
                   {5}},
        BrokenCase{
            "BrokenTime",
            WithGood({"2", "00:00:3,000 --> 00:00:04,000", "Czas"}),
            {"{25}{50}Dobry", "2", "00:00:3,000 --> 00:00:04,000", "Czas", "{125}{150}Też dobry"},
            {5}},
        BrokenCase{"SomethingAfterTheEnd",
                   WithGood({"2", "00:00:03,000 --> 00:00:04,000 X1:10", "Pozycja"}),
                   {"{25}{50}Dobry", "2", "00:00:03,000 --> 00:00:04,000 X1:10", "Pozycja",
                    "{125}{150}Też dobry"},
                   {5}},
        BrokenCase{"EndBeforeStart",
                   WithGood({"2", "00:00:04,000 --> 00:00:03,000", "Wstecz"}),
                   {"{25}{50}Dobry", "2", "00:00:04,000 --> 00:00:03,000", "Wstecz",
                    "{125}{150}Też dobry"},
                   {5}},
        BrokenCase{
            "NumberAlone", WithGood({"2"}), {"{25}{50}Dobry", "2", "{125}{150}Też dobry"}, {5}},
        BrokenCase{"PlainText",
                   WithGood({"Jakiś tekst", "i drugi wiersz"}),
                   {"{25}{50}Dobry", "Jakiś tekst", "i drugi wiersz", "{125}{150}Też dobry"},
                   {5}},
        BrokenCase{
            "MissingBlankLine",
            {"1", "00:00:01,000 --> 00:00:02,000", "Pierwszy", "2", "00:00:03,000 --> 00:00:04,000",
             "Drugi", "", "3", "00:00:05,000 --> 00:00:06,000", "Trzeci", "4",
             "00:00:07,000 --> 00:00:08,000", "Czwarty"},
            {"1", "00:00:01,000 --> 00:00:02,000", "Pierwszy", "{75}{100}Drugi", "3",
             "00:00:05,000 --> 00:00:06,000", "Trzeci", "{175}{200}Czwarty"},
            {1, 8}},
        BrokenCase{"TimeBeyondThirtyTwoBitFrames",
                   WithGood({"2", "999999999:00:00,000 --> 999999999:00:01,000", "Za daleko"}),
                   {"{25}{50}Dobry", "2", "999999999:00:00,000 --> 999999999:00:01,000",
                    "Za daleko", "{125}{150}Też dobry"},
                   {5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The empty line produces nothing and uses up no number. A subtitle without text is a number, a
// time line and the closing empty line. Frame 90038 is written as 01:00:01,520, because times are
// computed from the whole frame.
TEST(WriteSubRip, WritesNumberedBlocks) {
  const Lines frames = {
      "{25}{50}Ala ma kota,|a kot ma Al\xEA.",
      "",
      "{63}{100}{y:i}Pochylony",
      "{75}{125}",
      "{90001}{90038}Długo",
      "{-25}{1}Przed zerem",
  };
  EXPECT_EQ(WriteSubRip(frames, k25, 200), (Lines{
                                               "1",
                                               "00:00:01,000 --> 00:00:02,000",
                                               "Ala ma kota,",
                                               "a kot ma Al\xEA.",
                                               "",
                                               "2",
                                               "00:00:02,520 --> 00:00:04,000",
                                               "<i>Pochylony</i>",
                                               "",
                                               "3",
                                               "00:00:03,000 --> 00:00:05,000",
                                               "",
                                               "4",
                                               "01:00:00,040 --> 01:00:01,520",
                                               "Długo",
                                               "",
                                               "5",
                                               "-00:00:01,000 --> 00:00:00,040",
                                               "Przed zerem",
                                               "",
                                           }));
}

// In second place {1}{1}25 is written as a subtitle with the text 25, from 40 ms to 40 ms.
TEST(WriteSubRip, LeavesOutTheRateHeaderOnly) {
  EXPECT_EQ(WriteSubRip({"{1}{1}25", "{25}{50}A"}, k25, 200),
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", ""}));
  // Further down the same line is a subtitle like any other.
  EXPECT_EQ(WriteSubRip({"{25}{50}A", "{1}{1}25"}, k25, 200),
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                   "00:00:00,040 --> 00:00:00,040", "25", ""}));
}

// The end is the start plus 200 frames, cut at the start of the next subtitle if that falls sooner
// but not before this one. The text line between A and B is passed over in the search: A starts at
// 25 and B at 50, so A ends at 50, which is 2 seconds. An end that is given, as in E, is left
// alone.
TEST(WriteSubRip, GivesAMissingEndTheDisplayLengthUpToTheNextSubtitle) {
  const Lines frames = {"{25}{}A",  "Zwykły tekst", "{50}{}B",
                        "{100}{}C", "{5000}{}D",    "{4000}{4100}E"};
  const Lines srt = WriteSubRip(frames, k25, 200);
  // Five blocks of four lines, plus the text line and the empty line after it.
  ASSERT_EQ(srt.size(), 22u);
  EXPECT_EQ(srt[1], "00:00:01,000 --> 00:00:02,000");  // the next subtitle starts sooner
  EXPECT_EQ(srt[4], "Zwykły tekst");
  EXPECT_EQ(srt[7], "00:00:02,000 --> 00:00:04,000");
  EXPECT_EQ(srt[11], "00:00:04,000 --> 00:00:12,000");  // 200 frames
  EXPECT_EQ(srt[15], "00:03:20,000 --> 00:03:28,000");  // the next one starts earlier
}

// The 2 here belongs to the text and does not affect the numbering, so the subtitle gets 1. The
// empty line after the run keeps it from merging with the next block when the result is read
// again.
TEST(WriteSubRip, KeepsRunsOfOtherLinesTogether) {
  EXPECT_EQ(
      WriteSubRip({"2", "00:00:03,000 -> 00:00:04,000", "Strzałka", "{25}{50}A", "x"}, k25, 200),
      (Lines{"2", "00:00:03,000 -> 00:00:04,000", "Strzałka", "", "1",
             "00:00:01,000 --> 00:00:02,000", "A", "", "x", ""}));
}

// The end is the largest 32-bit frame: 2147483647 / 25 is 85899345.88 seconds, or 23860 hours, 55
// minutes and 45.88 seconds.
TEST(WriteSubRip, WritesHoursBeyondTwoDigits) {
  EXPECT_EQ(WriteSubRip({"{90000000}{2147483647}A"}, k25, 200)[1],
            "1000:00:00,000 --> 23860:55:45,880");
}

// The break also follows the rows inside a subtitle and the empty line that closes a block. Empty
// and blank rows are dropped, since they would end the block early. In {}{} the missing start
// counts as frame 0 and the missing end as 200, which is 8 seconds.
TEST(WriteSubRipFile, EndsEveryLineWithTheGivenBreak) {
  const std::vector<std::string> frames = {"{25}{50}Ala||ma| ", "x", "{75}{100}{y:i}Kot|pies",
                                           "{}{}"};
  EXPECT_EQ(WriteSubRipFile(frames, k25, 200, "\r\n"),
            "1\r\n00:00:01,000 --> 00:00:02,000\r\nAla\r\nma\r\n\r\n"
            "x\r\n\r\n"
            "2\r\n00:00:03,000 --> 00:00:04,000\r\n<i>Kot</i>\r\npies\r\n\r\n"
            "3\r\n00:00:00,000 --> 00:00:08,000\r\n\r\n");
  // No lines give an empty string, without even a break.
  EXPECT_EQ(WriteSubRipFile(std::vector<std::string>{}, k25, 200, "\r\n"), "");
}

TEST(WriteSubRipFile, SaysWhereTheRunsWrittenAsTheyAreBegin) {
  const std::vector<std::string_view> frames = {"{1}{1}25", "tekst", "dalej",      "{25}{50}A", "x",
                                                "",         "y",     "{75}{100}B", "z"};
  std::vector<int> runs;
  const std::string out = WriteSubRipFile(frames, k25, 200, "\n", &runs);
  // Positions count the lines of frames from 1, with the header included although it is not
  // written. An empty line ends a run, so x at 5 and y at 7 are reported separately, while dalej
  // belongs to the run that begins at 2.
  EXPECT_EQ(runs, (std::vector<int>{2, 5, 7, 9}));
  EXPECT_EQ(out,
            "tekst\ndalej\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\nx\n\ny\n\n"
            "2\n00:00:03,000 --> 00:00:04,000\nB\n\nz\n\n");
}

}  // namespace
}  // namespace klatkarz
