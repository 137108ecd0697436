/*
 * Checks, case by case, which Qt platform name is picked from the session's environment and how
 * the name Qt runs on is then sorted for the overlay.
 */
#include "program/platform_choice.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

// "xcb" needs a sign of Wayland (session type or display name), an X display, no choice by the
// user and Qt's X11 plugin; otherwise the result is empty. One sign is enough: type "x11" with
// display "wl-test" still gives "xcb".
TEST(ChoosePlatform, XWaylandOnWaylandDesktopsUnlessTheUserChose) {
  const struct {
    const char* what;
    // Filled by position, so swapping two of its text fields would still compile but change what
    // the rows mean.
    PlatformEnvironment env;
    const char* platform;
  } cases[] = {
      {"GNOME or KDE on Wayland with XWayland", {"wayland", "wayland-0", ":0", "", true}, "xcb"},
      {"Wayland session known only by its display", {"", "wayland-0", ":1", "", true}, "xcb"},
      {"Wayland session type without a socket name", {"wayland", "", ":0", "", true}, "xcb"},
      {"a Wayland compositor inside an X session", {"x11", "wl-test", ":0", "", true}, "xcb"},
      {"Wayland without XWayland", {"wayland", "wayland-0", "", "", true}, ""},
      {"Qt's X11 plugin missing", {"wayland", "wayland-0", ":0", "", false}, ""},
      {"the user asked for Wayland", {"wayland", "wayland-0", ":0", "wayland", true}, ""},
      {"the user asked for X11", {"wayland", "wayland-0", ":0", "xcb", true}, ""},
      {"the user asked for offscreen", {"x11", "", ":0", "offscreen", true}, ""},
      {"X11 session", {"x11", "", ":0", "", true}, ""},
      {"no session type, X display only", {"", "", ":0", "", true}, ""},
      {"a console", {"tty", "", "", "", true}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChoosePlatform(c.env), c.platform) << c.what;
}

// The Wayland display matters only for "xcb": with "wayland-0" set, "xcb" is XWayland, yet
// "offscreen" stays X11.
TEST(DesktopOf, ThePlatformQtRunsOnAndTheWaylandDisplay) {
  const struct {
    const char* platform;
    const char* waylandDisplay;
    OverlayDesktop desktop;
  } cases[] = {
      {"xcb", "", OverlayDesktop::X11},
      {"xcb", "wayland-0", OverlayDesktop::XWayland},
      {"wayland", "wayland-0", OverlayDesktop::NativeWayland},
      {"wayland-egl", "wayland-0", OverlayDesktop::NativeWayland},
      {"offscreen", "wayland-0", OverlayDesktop::X11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopOf(c.platform, c.waylandDisplay), c.desktop)
        << c.platform << " " << c.waylandDisplay;
  }
}

TEST(IsNativeWayland, WaylandPluginsOnly) {
  EXPECT_TRUE(IsNativeWayland("wayland"));
  EXPECT_TRUE(IsNativeWayland("wayland-egl"));
  EXPECT_FALSE(IsNativeWayland("xcb"));
  EXPECT_FALSE(IsNativeWayland("offscreen"));
  EXPECT_FALSE(IsNativeWayland(""));
  // One letter short of "wayland": a partial name must not match.
  EXPECT_FALSE(IsNativeWayland("waylan"));
}

}  // namespace
}  // namespace klatkarz
