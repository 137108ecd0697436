// convert and change-fps through the built tool: files in, files and messages out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_tool_fixture.h"

namespace {

using namespace klatkarz::batch_test;

// The Polish letters of the samples, UTF-8 to Windows-1250.
std::string ToWindows1250(std::string text) {
  // A letter missing from this table stays UTF-8 in the result, so a sample that gains a new
  // accented letter needs its pair here, or the stored file would mix two encodings.
  const std::pair<const char*, const char*> letters[] = {
      {"ą", "\xB9"}, {"ć", "\xE6"}, {"ę", "\xEA"}, {"ł", "\xB3"}, {"Ł", "\xA3"}, {"ń", "\xF1"},
      {"ó", "\xF3"}, {"ś", "\x9C"}, {"ź", "\x9F"}, {"Ź", "\x8F"}, {"ż", "\xBF"}};
  for (const auto& [utf8, single] : letters) {
    // The search resumes where the replacement was put. That cannot loop or match again: the UTF-8
    // forms begin with C3, C4 or C5, and none of the single bytes has such a value. The order of
    // the table is free for the same reason.
    for (std::size_t at = text.find(utf8); at != std::string::npos; at = text.find(utf8, at))
      text.replace(at, std::string(utf8).size(), single);
  }
  return text;
}

std::string WithLineBreak(std::string text, const std::string& lineBreak) {
  if (lineBreak == "\n")
    return text;
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += lineBreak;
    else
      out += c;
  }
  return out;
}

