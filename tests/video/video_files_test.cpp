/*
 * Pins down how a subtitle name is derived from a video path, including the length limit, and how
 * the open filter is turned into Qt's name filters.
 */
#include "video/video_files.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

// The last dot is sought in the whole path, so a dot in a folder name counts too; with no dot,
// nothing of the name is kept.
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
  // 504 letters plus the extension make 508 characters, the longest accepted; 509 gives no name.
  EXPECT_TRUE(SubtitleNameForVideo(std::string(504, 'a') + ".avi").has_value());
  EXPECT_FALSE(SubtitleNameForVideo(std::string(505, 'a') + ".avi").has_value());
}

TEST(DialogNameFiltersTest, WritesPatternsTheWayQtReadsThem) {
  EXPECT_EQ(DialogNameFilters(kOpenVideoFilter),
            (std::vector<std::string>{
                "Pliki wideo (*.avi *.mpg *.mpe *.mpeg *.mov *.asf *.m1v *.mp2 *.ivf *.mp2v "
                "*.mpa *.mpv2 *.qt *.mp4 *.mkv *.webm *.m4v *.wmv *.ogv)",
                "Wszystkie pliki (*)"}));
}

}  // namespace
}  // namespace klatkarz
