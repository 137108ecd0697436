#include "document/long_work.h"

#include <QApplication>
#include <QProgressDialog>

namespace klatkarz {

LongWork::LongWork(QWidget& window, int showAfterMs) : window_(window), showAfterMs_(showAfterMs) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  clock_.start();
}

LongWork::~LongWork() {
  bar_.reset();
  QApplication::restoreOverrideCursor();
}

void LongWork::Progress(int done, int total) {
  if (!bar_) {
    if (clock_.elapsed() < showAfterMs_)
      return;
    bar_ = std::make_unique<QProgressDialog>(QStringLiteral("Trwa zmiana napisów…"), QString(), 0,
                                             total, &window_);
    bar_->setObjectName("ProgressDialog");
    bar_->setWindowTitle(QStringLiteral("Klatkarz"));
    bar_->setCancelButton(nullptr);  // a half-written document is no place to stop
    bar_->setWindowModality(Qt::WindowModal);
    bar_->setMinimumDuration(0);
    bar_->setAutoClose(false);
    bar_->setAutoReset(false);
  }
  bar_->setMaximum(total);
  // A modal bar handles the events it needs to be drawn.
  bar_->setValue(done);
}

}  // namespace klatkarz
