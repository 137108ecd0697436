/*
 * Runs the mpv-backed player on real clips, without a screen or sound. main registers an
 * environment that holds one TestVideos for the whole run; each test then gets a fresh player,
 * asks for a clip by its recipe and opens it. Seeks and playback finish in their own time, so the
 * tests go through WaitForSeek or WaitUntil before they read a position they depend on. The last
 * tests put a VideoController over the same player and read what it reports to a recording view.
 */
#include "video/mpv_player.h"

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "recording_video_view.h"
#include "test_videos.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

using testing::TestVideos;

// The last number is the nominal length in seconds. At 24000/1001 frames a second, 5 s gives 120
// frames, which really last 5005 ms; the length cases below count on this.
const TestVideos::Recipe kVideo25{"film25.mp4", "25", 10};
const TestVideos::Recipe kVideo23{"film23976.mp4", "24000/1001", 5};
const TestVideos::Recipe kVideo29{"film2997.mp4", "30000/1001", 5};

// The videos are made once for the whole run.
TestVideos* videos_ = nullptr;

// GoogleTest calls SetUp before the first test and TearDown after the last. Test bodies can
// therefore use videos_, but parameter lists are built outside that span, so they hold recipes and
// not paths.
class VideosEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { videos_ = new TestVideos; }
  void TearDown() override {
    delete videos_;
    videos_ = nullptr;
  }
};

class MpvPlayerTest : public ::testing::Test {
 protected:
  // Each test has its own player, so no open file, unit or mode carries over to the next. The rate
  // reader is in place before a test opens anything.
  void SetUp() override {
    player_ = std::make_unique<MpvPlayer>(MpvPlayer::Options{true, true});
    player_->SetRateReader(testing::ReadStreamRate);
  }

  // A failure is recorded with EXPECT because ASSERT works only in a function returning void. The
  // empty path is still returned and the test goes on with it.
  QString Video(const TestVideos::Recipe& recipe) {
    const QString path = videos_->Make(recipe);
    EXPECT_FALSE(path.isEmpty()) << videos_->error().toStdString();
    return path;
  }

  // Position and Length count in frames from here on, and the unit also holds for files opened
  // later by the same player.
  void OpenInFrames(const TestVideos::Recipe& recipe) {
    player_->SetFileName(Video(recipe).toStdString());
    player_->Open();
    player_->SetTimeFormat(TimeUnit::Frames);
  }

  // A timeout fails the test but leaves only this helper; the caller still runs its own checks.
  void SeekAndWait(int frame) {
    player_->SetPosition(frame);
    ASSERT_TRUE(player_->WaitForSeek(3000)) << "seek to " << frame << " never arrived";
  }

  static void Sleep(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

  // Playback runs in real time; a busy machine may be slow, so wait for it rather than guess.
  template <typename Condition>
  static bool WaitUntil(Condition condition, int timeout_ms = 5000) {
    // Polls every 20 ms and counts only the sleeps, so a slow condition can stretch the real wait
    // beyond timeout_ms. No Qt events are processed meanwhile, so the condition has to read the
    // player directly.
    for (int waited = 0; waited < timeout_ms; waited += 20) {
      if (condition()) {
        return true;
      }
      Sleep(20);
    }
    // One more check catches a condition that came true during the last sleep.
    return condition();
  }

  std::unique_ptr<MpvPlayer> player_;
};

TEST_F(MpvPlayerTest, DrawsNothingWithoutOpenGl) {
  EXPECT_FALSE(MpvPlayer::OpenGlAvailable());
}

// fps is compared exactly, so a case spells the rate as a quotient such as 30000.0 / 1001 and not
// as a rounded decimal. ms is the length at that rate: 150 frames * 1001 / 30000 is 5.005 s, hence
// 5005.
struct LengthCase {
  TestVideos::Recipe recipe;
  int frames;
  int ms;
  double fps;
};

class MpvPlayerLengthTest : public MpvPlayerTest,
                            public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MpvPlayerLengthTest, ReportsLengthInBothUnitsAndNativeSize) {
  const LengthCase& c = GetParam();
  player_->SetFileName(Video(c.recipe).toStdString());
  player_->Open();
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
  EXPECT_EQ(player_->Position(), 0);
  EXPECT_EQ(player_->DisplayRect(), (VideoRect{0, 0, 320, 240}));
  // The unit changes while the file stays open, so both lengths must come from the same opened
  // video.
  player_->SetTimeFormat(TimeUnit::Milliseconds);
  EXPECT_EQ(player_->Length(), c.ms);
  player_->SetTimeFormat(TimeUnit::Frames);
  EXPECT_EQ(player_->Length(), c.frames);
  EXPECT_EQ(player_->FramesPerSecond(), c.fps) << "the stream's standard rate exactly";
}

