#include "timeline/time_marks.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

TEST(TimeMarks, FormatOfTheTime) {
  EXPECT_EQ(FormatMarkTime(0, false), "0:00");
  EXPECT_EQ(FormatMarkTime(65, false), "1:05");
  EXPECT_EQ(FormatMarkTime(3725, false), "1:02:05");
  EXPECT_EQ(FormatMarkTime(7.4, true), "0:07.40");
  EXPECT_EQ(FormatMarkTime(59.999, true), "1:00.00");
}

TEST(TimeMarks, RoundStepsAtLeastTheSpacingApart) {
  struct Case {
    int32_t frames;
    double zoom;
    double firstStep;  // frames between the first two marks
    const char* second;
  };
  // 1000 columns, 25 frames a second, marks at least 80 columns apart.
  for (const Case c : {Case{15000, 1, 1500, "1:00"},     // 15 frames a column: a minute
                       Case{15000, 15, 125, "0:05"},     // a frame a column: 2 s is too fine
                       Case{15000, 120, 10, "0:00.40"},  // 8 columns a frame: 10 frames
                       Case{90000, 1, 7500, "5:00"}}) {
    TimelineView view;
    view.SetWidth(1000);
    view.SetFilm(c.frames, 25);
    view.ZoomAround(0, c.zoom);
    const std::vector<TimeMark> marks = TimeMarks(view, 80);
    ASSERT_GE(marks.size(), 2u) << c.frames << " x" << c.zoom;
    EXPECT_EQ(marks[0].frame, 0);
    EXPECT_EQ(marks[1].frame - marks[0].frame, c.firstStep) << c.frames << " x" << c.zoom;
    EXPECT_EQ(marks[1].time, c.second);
    EXPECT_GE(marks[1].x - marks[0].x, 80);
    EXPECT_LE(marks.back().x, 1000);
  }
}

TEST(TimeMarks, AnOddRateReadsTheRoundTimeOfItsStep) {
  TimelineView view;
  view.SetWidth(500);
  view.SetFilm(501, 25.02);  // a rate measured from a length: not quite 25
  const std::vector<TimeMark> marks = TimeMarks(view, 80);
  ASSERT_GE(marks.size(), 4u);
  EXPECT_EQ(marks[3].frame, 375);
  EXPECT_EQ(marks[3].time, "0:15");  // frame 375 by its own time reads 0:14.99
}

TEST(TimeMarks, StartAtTheFirstRoundFrameInView) {
  TimelineView view;
  view.SetWidth(1000);
  view.SetFilm(15000, 25);
  view.ZoomAround(0, 15);
  view.ScrollBy(130);  // frames 130..1130 in view, marks every 125
  const std::vector<TimeMark> marks = TimeMarks(view, 80);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[0].frame, 250);
  EXPECT_DOUBLE_EQ(marks[0].x, 120);
}

}  // namespace
}  // namespace klatkarz