// How a sample file is stored: its encoding and line breaks, which the conversion keeps.
struct Storage {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores,
  // and must differ between entries.
  const char* name;
  bool windows1250;
  // Bytes put before the text, here the UTF-8 byte order mark; an empty string for a file without
  // one.
  const char* mark;
  const char* lineBreak;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the struct would
// be shown as raw bytes, mostly pointer values.
void PrintTo(const Storage& s, std::ostream* os) {
  *os << s.name;
}

// The mark goes on last, after line breaks and letters are changed, so neither step touches it.
// Samples are kept once, in UTF-8 with "\n", and both input and expected output pass through here.
std::string Stored(const std::string& utf8Text, const Storage& storage) {
  std::string text = WithLineBreak(utf8Text, storage.lineBreak);
  return std::string(storage.mark) + (storage.windows1250 ? ToWindows1250(text) : text);
}

const Storage kStorages[] = {
    {"Windows1250CrLf", true, "", "\r\n"},
    {"Utf8WithMarkLf", false, "\xEF\xBB\xBF", "\n"},
    {"Utf8CrLf", false, "", "\r\n"},
};

// Times on whole frames at 25 fps, so that nothing is lost on the way through frames.
const std::string kSubRip =
    "1\n00:00:01,240 --> 00:00:03,600\nDzień dobry, panie Łukaszu.\n\n"
    "2\n00:00:04,000 --> 00:00:06,480\n<i>Gdzie byłeś przez całą noc?</i>\n\n"
    "3\n00:00:06,520 --> 00:00:09,000\n- Nigdzie.\n- Kłamiesz!\n\n"
    "4\n01:02:03,040 --> 01:02:05,000\n<b>Źle się stało.</b>\n\n";

// Frame = seconds x 25: 00:00:01,240 gives 31, and 01:02:03,040 is 3723.04 s, so 93076. Line
// breaks inside a subtitle become "|", and a tag around the whole text becomes a {y:} code with no
// closing part.
const std::string kSubRipAsFrames =
    "{1}{1}25\n{31}{90}Dzień dobry, panie Łukaszu.\n{100}{162}{y:i}Gdzie byłeś przez całą noc?\n"
    "{163}{225}- Nigdzie.|- Kłamiesz!\n{93076}{93125}{y:b}Źle się stało.\n";

// Times are tenths of a second and need not fall on whole frames: [65] is 6.5 s, or 162.5 frames.
// Frame 162 (6.48 s) and frame 163 (6.52 s) both return to 65 when rounded to the nearest tenth,
// because a frame at 25 fps is shorter than a tenth. The empty end in [70][] must also survive the
// trip.
const std::string kMpl2 =
    "[12][36]Dzień dobry.\n[40][65]/Gdzie byłeś?|Nigdzie.\n[70][]Bez końca\n"
    "[80][95]/Kursywa|/cała\n[36000][36025]Po dziesięciu godzinach\n";

class ConvertRoundTrip : public BatchToolTest, public ::testing::WithParamInterface<Storage> {};

TEST_P(ConvertRoundTrip, SubRipToFramesAndBackIsByteIdentical) {
  const Storage& storage = GetParam();
  const std::string original = Stored(kSubRip, storage);
  Outcome toFrames = Run({"convert", "--to", "microdvd", "--fps", "25", File("film.srt", original),
                          "-o", Path("film.sub").string()});
  // Stops the test here on failure, since the way back reads the film.sub that this step writes.
  ASSERT_EQ(toFrames.status, 0) << toFrames.err;
  EXPECT_EQ(toFrames.err, "");
  EXPECT_EQ(ReadFile(Path("film.sub")), Stored(kSubRipAsFrames, storage));

  // The way back takes its rate from the header the first step wrote.
  Outcome back = Run({"convert", "--to", "srt", Path("film.sub").string()});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(back.out, original);
}

TEST_P(ConvertRoundTrip, Mpl2ToFramesAndBackIsByteIdentical) {
  const Storage& storage = GetParam();
  const std::string original = Stored(kMpl2, storage);
  Outcome toFrames = Run({"convert", "--to", "microdvd", "--fps", "25", File("film.txt", original),
                          "-o", Path("film.sub").string()});
  ASSERT_EQ(toFrames.status, 0) << toFrames.err;
  const std::string frames = ReadFile(Path("film.sub"));
  // Only the start is compared: [12][36] is 1.2 s and 3.6 s, so frames 30 and 90 at 25 fps. The
  // rest is proved by the way back, which has to restore the original bytes.
  EXPECT_TRUE(
      frames.starts_with(std::string(storage.mark) + "{1}{1}25" + storage.lineBreak + "{30}{90}"))
      << frames;

  Outcome back = Run({"convert", "--to", "mpl2", Path("film.sub").string()});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(back.out, original);
}

INSTANTIATE_TEST_SUITE_P(Storages, ConvertRoundTrip, ::testing::ValuesIn(kStorages),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(BatchToolTest, ConvertKeepsBrokenSubRipBlocksAsTextAndSaysWhere) {
  const std::string broken =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nJeden\r\n\r\n"
      "2\r\n00:00:03,000 -> 00:00:04,000\r\nZła strzałka\r\n\r\n"
      "3\r\n00:00:06,000 --> 00:00:05,000\r\nKoniec przed początkiem\r\n\r\n"
      "4\r\n00:00:07,000 --> 00:00:08,000\r\nCztery\r\n";
  Outcome r = Run({"convert", "--to", "microdvd", "--fps", "25"}, broken);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{1}{1}25\r\n{25}{50}Jeden\r\n"
            "2\r\n00:00:03,000 -> 00:00:04,000\r\nZła strzałka\r\n"
            "3\r\n00:00:06,000 --> 00:00:05,000\r\nKoniec przed początkiem\r\n"
            "{175}{200}Cztery\r\n");
  EXPECT_EQ(r.err,
            "Ostrzeżenie: Części pliku, których nie udało się odczytać, przepisano jako tekst; "
            "zaczynają się w liniach: 5, 9\n");
}

// A named file is read without a copy; written over itself, it still gets the whole result, and
// an empty one (nothing to map) converts to nothing.
TEST_F(BatchToolTest, ConvertInPlaceWritesOverTheFileItRead) {
  const std::string film = File("film.txt", "{1}{1}25\r\n{25}{50}Ala\r\n{75}{100}Ola\r\n");
  // The result is longer than its source, 82 bytes against 37, so output written before the input
  // is fully used would overwrite subtitles still to be read.
  Outcome r = Run({"convert", "--to", "srt", "--in-place", film});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(film),
            "1\r\n00:00:01,000 --> 00:00:02,000\r\nAla\r\n\r\n"
            "2\r\n00:00:03,000 --> 00:00:04,000\r\nOla\r\n\r\n");
  const std::string empty = File("empty.txt", "");
  Outcome e = Run({"convert", "--to", "srt", "--fps", "25", "--in-place", empty});
  // An empty file succeeds, unlike a file that has text but no subtitle, which ends with status 1.
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(ReadFile(empty), "");
}

TEST_F(BatchToolTest, ConvertReportsFrameFileLinesThatAreNoSubtitles) {
  // The two stray lines stand together, so they count as one part and only its first line, 3, is
  // reported.
  const std::string frames = "{1}{1}25\n{25}{50}Ala\nuwaga:\nkoniec\n{75}{100}Ola\n";
  for (const char* to : {"srt", "mpl2"}) {
    Outcome r = Run({"convert", "--to", to}, frames);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("uwaga:\nkoniec\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err,
              "Ostrzeżenie: Części pliku, których nie udało się odczytać, przepisano jako tekst; "
              "zaczynają się w liniach: 3\n");
  }
}