INSTANTIATE_TEST_SUITE_P(Rates, MpvPlayerLengthTest,
                         ::testing::Values(LengthCase{kVideo25, 250, 10000, 25.0},
                                           LengthCase{kVideo23, 120, 5005, 24000.0 / 1001},
                                           LengthCase{kVideo29, 150, 5005, 30000.0 / 1001}));

// The frames are visited in the order given, each seek starting where the previous one ended, so
// the lists mix jumps forwards and backwards. They include the last frame, such as 249 of 250.
struct SeekCase {
  TestVideos::Recipe recipe;
  std::vector<int> frames;
};

class MpvPlayerSeekTest : public MpvPlayerTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(MpvPlayerSeekTest, SeeksToFramesBetweenKeyFrames) {
  OpenInFrames(GetParam().recipe);
  for (int frame : GetParam().frames) {
    SeekAndWait(frame);
    EXPECT_EQ(player_->Position(), frame);
    EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
  }
}

// Key frames sit at 0, 50, 100...: every target lies between two of them.
INSTANTIATE_TEST_SUITE_P(Rates, MpvPlayerSeekTest,
                         ::testing::Values(SeekCase{kVideo25, {137, 23, 249, 74, 1}},
                                           SeekCase{kVideo23, {87, 13, 119, 49}},
                                           SeekCase{kVideo29, {111, 37, 149, 61}}));

// Compares two pictures of four bytes a pixel, leaving out the fourth, which carries no colour.
// Pictures that are empty or differ in size get a huge value, so they can't pass for a match.
double MeanDifference(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size() || a.isEmpty()) {
    return 1e9;
  }
  double sum = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (i % 4 != 3) {
      sum += std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]));
    }
  }
  // The skipped bytes still count in the divisor: a difference of 4 in every colour byte gives 3.
  // That scales all results alike, so they can be compared with each other but are not a true mean
  // per colour byte.
  return sum / static_cast<double>(a.size());
}

// mpv's picture of the current frame, bgr0 without padding.
QByteArray CurrentPicture(mpv_handle* handle) {
  const char* args[] = {"screenshot-raw", "video", nullptr};
  mpv_node result;
  // On failure mpv leaves nothing to free, so returning at once is right; the caller sees an empty
  // picture.
  if (mpv_command_ret(handle, args, &result) < 0) {
    return {};
  }
  int64_t width = 0, height = 0, stride = 0;
  const mpv_byte_array* data = nullptr;
  // The fields are found by name, not by their place in the map. If the result is not a map, the
  // loop doesn't run, data stays null and the picture comes out empty.
  for (int i = 0; result.format == MPV_FORMAT_NODE_MAP && i < result.u.list->num; ++i) {
    const std::string key = result.u.list->keys[i];
    const mpv_node& value = result.u.list->values[i];
    if (key == "w")
      width = value.u.int64;
    if (key == "h")
      height = value.u.int64;
    if (key == "stride")
      stride = value.u.int64;
    if (key == "data")
      data = value.u.ba;
  }
  QByteArray picture;
  // Rows in mpv's buffer may be longer than the picture is wide, so each starts at row * stride
  // but only width * 4 bytes are copied: 1280 for a width of 320.
  for (int64_t row = 0; data && row < height; ++row) {
    picture.append(static_cast<const char*>(data->data) + row * stride,
                   static_cast<qsizetype>(width * 4));
  }
  // data points into result, so this must come after the rows are copied.
  mpv_free_node_contents(&result);
  return picture;
}

