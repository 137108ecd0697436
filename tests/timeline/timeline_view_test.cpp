#include "timeline/timeline_view.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

// 10 minutes at 25 frames a second on a strip 1000 columns wide.
TimelineView TenMinutes() {
  TimelineView view;
  view.SetWidth(1000);
  view.SetFilm(15000, 25);
  return view;
}

TEST(TimelineView, WholeFilmFillsTheWidth) {
  const TimelineView view = TenMinutes();
  EXPECT_DOUBLE_EQ(view.FramesPerColumn(), 15.0);
  EXPECT_DOUBLE_EQ(view.FrameAt(0), 0);
  EXPECT_DOUBLE_EQ(view.FrameAt(1000), 15000);
  EXPECT_DOUBLE_EQ(view.XOf(7500), 500);
  EXPECT_EQ(view.WholeFrameAt(10.9), 163);  // 163.5 → the frame it lies in
  EXPECT_EQ(view.WholeFrameAt(-5), 0);
  EXPECT_EQ(view.WholeFrameAt(5000), 15000);
  EXPECT_DOUBLE_EQ(view.StartSeconds(), 0);
  EXPECT_DOUBLE_EQ(view.SecondsPerColumn(), 0.6);
}

TEST(TimelineView, ZoomKeepsTheFrameUnderThePointer) {
  struct Case {
    double x;
    double factor;
  };
  for (const Case c : {Case{0, 2}, Case{250, 4}, Case{999, 3}, Case{600, 1.25}}) {
    TimelineView view = TenMinutes();
    const double anchor = view.FrameAt(c.x);
    view.ZoomAround(c.x, c.factor);
    EXPECT_NEAR(view.FrameAt(c.x), anchor, 1e-9) << c.x << " x" << c.factor;
    EXPECT_NEAR(view.FramesPerColumn(), 15.0 / c.factor, 1e-12);
  }
}

TEST(TimelineView, ZoomStopsAtTheWholeFilmAndAtTheClosest) {
  TimelineView view = TenMinutes();
  view.ZoomAround(500, 1e6);
  EXPECT_DOUBLE_EQ(view.FramesPerColumn(), 1 / TimelineView::kMostColumnsPerFrame);
  EXPECT_NEAR(view.FrameAt(500), 7500, 1e-6);  // still around the pointer
  view.ZoomAround(100, 1e-6);
  EXPECT_DOUBLE_EQ(view.FramesPerColumn(), 15.0);
  EXPECT_DOUBLE_EQ(view.FirstFrame(), 0);  // no room left to either side
}

TEST(TimelineView, ZoomNearAnEdgeKeepsTheViewInsideTheFilm) {
  TimelineView view = TenMinutes();
  view.ZoomAround(990, 10);  // 1.5 frames a column, around frame 14850
  view.ZoomAround(990, 0.5);
  EXPECT_LE(view.FrameAt(1000), 15000 + 1e-9);
  EXPECT_GE(view.FirstFrame(), 0);
}

TEST(TimelineView, ScrollStaysWithinTheFilm) {
  struct Case {
    double columns;
    double first;
  };
  // Zoomed to 1.5 frames a column, 1500 frames in view: the last first frame is 13500.
  for (const Case c : {Case{100, 150}, Case{-100, 0}, Case{1e7, 13500}, Case{-1e7, 0}}) {
    TimelineView view = TenMinutes();
    view.ZoomAround(0, 10);
    view.ScrollBy(c.columns);
    EXPECT_DOUBLE_EQ(view.FirstFrame(), c.first) << c.columns;
  }
}

TEST(TimelineView, FollowTurnsOverOnlyWhenThePositionLeaves) {
  TimelineView view = TenMinutes();
  view.ZoomAround(0, 10);  // frames 0..1500 in view
  EXPECT_FALSE(view.Follow(1499));
  EXPECT_TRUE(view.Follow(1500));
  EXPECT_DOUBLE_EQ(view.FirstFrame(), 1350);  // a tenth of the view before the position
  EXPECT_TRUE(view.Follow(100));              // a seek back
  EXPECT_DOUBLE_EQ(view.FirstFrame(), 0);
  EXPECT_TRUE(view.Follow(14990));
  EXPECT_DOUBLE_EQ(view.FirstFrame(), 13500);  // the end of the film is the limit
}

TEST(TimelineView, RevealBringsABoxIntoViewOnlyWhenPartOfItIsOut) {
  struct Case {
    double start, end;
    bool moved;
    double first;
  };
  const Case kCases[] = {
      {100, 200, true, 0},          // wholly before the view: the film's start is the limit
      {1100, 1400, false, 1000},    // in view
      {2400, 2600, true, 2250},     // half out: a tenth of the view before its start
      {900, 1100, true, 750},       // starting before the view
      {5000, 8000, true, 5000},     // longer than the view: from its start
      {14900, 14950, true, 13500},  // the end of the film is the limit
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.start);
    TimelineView view = TenMinutes();
    view.ZoomAround(0, 10);                        // frames 0..1500
    view.ScrollBy(1000 / view.FramesPerColumn());  // frames 1000..2500
    ASSERT_DOUBLE_EQ(view.FirstFrame(), 1000);
    EXPECT_EQ(view.Reveal(c.start, c.end), c.moved);
    EXPECT_DOUBLE_EQ(view.FirstFrame(), c.first);
  }
}

TEST(TimelineView, ResizeOfAWholeFilmViewKeepsTheWholeFilm) {
  TimelineView view = TenMinutes();
  view.SetWidth(500);
  EXPECT_DOUBLE_EQ(view.FramesPerColumn(), 30.0);
  view.ZoomAround(0, 3);
  view.SetWidth(250);
  EXPECT_DOUBLE_EQ(view.FramesPerColumn(), 10.0);  // a zoomed view keeps its zoom
}

}  // namespace
}  // namespace klatkarz
