/*
 * Table-driven tests for two functions: CheckSubtitles, which turns lines of text into a list of
 * problems, and FrameRateForChecks, which picks the frame rate. Small builders make the expected
 * problems and work out the derived numbers (frames, seconds, characters per second) from start
 * and end, so a row states just the groups and the limits. A row travels through CheckTable or
 * RateTable as a test parameter, and the test body builds a VectorLineList from it and compares.
 * The builders' default limits mirror the default CheckLimits at 25 frames a second, so a change
 * to those defaults must be made here too.
 */
#include "checks/subtitle_checks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "checks/problem_text.h"

namespace klatkarz {

// Has to stand in klatkarz itself, outside the unnamed namespace: googletest finds it by
// argument-dependent lookup in the namespace of SubtitleProblem. A failed comparison then prints
// sentences instead of raw bytes.
void PrintTo(const SubtitleProblem& p, std::ostream* os) {
  *os << DescribeProblem(p);
}

namespace {

// The expected seconds are worked out at this rate, so it has to equal the rate that default
// CheckLimits lead to.
constexpr double kRate = 25.0;

// Line numbers count from 0 here and in the other builders. Fields not named keep the defaults of
// SubtitleProblem and take part in the comparison.
SubtitleProblem NotFrame(int line) {
  return {.line = line, .kind = ProblemKind::NotFrameLine};
}

// Start and end stay in the order they were written: "{3016}{41}" expects start 3016 and end 41,
// not a swapped pair.
SubtitleProblem AfterEnd(int line, int32_t start, int32_t end) {
  return {.line = line, .kind = ProblemKind::StartAfterEnd, .start = start, .end = end};
}

// An empty end group is expected as 0, for the line itself and for the previous one: "{100}{}a"
// before "{99}{200}b" gives previousStart 100 and previousEnd 0.
SubtitleProblem Overlap(int line, int32_t start, int32_t end, int previousLine,
                        int32_t previousStart, int32_t previousEnd) {
  return {.line = line,
          .kind = ProblemKind::StartsBeforePreviousEnds,
          .start = start,
          .end = end,
          .previousLine = previousLine,
          .previousStart = previousStart,
          .previousEnd = previousEnd};
}

// Shared base of Short, Long and Fast. The rate turns frames into seconds and does not touch the
// limit, so a caller with another rate must pass the matching limit as well.
SubtitleProblem Length(ProblemKind kind, int line, int32_t start, int32_t end, int64_t limit,
                       double rate = kRate) {
  // Widened before the subtraction: from -2000000000 to 2000000000 is 4000000000 frames, more than
  // int32_t holds.
  const int64_t frames = int64_t{end} - start;
  return {.line = line,
          .kind = kind,
          .start = start,
          .end = end,
          .frames = frames,
          .seconds = static_cast<double>(frames) / rate,
          .limitFrames = limit};
}

// 18 is 17.5 rounded up to a whole frame. Limit and rate belong together: the row at 23.976 passes
// 17 along with its rate.
SubtitleProblem Short(int line, int32_t start, int32_t end, int64_t limit = 18,
                      double rate = kRate) {
  return Length(ProblemKind::TooShort, line, start, end, limit, rate);
}

// 175 frames at 25 a second are 7 seconds. The limit itself is allowed: {100}{275} passes and
// {100}{276}, with 176 frames, is reported.
SubtitleProblem Long(int line, int32_t start, int32_t end, int64_t limit = 175) {
  return Length(ProblemKind::TooLong, line, start, end, limit);
}

// The limit is a reading speed, not a length, so limitFrames is expected to be 0.
SubtitleProblem Fast(int line, int32_t start, int32_t end, std::size_t characters,
                     double limit = 25.0) {
  SubtitleProblem p = Length(ProblemKind::TooFast, line, start, end, 0);
  p.characters = characters;
  // Needs end to differ from start, or it divides by zero. For 30 characters in {150}{151} the
  // time is 1 / 25 = 0.04 s, which makes 750 characters a second.
  p.charactersPerSecond = static_cast<double>(characters) / p.seconds;
  p.limitCharactersPerSecond = limit;
  return p;
}

// The letter takes one byte in UTF-8 and in the single-byte encodings, so n is the number of
// characters and of bytes alike.
std::string Letters(int n) {
  return std::string(static_cast<std::size_t>(n), 'a');
}

// n counts pieces, not bytes. 25 times "ż" are 25 characters but 50 bytes in UTF-8, which is why
// the same line passes as UTF-8 and is too fast as Windows-1250.
std::string Repeated(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += piece;
  return out;
}

// Rows fill the members by position and leave off the tail to take the defaults. A new member
// belongs at the end, and a row that sets the range has to spell out limits and encoding before
// it.
struct CheckCase {
  const char* name;
  std::vector<std::string> lines;
  // The order counts: by line, and within a line the overlap first, then the length, then the
  // reading speed.
  std::vector<SubtitleProblem> problems;
  CheckLimits limits = {};
  TextEncoding encoding = TextEncoding::Utf8;
  LineRange range = {0, -1};  // end -1: the whole document
};

// The suite has no name generator, so its tests are numbered; the row's name shows up through this
// function.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckTable : public ::testing::TestWithParam<CheckCase> {};

// One body for the whole table: the row supplies document, range, limits and encoding, and the
// full result is compared.
TEST_P(CheckTable, Problems) {
  const CheckCase& c = GetParam();
  VectorLineList lines(c.lines);
  LineRange range = c.range;
  if (range.end < 0)
    range.end = lines.Count();
  // Compares whole lists, so a problem that is missing, extra or out of order fails the row.
  EXPECT_EQ(CheckSubtitles(lines, range, c.limits, c.encoding), c.problems);
}

// At 25 fps the defaults allow 18 to 175 frames (0.7 s is 17.5 frames).
INSTANTIATE_TEST_SUITE_P(
    Documents, CheckTable,
    ::testing::Values(
        CheckCase{"NoProblems", {"{100}{150}Ala ma kota", "", "{150}{200}Ala|ma psa"}, {}},
        CheckCase{"EmptyDocument", {}, {}},
        CheckCase{"StartAfterEndOnly", {"{3016}{41}Tekst"}, {AfterEnd(0, 3016, 41)}},
        CheckCase{"NegativeEndBeforeStart", {"{5}{-3}a"}, {AfterEnd(0, 5, -3)}},
        CheckCase{"NegativeFramesInOrder", {"{-50}{-10}a"}, {}},
        CheckCase{"Overlap", {"{100}{200}a", "{150}{300}b"}, {Overlap(1, 150, 300, 0, 100, 200)}},
        CheckCase{"OverlapByOneFrame",
                  {"{100}{200}a", "{199}{300}b"},
                  {Overlap(1, 199, 300, 0, 100, 200)}},
        CheckCase{"StartAtPreviousEndIsNoOverlap", {"{100}{200}a", "{200}{300}b"}, {}},
        CheckCase{"PreviousWithoutEndIsNoOverlap", {"{100}{}a", "{150}{300}b"}, {}},
        CheckCase{"BeforePreviousWithoutEndStarts",
                  {"{100}{}a", "{99}{200}b"},
                  {Overlap(1, 99, 200, 0, 100, 0)}},
        CheckCase{"OverlapWithoutOwnEnd",
                  {"{100}{200}a", "{150}{}" + Letters(300)},
                  {Overlap(1, 150, 0, 0, 100, 200)}},
        CheckCase{"PreviousEndingBeforeItStartsCountsFromItsStart",
                  {"{500}{400}a", "{450}{600}b"},
                  {AfterEnd(0, 500, 400), Overlap(1, 450, 600, 0, 500, 400)}},
        CheckCase{"WithoutEndNoLengthChecks", {"{100}{}" + Letters(300), "{400}{0}a"}, {}},
        CheckCase{"EqualStartAndEndIsTooShort", {"{100}{100}a"}, {Short(0, 100, 100)}},
        CheckCase{"ZeroFramesEvenWithoutMinimum",
                  {"{100}{100}a"},
                  {Short(0, 100, 100, 1)},
                  {.minimumSeconds = 0}},
        CheckCase{"OneFrameBelowMinimum", {"{100}{117}a"}, {Short(0, 100, 117)}},
        CheckCase{"AtMinimum", {"{100}{118}a"}, {}}, CheckCase{"AtMaximum", {"{100}{275}a"}, {}},
        CheckCase{"OneFrameAboveMaximum", {"{100}{276}a"}, {Long(0, 100, 276)}},
        CheckCase{"MaximumOffAtZero", {"{100}{100000}a"}, {}, {.maximumSeconds = 0}},
        CheckCase{"AtReadingLimit", {"{100}{125}" + Letters(25)}, {}},
        CheckCase{
            "OneCharacterOverReadingLimit", {"{100}{125}" + Letters(26)}, {Fast(0, 100, 125, 26)}},
        CheckCase{
            "ReadingLimitOffAtZero", {"{100}{125}" + Letters(500)}, {}, {.charactersPerSecond = 0}},
        CheckCase{"CodesAndBarsNotCounted",
                  {"{100}{125}{Y:i}{c:$0000FF}" + Letters(12) + "|{y:b}{f:Arial}" + Letters(13)},
                  {}},
        CheckCase{"UnknownGroupsCounted", {"{100}{125}{x}" + Letters(23)}, {Fast(0, 100, 125, 26)}},
        CheckCase{"Utf8CountsLetters", {"{100}{125}" + Repeated("ż", 25)}, {}},
        CheckCase{"SingleByteCountsBytes",
                  {"{100}{125}" + Repeated("ż", 25)},
                  {Fast(0, 100, 125, 50)},
                  {},
                  TextEncoding::Windows1250},
        CheckCase{"SeveralProblemsOnOneLine",
                  {"{100}{200}a", "{150}{151}" + Letters(30)},
                  {Overlap(1, 150, 151, 0, 100, 200), Short(1, 150, 151), Fast(1, 150, 151, 30)}},
        CheckCase{
            "LinesThatAreNoFrameLines",
            {"Ala ma kota", "", "{100}{200}a", "0:00:01:x", " {1}{2}x", "{100}x{200}y", "   "},
            {NotFrame(0), NotFrame(3), NotFrame(4), NotFrame(5), NotFrame(6)}},
        CheckCase{"OtherLinesKeepThePreviousSubtitle",
                  {"{100}{200}a", "", "x", "{150}{300}b"},
                  {NotFrame(2), Overlap(3, 150, 300, 0, 100, 200)}},
        CheckCase{"RateLineIsNoSubtitle", {"{1}{1}23.976", "{0}{50}a"}, {}},
        CheckCase{"RateLineBeforeEmptyLines", {"{1}{1}25", "", "{0}{50}a"}, {}},
        CheckCase{"RateLineOnlyAtTheTop",
                  {"{100}{200}a", "{1}{1}25"},
                  {Overlap(1, 1, 1, 0, 100, 200), Short(1, 1, 1)}},
        CheckCase{"OtherTextAtTopIsASubtitle", {"{1}{1}Ala"}, {Short(0, 1, 1)}},
        CheckCase{"RangeOnly",
                  {"{100}{101}a", "{300}{400}b", "{350}{500}c", "{600}{601}d"},
                  {Overlap(2, 350, 500, 1, 300, 400)},
                  {},
                  TextEncoding::Utf8,
                  {2, 3}},
        CheckCase{"PreviousFoundAboveTheRange",
                  {"{1}{1}25", "{100}{200}a", "", "x", "{150}{300}b"},
                  {Overlap(4, 150, 300, 1, 100, 200)},
                  {},
                  TextEncoding::Utf8,
                  {4, 5}},
        CheckCase{"RateLineAboveTheRangeIsNoPrevious",
                  {"{1}{1}25", "{0}{50}a"},
                  {},
                  {},
                  TextEncoding::Utf8,
                  {1, 2}},
        // 0.7 s at 23.976 fps is 16.78 frames: 17 is the fewest.
        CheckCase{"FilmRate",
                  {"{100}{116}a", "{200}{217}a"},
                  {Short(0, 100, 116, 17, 23.976)},
                  {.frameRate = 23.976}},
        CheckCase{"GroupsReadLeniently", {"{ 100}{+117}a"}, {Short(0, 100, 117)}},
        CheckCase{
            "BracesInTextCounted", {"{100}{125}}" + Letters(24) + "{"}, {Fast(0, 100, 125, 26)}},
        CheckCase{"NoRateCountsAs25", {"{100}{117}a"}, {Short(0, 100, 117)}, {.frameRate = 0}},
        // Settings far out of range limit nothing they should not, and break nothing.
        CheckCase{"HugeMinimum",
                  {"{0}{2000000000}a"},
                  {Short(0, 0, 2000000000, 1000000000000000)},
                  {.minimumSeconds = 1e300, .maximumSeconds = 1e300}},
        CheckCase{"HugeMaximum", {"{-2000000000}{2000000000}a"}, {}, {.maximumSeconds = 1e300}}));

struct RateCase {
  const char* name;
  std::vector<std::string> lines;
  // Empty when the document has no usable rate header and the default of 25 is expected.
  std::optional<double> rate;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.name;
}

class RateTable : public ::testing::TestWithParam<RateCase> {};

// Without a video the checks run at the document's rate header, else at 25.
TEST_P(RateTable, Rate) {
  // The comparison is exact, with no tolerance: "29,97" must be read as the same double that the
  // literal 29.97 gives.
  EXPECT_EQ(FrameRateForChecks(std::nullopt, VectorLineList(GetParam().lines)),
            GetParam().rate.value_or(25.0));
}

// A header counts when the very first line is {1}{1} followed by a positive number and nothing
// else but blanks. An empty line above it, a word after it or a zero sends the rate back to 25.
INSTANTIATE_TEST_SUITE_P(
    Documents, RateTable,
    ::testing::Values(RateCase{"Film", {"{1}{1}23.976", "{10}{20}a"}, 23.976},
                      RateCase{"Whole", {"{1}{1}25"}, 25.0},
                      RateCase{"Comma", {"{1}{1}29,97"}, 29.97},
                      RateCase{"Blanks", {"{1}{1} 30 "}, 30.0},
                      RateCase{"AfterEmptyLines", {"", "", "{1}{1}30"}, std::nullopt},
                      RateCase{"EmptyDocument", {}, std::nullopt},
                      RateCase{"NoNumber", {"{1}{1}"}, std::nullopt},
                      RateCase{"Words", {"{1}{1}Ala"}, std::nullopt},
                      RateCase{"NumberAndWord", {"{1}{1}25 fps"}, std::nullopt},
                      RateCase{"Zero", {"{1}{1}0"}, std::nullopt},
                      RateCase{"OtherFrames", {"{1}{2}25"}, std::nullopt},
                      RateCase{"NotOnTop", {"{10}{20}a", "{1}{1}25"}, std::nullopt},
                      RateCase{"BlankLineOnTop", {" ", "{1}{1}25"}, std::nullopt}));

// Checks the order of precedence. The three sources hold different rates (29.97, 23.976 and 25),
// so the result tells which one was used.
TEST(FrameRateForChecks, VideoThenRateLineThenDefault) {
  const VectorLineList withRateLine({"{1}{1}23.976", "{10}{20}a"});
  const VectorLineList without({"{10}{20}a"});
  EXPECT_EQ(FrameRateForChecks(29.97, withRateLine), 29.97);
  EXPECT_EQ(FrameRateForChecks(std::nullopt, withRateLine), 23.976);
  // A video rate of 0 counts as no video, and the header decides.
  EXPECT_EQ(FrameRateForChecks(0.0, withRateLine), 23.976);
  EXPECT_EQ(FrameRateForChecks(std::nullopt, without), 25.0);
}

}  // namespace
}  // namespace klatkarz
