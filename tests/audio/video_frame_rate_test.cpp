#include "audio/video_frame_rate.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "audio/audio_analysis.h"
#include "clips.h"

namespace klatkarz::audio {
namespace {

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
