/*
 * Checks where a saved window rectangle ends up for a given set of screens. Each case passes the
 * same two screens to FitOnScreens and compares the whole rectangle, so a change of size fails as
 * well.
 */
#include "main_window/screen_fit.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

// Two screens side by side, the second one higher up and smaller; the first one is primary.
const QRect kLeftScreen(0, 0, 1920, 1040);
const QRect kRightScreen(1920, -200, 1280, 984);

TEST(FitOnScreensTest, KeepsAWindowOnAScreenAndBringsBackOneThatIsNot) {
  struct Case {
    const char* name;
    QRect saved;
    QRect placed;
  };
  // The size is kept if it fits. Far to the right gives 1920 - 578 = 1342, and off the bottom 1040
  // - 397 = 643. The window at 1800 has 120 pixels on the left screen and 480 on the right one, so
  // it moves to 1920.
  const Case kCases[] = {
      {"on the primary screen", {100, 80, 578, 397}, {100, 80, 578, 397}},
      {"on the second screen", {2000, -150, 600, 400}, {2000, -150, 600, 400}},
      {"at the top-left corner", {0, 0, 578, 397}, {0, 0, 578, 397}},
      {"far to the right of every screen", {9000, 100, 578, 397}, {1342, 100, 578, 397}},
      {"far above every screen", {300, -5000, 578, 397}, {300, 0, 578, 397}},
      {"left of the primary screen", {-2000, 500, 578, 397}, {0, 500, 578, 397}},
      {"its title bar above the screen", {100, -30, 578, 397}, {100, 0, 578, 397}},
      {"hanging off the bottom", {100, 900, 578, 397}, {100, 643, 578, 397}},
      {"mostly on the second screen", {1800, 0, 600, 400}, {1920, 0, 600, 400}},
      {"larger than any screen", {-10, -10, 100000, 100000}, {0, 0, 1920, 1040}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitOnScreens(c.saved, {kLeftScreen, kRightScreen}, kLeftScreen), c.placed);
  }
}

// With no screen to fit to, the rectangle comes back unchanged.
TEST(FitOnScreensTest, WithoutScreensLeavesTheBoundsAlone) {
  EXPECT_EQ(FitOnScreens({5, 6, 7, 8}, {}, QRect()), QRect(5, 6, 7, 8));
}

}  // namespace
}  // namespace klatkarz
