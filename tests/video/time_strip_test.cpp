/*
 * Checks the texts of the time strip and the playing time worked out from the length in
 * milliseconds, the length in frames and the current frame.
 */
#include "video/time_strip.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

struct SecondsCase {
  float seconds;
  const char* text;
};

TEST(FormatSecondsTest, WritesHoursMinutesSecondsAndATrailingSpace) {
  const SecondsCase cases[] = {
      {0.0f, "0:00:00 "},       {0.999f, "0:00:00 "},    {59.9f, "0:00:59 "},
      {60.0f, "0:01:00 "},      {3599.0f, "0:59:59 "},   {3600.0f, "1:00:00 "},
      {3725.0f, "1:02:05 "},    {36000.0f, "10:00:00 "}, {30.0f, "0:00:30 "},
      {359999.0f, "99:59:59 "},
  };
  for (const SecondsCase& c : cases) {
    EXPECT_EQ(FormatSeconds(c.seconds), c.text) << c.seconds;
  }
}

TEST(TimeStripTest, PositionLabelShowsFrameAndLength) {
  EXPECT_EQ(PositionLabelText(1234, 2000), "{1234}{2000}");
  EXPECT_EQ(PositionLabelText(0, 0), "{0}{0}");
}

TEST(TimeStripTest, PlayingTimeIsTheFramesShareOfTheLength) {
  // Half of the 1500 frames is half of 60000 ms, so 30 seconds.
  EXPECT_EQ(FormatSeconds(PlayingSeconds(60000, 1500, 750)), "0:00:30 ");
  EXPECT_FLOAT_EQ(PlayingSeconds(10000, 250, 125), 5.0f);
  // The fraction is kept here: 5005 × 60 / 120 is 2502.5 ms.
  EXPECT_FLOAT_EQ(PlayingSeconds(5005, 120, 60), 2.5025f);
  EXPECT_EQ(PlayingSeconds(0, 0, 0), 0.0f);
  // A length of no frames gives 0 instead of a division by zero.
  EXPECT_EQ(PlayingSeconds(1000, 0, 5), 0.0f);
}

}  // namespace
}  // namespace klatkarz
