#pragma once

#include <QFrame>

namespace klatkarz {

// The bar under the video area whose drag sets the height of the widget above it.
class SplitterBar : public QFrame {
  Q_OBJECT

 public:
  SplitterBar(QWidget& above, int minimumSize, QWidget* parent = nullptr);

 signals:
  // The drag has ended.
  void moved();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget& above_;
  int minimumSize_;
  int pressY_ = 0;
  int startHeight_ = 0;
  bool dragging_ = false;
};

}  // namespace klatkarz
