#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace klatkarz {

// A narrow strip beside the editor with a mark at each line in view that has a time but no pair
// in the reference.
class PairMarks : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 6;

  // `unpaired` says whether an editor line (from 0) is a subtitle with no pair.
  PairMarks(QPlainTextEdit& editor, std::function<bool(int line)> unpaired,
            QWidget* parent = nullptr);

  QSize sizeHint() const override { return {kWidth, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPlainTextEdit& editor_;
  std::function<bool(int)> unpaired_;
};

}  // namespace klatkarz
