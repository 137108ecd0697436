#include "overlay/overlay_desktop_rule.h"

namespace klatkarz {

void FitOverlayToDesktop(OverlayWindow& overlay, QWidget& mainWindow, OverlayDesktop desktop) {
  switch (desktop) {
    case OverlayDesktop::X11:
      break;
    case OverlayDesktop::XWayland:
      overlay.setWindowFlag(Qt::X11BypassWindowManagerHint);
      break;
    case OverlayDesktop::NativeWayland:
      // A tooltip-type window with a parent window is what Qt's Wayland client maps as a popup.
      overlay.setParent(&mainWindow, Qt::ToolTip | Qt::FramelessWindowHint |
                                         Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
      overlay.SetPlacementArea([&mainWindow] { return mainWindow.geometry(); });
      break;
  }
  overlay.setAttribute(Qt::WA_ShowWithoutActivating);
}

}  // namespace klatkarz
