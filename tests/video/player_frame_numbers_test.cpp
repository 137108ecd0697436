// The frame numbers of the program against a player that plays the saved subtitles: a subtitle
// inserted at the picture gone to is shown by libmpv from that picture on, not from the one
// before, also when the video's first picture comes after the sound's start.
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <QFile>
#include <QWidget>
#include <string>
#include <vector>

#include "model/frame_line.h"
#include "model/frame_rate.h"
#include "model/rate_header.h"
#include "recording_video_view.h"
#include "sync/frame_sync_commands.h"
#include "sync_fakes.h"
#include "test_videos.h"
#include "video/mpv_player.h"
#include "video/time_strip.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

using testing::TestVideos;

TestVideos& Videos() {
  static TestVideos videos;
  return videos;
}

// libmpv as a viewer has it: the film and a subtitle file, no picture shown, no sound.
class Viewer {
 public:
  Viewer(const std::string& film, const std::string& subtitles) : handle_(mpv_create()) {
    for (const auto& [name, value] : {std::pair{"vo", "null"},
                                      {"ao", "null"},
                                      {"pause", "yes"},
                                      {"hr-seek", "yes"},
                                      {"keep-open", "always"},
                                      {"config", "no"}}) {
      mpv_set_option_string(handle_, name, value);
    }
    mpv_set_option_string(handle_, "sub-files", subtitles.c_str());
    mpv_initialize(handle_);
    const char* load[] = {"loadfile", film.c_str(), nullptr};
    mpv_command(handle_, load);
    loaded_ = WaitFor(MPV_EVENT_FILE_LOADED) && WaitFor(MPV_EVENT_PLAYBACK_RESTART);
  }
  ~Viewer() { mpv_terminate_destroy(handle_); }
  bool Loaded() const { return loaded_; }

  // Goes to the first picture at or after `seconds`, as mpv's exact seek does.
  bool Seek(double seconds) {
    const std::string target = std::to_string(seconds);
    const char* seek[] = {"seek", target.c_str(), "absolute+exact", nullptr};
    return mpv_command(handle_, seek) >= 0 && WaitFor(MPV_EVENT_PLAYBACK_RESTART);
  }
  double PictureTime() const { return TimePos(handle_); }
  std::string SubtitleText() const {
    char* text = mpv_get_property_string(handle_, "sub-text");
    const std::string result = text ? text : "";
    mpv_free(text);
    return result;
  }

  static double TimePos(mpv_handle* handle) {
    double seconds = -1;
    mpv_get_property(handle, "time-pos", MPV_FORMAT_DOUBLE, &seconds);
    return seconds;
  }

 private:
  bool WaitFor(mpv_event_id id) {
    for (;;) {
      const mpv_event* event = mpv_wait_event(handle_, 10);
      if (event->event_id == id)
        return true;
      if (event->event_id == MPV_EVENT_NONE || event->event_id == MPV_EVENT_SHUTDOWN)
        return false;
    }
  }

  mpv_handle* handle_;
  bool loaded_ = false;
};

struct FilmCase {
  const char* name;
  const char* rate;  // ffmpeg's
  double framesPerSecond;
  double late;  // the first picture after the sound's start, seconds
  std::string rateLine;
};

class PlayerFrameNumbersTest : public ::testing::TestWithParam<FilmCase> {};

