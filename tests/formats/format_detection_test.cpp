/*
 * Checks that DetectSubtitleFormat picks the form of a document from its lines and uses the file
 * name only to settle a tie. Each Case pairs lines and a name with the expected form, and one
 * parameterised test runs the whole table. Clear documents come first, some under a misleading
 * extension, then mixed ones that the majority decides, then ties.
 */
#include "formats/format_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;

struct Case {
  const char* name;
  Lines lines;
  const char* fileName;
  SubtitleFormat format;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Detection : public ::testing::TestWithParam<Case> {};

TEST_P(Detection, TellsTheFormFromTheContent) {
  EXPECT_EQ(DetectSubtitleFormat(GetParam().lines, GetParam().fileName), GetParam().format);
}

const Lines kFrames = {"{1}{1}25", "{100}{200}Ala", "{300}{400}Kot"};
const Lines kSubRip = {"1", "00:00:01,000 --> 00:00:02,000", "Ala", "",
                       "2", "00:00:03,000 --> 00:00:04,000", "Kot", ""};
const Lines kMpl2 = {"[10][20]Ala", "[30][40]Kot"};
const Lines kTime = {"00:00:01:Ala", "00:00:03:Kot"};

// In the mixed cases two lines against one decide, whatever the extension. Film.SRT shows that
// neither upper case nor a backslash path hides the extension. With .txt a tie goes to the frame
// lines, or to the time lines when the other form is MPL2. The lambda makes each name part of a
// test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, Detection,
    ::testing::Values(
        Case{"Frames", kFrames, "film.txt", SubtitleFormat::FrameLines},
        Case{"FramesNamedSrt", kFrames, "film.srt", SubtitleFormat::FrameLines},
        Case{"SubRip", kSubRip, "film.txt", SubtitleFormat::SubRip},
        Case{"SubRipNamedSub", kSubRip, "film.sub", SubtitleFormat::SubRip},
        Case{"SubRipWithByteOrderMark",
             {"\xEF\xBB\xBF"
              "1",
              "00:00:01,000 --> 00:00:02,000", "Ala", ""},
             "",
             SubtitleFormat::SubRip},
        Case{"Mpl2", kMpl2, "film.txt", SubtitleFormat::Mpl2},
        Case{"Mpl2NamedSub", kMpl2, "film.sub", SubtitleFormat::Mpl2},
        Case{"TimeLines", kTime, "film.txt", SubtitleFormat::TimeLines},
        Case{"TimeLinesNamedSrt", kTime, "film.srt", SubtitleFormat::TimeLines},
        Case{"PlainText", {"Ala ma kota", "", "i psa"}, "list.txt", SubtitleFormat::Unknown},
        Case{"Empty", {}, "film.srt", SubtitleFormat::Unknown},
        Case{"MostlyFramesWithAnMpl2Line",
             {"{100}{200}Ala", "[10][20]Kot", "{300}{400}Pies"},
             "film.txt",
             SubtitleFormat::FrameLines},
        Case{"MostlyMpl2WithAFrameLine",
             {"[10][20]Ala", "{100}{200}Kot", "[30][40]Pies"},
             "film.sub",
             SubtitleFormat::Mpl2},
        // One subtitle of each form: the name decides, and without one the program's own form.
        Case{"TieNamedSrt",
             {"{100}{200}Ala", "", "1", "00:00:01,000 --> 00:00:02,000", "Kot"},
             "C:\\Filmy\\Film.SRT",
             SubtitleFormat::SubRip},
        Case{"TieNamedMpl", {"{100}{200}Ala", "[10][20]Kot"}, "film.mpl", SubtitleFormat::Mpl2},
        Case{"TieNamedTxt",
             {"[10][20]Kot", "{100}{200}Ala"},
             "film.txt",
             SubtitleFormat::FrameLines},
        Case{"TieUnnamed", {"[10][20]Kot", "{100}{200}Ala"}, "", SubtitleFormat::FrameLines},
        Case{"TieOfTimeAndMpl2NamedTxt",
             {"[10][20]Kot", "00:00:01:Ala"},
             "a.b/film.txt",
             SubtitleFormat::TimeLines}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klatkarz