TEST_F(BatchToolTest, ConvertRefusesNegativeTimesUnlessAskedToKeepThem) {
  const std::string frames =
      "{1}{1}25\n{25}{50}Ala\n{-10}{20}Przed zerem\n{75}{100}Ola\n{-50}{-25}Też\n";
  for (const char* to : {"srt", "mpl2"}) {
    SCOPED_TRACE(to);
    const std::string in = File("in.sub", frames);
    Outcome r = Run({"convert", "--to", to, in, "-o", Path("out").string()});
    // Status 1 means the content was refused; bad or missing parameters give 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Ostrzeżenie: Ujemne czasy w liniach: 3, 5 (odtwarzacze źle je odczytują). Plik "
              "nie został zapisany; --keep-negative zapisuje je mimo to.\n");
    EXPECT_FALSE(fs::exists(Path("out")));
    Outcome kept = Run({"convert", "--to", to, "--keep-negative", in, "-o", Path("out").string()});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(ReadFile(Path("out")).find("Przed zerem"), std::string::npos);
    // Clears the file kept by this round, or the next format's check that nothing was written
    // would fail.
    fs::remove(Path("out"));
  }
}

TEST_F(BatchToolTest, ConvertOfAFileWithNoSubtitleIsReportedAndWritesNothing) {
  const std::string in = File("list.txt", "Drogi pamiętniku,\ndziś nic.\n");
  for (const char* to : {"srt", "mpl2", "microdvd"}) {
    SCOPED_TRACE(to);
    // The rate is given so that the refusal can only come from the content, not from a missing
    // --fps.
    Outcome r = Run({"convert", "--to", to, "--fps", "25", in, "-o", Path("out").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Ostrzeżenie: W pliku nie ma żadnego napisu w znanym formacie; nic nie "
              "zostało zapisane.\n");
    EXPECT_FALSE(fs::exists(Path("out")));
  }
}

TEST_F(BatchToolTest, ConvertListsOnlyTheFirstFewBrokenBlocks) {
  std::string file = "1\n00:00:00,000 --> 00:00:00,500\nDobry\n\n";
  for (int n = 2; n <= 8; ++n)
    file += std::to_string(n) + "\n00:00:01,000 --> 00:00:02\nZły\n\n";
  Outcome r = Run({"convert", "--to", "srt", "--fps", "25"}, file);
  EXPECT_EQ(r.status, 0) << r.err;
  // SubRip to SubRip still goes through frames: 0.5 s is 12.5 frames at 25 fps, rounded to 13,
  // which is 0.520 s. The 38 bytes are exactly the first block without its blank line.
  EXPECT_EQ(r.out.substr(0, 38), "1\n00:00:00,000 --> 00:00:00,520\nDobry\n");
  EXPECT_EQ(r.err,
            "Ostrzeżenie: Części pliku, których nie udało się odczytać, przepisano jako tekst; "
            "zaczynają się w liniach: 5, 9, 13, 17, 21 i 2 dalszych\n");
}

TEST_F(BatchToolTest, ConvertNeedsARateWhenTheFileHasNoHeader) {
  const std::string frames = "{25}{50}Ala\r\n{75}{100}Ola\r\n";
  const std::string subRip = "1\n00:00:01,000 --> 00:00:02,000\nAla\n\n";
  const std::string refusal =
      "Ostrzeżenie: Brak liczby klatek na sekundę: podaj --fps (plik nie zaczyna się nagłówkiem "
      "{1}{1}R)\n";
  // SubRip to MPL2 is in the list although neither format stores frames, because that conversion
  // needs a rate too.
  for (const auto& [name, bytes, to] :
       {std::tuple{"a.sub", frames, "srt"}, std::tuple{"b.sub", frames, "mpl2"},
        std::tuple{"c.srt", subRip, "microdvd"}, std::tuple{"d.srt", subRip, "mpl2"}}) {
    SCOPED_TRACE(name);
    const std::string input = File(name, bytes);
    Outcome r = Run({"convert", "--to", to, input, "-o", Path("out").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, refusal);
    EXPECT_FALSE(fs::exists(Path("out")));
  }
  // Frames to frames needs no rate; with one, the rate header is not needed either.
  Outcome same = Run({"convert", "--to", "microdvd"}, frames);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, frames);
  Outcome given = Run({"convert", "--to", "mpl2", "--fps", "25"}, frames);
  EXPECT_EQ(given.status, 0) << given.err;
  // Frame 25 at 25 fps is 1 s, so [10] in tenths; frame 100 is 4 s, so [40].
  EXPECT_EQ(given.out, "[10][20]Ala\r\n[30][40]Ola\r\n");
}

TEST_F(BatchToolTest, ConvertTurnsTimeLinesIntoSubtitlesWithTheDefaultDisplayTime) {
  // No end frame: 200 frames, but never past the next subtitle's start.
  Outcome r = Run({"convert", "--to", "srt", "--fps", "25"}, "00:00:01:Ala|ma kota\n0:00:03:Ola\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Ala starts at frame 25 and would last to 225 (9 s), but is cut at Ola's start, frame 75. Ola
  // has no successor and runs from 75 to 275, which is 11 s.
  EXPECT_EQ(r.out,
            "1\n00:00:01,000 --> 00:00:03,000\nAla\nma kota\n\n"
            "2\n00:00:03,000 --> 00:00:11,000\nOla\n\n");
}

TEST_F(BatchToolTest, ConvertRefusesBadParametersAndARange) {
  struct Case {
    Args args;
    // A fragment looked for in the message, not the whole of it.
    std::string err;
  };
  const Case cases[] = {
      {{"convert", "--to", "ass"},
       "opcja --to polecenia convert przyjmuje microdvd, srt albo mpl2"},
      {{"convert", "--to", "srt", "--fps", "0"}, "Nieprawidłowa ilość klatek na sekundę"},
      {{"convert", "--to", "srt", "--fps", "25x"}, "Nieprawidłowa ilość klatek na sekundę"},
      {{"convert", "--to", "srt", "--lines", "0:1"}, "--lines i --selection"},
      {{"convert", "--fps", "25"}, "wymaga opcji --to"},
  };
  for (const Case& c : cases) {
    // The input is a valid document with a rate header, so a refusal here comes from the
    // arguments.
    Outcome r = Run(c.args, "{1}{1}25\n{10}{20}A\n");
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The header keeps its frames {1}{1}; it names the new rate when it named the old one and is in
// the range.
TEST_F(BatchToolTest, ChangeFpsRenamesTheRateHeaderAndTakesTheRange) {
  struct Case {
    Args args;
    std::string output;
  };
  const std::string document = "{1}{1}23.976\n{24}{48}Ala\n{100}{}Ola\n{240}{480}Ela\n";
  // Frames are scaled by to/from and rounded: 480 x 25 / 23.976 = 500.5005, so 501, while an empty
  // end stays empty. Ranges count lines from 0 and leave out the end: 1:4 skips the header, which
  // keeps its rate, and 0:2 changes Ala but not Ola. In that last case the header is in the range
  // but names 23.976, not the 25 given to --from, so it stays.
  const Case cases[] = {
      {{"change-fps", "--from", "23.976", "--to", "25"},
       "{1}{1}25\n{25}{50}Ala\n{104}{}Ola\n{250}{501}Ela\n"},
      {{"change-fps", "--from", "23,976", "--to", "25,0"},
       "{1}{1}25\n{25}{50}Ala\n{104}{}Ola\n{250}{501}Ela\n"},
      {{"change-fps", "--from", "23.976", "--to", "25", "--lines", "1:4"},
       "{1}{1}23.976\n{25}{50}Ala\n{104}{}Ola\n{250}{501}Ela\n"},
      {{"change-fps", "--from", "25", "--to", "50", "--lines", "0:2"},
       "{1}{1}23.976\n{48}{96}Ala\n{100}{}Ola\n{240}{480}Ela\n"},
  };
  for (const Case& c : cases) {
    Outcome r = Run(c.args, document);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.output);
  }
  Outcome refused = Run({"change-fps", "--from", "25", "--to", "abc"}, document);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "Ostrzeżenie: Nieprawidłowa ilość klatek na sekundę\n");
  EXPECT_EQ(refused.out, "");
}

TEST_F(BatchToolTest, HelpDescribesTheFormatCommands) {
  Outcome r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Each fragment is searched for separately, so the help's layout and the text between them can
  // change freely.
  for (const char* text : {"change-fps --from A --to B", "convert --to microdvd|srt|mpl2 [--fps R]",
                           "200", "--from R", "--to R|FORMAT"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
