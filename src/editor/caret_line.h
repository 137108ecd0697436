#pragma once

#include <QObject>
#include <QRect>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace klatkarz {

// Keeps the editor's caret line in sight: a light background marks the whole line, and when the
// line would lie under a window that stays on top (the subtitle window at the bottom of the
// screen), the editor scrolls it up above that window. The mark is an extra selection, drawn
// under the selection and under whatever a syntax highlighter formats.
class CaretLineKeeper : public QObject {
 public:
  // `cover` gives the global rectangle of the window on top, or an empty one while it is hidden.
  CaretLineKeeper(QPlainTextEdit& editor, std::function<QRect()> cover);

  // The cover's showing, moving or resizing checks the caret line again.
  void WatchCover(QWidget& cover);

  // Marks the caret line and, once the editor has scrolled the caret into view, keeps it clear
  // of the cover.
  void Refresh();
  // Scrolls the caret line above the cover when the two overlap and the editor can scroll.
  void KeepClearOfCover();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MarkCaretLine();

  QPlainTextEdit& editor_;
  std::function<QRect()> cover_;
  bool clearPending_ = false;
};

}  // namespace klatkarz
