#include "video/video_files.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

TEST(SubtitleNameForVideoTest, ReplacesWhatFollowsTheLastDot) {
  const std::pair<std::string, std::string> cases[] = {
      {"/filmy/film.avi", "/filmy/film.txt"},
      {"D:/film.AVI", "D:/film.txt"},
      {"/wersja.2/film", "/wersja.txt"},
      {"film", "txt"},
      {"film.", "film.txt"},
      {"/filmy/a.b.mpeg", "/filmy/a.b.txt"},
      {"/filmy/Żółw.avi", "/filmy/Żółw.txt"},
  };
  for (const auto& [video, text] : cases) {
    EXPECT_EQ(SubtitleNameForVideo(video), text) << video;
  }
}

TEST(SubtitleNameForVideoTest, GivesNoNameForOverlongPaths) {
  EXPECT_TRUE(SubtitleNameForVideo(std::string(504, 'a') + ".avi").has_value());
  EXPECT_FALSE(SubtitleNameForVideo(std::string(505, 'a') + ".avi").has_value());
}

TEST(HasExtensionTest, ComparesTheEndAfterADotWithoutCase) {
  struct Case {
    const char* path;
    const char* extension;
    bool result;
  };
  const Case cases[] = {
      {"b.AVI", "avi", true},      {".avi", "avi", true},       {"avi", "avi", false},
      {"film.srt", "avi", false},  {"film.mpeg", "mpe", false}, {"film.mpeg", "mpeg", true},
      {"film.mp2v", "mp2", false}, {"film.xavi", "avi", false}, {"a", "avi", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasExtension(c.path, c.extension), c.result) << c.path << " " << c.extension;
  }
}

using Kind = CommandLineFile::Kind;

TEST(PlanCommandLineTest, TakesTheFirstOfEachKindInArgumentOrder) {
  EXPECT_EQ(PlanCommandLine({"b.AVI", "a.sub"}),
            (std::vector<CommandLineFile>{{Kind::Video, "b.AVI"}, {Kind::Subtitles, "a.sub"}}));
  EXPECT_EQ(PlanCommandLine({"a.txt", "b.txt"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "a.txt"}}));
  EXPECT_EQ(PlanCommandLine({"a.txt", "b.avi"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "a.txt"}, {Kind::Video, "b.avi"}}));
  EXPECT_EQ(PlanCommandLine({"film.srt", "x.mpeg", "y.mov", "avi"}),
            (std::vector<CommandLineFile>{{Kind::Video, "x.mpeg"}}));
  EXPECT_TRUE(PlanCommandLine({}).empty());
}

TEST(PlanCommandLineTest, PassesOverOverlongArguments) {
  const std::string longest = std::string(1019, 'a') + ".avi";
  EXPECT_EQ(PlanCommandLine({longest + "x.avi", longest}),
            (std::vector<CommandLineFile>{{Kind::Video, longest}}));
}

TEST(DialogNameFiltersTest, WritesPatternsTheWayQtReadsThem) {
  EXPECT_EQ(DialogNameFilters(kOpenVideoFilter),
            (std::vector<std::string>{
                "Pliki wideo (*.avi *.mpg *.mpe *mpeg *.mov *.asf *.m1v *.mp2 *.ivf *.mp2v "
                "*.mpa *.mpv2 *.qt)",
                "Wszystkie pliki (*)"}));
}

}  // namespace
}  // namespace klatkarz
