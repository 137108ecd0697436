/*
 * Checks how text styles move between frame lines and the two timed forms. In frame text {y:i}
 * styles one row and {Y:i} all rows; SubRip uses tags around a row or around the whole subtitle,
 * and MPL2 a slash before each row. ReadRows and WriteRows adapt the SubRip functions to plain
 * vectors of strings. Tables hold the pairs that survive both directions, and separate tests hold
 * the texts that come back in another spelling.
 */
#include "formats/style_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz {
namespace {

using Rows = std::vector<std::string>;

// The views point into rows, which outlives the call, and the result is a string of its own.
std::string ReadRows(const Rows& rows) {
  return SubRipRowsToText(std::vector<std::string_view>(rows.begin(), rows.end()));
}

Rows WriteRows(const std::string& text) {
  Rows rows;
  TextToSubRipRows(text, rows);
  return rows;
}

// Pairs that map into each other in both directions.
struct Pair {
  Rows rows;
  std::string text;
};

// Where a tag closes decides the group. Closed on its own row it gives {y:i}, closed only at the
// end of a later last row it gives {Y:i}. So two rows each in their own tags stay distinct from
// one pair of tags around both.
const Pair kSubRipPairs[] = {
    {{}, ""},
    {{"Ala"}, "Ala"},
    {{"Ala", "ma kota"}, "Ala|ma kota"},
    {{"<i>Ala</i>"}, "{y:i}Ala"},
    {{"<b>Ala</b>"}, "{y:b}Ala"},
    {{"<u>Ala</u>"}, "{y:u}Ala"},
    {{"<i>Ala", "ma kota</i>"}, "{Y:i}Ala|ma kota"},
    {{"<i><b>Ala", "ma kota</b></i>"}, "{Y:i}{Y:b}Ala|ma kota"},
    {{"<i>Ala</i>", "ma kota"}, "{y:i}Ala|ma kota"},
    {{"Ala", "<u>ma kota</u>"}, "Ala|{y:u}ma kota"},
    {{"<i>Ala</i>", "<i>ma kota</i>"}, "{y:i}Ala|{y:i}ma kota"},
    {{"<b><i>Ala</i></b>"}, "{y:b}{y:i}Ala"},
    {{"<i><b>Ala</b>", "kot</i>"}, "{Y:i}{y:b}Ala|kot"},
    {{"<i></i>"}, "{y:i}"},
    // Tags inside a row, or not around a whole row or subtitle, stay as text.
    {{"Ala <i>ma</i> kota"}, "Ala <i>ma</i> kota"},
    {{"<i>Ala</i> ma <i>kota</i>"}, "<i>Ala</i> ma <i>kota</i>"},
    {{"<i>Ala", "ma</i> kota"}, "<i>Ala|ma</i> kota"},
    {{"<font color=\"#ff0000\">Ala</font>"}, "<font color=\"#ff0000\">Ala</font>"},
    {{"<I>Ala</I>"}, "<I>Ala</I>"},
    {{"{\\an8}Ala"}, "{\\an8}Ala"},
    {{"{y:ib}Ala"}, "{y:ib}Ala"},
    {{"{c:$0000FF}Ala"}, "{c:$0000FF}Ala"},
    {{"\xB1\xE6\xEA", "za\xBF\xF3\xB3\xE6"}, "\xB1\xE6\xEA|za\xBF\xF3\xB3\xE6"},
};

TEST(SubRipRows, MapBothWays) {
  for (const Pair& p : kSubRipPairs) {
    EXPECT_EQ(WriteRows(p.text), p.rows) << p.text;
    EXPECT_EQ(ReadRows(p.rows), p.text) << p.text;
  }
}

TEST(SubRipRows, EmptyAndBlankRowsAreLeftOut) {
  // Players end a subtitle at such a line and lose what follows.
  EXPECT_EQ(WriteRows("Ala||kot"), (Rows{"Ala", "kot"}));
  // The row of a blank and a tab goes the same way as the empty ones.
  EXPECT_EQ(WriteRows("|Ala| \t|kot|"), (Rows{"Ala", "kot"}));
  EXPECT_EQ(WriteRows("|"), Rows{});
  // The tags are placed around the rows that remain, so the closing one lands on kot.
  EXPECT_EQ(WriteRows("{Y:i}Ala||kot"), (Rows{"<i>Ala", "kot</i>"}));
  EXPECT_EQ(WriteRows("{y:i}Ala||{y:b}kot"), (Rows{"<i>Ala</i>", "<b>kot</b>"}));
  // A row that holds only a group is not empty: it keeps its place.
  EXPECT_EQ(WriteRows("{Y:i}|kot"), (Rows{"<i>", "kot</i>"}));
  EXPECT_EQ(ReadRows({"<i>", "kot</i>"}), "{Y:i}|kot");
}

// With one row the two groups produce the same tags, and reading has to choose one: it chooses the
// small letter.
TEST(SubRipRows, SingleRowCapitalGroupComesBackSmall) {
  EXPECT_EQ(WriteRows("{Y:i}Ala"), Rows{"<i>Ala</i>"});
  EXPECT_EQ(WriteRows("{Y:i}{y:b}Ala"), Rows{"<i><b>Ala</b></i>"});
  EXPECT_EQ(ReadRows({"<i><b>Ala</b></i>"}), "{y:i}{y:b}Ala");
}

// Turning the first text into tags would give <i>Ala <i>ma</i> kota</i>, where the inner closing
// tag makes the extent of the outer one unclear. The group is therefore written out as plain text,
// and reading returns the same text.
TEST(SubRipRows, GroupsThatWouldNotReadBackStayText) {
  const char* const texts[] = {
      "{y:i}Ala <i>ma</i> kota",  // the tag already used inside the row
      "{Y:i}Ala|ma <i>kota</i>",  // ... or inside the subtitle
      "{Y:i}{y:i}Ala|kot",        // a row group repeating the whole-text one
      "{y:x}Ala",
  };
  for (const char* text : texts) {
    const Rows rows = WriteRows(text);
    EXPECT_EQ(ReadRows(rows), text) << text;
  }
  EXPECT_EQ(WriteRows("{y:i}Ala <i>ma</i> kota"), Rows{"{y:i}Ala <i>ma</i> kota"});
}

TEST(Mpl2Text, MapsBothWays) {
  struct Case {
    std::string mpl2;
    std::string text;
  };
  // A slash on every row of a multi-row text is read as {Y:i} and taken off each row first; a
  // slash still left at the start of a row then gives {y:i}. So //Ala|/kot becomes
  // {Y:i}{y:i}Ala|kot. A single row gives up just one slash, and the second stays as text.
  const Case cases[] = {
      {"", ""},
      {"Ala|ma kota", "Ala|ma kota"},
      {"/Ala", "{y:i}Ala"},
      {"/Ala|/ma kota", "{Y:i}Ala|ma kota"},
      {"/Ala|ma kota", "{y:i}Ala|ma kota"},
      {"Ala|/ma kota", "Ala|{y:i}ma kota"},
      {"//Ala|/kot", "{Y:i}{y:i}Ala|kot"},
      {"//Ala", "{y:i}/Ala"},
      {"Ala/kot", "Ala/kot"},
      {"{y:b}Ala", "{y:b}Ala"},
      {"|/", "|{y:i}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mpl2TextToFrameText(c.mpl2), c.text) << c.mpl2;
    EXPECT_EQ(FrameTextToMpl2Text(c.text), c.mpl2) << c.text;
  }
}

// MPL2 marks rows one by one, so it cannot tell a style on each row from a style on the whole
// text. Reading settles on {Y:i} when all of several rows are marked.
TEST(Mpl2Text, EquivalentFormsComeBackInOneSpelling) {
  EXPECT_EQ(FrameTextToMpl2Text("{y:i}Ala|{y:i}kot"), "/Ala|/kot");
  EXPECT_EQ(Mpl2TextToFrameText("/Ala|/kot"), "{Y:i}Ala|kot");
  EXPECT_EQ(FrameTextToMpl2Text("{Y:i}Ala"), "/Ala");
  EXPECT_EQ(FrameTextToMpl2Text("{Y:i}"), "/");
}

}  // namespace
}  // namespace klatkarz
