#pragma once

#include <string>
#include <string_view>

#include "overlay/overlay_desktop_rule.h"

namespace klatkarz {

// What decides the window system Qt connects to.
struct PlatformEnvironment {
  std::string sessionType;        // XDG_SESSION_TYPE
  std::string waylandDisplay;     // WAYLAND_DISPLAY
  std::string display;            // DISPLAY
  std::string qtPlatform;         // QT_QPA_PLATFORM, the user's own choice
  bool xcbPluginPresent = false;  // Qt's X11 platform plugin is installed
};

// The platform to ask Qt for, or empty to leave Qt its own choice. On a Wayland desktop with an
// X display (XWayland) the program runs as an X11 client: only there may a window place itself,
// stay on top and refuse the focus, which the subtitle window needs. A user's QT_QPA_PLATFORM
// always wins.
std::string ChoosePlatform(const PlatformEnvironment& env);

// The environment of this process and Qt's plugin folders.
PlatformEnvironment CurrentPlatformEnvironment();

// Before QApplication: sets QT_QPA_PLATFORM to what ChoosePlatform gives. Returns whether it did.
bool PreferXWayland();
// After QApplication: takes back a QT_QPA_PLATFORM that PreferXWayland set, so programs started
// from here (the mail client) make their own choice.
void ForgetPreferredPlatform(bool set);

// The desktop the subtitle window is on: X11, XWayland (the X11 platform of Qt while a Wayland
// display is set) or native Wayland.
OverlayDesktop DesktopOf(std::string_view platformName, std::string_view waylandDisplay);
// The same for this program (needs the QApplication).
OverlayDesktop CurrentDesktop();

// Whether a Qt platform name ("wayland", "wayland-egl", "xcb" ...) is a native Wayland client.
bool IsNativeWayland(std::string_view platformName);
// Whether this program runs as a native Wayland client (needs the QApplication).
bool RunsOnNativeWayland();

}  // namespace klatkarz
