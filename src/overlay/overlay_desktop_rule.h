#pragma once

#include <QWidget>

#include "overlay/overlay_window.h"

namespace klatkarz {

// The window system the program runs on, as far as the subtitle window cares.
enum class OverlayDesktop {
  X11,            // an X server with its window manager: the window's own flags hold
  XWayland,       // an X client of a Wayland compositor
  NativeWayland,  // a Wayland client
};

// Makes the subtitle window keep its place, stay on top and never take the focus as well as the
// desktop allows.
// - XWayland: the compositor's X window manager may place a managed window where it likes, so
//   the window bypasses it, as tooltips do: it then sits exactly at the bottom centre of the
//   screen, above the other X windows, and is never focused.
// - Native Wayland: a client can neither place its windows nor keep a new top-level window from
//   taking the keyboard, so the window becomes a popup of the main window: the compositor never
//   gives a popup the focus, and it sits at the bottom centre of the main window, which is the
//   screen's bottom centre when the main window is maximised.
void FitOverlayToDesktop(OverlayWindow& overlay, QWidget& mainWindow, OverlayDesktop desktop);

}  // namespace klatkarz
