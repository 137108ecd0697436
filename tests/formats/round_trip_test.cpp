// Documents taken to SubRip or MPL2 and back at each usual rate.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/mpl2.h"
#include "formats/subrip.h"

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;

class RoundTrip : public ::testing::TestWithParam<const char*> {
 protected:
  FrameRate rate() const { return *FrameRate::Parse(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Rates, RoundTrip, ::testing::Values("23.976", "24", "25", "29.97", "30"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             c = c == '.' ? '_' : c;
                           return name;
                         });

// Frame lines of every kind: multi-row texts, styles, empty texts and empty rows (MPL2 keeps
// them, SubRip cannot), overlapping subtitles, negative frames, times past 99:59:59, frames a
// frame apart, and lines that are no subtitles.
const Lines kFrameDocument = {
    "{0}{1}Od zera",
    "{1}{2}Klatka dalej",
    "{100}{250}Ala ma kota,|a kot ma Al\xEA.",
    "{200}{300}Nakłada się|na poprzedni",
    "{240}{260}{y:i}Pochylony",
    "{300}{400}{Y:i}Cały|pochylony",
    "{400}{500}{y:b}Gruby|{y:u}podkreślony",
    "{500}{600}{Y:i}{y:b}Wszystko|naraz",
    "{600}{700}",
    "{700}{800}Pusty||wiersz|",
    "{800}{900}Inne <font color=\"red\">znaczniki</font> {c:$0000FF}zostają",
    "{-50}{-10}Przed zerem",
    "{-3}{4}Przez zero",
    "{9000000}{9000100}Po stu godzinach",
    "{2147483000}{2147483647}Na końcu",
    "{1000}{1000}Zero długości",
    "Zwykły tekst",
    "2",
    "00:00:03,000 -> 00:00:04,000",
    "{1001}{1100}za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 w UTF-8",
};

TEST_P(RoundTrip, FramesThroughSubRipComeBackExactly) {
  const Lines srt = WriteSubRip(kFrameDocument, rate(), 200);
  const ConvertedDocument back = ReadSubRip(srt, rate());
  Lines expected = kFrameDocument;
  // Except the empty rows: SubRip cannot hold them (players end the subtitle there).
  for (std::string& line : expected) {
    if (line == "{700}{800}Pusty||wiersz|")
      line = "{700}{800}Pusty|wiersz";
  }
  EXPECT_EQ(back.lines, expected);
  // The lines that were no subtitles are reported again.
  EXPECT_EQ(back.keptAsText.size(), 1u);
}

// Parses "[-]H:MM:SS,mmm" at the start of `s`.
long long Milliseconds(const std::string& s) {
  const bool negative = s[0] == '-';
  unsigned h = 0;
  unsigned m = 0;
  unsigned sec = 0;
  unsigned ms = 0;
  EXPECT_EQ(std::sscanf(s.c_str() + negative, "%u:%u:%u,%u", &h, &m, &sec, &ms), 4) << s;
  const long long total = ((h * 60LL + m) * 60 + sec) * 1000 + ms;
  return negative ? -total : total;
}

const Lines kSubRip = {
    "1",
    "00:00:01,234 --> 00:00:03,001",
    "Dwa",
    "wiersze",
    "",
    "2",
    "00:00:02,000 --> 00:00:02,999",
    "<i>Nakłada się</i>",
    "",
    "00:00:04,000 --> 00:00:05,000",
    "Bez numeru",
    "",
    "3",
    "00:00:05,555 --> 00:00:05,556",
    "",
    "4",
    "00:00:06,000 --> 00:00:07,000",
    "<i><b>Dwa</b>",
    "style</i>",
    "",
    "7",
    "00:00:08,000 --> 00:00:07,000",
    "Koniec przed początkiem",
    "",
    "5",
    "-00:00:00,500 --> 101:02:03,456",
    "Od ujemnego do stu godzin",
    "",
};

TEST_P(RoundTrip, SubRipThroughFramesMovesEachTimeByHalfAFrameAtMost) {
  const ConvertedDocument frames = ReadSubRip(kSubRip, rate());
  EXPECT_EQ(frames.keptAsText, (std::vector<int>{10, 21}));
  const Lines srt = WriteSubRip(frames.lines, rate(), 200);
  ASSERT_EQ(srt.size(), kSubRip.size());
  const double halfFrame = 500 / rate().ToDouble() + 0.5;
  for (std::size_t i = 0; i < srt.size(); ++i) {
    const std::size_t arrow = kSubRip[i].find(" --> ");
    const bool kept = i >= 9 && i <= 10;
    if (arrow == std::string::npos || kept || i == 21) {
      EXPECT_EQ(srt[i], kSubRip[i]) << i;
      continue;
    }
    const std::size_t writtenArrow = srt[i].find(" --> ");
    ASSERT_NE(writtenArrow, std::string::npos) << srt[i];
    EXPECT_LE(std::llabs(Milliseconds(srt[i]) - Milliseconds(kSubRip[i])), halfFrame) << srt[i];
    EXPECT_LE(std::llabs(Milliseconds(srt[i].substr(writtenArrow + 5)) -
                         Milliseconds(kSubRip[i].substr(arrow + 5))),
              halfFrame)
        << srt[i];
  }
  // Once on frames, the times stay put.
  const ConvertedDocument again = ReadSubRip(srt, rate());
  EXPECT_EQ(again.lines, frames.lines);
  EXPECT_EQ(WriteSubRip(again.lines, rate(), 200), srt);
}

const Lines kMpl2 = {
    "[0][1]Od zera",
    "[12][35]Dwa|wiersze",
    "[20][30]/Nakłada się",
    "[30][40]/Cały|/pochylony",
    "[40][50]Tylko|/drugi",
    "[50][51]",
    "[52][]Bez końca",
    "",
    "[60][70]Pusty||wiersz|",
    "[70][80]{y:b}Znaczniki MicroDVD zostają",
    "[-15][-5]Przed zerem",
    "[3600000][3600010]Po stu godzinach",
    "Zwykły tekst",
    "[90][80]Koniec przed początkiem",
    "[100][110]za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
};

TEST_P(RoundTrip, Mpl2ThroughFramesComesBackExactly) {
  const ConvertedDocument frames = ReadMpl2(kMpl2, rate());
  EXPECT_EQ(frames.keptAsText, (std::vector<int>{13, 14}));
  EXPECT_EQ(WriteMpl2(frames.lines, rate()), kMpl2);
}

TEST_P(RoundTrip, FramesThroughMpl2SettleOnTheNearestTenth) {
  Lines frames;
  for (const std::string& line : kFrameDocument) {
    // An end within the first twentieth of a second rounds to tenth 0, which reads back as no
    // end at all; the last frames before 2^31 round to a tenth past it.
    if (!line.starts_with("{0}{1}") && !line.starts_with("{2147483000}"))
      frames.push_back(line);
  }
  const Lines mpl2 = WriteMpl2(frames, rate());
  const ConvertedDocument back = ReadMpl2(mpl2, rate());
  ASSERT_EQ(back.lines.size(), frames.size());
  EXPECT_EQ(WriteMpl2(back.lines, rate()), mpl2);
  EXPECT_EQ(back.keptAsText.size(), 3u);
}

TEST(RoundTripSlowRates, FramesThroughMpl2ComeBackExactlyAtTenFramesASecondOrLess) {
  const Lines frames = {"{0}{1}A", "{1}{2}B", "{-7}{3}{Y:i}C|D", "{99}{}E", "{12345}{12399}"};
  for (const char* text : {"10", "7.5", "1"}) {
    const FrameRate rate = *FrameRate::Parse(text);
    EXPECT_EQ(ReadMpl2(WriteMpl2(frames, rate), rate).lines, frames) << text;
  }
}

// Lines at the edges of what the timed forms hold. Each comes back from SubRip and from MPL2 as it
// was, or is written as text (and read back as the same text) when the form cannot hold it.
TEST(RoundTripEdges, EdgeLinesComeBackAsTheyWere) {
  const FrameRate rate{25, 1};
  struct Case {
    std::string line;
    std::vector<std::string> subRip;  // the block written
    std::string mpl2;
    bool keptAsText;
  };
  const Case cases[] = {
      {"{0}{0}Koniec w zerze",
       {"1", "00:00:00,000 --> 00:00:00,000", "Koniec w zerze", ""},
       "[0][0]Koniec w zerze",
       false},
      {"{-25}{0}Do zera",
       {"1", "-00:00:01,000 --> 00:00:00,000", "Do zera", ""},
       "[-10][0]Do zera",
       false},
      {"{50}{10}Koniec przed początkiem",
       {"{50}{10}Koniec przed początkiem", ""},
       "{50}{10}Koniec przed początkiem",
       true},
      {"{50}{0}Koniec w zerze po początku",
       {"{50}{0}Koniec w zerze po początku", ""},
       "{50}{0}Koniec w zerze po początku",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<int> runs;
    const std::vector<std::string_view> views{c.line};
    EXPECT_EQ(WriteSubRipFile(views, rate, 200, "\n", &runs), [&] {
      std::string joined;
      for (const std::string& l : c.subRip)
        joined += l + "\n";
      return joined;
    }());
    EXPECT_EQ(runs, c.keptAsText ? std::vector<int>{1} : std::vector<int>{});
    const ConvertedDocument fromSubRip = ReadSubRip(c.subRip, rate);
    EXPECT_EQ(fromSubRip.lines, Lines{c.line});
    const Lines mpl2 = WriteMpl2({c.line}, rate);
    EXPECT_EQ(mpl2, Lines{c.mpl2});
    EXPECT_EQ(ReadMpl2(mpl2, rate).lines, Lines{c.line});
  }
}

TEST(RoundTripEdges, TheDefaultEndNeverWrapsPastTheLastFrame) {
  const Lines srt = WriteSubRip({"{2147483600}{}Na końcu zakresu"}, FrameRate{25, 1}, 200);
  ASSERT_EQ(srt.size(), 4u);
  EXPECT_EQ(srt[1].find("--> -"), std::string::npos) << srt[1];
  const ConvertedDocument back = ReadSubRip(srt, FrameRate{25, 1});
  EXPECT_EQ(back.lines, Lines{"{2147483600}{2147483647}Na końcu zakresu"});
}

}  // namespace
}  // namespace klatkarz
