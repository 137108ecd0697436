/*
 * Turns a left-button drag into the upper widget's fixed height, with the press supplying the base
 * values for later moves.
 */
#include "main_window/splitter_bar.h"

#include <QMouseEvent>
#include <algorithm>

namespace klatkarz {

SplitterBar::SplitterBar(QWidget& above, int minimumSize, QWidget* parent)
    : QFrame(parent), above_(above), minimumSize_(minimumSize) {
  setCursor(Qt::SizeVerCursor);
  setFrameShape(QFrame::NoFrame);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  dragging_ = true;
  pressY_ = event->globalPosition().toPoint().y();
  startHeight_ = above_.height();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_)
    return;
  // Global coordinates matter because the bar itself can move as the height changes. From a start
  // of 300 with a minimum of 120, a delta of -250 gives 120, not 50.
  const int delta = event->globalPosition().toPoint().y() - pressY_;
  above_.setFixedHeight(std::max(minimumSize_, startHeight_ + delta));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton)
    return;
  dragging_ = false;
  emit moved();
}

}  // namespace klatkarz