TEST_F(MpvPlayerTest, SeekShowsThePictureOfTheTargetFrame) {
  OpenInFrames(kVideo25);
  const std::vector<int> targets{37, 163};
  std::vector<int> frames;
  for (int target : targets) {
    // Each target adds three frames, so target t has its neighbours at 3 * t and 3 * t + 2 and
    // itself at 3 * t + 1. For 163, the second target, frames 162, 163 and 164 are at 3, 4 and 5.
    frames.insert(frames.end(), {target - 1, target, target + 1});
  }
  const auto pictures = videos_->DecodeFrames(Video(kVideo25), frames, 320, 240);
  ASSERT_EQ(pictures.size(), frames.size()) << videos_->error().toStdString();
  for (size_t t = 0; t < targets.size(); ++t) {
    SeekAndWait(targets[t]);
    const QByteArray shown = CurrentPicture(player_->Handle());
    ASSERT_FALSE(shown.isEmpty());
    const double before = MeanDifference(shown, pictures[3 * t]);
    const double exact = MeanDifference(shown, pictures[3 * t + 1]);
    const double after = MeanDifference(shown, pictures[3 * t + 2]);
    // Only the nearest of the three is asked for, not an exact match, since the two decoding paths
    // need not give identical bytes.
    EXPECT_LT(exact, before) << "frame " << targets[t];
    EXPECT_LT(exact, after) << "frame " << targets[t];
  }
}

TEST_F(MpvPlayerTest, SeeksInMilliseconds) {
  player_->SetFileName(Video(kVideo25).toStdString());
  player_->Open();
  // No unit has been set, so this is in milliseconds. At 25 frames a second a frame lasts 40 ms,
  // and 4120 / 40 is frame 103.
  player_->SetPosition(4120);
  ASSERT_TRUE(player_->WaitForSeek(3000));
  EXPECT_EQ(player_->Position(), 4120);
  player_->SetTimeFormat(TimeUnit::Frames);
  EXPECT_EQ(player_->Position(), 103);
}

TEST_F(MpvPlayerTest, PlaysPausesAndStopsWhereItIs) {
  OpenInFrames(kVideo25);
  SeekAndWait(20);
  player_->Play();
  EXPECT_EQ(player_->Mode(), PlayerMode::Playing);
  EXPECT_TRUE(WaitUntil([&] { return player_->Position() > 25; }));

  player_->Pause();
  EXPECT_EQ(player_->Mode(), PlayerMode::Paused);
  const int paused = player_->Position();
  // In 150 ms a running player would move on by more than three frames, so an unchanged position
  // shows that it really paused.
  Sleep(150);
  EXPECT_EQ(player_->Position(), paused);

  // Pause is a toggle: on a paused player it resumes playback.
  player_->Pause();
  EXPECT_EQ(player_->Mode(), PlayerMode::Playing);
  EXPECT_TRUE(WaitUntil([&] { return player_->Position() > paused + 2; }));
  player_->Stop();
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
  const int stopped = player_->Position();
  EXPECT_GT(stopped, paused);
  Sleep(150);
  EXPECT_EQ(player_->Position(), stopped);

  player_->Pause();  // a stopped player stays stopped
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
}

TEST_F(MpvPlayerTest, StepsAndGoesBackByATenthOfTheLength) {
  OpenInFrames(kVideo25);
  SeekAndWait(100);
  // A tenth of 250 frames is 25, so 100 becomes 125.
  player_->Step();
  ASSERT_TRUE(player_->WaitForSeek(3000));
  EXPECT_EQ(player_->Position(), 125);
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
  // There is no wait between the two calls, so the second must count from the first one's target
  // even if that seek has not arrived: 125, 100, 75.
  player_->Back();
  player_->Back();
  ASSERT_TRUE(player_->WaitForSeek(3000));
  EXPECT_EQ(player_->Position(), 75);
  // Four steps back from 75 would reach -25; the position stops at 0.
  for (int i = 0; i < 4; ++i) {
    player_->Back();
  }
  ASSERT_TRUE(player_->WaitForSeek(3000));
  EXPECT_EQ(player_->Position(), 0);
}

