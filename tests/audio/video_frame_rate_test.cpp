#include "audio/video_frame_rate.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_analysis.h"
#include "clips.h"

namespace klatkarz::audio {
namespace {

struct SnapCase {
  double measured;
  std::optional<double> standard;
};

TEST(StandardFrameRateTest, TakesARateWithinATenthOfAPercentToTheStandardOne) {
  const SnapCase cases[] = {
      {25.001, 25.0},                    // mpv's estimate of a 25 fps Matroska film
      {25.021, 25.0},                    // the same with a late first picture
      {23.976, 24000.0 / 1001},          // 2997/125 of a rate line or a millisecond clock
      {23.97602397602, 24000.0 / 1001},  //
      {24.02, 24.0},                     //
      {29.97, 30000.0 / 1001},           //
      {59.94, 60000.0 / 1001},           //
      {48.0, 48.0},                      //
      {50.04, 50.0},                     //
      {25.03, std::nullopt},             // 0.12 % off: no standard rate
      {12.5, std::nullopt},              //
      {23.95, std::nullopt},             //
      {0.0, std::nullopt},               //
  };
  for (const SnapCase& c : cases) {
    const std::optional<double> snapped = StandardFrameRate(c.measured);
    ASSERT_EQ(snapped.has_value(), c.standard.has_value()) << c.measured;
    if (snapped) {
      EXPECT_EQ(*snapped, *c.standard) << c.measured;
    }
  }
}

// Films made by ffmpeg as people have them: the rate read from the stream, whatever the
// container keeps of it.
struct FilmCase {
  std::string name;
  std::string making;  // ffmpeg arguments between the input and the output
  std::string rate;    // testsrc's rate
  double framesPerSecond;
  bool variable;
};

class VideoFrameRateTest : public ::testing::TestWithParam<FilmCase> {};

TEST_P(VideoFrameRateTest, ReadsTheStreamsRate) {
  const FilmCase& c = GetParam();
  clips::TempFolder folder;
  const std::string path = folder.File(c.name);
  ASSERT_TRUE(clips::RunQuietly(
      "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:duration=2:rate=" + c.rate +
      " -f lavfi -i sine=duration=2 " + c.making + " -c:a aac " + clips::Quoted(path)));
  const std::optional<VideoRate> rate = VideoFrameRate(path);
  ASSERT_TRUE(rate.has_value());
  EXPECT_EQ(rate->variable, c.variable);
  // A standard rate exactly; an average as nearly as the first pictures tell it.
  if (c.variable) {
    EXPECT_NEAR(rate->framesPerSecond, c.framesPerSecond, 0.5);
  } else {
    EXPECT_EQ(rate->framesPerSecond, c.framesPerSecond);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Films, VideoFrameRateTest,
    ::testing::Values(
        FilmCase{"a.mkv", "-c:v libx264 -preset ultrafast -bf 3", "25", 25.0, false},
        FilmCase{"b.mkv", "-c:v libx264 -preset ultrafast", "24000/1001", 24000.0 / 1001, false},
        FilmCase{"c.mp4", "-c:v libx264 -preset ultrafast -bf 3", "30000/1001", 30000.0 / 1001,
                 false},
        FilmCase{"d.avi", "-c:v mpeg4", "25", 25.0, false},
        FilmCase{"e.mkv", "-c:v libx264 -preset ultrafast", "12.5", 12.5, false},
        // Every fifth picture dropped, the rest keeping their times: 20 pictures a second on a
        // 25 fps base.
        FilmCase{"f.mkv",
                 "-vf select='not(eq(mod(n\\,5)\\,4))' -vsync vfr -c:v libx264 -preset ultrafast",
                 "25", 20.0, true},
        FilmCase{"g.mp4",
                 "-vf select='not(eq(mod(n\\,5)\\,4))' -vsync vfr -c:v libx264 -preset ultrafast",
                 "25", 20.0, true}),
    [](const ::testing::TestParamInfo<FilmCase>& info) {
      return info.param.name.substr(0, 1) + "_" + info.param.name.substr(2);
    });

TEST(VideoFrameRateTest, NothingForAFileWithoutVideo) {
  clips::TempFolder folder;
  const std::string path = folder.File("dzwiek.m4a");
  ASSERT_TRUE(clips::RunQuietly("ffmpeg -v error -y -f lavfi -i sine=duration=1 -c:a aac " +
                                clips::Quoted(path)));
  EXPECT_FALSE(VideoFrameRate(path).has_value());
  EXPECT_FALSE(VideoFrameRate(folder.File("nie-ma.mkv")).has_value());
}

using clips::Quoted;
using clips::RunQuietly;

// A path given on the command line may lead to anything: what is no regular file is refused at
// once, never waited on (a named pipe would hold the batch tool for ever).
TEST(FilmProbes, WhatIsNoFileIsRefusedAtOnce) {
  clips::TempFolder folder;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a named pipe",
       [](const std::string& path) {
         ASSERT_EQ(::mkfifo((path + ".fifo").c_str(), 0600), 0);
         ASSERT_EQ(::symlink((path + ".fifo").c_str(), path.c_str()), 0);
       }},
      {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("film" + std::to_string(n++) + ".mkv");
    c.make(path);
    EXPECT_FALSE(VideoFrameRate(path).has_value());
    EXPECT_FALSE(SummariseSpan({path, 0}, 0, 1).has_value());
    EXPECT_EQ(AnalyseAudio({path, 0}, {}, folder.File("cache")).status, AnalysisStatus::CannotOpen);
  }
}

// A damaged film is said in our own words: FFmpeg's log lines ("[matroska,webm @ 0x…] File
// ended prematurely") never reach the terminal, whatever the log level was before.
TEST(FilmProbes, FfmpegSaysNothingOfADamagedFilm) {
  clips::TempFolder folder;
  const std::string whole = folder.File("whole.mkv");
  ASSERT_TRUE(
      RunQuietly("ffmpeg -nostdin -y -f lavfi -i testsrc=duration=2:size=64x48:rate=25 "
                 "-f lavfi -i sine=duration=2 -c:v mpeg4 -c:a flac " +
                 Quoted(whole)));
  const std::string cut = folder.File("cut.mkv");
  std::filesystem::copy_file(whole, cut);
  // Past the header, before the first frame: FFmpeg finds the file ended too soon.
  std::filesystem::resize_file(cut, std::filesystem::file_size(whole) / 20);

  av_log_set_callback(av_log_default_callback);
  av_log_set_level(AV_LOG_INFO);
  ::testing::internal::CaptureStderr();
  VideoFrameRate(cut);
  AnalyseAudio({cut, 0}, {}, folder.File("cache"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace klatkarz::audio
