#include "reference_pane/pair_marks.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace klatkarz {

PairMarks::PairMarks(QPlainTextEdit& editor, std::function<bool(int)> unpaired, QWidget* parent)
    : QWidget(parent), editor_(editor), unpaired_(std::move(unpaired)) {
  setObjectName("ReferencePairMarks");
  setFixedWidth(kWidth);
  // The editor's scrolling and edits move the lines; the marks follow.
  connect(&editor_, &QPlainTextEdit::updateRequest, this, [this] { update(); });
}

void PairMarks::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // The strip stands beside the editor's viewport: the same rows, at the viewport's height.
  const int top = editor_.viewport()->mapToGlobal(QPoint(0, 0)).y() - mapToGlobal(QPoint(0, 0)).y();
  const QColor mark(220, 60, 60);
  // Lines are found by asking the editor which row lies at each height in view.
  QTextCursor cursor = editor_.cursorForPosition(QPoint(0, 0));
  QTextBlock block = cursor.block();
  const int bottom = editor_.viewport()->height();
  while (block.isValid()) {
    const QRect row = editor_.cursorRect(QTextCursor(block));
    if (row.top() > bottom)
      break;
    if (block.isVisible() && unpaired_(block.blockNumber()))
      painter.fillRect(QRect(0, top + row.top(), kWidth, row.height()), mark);
    block = block.next();
  }
}

}  // namespace klatkarz
