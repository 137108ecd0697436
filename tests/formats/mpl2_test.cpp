/*
 * Checks the conversion between MPL2, which counts in tenths of a second, and frame lines.
 * ReadMpl2 and WriteMpl2 both work line for line, so empty lines and lines in another form keep
 * their place.
 */
#include "formats/mpl2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;

const FrameRate k25{25, 1};

// At 25 frames a second a tenth is 2.5 frames, so 25 gives 62.5, rounded up to 63. The empty line
// is not counted, which leaves 6 subtitles out of 7 lines.
TEST(ReadMpl2, ConvertsLineForLine) {
  const Lines mpl2 = {
      "\xEF\xBB\xBF[10][25]Ala|ma kota",
      "",
      "[25][40]/Pochylony|/cały",
      "[41][]Bez końca\r",
      "[-10][5]Przed zerem",
      "[36000000][36000010]Tysiąc godzin",
      "[50][60]",
  };
  const ConvertedDocument doc = ReadMpl2(mpl2, k25);
  EXPECT_EQ(doc.lines,
            (Lines{"{25}{63}Ala|ma kota", "", "{63}{100}{Y:i}Pochylony|cały", "{103}{}Bez końca",
                   "{-25}{13}Przed zerem", "{90000000}{90000025}Tysiąc godzin", "{125}{150}"}));
  EXPECT_EQ(doc.subtitles, 6);
  EXPECT_TRUE(doc.byteOrderMark);
  EXPECT_TRUE(doc.keptAsText.empty());
}

// Reported positions count from 1. The start is required, the end may be empty but its brackets
// may not be missing, and an end before the start disqualifies the line.
TEST(ReadMpl2, KeepsAndReportsLinesInAnotherForm) {
  const Lines mpl2 = {
      "[10][20]Dobry",  "[10]Bez końcowego", "[20][10]Wstecz",
      "[1x][20]Litera", "[][20]Pusty start", "Zwykły tekst",
      "{10}{20}Klatki", "[-][20]Sam minus",  "[30][40]Dobry",
  };
  const ConvertedDocument doc = ReadMpl2(mpl2, k25);
  Lines expected = mpl2;
  expected.front() = "{25}{50}Dobry";
  expected.back() = "{75}{100}Dobry";
  EXPECT_EQ(doc.lines, expected);
  EXPECT_EQ(doc.keptAsText, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

// Only a first line {1}{1}25 is dropped as the rate header. The same line at the end is a
// subtitle: frame 1 is 0.4 of a tenth and rounds to 0.
TEST(WriteMpl2, WritesTenthsLineForLine) {
  const Lines frames = {
      "{1}{1}25",
      "{25}{63}Ala|ma kota",
      "",
      "{63}{100}{Y:i}Pochylony|cały",
      "{103}{}Bez końca",
      "Zwykły tekst",
      "{-25}{13}Przed zerem",
      "{1}{1}25",
  };
  EXPECT_EQ(WriteMpl2(frames, k25),
            (Lines{"[10][25]Ala|ma kota", "", "[25][40]/Pochylony|/cały", "[41][]Bez końca",
                   "Zwykły tekst", "[-10][5]Przed zerem", "[0][0]25"}));
}

}  // namespace
}  // namespace klatkarz