TEST_F(MpvPlayerTest, ReportsTheEndAsLength) {
  OpenInFrames(kVideo25);
  SeekAndWait(245);
  player_->Play();
  // The last picture is frame 249, but a film played to its end reports its length, 250.
  EXPECT_TRUE(WaitUntil([&] { return player_->Position() == 250; }));
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
  SeekAndWait(0);
  EXPECT_EQ(player_->Position(), 0);
  player_->SetPosition(400);  // past the end: kept at the end
  player_->WaitForSeek(3000);
  EXPECT_EQ(player_->Position(), 250);
}

TEST_F(MpvPlayerTest, BrokenFileRaisesAndLeavesNoFileOpen) {
  OpenInFrames(kVideo25);
  SeekAndWait(60);
  // The first path fails with a good video open, the second with nothing open. Both must end in
  // the same state, with the name of the failed file kept.
  for (const QString& path :
       {videos_->MakeBroken("zepsuty.avi"), videos_->Path("nie-ma-takiego.avi")}) {
    player_->SetFileName(path.toStdString());
    EXPECT_THROW(player_->Open(), std::runtime_error);
    EXPECT_EQ(player_->Mode(), PlayerMode::NotReady);
    EXPECT_EQ(player_->Length(), 0);
    EXPECT_EQ(player_->FileName(), path.toStdString());
  }
  // The player is usable again afterwards.
  OpenInFrames(kVideo23);
  EXPECT_EQ(player_->Length(), 120);
}

TEST_F(MpvPlayerTest, OpeningAnotherFileReplacesTheFirstAndKeepsTheUnit) {
  OpenInFrames(kVideo25);
  SeekAndWait(200);
  player_->SetFileName(Video(kVideo29).toStdString());
  player_->Open();
  EXPECT_EQ(player_->TimeFormat(), TimeUnit::Frames);
  // 150 is the new clip's length in frames; in milliseconds it would be 5005.
  EXPECT_EQ(player_->Length(), 150);
  EXPECT_EQ(player_->Position(), 0);
}

TEST_F(MpvPlayerTest, CloseReleasesTheFile) {
  OpenInFrames(kVideo25);
  player_->Close();
  EXPECT_EQ(player_->Mode(), PlayerMode::NotReady);
  EXPECT_EQ(player_->Length(), 0);
  EXPECT_EQ(player_->Position(), 0);
}

// The subtitle drawn on the picture goes to mpv's own layer and away again, also across a close;
// the sanitizer build checks that nothing of it is left behind.
TEST_F(MpvPlayerTest, TextOnThePictureComesAndGoes) {
  OpenInFrames(kVideo25);
  // The text is a whole ASS event lasting almost ten hours, so its own times don't hide it at any
  // position in the clip.
  player_->SetOnScreenText("Dialogue: 0,0:00:00.00,9:59:59.00,Default,,0,0,0,,Ala|ma kota");
  player_->SetPosition(100);
  EXPECT_TRUE(WaitUntil([&] { return player_->Position() == 100; }));
  player_->SetOnScreenText("");
  player_->SetOnScreenText("Dialogue: 0,0:00:00.00,9:59:59.00,Default,,0,0,0,,Kot");
  // The second text is still set when the file is closed.
  player_->Close();
  OpenInFrames(kVideo25);
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
}

