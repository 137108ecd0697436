/*
 * Checks how command-line arguments are sorted into a video and a subtitle file: first the
 * extension test by itself, then the choice made from a whole argument list.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace klatkarz {
namespace {

TEST(HasExtension, MatchesTheWholeExtensionAfterADotIgnoringCase) {
  struct Case {
    const char* path;
    const char* extension;
    bool expected;
  };
  // "mpe" must not match film.mpeg, nor "mp2" film.mp2v, so a prefix of the extension is not
  // enough. "avi" and "filmavi" fail for want of a dot, while ".avi" passes with nothing before
  // it.
  const Case cases[] = {
      {"film.avi", "avi", true},   {"b.AVI", "avi", true},      {".avi", "avi", true},
      {"avi", "avi", false},       {"filmavi", "avi", false},   {"film.mpeg", "mpe", false},
      {"film.mpeg", "mpeg", true}, {"film.mp2v", "mp2", false}, {"film.mp2v", "mp2v", true},
      {"a.Txt", "txt", true},      {"film.srt", "txt", false},  {"", "txt", false},
      {"x.tżt", "txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasExtension(QString::fromUtf8(c.path), c.extension), c.expected)
        << c.path << " " << c.extension;
  }
}

TEST(ChooseCommandLineFiles, TakesTheFirstArgumentOfEachKindInOrder) {
  using Kind = CommandLineFile::Kind;
  EXPECT_EQ(ChooseCommandLineFiles({"b.AVI", "a.sub"}),
            (std::vector<CommandLineFile>{{Kind::Video, "b.AVI"}, {Kind::Subtitles, "a.sub"}}));
  EXPECT_EQ(ChooseCommandLineFiles({"a.txt", "b.txt"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "a.txt"}}));
  // x.srt is passed over, and c.mpg comes after b.avi has already taken the video's place.
  EXPECT_EQ(ChooseCommandLineFiles({"a.txt", "x.srt", "b.avi", "c.mpg"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "a.txt"}, {Kind::Video, "b.avi"}}));
  EXPECT_TRUE(ChooseCommandLineFiles({"film.srt", "avi"}).empty());
  EXPECT_EQ(ChooseCommandLineFiles({"film.MP4", "b.mkv"}),
            (std::vector<CommandLineFile>{{Kind::Video, "film.MP4"}}));
}

}  // namespace
}  // namespace klatkarz
