#pragma once

#include <QPlainTextEdit>

namespace klatkarz {

// The editor `RichEdit`: plain text without word wrap, so each block is one line of the document.
// Whatever the user types, pastes or drops is turned into Windows-1250 characters on the way in
// and limited to kMaxLength characters in all.
class SubtitleEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 300000;

  explicit SubtitleEditor(QWidget* parent = nullptr);

  // Characters in the text, a line break counting as one.
  int TextLength() const;

  // Selection in character offsets (a line break counts as one), as the line ranges read it.
  long long SelStart() const;
  long long SelLength() const;
  void SetSelection(long long start, long long length);
  // The line that holds the caret (the end of the selection).
  int CaretLine() const;

 signals:
  void keyReleased();
  void mouseReleased();
  void focusEntered();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Room left for new text when the selection is replaced by it.
  int Room() const;
};

}  // namespace klatkarz
