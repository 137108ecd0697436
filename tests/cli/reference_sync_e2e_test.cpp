// klatkarz-batch sync --reference: subtitles moved onto another subtitle file's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "batch_tool_fixture.h"

namespace {

using namespace klatkarz::batch_test;

// The film rate of about 23.976 frames per second, kept as a fraction so that no rounding enters
// the expected times.
constexpr double kFilmRate = 24000.0 / 1001.0;

struct Line {
  int64_t startMs;
  int64_t endMs;
};

// A release's timing: lines of 1-4 s, gaps of 0.1-3 s.
std::vector<Line> Timing(size_t count, unsigned seed) {
  // The same seed gives the same timing again, while different seeds stand for unrelated films.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> shown(1000, 4000), gap(100, 3000);
  std::vector<Line> out;
  // The late start leaves room for tests that move lines earlier by about 3 s without reaching
  // negative times.
  int64_t t = 5000;
  for (size_t i = 0; i < count; ++i) {
    out.push_back({t, t + shown(random)});
    // The gap is at least 100 ms, so lines do not overlap; the tool refuses a reference whose
    // lines do.
    t = out.back().endMs + gap(random);
  }
  return out;
}

// Expects a time of zero or more: 3723004 ms gives "01:02:03,004".
std::string SrtTime(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld",
                static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

std::string SubRip(const std::vector<Line>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i)
    out += std::to_string(i + 1) + "\r\n" + SrtTime(lines[i].startMs) + " --> " +
           SrtTime(lines[i].endMs) + "\r\nLine " + std::to_string(i + 1) + "\r\n\r\n";
  return out;
}

// Frame lines at 25 frames per second of a release whose times are `ratio` * t + `offsetMs` in
// the reference's.
std::string FrameFile(const std::vector<Line>& lines, double ratio, double offsetMs,
                      bool header = true) {
  // This first line states the rate; without it the tool has to be told the rate with --fps.
  std::string out = header ? "{1}{1}25\n" : "";
  const auto frame = [&](int64_t ms) {
    // Solves ratio * t + offset = ms for t, then turns t into frames. With a ratio of 25 / 23.976
    // and an offset of 3200, the reference's 5000 ms becomes about 1726 ms, which is frame 43;
    // with ratio 1 and offset 0 it is frame 125.
    return std::to_string(std::llround((static_cast<double>(ms) - offsetMs) / ratio * 25 / 1000));
  };
  for (size_t i = 0; i < lines.size(); ++i)
    out += "{" + frame(lines[i].startMs) + "}{" + frame(lines[i].endMs) + "}Linia " +
           std::to_string(i + 1) + "\n";
  return out;
}

class ReferenceSyncTest : public BatchToolTest {};

TEST_F(ReferenceSyncTest, MovesFrameLinesOntoASubRipReferenceAndLeavesTheReferenceAlone) {
  const std::vector<Line> timing = Timing(120, 1);
  const std::string reference = File("en.srt", SubRip(timing));
  // Both faults at once: a tempo made for 25 instead of 23.976 frames per second and a start 3.2 s
  // early.
  const std::string subs = File("pl.txt", FrameFile(timing, 25 / kFilmRate, 3200));

  const Outcome r = Run({"sync", "--reference", reference, subs, "--in-place"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A search limited to position 0 that also finds its text there means the message starts with
  // it.
  EXPECT_EQ(r.err.rfind("Dopasowano: przesunięcie +3,2", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("tempo 25 → 23,976 kl./s, bez cięć"), std::string::npos) << r.err;
  // The reference's times at the file's own 25 frames per second, a frame either way at most.
  EXPECT_EQ(ReadFile(Path("pl.txt")).substr(0, 9), "{1}{1}25\n");
  const std::string expected = FrameFile(timing, 1, 0);
  const std::string got = ReadFile(Path("pl.txt"));
  std::vector<long> gotFrames, expectedFrames;
  for (const auto& [text, out] : {std::pair{got, &gotFrames}, {expected, &expectedFrames}}) {
    // Collects each line's start frame. The search wants a newline before the brace, so the rate
    // line at the very start is left out, and the number conversion stops at the closing brace.
    for (size_t at = text.find("\n{"); at != std::string::npos; at = text.find("\n{", at + 1))
      out->push_back(std::stol(text.substr(at + 2)));
  }
  // The loop below indexes both lists by one counter, so unequal lengths must end the test here.
  ASSERT_EQ(gotFrames.size(), expectedFrames.size());
  for (size_t i = 0; i < gotFrames.size(); ++i)
    EXPECT_LE(std::abs(gotFrames[i] - expectedFrames[i]), 1) << "line " << i;
  // The reference is only a source of times; --in-place applies to the subtitle file.
  EXPECT_EQ(ReadFile(Path("en.srt")), SubRip(timing));
}

TEST_F(ReferenceSyncTest, KeepsSubRipInItsOwnForm) {
  const std::vector<Line> timing = Timing(120, 2);
  // SubRip content under a .txt name, so the extension cannot be what marks it as SubRip.
  const std::string reference = File("wzorzec.txt", SubRip(timing));
  std::vector<Line> early = timing;
  for (Line& line : early) {
    // The first line moves from 5000 to 2000 ms, so no time drops below zero.
    line.startMs -= 3000;
    line.endMs -= 3000;
  }
  const std::string subs = File("pl.srt", SubRip(early));
  const Outcome r = Run({"sync", "--reference", reference, subs});
  ASSERT_EQ(r.status, 0) << r.err;
  // Numbers and texts are the same in both files, so the result has to equal the reference to the
  // byte, which requires a correction of exactly 3000 ms.
  EXPECT_EQ(r.out, SubRip(timing));
}

TEST_F(ReferenceSyncTest, LeavesAFileThatAlreadyFitsByteForByte) {
  const std::vector<Line> timing = Timing(120, 3);
  const std::string reference = File("en.srt", SubRip(timing));
  // 40 ms is one frame at 25 frames per second, so each line sits one frame early. That counts as
  // fitting already, and the text must come back without even a one-frame change.
  const std::string text = FrameFile(timing, 1, 40);
  const std::string subs = File("pl.txt", text);
  const Outcome r = Run({"sync", "--reference", reference, subs});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, text);
  EXPECT_EQ(r.err.rfind("Napisy już pasują do napisów wzorcowych (", 0), 0u) << r.err;
}

struct Refusal {
  const char* name;
  std::string reference;
  std::string subs;
  int status;
  std::string message;  // the whole of standard error, or its start when `startOnly`
  // For a message that goes on with a computed figure the table does not pin down.
  bool startOnly = false;
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ReferenceSyncRefusals : public BatchToolTest,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(ReferenceSyncRefusals, WriteNothing) {
  const Refusal& c = GetParam();
  const std::string reference = File("wzorzec.srt", c.reference);
  const std::string subs = File("pl.txt", c.subs);
  const Outcome r = Run({"sync", "--reference", reference, subs, "--in-place"});
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(c.startOnly ? r.err.substr(0, c.message.size()) : r.err, c.message);
  // The run asked for --in-place, so an unchanged file shows that the refusal came before any
  // writing.
  EXPECT_EQ(ReadFile(Path("pl.txt")), c.subs);
  EXPECT_EQ(ReadFile(Path("wzorzec.srt")), c.reference);
}

// Status 1 goes with files that cannot be matched or used as a reference, and status 2 with a
// missing frame rate, which the caller can supply as an option. In the overlapping reference the
// second subtitle starts at 2 s, before the first ends at 3 s.
INSTANTIATE_TEST_SUITE_P(
    Table, ReferenceSyncRefusals,
    ::testing::Values(
        Refusal{"AnotherFilm", SubRip(Timing(120, 4)), FrameFile(Timing(120, 5), 1, 0), 1,
                "Ostrzeżenie: napisy nie pasują do napisów wzorcowych (pewność ", true},
        Refusal{"PlainTextReference", "Ala ma kota.\n", FrameFile(Timing(10, 6), 1, 0), 1,
                "Błąd: W pliku napisów wzorcowych nie ma napisów z czasem (to zwykły tekst?).\n"},
        Refusal{"EmptyReference", "", FrameFile(Timing(10, 6), 1, 0), 1,
                "Błąd: Plik napisów wzorcowych jest pusty.\n"},
        Refusal{"OverlappingReference",
                "1\n00:00:01,000 --> 00:00:03,000\na\n\n2\n00:00:02,000 --> 00:00:04,000\nb\n\n",
                FrameFile(Timing(10, 6), 1, 0), 1,
                "Błąd: Napisy wzorcowe nachodzą na siebie: napis nr 2 zaczyna się przed końcem "
                "poprzedniego.\n"},
        Refusal{"FramesWithoutARate", SubRip(Timing(10, 7)), FrameFile(Timing(10, 7), 1, 0, false),
                2,
                "Ostrzeżenie: Brak liczby klatek na sekundę: podaj --fps (plik nie zaczyna się "
                "nagłówkiem {1}{1}R)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferenceSyncTest, TakesTheRateOfAFileWithoutRateLineFromFps) {
  const std::vector<Line> timing = Timing(120, 8);
  const std::string reference = File("en.srt", SubRip(timing));
  const std::string subs = File("pl.txt", FrameFile(timing, 1, -5000, false));
  const Outcome r = Run({"sync", "--reference", reference, "--fps", "25", subs});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, FrameFile(timing, 1, 0, false));
}

// One small frame file fills all three places, because the refusal concerns the pair of options
// and not what the files hold.
TEST_F(ReferenceSyncTest, RefusesAVideoAndAReferenceTogether) {
  const std::string subs = File("pl.txt", "{1}{2}a\n");
  const Outcome r = Run({"sync", "--reference", subs, "--video", subs, subs});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("podaj --video albo --reference, nie obie"), std::string::npos) << r.err;
}

}  // namespace
