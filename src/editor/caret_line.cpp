#include "editor/caret_line.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace klatkarz {

CaretLineKeeper::CaretLineKeeper(QPlainTextEdit& editor, std::function<QRect()> cover)
    : QObject(&editor), editor_(editor), cover_(std::move(cover)) {
  connect(&editor_, &QPlainTextEdit::cursorPositionChanged, this, &CaretLineKeeper::Refresh);
  MarkCaretLine();
}

void CaretLineKeeper::WatchCover(QWidget& cover) {
  cover.installEventFilter(this);
}

void CaretLineKeeper::Refresh() {
  MarkCaretLine();
  // The editor brings the caret into view after this signal: look once it has.
  if (clearPending_)
    return;
  clearPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        clearPending_ = false;
        KeepClearOfCover();
      },
      Qt::QueuedConnection);
}

void CaretLineKeeper::MarkCaretLine() {
  QTextEdit::ExtraSelection line;
  const QColor base = editor_.palette().color(QPalette::Base);
  // A tint of the selection colour: visible on a light or a dark background, and lighter than
  // the selection itself.
  const QColor tint = editor_.palette().color(QPalette::Highlight);
  line.format.setBackground(QColor((base.red() * 7 + tint.red()) / 8,
                                   (base.green() * 7 + tint.green()) / 8,
                                   (base.blue() * 7 + tint.blue()) / 8));
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  line.cursor = editor_.textCursor();
  line.cursor.clearSelection();
  editor_.setExtraSelections({line});
}

void CaretLineKeeper::KeepClearOfCover() {
  const QRect cover = cover_ ? cover_() : QRect();
  if (cover.isEmpty())
    return;
  QWidget* viewport = editor_.viewport();
  const QRect caret = editor_.cursorRect();
  const QRect line(viewport->mapToGlobal(QPoint(0, caret.top())),
                   QSize(viewport->width(), caret.height()));
  if (!line.intersects(cover))
    return;
  // A cover over the top of the editor leaves no room above it to scroll into.
  const int viewportTop = viewport->mapToGlobal(QPoint(0, 0)).y();
  const int lineHeight = std::max(1, editor_.fontMetrics().lineSpacing());
  if (cover.top() - viewportTop < lineHeight)
    return;
  const int rise = line.bottom() - cover.top() + 1;
  QScrollBar* bar = editor_.verticalScrollBar();
  bar->setValue(std::min(bar->maximum(), bar->value() + (rise + lineHeight - 1) / lineHeight));
}

bool CaretLineKeeper::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      Refresh();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace klatkarz
