#pragma once

#include <QWidget>

#include "overlay/form_napisy.h"

namespace klatkarz {

// A native Wayland client can neither place its own windows nor keep a new top-level window
// from taking the keyboard. So there the subtitle window becomes a popup of the main window:
// the compositor never gives a popup the focus, so typing stays in the editor, and it sits at
// the bottom centre of the main window, which is where the screen's bottom centre is when the
// main window is maximised.
void FollowNativeWaylandRule(TFormNapisy& overlay, QWidget& mainWindow);

}  // namespace klatkarz
