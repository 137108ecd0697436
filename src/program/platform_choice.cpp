/*
 * Decides before QApplication exists whether Qt should be pointed at X11, and tells afterwards
 * which kind of desktop the program runs on. The rules work only on values passed in; thin
 * wrappers feed them the real environment and Qt's platform name.
 */
#include "program/platform_choice.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace klatkarz {

namespace {

// A variable that is unset and one set to nothing both give an empty string.
std::string Variable(const char* name) {
  return qEnvironmentVariable(name).toStdString();
}

// Qt's X11 plugin in its own plugin folder or one that QT_PLUGIN_PATH adds.
bool XcbPluginPresent() {
  QStringList folders = {QLibraryInfo::path(QLibraryInfo::PluginsPath)};
  folders +=
      qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& folder : folders) {
    const QDir platforms(folder + QStringLiteral("/platforms"));
    if (!platforms.entryList({QStringLiteral("libqxcb*")}, QDir::Files).isEmpty())
      return true;
  }
  return false;
}

}  // namespace

std::string ChoosePlatform(const PlatformEnvironment& env) {
  if (!env.qtPlatform.empty())
    return {};
  // What makes Qt choose its Wayland plugin.
  const bool wayland = env.sessionType == "wayland" || !env.waylandDisplay.empty();
  // Asking for xcb without an X display or the plugin would keep Qt from starting. Session
  // "wayland", display ":0" and the plugin present give "xcb".
  if (!wayland || env.display.empty() || !env.xcbPluginPresent)
    return {};
  return "xcb";
}

PlatformEnvironment CurrentPlatformEnvironment() {
  PlatformEnvironment env;
  env.sessionType = Variable("XDG_SESSION_TYPE");
  env.waylandDisplay = Variable("WAYLAND_DISPLAY");
  env.display = Variable("DISPLAY");
  env.qtPlatform = Variable("QT_QPA_PLATFORM");
  env.xcbPluginPresent = XcbPluginPresent();
  return env;
}

bool PreferXWayland() {
  const std::string platform = ChoosePlatform(CurrentPlatformEnvironment());
  if (platform.empty())
    return false;
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
  return true;
}

void ForgetPreferredPlatform(bool set) {
  if (set)
    qunsetenv("QT_QPA_PLATFORM");
}

OverlayDesktop DesktopOf(std::string_view platformName, std::string_view waylandDisplay) {
  if (IsNativeWayland(platformName))
    return OverlayDesktop::NativeWayland;
  // "xcb" with "wayland-0" gives XWayland; "xcb" with an empty display name falls through to X11.
  if (platformName == "xcb" && !waylandDisplay.empty())
    return OverlayDesktop::XWayland;
  return OverlayDesktop::X11;
}

OverlayDesktop CurrentDesktop() {
  return DesktopOf(QGuiApplication::platformName().toStdString(), Variable("WAYLAND_DISPLAY"));
}

bool IsNativeWayland(std::string_view platformName) {
  // substr stops at the end of a shorter name, so "xcb" is compared whole and simply differs.
  return platformName.substr(0, 7) == "wayland";
}

bool RunsOnNativeWayland() {
  return IsNativeWayland(QGuiApplication::platformName().toStdString());
}

}  // namespace klatkarz
