/*
 * Checks how the bytes of a subtitle file become timed lines, and which status and Polish message
 * come back when they cannot. Both tables feed ReadReferenceFile with bytes held in memory, a file
 * name and an optional frame rate. Good rows compare the detected format, the encoding and the
 * lines reduced to Timed; bad rows compare the status and the exact message, and expect no lines
 * at all.
 */
#include "reference/reference_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz::reference {
namespace {

// The part of a ReferenceLine that the tables state. The defaulted comparison lets GoogleTest
// compare whole vectors of these, and PrintTo makes a mismatch readable.
struct Timed {
  int64_t startMs;
  int64_t endMs;
  std::string text;
  bool operator==(const Timed&) const = default;
};

void PrintTo(const Timed& t, std::ostream* os) {
  *os << t.startMs << "-" << t.endMs << " " << t.text;
}

std::vector<Timed> TimesOf(const ReferenceFile& file) {
  std::vector<Timed> out;
  for (const ReferenceLine& line : file.lines)
    out.push_back({line.startMs, line.endMs, line.text});
  return out;
}

// rate is what the caller passes in, not what the file says; std::nullopt means that the caller
// knows no rate. Times in lines are in milliseconds, and the text is expected in UTF-8 whatever
// the encoding of bytes.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::string fileName;
  std::optional<FrameRate> rate;
  SubtitleFormat format;
  TextEncoding encoding;
  std::vector<Timed> lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadsEveryForm : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsEveryForm, InItsOwnEncoding) {
  const ReadCase& c = GetParam();
  const ReferenceFile file = ReadReferenceFile(c.bytes, c.fileName, c.rate);
  // A refused file ends the test here with the reader's own message, before the comparisons below
  // add failures that only follow from it.
  ASSERT_EQ(file.status, ReadStatus::Ok) << file.message;
  EXPECT_EQ(file.format, c.format);
  EXPECT_EQ(file.encoding, c.encoding);
  EXPECT_EQ(TimesOf(file), c.lines);
}

// A rate line wins over the rate passed in: with {1}{1}25 and 24 given, frame 25 is at 25 / 25 = 1
// s. A missing end is the next start, but at most 2 s after the line's own: "ma" at 2 s ends at 4
// s although the next line starts at 10 s, and the last "ma kota" runs from 4 s to 6 s. The empty
// text at 11 s only ends "kota" and gives no line. A line break within a subtitle becomes "|".
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadsEveryForm,
    ::testing::Values(
        ReadCase{"SubRipInUtf8",
                 "1\r\n00:00:01,500 --> 00:00:03,250\r\nZażółć\r\ngęślą\r\n\r\n2\r\n"
                 "00:00:04,000 --> 00:00:05,000\r\nJaźń\r\n\r\n",
                 "a.srt",
                 std::nullopt,
                 SubtitleFormat::SubRip,
                 TextEncoding::Utf8,
                 {{1500, 3250, "Zażółć|gęślą"}, {4000, 5000, "Jaźń"}}},
        // "Zażółć" in Windows-1250: the text comes out as UTF-8.
        ReadCase{"Mpl2InWindows1250",
                 "[10][25]Za\xbf\xf3\xb3\xe6\n[30][40]b\n",
                 "a.txt",
                 std::nullopt,
                 SubtitleFormat::Mpl2,
                 TextEncoding::Windows1250,
                 {{1000, 2500, "Zażółć"}, {3000, 4000, "b"}}},
        ReadCase{"FrameLinesAtTheirRateLine",
                 "{1}{1}25\n{25}{50}Ala\n{100}{}ma kota\n",
                 "a.txt",
                 FrameRate{24, 1},
                 SubtitleFormat::FrameLines,
                 TextEncoding::Windows1250,
                 {{1000, 2000, "Ala"}, {4000, 6000, "ma kota"}}},
        // Without a rate line, at the rate given; a missing end stops at the next start.
        ReadCase{"FrameLinesAtTheRateGiven",
                 "{25}{}Ala\n{50}{75}ma\n",
                 "a.sub",
                 FrameRate{25, 1},
                 SubtitleFormat::FrameLines,
                 TextEncoding::Windows1250,
                 {{1000, 2000, "Ala"}, {2000, 3000, "ma"}}},
        ReadCase{"TimeLinesEndAtTheNextOrAnEmptyOne",
                 "00:00:01:Ala\n00:00:02:ma\n00:00:10:kota\n00:00:11:\n",
                 "a.txt",
                 std::nullopt,
                 SubtitleFormat::TimeLines,
                 TextEncoding::Windows1250,
                 {{1000, 2000, "Ala"}, {2000, 4000, "ma"}, {10000, 11000, "kota"}}}));

struct BadCase {
  const char* name;
  std::string bytes;
  std::optional<FrameRate> rate;
  ReadStatus status;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusesBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesBadInput, WithAPolishMessage) {
  const BadCase& c = GetParam();
  const ReferenceFile file = ReadReferenceFile(c.bytes, "wzorzec.txt", c.rate);
  EXPECT_EQ(file.status, c.status);
  EXPECT_EQ(file.message, c.message);
  // A file refused halfway gives nothing: in the Unsorted row the two good lines before the bad
  // one are not handed out.
  EXPECT_TRUE(file.lines.empty());
}

// The messages count subtitles from 1. In Unsorted the third starts at 3 s, before the second at 4
// s; in Overlapping the order is right, but the second starts at 1.5 s while the first lasts until
// 2 s. The UTF-16 row gives its length, 14, because a string built from the literal alone would
// stop at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusesBadInput,
    ::testing::Values(
        BadCase{"Empty", " \r\n\r\n", FrameRate{25, 1}, ReadStatus::Empty,
                "Plik napisów wzorcowych jest pusty."},
        BadCase{"PlainText", "Ala ma kota.\nA kot ma Alę.\n", FrameRate{25, 1},
                ReadStatus::NoTiming,
                "W pliku napisów wzorcowych nie ma napisów z czasem (to zwykły tekst?)."},
        // UTF-16 without its mark: every other byte is zero.
        BadCase{"UnknownEncoding", std::string("{\0001\000}\000{\0002\000}\000a\000", 14),
                FrameRate{25, 1}, ReadStatus::UnknownEncoding,
                "Nie można rozpoznać kodowania pliku napisów wzorcowych (to nie jest plik "
                "tekstowy w Windows-1250, ISO-8859-2, UTF-8 ani UTF-16)."},
        BadCase{"Unsorted", "[10][20]a\n[40][50]b\n[30][35]c\n", std::nullopt, ReadStatus::Unsorted,
                "Napisy wzorcowe nie są ułożone według czasu: napis nr 3 zaczyna się przed "
                "poprzednim."},
        BadCase{"Overlapping", "[10][20]a\n[15][30]b\n", std::nullopt, ReadStatus::Overlapping,
                "Napisy wzorcowe nachodzą na siebie: napis nr 2 zaczyna się przed końcem "
                "poprzedniego."},
        BadCase{"FrameLinesWithoutARate", "{25}{50}a\n{75}{100}b\n", std::nullopt,
                ReadStatus::NeedsRate,
                "Plik napisów wzorcowych nie ma linii z liczbą klatek na sekundę."}));

}  // namespace
}  // namespace klatkarz::reference
