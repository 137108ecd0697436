/*
 * Checks how moments are written as clock text, first from plain milliseconds and then from the
 * two frame groups that open a subtitle line.
 */
#include "model/frame_times.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

TEST(ClockTimeTest, WritesHoursMinutesSecondsAndMilliseconds) {
  struct Case {
    int64_t milliseconds;
    const char* text;
  };
  // Hours are not padded, and a negative time is written as its magnitude behind a minus sign.
  for (const Case& c : {Case{0, "0:00:00,000"}, Case{7, "0:00:00,007"}, Case{61'050, "0:01:01,050"},
                        Case{3'599'999, "0:59:59,999"}, Case{36'000'000, "10:00:00,000"},
                        Case{-1'500, "-0:00:01,500"}}) {
    EXPECT_EQ(ClockTime(c.milliseconds), c.text) << c.milliseconds;
  }
}

TEST(FrameLineTimesTest, GivesTheMomentsOfStartAndEnd) {
  const FrameRate film{23976, 1000};
  struct Case {
    const char* line;
    FrameRate rate;
    const char* times;
  };
  // The empty rate braces stand for 25 frames a second: frame 250 gives 10 s. An empty or zero end
  // group leaves the dash open, while a missing start gives an empty text.
  for (const Case& c : {
           Case{"{250}{300}Ala", {}, "0:00:10,000 – 0:00:12,000"},
           // Rounded to the nearest millisecond: 1001/23.976 s is 41.75 ms.
           Case{"{1}{1001}Ala", film, "0:00:00,042 – 0:00:41,750"},
           Case{"{90000}{}bez końca", {}, "1:00:00,000 –"},
           Case{"{90000}{0}bez końca", {}, "1:00:00,000 –"},
           Case{"", {}, ""},
           Case{"zwykły tekst", {}, ""},
           Case{"{}{}pusty początek", {}, ""},
       }) {
    EXPECT_EQ(FrameLineTimes(c.line, c.rate), c.times) << c.line;
  }
}

}  // namespace
}  // namespace klatkarz
