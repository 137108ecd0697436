#include "dialogs/title_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace klatkarz {
namespace {

// The icon, the close/maximise/minimise buttons and the frame's margins of the usual managers.
constexpr int kTitleBarAround = 150;

}  // namespace

int TitleRoom(const QWidget& window, const QString& title) {
  QFont font = window.font();
  font.setBold(true);
  QString shown = title;
  if (!QApplication::applicationDisplayName().isEmpty())
    shown += QStringLiteral(" — ") + QApplication::applicationDisplayName();
  return QFontMetrics(font).horizontalAdvance(shown) + kTitleBarAround;
}

}  // namespace klatkarz
