/*
 * Drives the video controller against a fake player and a recording view, with no real film or
 * window. A test opens a registered film, calls commands, and then compares the player's calls and
 * mode with the labels, buttons and slider kept by the view. The slider is wired back to the
 * controller, so a slider move made by the controller itself would show up as an extra seek.
 * Playing time passes only when a test advances the fake player's clock.
 */
#include "video/video_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "recording_video_view.h"
#include "video/fake_player.h"

namespace klatkarz {
namespace {

using testing::RecordingVideoView;

const std::string kFilm = "/filmy/film.avi";

// Enabled state of Play, Pause, Stop, Step, Back.
struct Pattern {
  bool play, pause, stop, step, back;
  bool operator==(const Pattern&) const = default;
};
// GoogleTest prints a Pattern through this operator when a comparison fails. It has to stay in the
// namespace of Pattern to be found.
std::ostream& operator<<(std::ostream& out, const Pattern& p) {
  return out << "play " << p.play << " pause " << p.pause << " stop " << p.stop << " step "
             << p.step << " back " << p.back;
}
constexpr Pattern kNoVideo{false, false, false, false, false};
constexpr Pattern kNotPlaying{true, false, false, true, true};
constexpr Pattern kPlaying{false, true, true, true, true};
// Play and Pause are both enabled while paused, as either of them resumes playing.
constexpr Pattern kPaused{true, true, true, true, true};

class VideoControllerTest : public ::testing::Test {
 protected:
  // The first film has 1500 frames in 60000 ms, so 25 frames a second, and most expected numbers
  // below follow from that. The slider's change event goes to SeekFromSlider whether the user or
  // the controller moved it.
  VideoControllerTest() {
    player_.AddVideo(kFilm, {1500, 60000, 320, 240});
    player_.AddVideo("/filmy/drugi.mpg", {250, 10000, 720, 576});
    view_.on_track_bar_change = [this](int position) { controller_.SeekFromSlider(position); };
  }

  Pattern Buttons() {
    auto& b = view_.buttons;
    return {b[TransportButton::Play], b[TransportButton::Pause], b[TransportButton::Stop],
            b[TransportButton::Step], b[TransportButton::Back]};
  }

  // Opens the film and puts the player at `frame` directly, without a controller command. The
  // records are cleared afterwards, so a test sees only the calls, events and resyncs of its own
  // commands.
  void OpenFilmAt(int frame) {
    controller_.OpenVideoFile(kFilm);
    player_.SetCurrentFrame(frame);
    player_.ClearCalls();
    view_.events.clear();
    view_.overlay_resyncs = 0;
  }

