/*
 * Centres a window by its frame, title bar included, within the screen area left free by task bars
 * and the like.
 */
#include "dialogs/center_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace klatkarz {

void CenterOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace klatkarz