// The picture shows the editor's subtitles only: a SubRip file beside the video is not loaded,
// and the video's own track is listed but shown only once chosen.
TEST_F(MpvPlayerTest, ListsTheVideosOwnSubtitlesAndShowsNoneUntilOneIsChosen) {
  const QString path = videos_->MakeWithSubtitles(
      kVideo25, "napisy.mkv", "1\r\n00:00:00,000 --> 00:00:09,000\r\nObok\r\n\r\n");
  ASSERT_FALSE(path.isEmpty()) << videos_->error().toStdString();
  player_->SetFileName(path.toStdString());
  player_->Open();
  const auto property = [this](const char* name) {
    char* value = mpv_get_property_string(player_->Handle(), name);
    // mpv returns null when it can't read the property. The text is copied first because the
    // string belongs to mpv's allocator and is released with mpv_free, which accepts null.
    const std::string text = value ? value : "";
    mpv_free(value);
    return text;
  };
  EXPECT_EQ(player_->SubtitleTracks(), (std::vector<SubtitleTrack>{{1, "pol"}}));
  int64_t tracks = 0;
  // If the call fails, tracks keeps its 0 and the check below fails.
  mpv_get_property(player_->Handle(), "track-list/count", MPV_FORMAT_INT64, &tracks);
  EXPECT_EQ(tracks, 2) << "the video and its own subtitles, nothing from beside it";
  EXPECT_EQ(property("sid"), "no");
  player_->ShowSubtitleTrack(1);
  EXPECT_EQ(property("sid"), "1");
  player_->ShowSubtitleTrack(std::nullopt);
  EXPECT_EQ(property("sid"), "no");
}

// The controller over the real player: what the main window sees after opening a file.
TEST_F(MpvPlayerTest, ControllerOpensARealVideo) {
  QWidget panel;
  testing::RecordingVideoView view;
  view.panel = &panel;
  VideoController controller(*player_, view, view, view);
  // Stands in for the window's slider: a change of the bar's position comes back to the controller
  // as a seek.
  view.on_track_bar_change = [&](int position) { controller.SeekFromSlider(position); };
  controller.OpenVideoFile(Video(kVideo25).toStdString());
  EXPECT_TRUE(controller.VideoOpen());
  EXPECT_EQ(controller.VideoWidth(), 320);
  EXPECT_EQ(controller.VideoHeight(), 240);
  EXPECT_EQ(controller.VideoLengthMs(), 10000);
  EXPECT_EQ(view.all_time_text, "0:00:10 ");
  EXPECT_EQ(view.track_bar_max, 250);

  controller.JumpForward();
  EXPECT_EQ(player_->Mode(), PlayerMode::Playing);
  EXPECT_TRUE(WaitUntil([&] { return player_->Position() > 52; }));
  // The slider is moved during playback, and the player is expected to end up stopped at the new
  // frame.
  controller.SeekFromSlider(200);
  ASSERT_TRUE(player_->WaitForSeek(3000));
  controller.ShowPosition();
  // Frame 200 of 250; at 25 frames a second that is 8 s, as the time text shows.
  EXPECT_EQ(view.position_text, "{200}{250}");
  EXPECT_EQ(view.time_text, "0:00:08 ");
  EXPECT_EQ(player_->Mode(), PlayerMode::Stopped);
}

TEST_F(MpvPlayerTest, ControllerIsLeftWithoutAVideoAfterAFailedOpen) {
  QWidget panel;
  testing::RecordingVideoView view;
  view.panel = &panel;
  VideoController controller(*player_, view, view, view);
  // A good video is opened first, so the failed open has something to clear away, including the
  // position text.
  controller.OpenVideoFile(Video(kVideo25).toStdString());
  EXPECT_THROW(controller.OpenVideoFile(videos_->MakeBroken("zly.mpg").toStdString()),
               std::runtime_error);
  EXPECT_FALSE(controller.VideoOpen());
  EXPECT_EQ(view.position_text, "{0}{0}");
  EXPECT_EQ(player_->Mode(), PlayerMode::NotReady);
}

}  // namespace

// GoogleTest takes ownership of the environment and deletes it, so nothing here keeps the pointer.
void AddVideosEnvironment() {
  ::testing::AddGlobalTestEnvironment(new VideosEnvironment);
}

}  // namespace klatkarz

int main(int argc, char** argv) {
  // The tests run without a screen; mpv draws nothing and plays no sound.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // Qt reads this variable when QApplication is constructed, so it has to be set before that. A
    // platform chosen by whoever starts the tests is kept.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // The environment must be registered before RUN_ALL_TESTS, which calls its SetUp.
  klatkarz::AddVideosEnvironment();
  return RUN_ALL_TESTS();
}
