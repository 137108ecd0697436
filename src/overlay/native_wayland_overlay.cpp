#include "overlay/native_wayland_overlay.h"

namespace klatkarz {

void FollowNativeWaylandRule(TFormNapisy& overlay, QWidget& mainWindow) {
  // A tooltip-type window with a parent window is what Qt's Wayland client maps as a popup.
  overlay.setParent(&mainWindow, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                     Qt::WindowDoesNotAcceptFocus);
  overlay.setAttribute(Qt::WA_ShowWithoutActivating);
  overlay.SetPlacementArea([&mainWindow] { return mainWindow.geometry(); });
}

}  // namespace klatkarz
