#include "video/frame_clock.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

constexpr double kFilm = 24000.0 / 1001;

struct PictureCase {
  double rate;
  double seconds;  // a picture's time on the player's clock
  int64_t frame;
};

TEST(FrameClockTest, APictureIsTheLastFrameStartedAtItsTime) {
  const PictureCase cases[] = {
      {25, 0.0, 0},
      {25, -0.05, 0},       // before the first start
      {25, 0.023, 0},       // a first picture late by the sound's priming
      {25, 0.383, 9},       // late by 0.103 s: {9} starts at 0.36, {10} not before 0.4
      {25, 0.4, 10},        //
      {25, 0.3996, 10},     // rounds to the start of {10}
      {25, 0.3994, 9},      //
      {kFilm, 0.083, 2},    // Matroska's 83 ms for 83.417: {2} is shown on it
      {kFilm, 0.082, 1},    //
      {kFilm, 0.5005, 12},  // a start of exactly half a millisecond
      {kFilm, 172000 * 1001 / 24000.0, 172000},
      {kFilm, 172000 * 1001 / 24000.0 - 0.001, 171999},
      {30000.0 / 1001, 5.005, 150},
  };
  for (const PictureCase& c : cases)
    EXPECT_EQ(FrameClock(c.rate).FrameAt(c.seconds), c.frame) << c.rate << " " << c.seconds;
}

// Going to a frame shows the first picture from its earliest time: that picture has the frame's
// number, and one a millisecond earlier the number before.
TEST(FrameClockTest, TheEarliestPictureOfAFrameHasItsNumber) {
  for (const double rate : {kFilm, 24.0, 25.0, 30000.0 / 1001, 50.0, 60000.0 / 1001}) {
    const FrameClock clock(rate);
    for (int64_t frame = 1; frame < 200000; frame += 997) {
      const double earliest = clock.EarliestPictureSeconds(frame);
      ASSERT_EQ(clock.FrameAt(earliest), frame) << rate << " " << frame;
      ASSERT_EQ(clock.FrameAt(earliest - 0.001), frame - 1) << rate << " " << frame;
      ASSERT_LE(std::abs(earliest - frame / rate), 0.001) << rate << " " << frame;
    }
  }
}

}  // namespace
}  // namespace klatkarz
