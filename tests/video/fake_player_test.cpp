/*
 * Checks a player that needs no real media: a test registers a film under a name, opens it through
 * the fixture, moves an artificial clock by hand and reads back position, mode and length. Time
 * passes only through AdvanceClock, so the expected numbers are exact.
 */
#include "video/fake_player.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace klatkarz {
namespace {

class FakePlayerTest : public ::testing::Test {
 protected:
  void Open(const FakePlayer::Video& video) {
    player_.AddVideo("film.avi", video);
    player_.SetFileName("film.avi");
    player_.Open();
    player_.SetTimeFormat(TimeUnit::Frames);
  }
  FakePlayer player_;
};

TEST_F(FakePlayerTest, SeeksLandOnTheFrameAskedForAtAnyRate) {
  const FakePlayer::Video videos[] = {
      {250, 10000, 320, 240}, {120, 5005, 320, 240}, {150, 5005, 320, 240}, {7, 1000, 1, 1}};
  for (const auto& video : videos) {
    Open(video);
    // The loop includes length_frames itself, one past the last frame's number, because the end is
    // a valid position too.
    for (int frame = 0; frame <= video.length_frames; ++frame) {
      player_.SetPosition(frame);
      ASSERT_EQ(player_.Position(), frame) << video.length_frames << " frames";
    }
  }
}

TEST_F(FakePlayerTest, ClockMovesOnlyWhilePlayingAndStopsAtTheEnd) {
  Open({250, 10000, 320, 240});
  player_.SetPosition(100);
  player_.AdvanceClock(1000);
  EXPECT_EQ(player_.Position(), 100);
  player_.Play();
  // 250 frames in 10000 ms is 25 a second, so 1000 ms moves frame 100 to 125.
  player_.AdvanceClock(1000);
  EXPECT_EQ(player_.Position(), 125);
  player_.Pause();
  player_.AdvanceClock(1000);
  EXPECT_EQ(player_.Position(), 125);
  // A second Pause resumes playback.
  player_.Pause();
  player_.AdvanceClock(60000);
  EXPECT_EQ(player_.Position(), 250);
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
  player_.SetTimeFormat(TimeUnit::Milliseconds);
  EXPECT_EQ(player_.Position(), 10000);
  EXPECT_EQ(player_.Length(), 10000);
}

TEST_F(FakePlayerTest, FailedOpenLeavesNothingOpen) {
  Open({250, 10000, 320, 240});
  player_.SetOpenError("Błąd otwarcia");
  player_.SetFileName("inny.avi");
  EXPECT_THROW(player_.Open(), std::runtime_error);
  EXPECT_EQ(player_.Mode(), PlayerMode::NotReady);
  EXPECT_EQ(player_.Length(), 0);
}

}  // namespace
}  // namespace klatkarz