TEST_P(PlayerFrameNumbersTest, ASubtitleInsertedAtAPictureStartsOnThatPicture) {
  const FilmCase& c = GetParam();
  const TestVideos::Recipe recipe{QString("klatki-%1.mp4").arg(c.framesPerSecond), c.rate, 4};
  const QString film = Videos().MakeLate(recipe, c.name, c.late);
  ASSERT_FALSE(film.isEmpty()) << Videos().error().toStdString();

  MpvPlayer player(MpvPlayer::Options{true, true});
  player.SetRateReader(testing::ReadStreamRate);
  QWidget panel;
  testing::RecordingVideoView view;
  view.panel = &panel;
  VideoController video(player, view, view, view);
  video.OpenVideoFile(film.toStdString());
  EXPECT_EQ(video.FrameRate(), c.framesPerSecond);
  // What the rate line, the SubRip save and the rate change write and preset.
  const FrameRate rate = *FrameRate::Nearest(*video.FrameRate());
  EXPECT_EQ(MakeRateHeader(rate), c.rateLine);
  player.SetPosition(0);
  ASSERT_TRUE(player.WaitForSeek(3000));
  const double first = Viewer::TimePos(player.Handle());
  EXPECT_GT(first, 0.02) << "the first picture comes after 0";

  // Frames between key frames (every 50th), among them one whose picture before is the first.
  const std::vector<int32_t> targets{3, 38, 61, 87};
  testing::FakeEditor editor({MakeRateHeader(rate)});
  testing::ScriptedPrompt prompt;
  testing::RecordingDisplay display;
  FrameSyncCommands commands(editor, player, video, prompt, display, [] { return SyncSettings{}; });
  std::vector<double> pictures;  // the time of the picture gone to, per target
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string text = "Klatka " + std::to_string(targets[i]);
    editor.lines.Insert(editor.Count(), MakeFrameLine(0, targets[i] + 3, text));
    editor.caret = editor.Count() - 1;
    prompt.goToFrames.push_back(targets[i]);
    commands.GoToFrame();  // Ctrl+G
    ASSERT_TRUE(player.WaitForSeek(3000));
    video.ShowPosition();  // the position timer's tick
    EXPECT_EQ(view.position_text, PositionLabelText(targets[i], player.Length()))
        << "the status after going to " << targets[i];
    const double picture = Viewer::TimePos(player.Handle());
    pictures.push_back(picture);
    commands.SetStartFromVideo();  // Insert
    EXPECT_EQ(editor.Get(editor.caret), MakeFrameLine(targets[i], targets[i] + 3, text));

    // A frame on and back: the next picture and this one again, each with its number.
    video.FrameForward();
    ASSERT_TRUE(player.WaitForSeek(3000));
    EXPECT_EQ(player.Position(), targets[i] + 1);
    EXPECT_NEAR(Viewer::TimePos(player.Handle()), picture + 1 / c.framesPerSecond, 0.002);
    video.FrameBack();
    ASSERT_TRUE(player.WaitForSeek(3000));
    EXPECT_EQ(player.Position(), targets[i]);
    EXPECT_NEAR(Viewer::TimePos(player.Handle()), picture, 1e-6);
  }

  const QString saved = Videos().Path(QString(c.name) + ".txt");
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (const std::string& line : editor.All())
    file.write(QByteArray::fromStdString(line + "\r\n"));
  file.close();

  Viewer viewer(film.toStdString(), saved.toStdString());
  ASSERT_TRUE(viewer.Loaded());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(targets[i]));
    ASSERT_TRUE(viewer.Seek(pictures[i]));
    EXPECT_NEAR(viewer.PictureTime(), pictures[i], 1e-6) << "the same picture";
    EXPECT_EQ(viewer.SubtitleText(), "Klatka " + std::to_string(targets[i]));
    ASSERT_GT(pictures[i] - 1 / c.framesPerSecond, first - 0.001) << "a picture before it";
    ASSERT_TRUE(viewer.Seek(pictures[i] - 1 / c.framesPerSecond));
    EXPECT_LT(viewer.PictureTime(), pictures[i] - 0.01) << "the picture before";
    EXPECT_EQ(viewer.SubtitleText(), "") << "on the picture before";
  }
}

INSTANTIATE_TEST_SUITE_P(Films, PlayerFrameNumbersTest,
                         ::testing::Values(FilmCase{"pozno25.mp4", "25", 25.0, 0.064, "{1}{1}25"},
                                           FilmCase{"pozno25.mkv", "25", 25.0, 0.064, "{1}{1}25"},
                                           FilmCase{"pozno23976.mp4", "24000/1001", 24000.0 / 1001,
                                                    0.1, "{1}{1}23.976"},
                                           FilmCase{"pozno23976.mkv", "24000/1001", 24000.0 / 1001,
                                                    0.1, "{1}{1}23.976"}),
                         [](const ::testing::TestParamInfo<FilmCase>& info) {
                           std::string name = info.param.name;
                           name[name.find('.')] = '_';
                           return name;
                         });

}  // namespace
}  // namespace klatkarz