  bool Called(const std::string& call) {
    const auto& calls = player_.Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  // The state shared by closing, a failed opening and a failed move between panel and window.
  void ExpectNoVideoState() {
    EXPECT_FALSE(controller_.VideoOpen());
    EXPECT_EQ(view_.movie_name, "");
    EXPECT_EQ(view_.position_text, "{0}{0}");
    EXPECT_EQ(view_.time_text, "0:00:00 ");
    // The total time starts with a space here, unlike the text of an open video.
    EXPECT_EQ(view_.all_time_text, " 0:00:00 ");
    EXPECT_EQ(Buttons(), kNoVideo);
    EXPECT_FALSE(view_.timer_running);
    EXPECT_FALSE(view_.track_bar_enabled);
    EXPECT_FALSE(view_.video_commands_enabled);
    EXPECT_FALSE(view_.splitter_visible);
    EXPECT_FALSE(view_.subtitle_display);
    EXPECT_FALSE(view_.busy);
    EXPECT_EQ(controller_.VideoWidth(), 0);
    EXPECT_EQ(controller_.VideoHeight(), 0);
  }

  FakePlayer player_;
  RecordingVideoView view_;
  // Declared last, so it is built after the player and the view it is given and destroyed before
  // them. The one view serves as control strip, host and subtitle display.
  VideoController controller_{player_, view_, view_, view_};
};

TEST_F(VideoControllerTest, OpeningAVideoSetsUpTheStateTheLabelsAndThePicture) {
  controller_.OpenVideoFile(kFilm);

  EXPECT_TRUE(controller_.VideoOpen());
  EXPECT_EQ(controller_.VideoWidth(), 320);
  EXPECT_EQ(controller_.VideoHeight(), 240);
  EXPECT_EQ(controller_.VideoLengthMs(), 60000);
  EXPECT_EQ(view_.movie_name, kFilm);
  EXPECT_EQ(view_.all_time_text, "0:01:00 ");
  EXPECT_EQ(Buttons(), kNotPlaying);
  EXPECT_TRUE(view_.timer_running);
  EXPECT_TRUE(view_.track_bar_enabled);
  EXPECT_TRUE(view_.video_commands_enabled);
  EXPECT_EQ(view_.track_bar_max, 1500);
  EXPECT_EQ(player_.TimeFormat(), TimeUnit::Frames);
  EXPECT_EQ(player_.OpenCount(), 1);
  // Inside the window: the area takes the picture's height, the picture is fitted and centred.
  EXPECT_TRUE(view_.splitter_visible);
  EXPECT_EQ(view_.video_area_picture_height, 240);
  EXPECT_EQ(player_.Display(), view_.VideoPanel());
  // The panel is 400 × 200. A picture of 320 × 240 scaled to the height of 200 is 266.67 wide, cut
  // to 266, and the margin of 66.67 on each side is cut to 66.
  EXPECT_EQ(player_.DisplayRect(), (VideoRect{66, 0, 266, 200}));
  EXPECT_FALSE(view_.busy);
  EXPECT_EQ(view_.overlay_resyncs, 0);
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
}

TEST_F(VideoControllerTest, AllTimeCutsTheFractionOfTheLastSecond) {
  const std::pair<int, std::string> cases[] = {
      {3725000, "1:02:05 "}, {999, "0:00:00 "}, {3600000, "1:00:00 "}, {59999, "0:00:59 "}};
  for (const auto& [ms, text] : cases) {
    // The same path is registered again with a new length in each round, then opened over the
    // video of the round before.
    player_.AddVideo("/v.avi", {100, ms, 320, 240});
    controller_.OpenVideoFile("/v.avi");
    EXPECT_EQ(view_.all_time_text, text) << ms;
  }
}

TEST_F(VideoControllerTest, OpensTheTextOfTheSameNameAfterAsking) {
  view_.existing_files = {"/filmy/film.txt"};
  controller_.OpenVideoFile(kFilm);
  // The display is switched off and the layout reset even though no video was open before. The
  // question about the text comes after that.
  EXPECT_EQ(view_.events,
            (std::vector<std::string>{"SwitchOff", "LayOutWithoutVideo", "QuerySaveChanges",
                                      "OpenSubtitleFile /filmy/film.txt"}));
}

TEST_F(VideoControllerTest, KeepsTheTextWhenTheQuestionIsCancelled) {
  view_.existing_files = {"/filmy/film.txt"};
  view_.query_save_answer = false;
  controller_.OpenVideoFile(kFilm);
  // With the question refused no "OpenSubtitleFile" event follows, yet the video stays open.
  EXPECT_EQ(view_.events.back(), "QuerySaveChanges");
  EXPECT_TRUE(controller_.VideoOpen());
}

TEST_F(VideoControllerTest, AsksNothingWithoutATextOfTheSameName) {
  // Neither another extension nor another name counts: for film.avi only film.txt is offered.
  view_.existing_files = {"/filmy/film.sub", "/filmy/inny.txt"};
  controller_.OpenVideoFile(kFilm);
  EXPECT_EQ(std::count(view_.events.begin(), view_.events.end(), "QuerySaveChanges"), 0);
}

TEST_F(VideoControllerTest, AutoPlayStartsAfterTheTextIsLoaded) {
  view_.existing_files = {"/filmy/film.txt"};
  view_.options.autoPlay = true;
  controller_.OpenVideoFile(kFilm);
  EXPECT_EQ(player_.Calls().back(), "Play");
  EXPECT_EQ(player_.Mode(), PlayerMode::Playing);
  EXPECT_EQ(Buttons(), kPlaying);
  EXPECT_EQ(view_.events.back(), "OpenSubtitleFile /filmy/film.txt");
}

TEST_F(VideoControllerTest, AFailedOpenLeavesTheProgramAsAfterClosing) {
  view_.subtitle_display = true;
  controller_.OpenVideoFile(kFilm);
  // The error is set after a first successful opening, so the failure happens while another video
  // is open and has state to clean up.
  player_.SetOpenError("Nie można otworzyć pliku wideo: /filmy/zly.avi");
  // Opening the first film switched the display off, so it is turned on again to show that the
  // failed opening does it too.
  view_.subtitle_display = true;
  view_.existing_files = {"/filmy/zly.txt"};

  // EXPECT_THROW checks only the type of the exception. The inner block compares the message and
  // rethrows, so that the outer check still sees the exception.
  EXPECT_THROW(
      {
        try {
          controller_.OpenVideoFile("/filmy/zly.avi");
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Nie można otworzyć pliku wideo: /filmy/zly.avi");
          throw;
        }
      },
      std::runtime_error);
  ExpectNoVideoState();
  EXPECT_FALSE(player_.IsOpen());
  // The player keeps the name of the file that failed, though nothing is open.
  EXPECT_EQ(player_.FileName(), "/filmy/zly.avi");
  // A text of the same name exists, but it must not be offered for a video that did not open.
  EXPECT_EQ(std::count(view_.events.begin(), view_.events.end(), "QuerySaveChanges"), 0);
}

TEST_F(VideoControllerTest, ClosingBringsBackTheNoVideoState) {
  OpenFilmAt(400);
  controller_.Play();
  view_.subtitle_display = true;
  controller_.CloseVideo();
  ExpectNoVideoState();
  EXPECT_EQ(view_.events, (std::vector<std::string>{"SwitchOff", "LayOutWithoutVideo"}));
  EXPECT_EQ(player_.Calls().back(), "Close");
  EXPECT_FALSE(player_.IsOpen());
}

TEST_F(VideoControllerTest, DisplayStaysOffAfterOpeningAnotherVideo) {
  controller_.OpenVideoFile(kFilm);
  view_.subtitle_display = true;
  controller_.OpenVideoFile("/filmy/drugi.mpg");
  EXPECT_FALSE(view_.subtitle_display);
  EXPECT_EQ(controller_.VideoWidth(), 720);
  EXPECT_EQ(view_.track_bar_max, 250);
}

TEST_F(VideoControllerTest, OpenCommandOpensTheChosenFileOnly) {
  // No file is chosen yet, as after a cancelled dialog, so the player is not asked to open
  // anything.
  controller_.OpenVideo();
  EXPECT_EQ(player_.OpenCount(), 0);
  view_.chosen_video = kFilm;
  controller_.OpenVideo();
  EXPECT_TRUE(controller_.VideoOpen());
}

TEST_F(VideoControllerTest, TransportCommandsLeaveTheirButtonPatterns) {
  struct Step {
    const char* name;
    void (VideoController::*handler)();
    Pattern pattern;
    PlayerMode mode;
    bool resync;
  };
  // The rows form one chain: each starts in the mode left by the row before, so a row cannot be
  // moved or removed without checking its neighbours.
  const Step steps[] = {
      {"play", &VideoController::Play, kPlaying, PlayerMode::Playing, true},
      {"pause", &VideoController::TogglePause, kPaused, PlayerMode::Paused, false},
      {"pause again", &VideoController::TogglePause, kPlaying, PlayerMode::Playing, false},
      {"pause", &VideoController::TogglePause, kPaused, PlayerMode::Paused, false},
      {"play on", &VideoController::Play, kPlaying, PlayerMode::Playing, true},
      {"step", &VideoController::Step, kNotPlaying, PlayerMode::Stopped, false},
      {"play", &VideoController::Play, kPlaying, PlayerMode::Playing, true},
      {"back", &VideoController::StepBack, kNotPlaying, PlayerMode::Stopped, true},
      {"play", &VideoController::Play, kPlaying, PlayerMode::Playing, true},
      {"stop", &VideoController::Stop, kNotPlaying, PlayerMode::Stopped, true},
      {"play", &VideoController::Play, kPlaying, PlayerMode::Playing, true},
      {"stop", &VideoController::Stop, kNotPlaying, PlayerMode::Stopped, true},
  };
  OpenFilmAt(500);
  for (const Step& step : steps) {
    const int resyncs = view_.overlay_resyncs;
    (controller_.*step.handler)();
    EXPECT_EQ(Buttons(), step.pattern) << step.name;
    EXPECT_EQ(player_.Mode(), step.mode) << step.name;
    // Compares in both directions: a row with false fails if the command does request a resync.
    EXPECT_EQ(view_.overlay_resyncs > resyncs, step.resync) << step.name;
  }
}

TEST_F(VideoControllerTest, StopGoesBackToTheFirstFrame) {
  OpenFilmAt(500);
  controller_.Play();
  controller_.Stop();
  EXPECT_EQ(player_.Position(), 0);
  // The whole list is compared, so the rewind has to be a single seek made after the stop.
  EXPECT_EQ(player_.Calls(), (std::vector<std::string>{"Play", "Stop", "Seek 0"}));
}

TEST_F(VideoControllerTest, StepAndBackMoveByATenthAndStop) {
  OpenFilmAt(500);
  controller_.Step();
  // A tenth of 1500 frames is 150, so 500 becomes 650, and two steps back from there give 350.
  EXPECT_EQ(player_.Position(), 650);
  controller_.StepBack();
  controller_.StepBack();
  EXPECT_EQ(player_.Position(), 350);
}

TEST_F(VideoControllerTest, PauseWhileStoppedChangesNothing) {
  OpenFilmAt(500);
  controller_.TogglePause();
  EXPECT_EQ(Buttons(), kNotPlaying);
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
  EXPECT_EQ(player_.Position(), 500);
}

TEST_F(VideoControllerTest, TimerShowsThePositionWithoutSeeking) {
  OpenFilmAt(0);
  controller_.Play();
  player_.ClearCalls();
  // Taken after Play, which requests a resync of its own.
  const int resyncs = view_.overlay_resyncs;
  // 30000 ms at 25 frames a second is 750 frames. The 500 ms added later are 12.5 frames, and
  // 762.5 is cut to 762.
  player_.AdvanceClock(30000);
  controller_.ShowPosition();
  EXPECT_EQ(view_.position_text, "{750}{1500}");
  EXPECT_EQ(view_.time_text, "0:00:30 ");
  EXPECT_EQ(view_.track_bar_position, 750);
  player_.AdvanceClock(500);
  controller_.ShowPosition();
  EXPECT_EQ(view_.track_bar_position, 762);
  // The slider followed twice, and neither move came back as a seek.
  EXPECT_TRUE(player_.Calls().empty());
  EXPECT_EQ(view_.overlay_resyncs, resyncs);
  EXPECT_EQ(player_.Mode(), PlayerMode::Playing);
  EXPECT_EQ(Buttons(), kPlaying);
}

TEST_F(VideoControllerTest, TimerStopsAndRewindsAtTheEnd) {
  OpenFilmAt(1490);
  controller_.Play();
  // 200 ms are 5 frames, so the film stands at 1495 and is still playing.
  player_.AdvanceClock(200);
  controller_.ShowPosition();
  EXPECT_EQ(view_.position_text, "{1495}{1500}");
  EXPECT_EQ(Buttons(), kPlaying);
  // Another 25 frames would pass the end, so the position is held at 1500.
  player_.AdvanceClock(1000);
  controller_.ShowPosition();
  // The labels still show the end, while the player has already gone back to frame 0.
  EXPECT_EQ(view_.position_text, "{1500}{1500}");
  EXPECT_EQ(view_.time_text, "0:01:00 ");
  EXPECT_EQ(player_.Position(), 0);
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
  EXPECT_EQ(Buttons(), kNotPlaying);
  // Play accounts for a resync already, so the count has to go above 1 to show the one made at the
  // end.
  EXPECT_GT(view_.overlay_resyncs, 1);
}

TEST_F(VideoControllerTest, MovingTheSliderStopsAtTheNewFrame) {
  OpenFilmAt(100);
  view_.options.focusEditorAfterSeek = true;
  controller_.Play();
  const int resyncs = view_.overlay_resyncs;
  // The view raises the change event within this call, and only because the position differs from
  // the old one. The seek is therefore finished before the checks.
  view_.SetTrackBarPosition(900);  // the user's drag
  EXPECT_EQ(player_.Position(), 900);
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
  EXPECT_EQ(Buttons(), kNotPlaying);
  EXPECT_EQ(view_.overlay_resyncs, resyncs + 1);
  EXPECT_EQ(view_.events.back(), "FocusEditor");
}

TEST_F(VideoControllerTest, SliderLeavesTheFocusWhereItIsByDefault) {
  OpenFilmAt(100);
  view_.SetTrackBarPosition(900);
  // OpenFilmAt cleared the events, so an empty list means that the editor was not given the focus.
  EXPECT_TRUE(view_.events.empty());
}

// Whatever the mode before, a jump seeks and then plays. The target is handed to the player as
// computed, even outside the film, and the player limits it: 1480 + 50 is sent as 1530 and lands
// on 1500.
TEST_F(VideoControllerTest, JumpsOf50FramesAlwaysEndPlaying) {
  struct Case {
    int from;
    bool forward;
    PlayerMode before;
    std::string seek;
    int landed;
  };
  const Case cases[] = {
      {100, true, PlayerMode::Paused, "Seek 150", 150},
      {100, false, PlayerMode::Stopped, "Seek 50", 50},
      {30, false, PlayerMode::Playing, "Seek -20", 0},  // passed on; the player keeps 0
      {1480, true, PlayerMode::Stopped, "Seek 1530", 1500},
  };
  for (const Case& c : cases) {
    OpenFilmAt(c.from);
    if (c.before != PlayerMode::Stopped) {
      controller_.Play();
    }
    if (c.before == PlayerMode::Paused) {
      controller_.TogglePause();
    }
    // Drops the Play and pause calls that only set up the mode, so the list below holds just the
    // jump.
    player_.ClearCalls();
    c.forward ? controller_.JumpForward() : controller_.JumpBack();
    EXPECT_EQ(player_.Calls(), (std::vector<std::string>{c.seek, "Play"})) << c.from;
    EXPECT_EQ(player_.Position(), c.landed) << c.from;
    EXPECT_EQ(player_.Mode(), PlayerMode::Playing) << c.from;
    EXPECT_EQ(Buttons(), kPlaying) << c.from;
  }
}

// Unlike the jumps of 50 frames, these commands end stopped and limit the target before the seek.
// The highest target is 1499, the last frame, and not the length of 1500. At either end of the
// film a seek is still made, to the frame where the video already stands.
TEST_F(VideoControllerTest, FrameStepsHoldOnTheFrameReachedAndShowItAtOnce) {
  using Command = void (VideoController::*)();
  struct Case {
    const char* name;
    Command command;
    int from;
    PlayerMode before;
    int landed;
    std::string position;
    std::string time;
  };
  // The film has 1500 frames in 60 s: a second is 25 frames.
  const Case cases[] = {
      {"frame on", &VideoController::FrameForward, 100, PlayerMode::Stopped, 101, "{101}{1500}",
       "0:00:04 "},
      {"frame on while playing", &VideoController::FrameForward, 100, PlayerMode::Playing, 101,
       "{101}{1500}", "0:00:04 "},
      {"frame back while paused", &VideoController::FrameBack, 100, PlayerMode::Paused, 99,
       "{99}{1500}", "0:00:03 "},
      {"second on", &VideoController::SecondForward, 100, PlayerMode::Playing, 125, "{125}{1500}",
       "0:00:05 "},
      {"second back", &VideoController::SecondBack, 100, PlayerMode::Stopped, 75, "{75}{1500}",
       "0:00:03 "},
      {"frame back at the start", &VideoController::FrameBack, 0, PlayerMode::Stopped, 0,
       "{0}{1500}", "0:00:00 "},
      {"second back near the start", &VideoController::SecondBack, 10, PlayerMode::Playing, 0,
       "{0}{1500}", "0:00:00 "},
      {"frame on at the last frame", &VideoController::FrameForward, 1499, PlayerMode::Stopped,
       1499, "{1499}{1500}", "0:00:59 "},
      {"second on near the end", &VideoController::SecondForward, 1490, PlayerMode::Playing, 1499,
       "{1499}{1500}", "0:00:59 "},
  };
  // Frames are turned into time by dividing by 25 and cutting the fraction: frame 99 is 3.96 s and
  // shows 0:00:03, and frame 1499 is 59.96 s and shows 0:00:59.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFilmAt(c.from);
    if (c.before != PlayerMode::Stopped)
      controller_.Play();
    if (c.before == PlayerMode::Paused)
      controller_.TogglePause();
    player_.ClearCalls();
    // Taken after the mode is set up, since Play adds to the count.
    const int resyncs = view_.overlay_resyncs;
    (controller_.*c.command)();
    // One seek, which the slider following it does not repeat.
    EXPECT_EQ(player_.Calls(), (std::vector<std::string>{"Seek " + std::to_string(c.landed)}));
    EXPECT_EQ(player_.Position(), c.landed);
    EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
    EXPECT_EQ(Buttons(), kNotPlaying);
    // The labels and the slider are compared before any call of ShowPosition, so the command
    // itself has to update them.
    EXPECT_EQ(view_.position_text, c.position);
    EXPECT_EQ(view_.time_text, c.time);
    EXPECT_EQ(view_.track_bar_position, c.landed);
    EXPECT_EQ(view_.overlay_resyncs, resyncs + 1);
    // The next tick of the position timer keeps the video where it is.
    player_.AdvanceClock(1000);
    // A second passes on the fake clock, but a stopped video must not move with it.
    controller_.ShowPosition();
    EXPECT_EQ(player_.Position(), c.landed);
  }
}

TEST_F(VideoControllerTest, ASecondIsTheVideosOwnFrameRate) {
  player_.AddVideo("/filmy/ntsc.avi", {2997, 100000, 320, 240});  // 29.97 frames a second
  controller_.OpenVideoFile("/filmy/ntsc.avi");
  player_.SetCurrentFrame(100);
  controller_.SecondForward();
  // 29.97 frames are rounded to 30, so 100 becomes 130, and two seconds back give 70.
  EXPECT_EQ(player_.Position(), 130);
  controller_.SecondBack();
  controller_.SecondBack();
  EXPECT_EQ(player_.Position(), 70);
}

// The rate is the player's, not the lengths' quotient (12002 frames over 480 s read 25.004),
// and a video of several rates says so once, when it opens.
TEST_F(VideoControllerTest, TheRateIsThePlayersAndAVariableRateIsToldOnce) {
  player_.AddVideo("/filmy/stala.mkv",
                   {.length_frames = 12002, .length_ms = 480040, .frames_per_second = 25});
  // 600 frames over 20 s would read as 30, so the 29.97 expected in the notice can only come from
  // the rate given here.
  player_.AddVideo("/filmy/zmienna.mp4", {.length_frames = 600,
                                          .length_ms = 20000,
                                          .frames_per_second = 30000.0 / 1001,
                                          .variable_rate = true});
  controller_.OpenVideoFile("/filmy/stala.mkv");
  EXPECT_EQ(controller_.FrameRate(), 25.0);
  EXPECT_TRUE(view_.notices.empty());

  controller_.OpenVideoFile("/filmy/zmienna.mp4");
  EXPECT_EQ(controller_.FrameRate(), 30000.0 / 1001);
  ASSERT_EQ(view_.notices.size(), 1u);
  // Only the part with the average rate is compared, so the rest of the notice can be reworded
  // freely.
  EXPECT_NE(view_.notices[0].find("średniej: 29.97 klatek na sekundę"), std::string::npos)
      << view_.notices[0];
  player_.SetCurrentFrame(100);
  controller_.SecondForward();
  controller_.FrameForward();
  // Commands that use the rate must not repeat the notice.
  EXPECT_EQ(view_.notices.size(), 1u);

  controller_.CloseVideo();
  // Without a video there is no rate at all, rather than a rate of 0 or the last one known.
  EXPECT_EQ(controller_.FrameRate(), std::nullopt);
}

TEST_F(VideoControllerTest, CommandsDoNothingWithoutAVideo) {
  controller_.Play();
  controller_.TogglePause();
  controller_.Stop();
  controller_.Step();
  controller_.StepBack();
  controller_.JumpForward();
  controller_.JumpBack();
  controller_.FrameForward();
  controller_.FrameBack();
  controller_.SecondForward();
  controller_.SecondBack();
  controller_.ShowPosition();
  controller_.SeekFromSlider(5);
  controller_.ApplyVideoPlacement(true);
  controller_.FitPicture();
  // The calls are not cleared first, so the list also covers the building of the controller.
  // Handing over the panel is the single call allowed; a seek, play or stop would fail the test.
  EXPECT_EQ(player_.Calls(), (std::vector<std::string>{"Display panel"}));
  EXPECT_EQ(view_.overlay_resyncs, 0);
}

TEST_F(VideoControllerTest, OpensStraightIntoItsOwnWindowWhenSetSo) {
  view_.options.movieInWindow = true;
  controller_.OpenVideoFile(kFilm);
  // One opening shows that the video goes to its own window directly, not through the panel first.
  EXPECT_EQ(player_.OpenCount(), 1);
  // No display widget means that the player uses a window of its own.
  EXPECT_EQ(player_.Display(), nullptr);
  EXPECT_FALSE(view_.splitter_visible);
  EXPECT_EQ(view_.video_area_picture_height, -1);
  EXPECT_EQ(controller_.VideoWidth(), 320);
}

struct MoveCase {
  const char* name;
  PlayerMode mode;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class VideoPlacementMoveTest : public VideoControllerTest,
                               public ::testing::WithParamInterface<MoveCase> {};

// Each move opens the video again, as the rising open count shows. The frame, the mode and the
// time format therefore have to be carried over to the newly opened video.
TEST_P(VideoPlacementMoveTest, MovingBetweenPanelAndWindowKeepsFrameAndMode) {
  OpenFilmAt(700);
  if (GetParam().mode != PlayerMode::Stopped) {
    controller_.Play();
  }
  if (GetParam().mode == PlayerMode::Paused) {
    controller_.TogglePause();
  }

  controller_.ApplyVideoPlacement(true);
  EXPECT_EQ(player_.OpenCount(), 2);
  EXPECT_EQ(player_.Display(), nullptr);
  EXPECT_FALSE(view_.splitter_visible);
  EXPECT_EQ(view_.video_area_picture_height, -1);
  EXPECT_EQ(player_.Position(), 700);
  EXPECT_EQ(player_.Mode(), GetParam().mode);
  EXPECT_EQ(player_.TimeFormat(), TimeUnit::Frames);

  // The panel changes size while the video is in its own window, so the way back has to fit the
  // picture to the new size.
  view_.panel_width = 400;
  view_.panel_height = 400;
  controller_.ApplyVideoPlacement(false);
  EXPECT_EQ(player_.OpenCount(), 3);
  EXPECT_EQ(player_.Display(), view_.VideoPanel());
  EXPECT_TRUE(view_.splitter_visible);
  EXPECT_EQ(view_.video_area_picture_height, 240);
  // In a panel of 400 × 400 the full width gives a height of 300, which leaves 50 above and below.
  EXPECT_EQ(player_.DisplayRect(), (VideoRect{0, 50, 400, 300}));
  EXPECT_EQ(player_.Position(), 700);
  EXPECT_EQ(player_.Mode(), GetParam().mode);
  // The busy cursor must be off again once the moves are done.
  EXPECT_FALSE(view_.busy);
}

// The lambda's result becomes part of the test name, so the names have to differ and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, VideoPlacementMoveTest,
                         ::testing::Values(MoveCase{"stopped", PlayerMode::Stopped},
                                           MoveCase{"playing", PlayerMode::Playing},
                                           MoveCase{"paused", PlayerMode::Paused}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoControllerTest, PlacingWhereTheVideoAlreadyIsDoesNotReopen) {
  OpenFilmAt(700);
  // False asks for the panel, where the film was opened, so the count of openings stays at 1.
  controller_.ApplyVideoPlacement(false);
  EXPECT_EQ(player_.OpenCount(), 1);
  EXPECT_TRUE(view_.splitter_visible);
}

TEST_F(VideoControllerTest, SplitterFitsThePictureOnlyInsideTheWindow) {
  OpenFilmAt(0);
  view_.panel_width = 400;
  view_.panel_height = 400;
  controller_.FitPicture();
  EXPECT_EQ(player_.Calls(), (std::vector<std::string>{"DisplayRect 0,50,400,300"}));

  controller_.ApplyVideoPlacement(true);
  // The move to the window makes player calls of its own, which would hide whether FitPicture adds
  // one.
  player_.ClearCalls();
  view_.panel_height = 100;
  controller_.FitPicture();
  // The panel's new height must not reach the player while the picture is outside it.
  EXPECT_TRUE(player_.Calls().empty());
}

// A move opens the file again under the name the player holds. When that fails, the exception
// still reaches the caller, but the controller and the view must already be in the state of a
// closed video.
TEST_F(VideoControllerTest, AVideoGoneBeforeAMoveLeavesTheNoVideoState) {
  OpenFilmAt(700);
  // The player now refers to a file that cannot be opened.
  player_.SetFileName("/filmy/zniknal.avi");
  EXPECT_THROW(controller_.ApplyVideoPlacement(true), std::runtime_error);
  ExpectNoVideoState();
}

}  // namespace
}  // namespace klatkarz
