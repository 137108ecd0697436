#pragma once

class QWidget;

namespace klatkarz {

// Moves a window to the middle of the screen it is on (or the primary screen), as the program's
// dialogs open centred on the desktop rather than over the main window.
void CenterOnScreen(QWidget& window);

}  // namespace klatkarz
