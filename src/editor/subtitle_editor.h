#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <set>
#include <utility>

#include "model/text_encoding.h"

namespace klatkarz {

// The subtitle editor: plain text without word wrap, so each block is one line of the document.
// Whatever the user types, pastes or drops is turned into characters the document's encoding can
// hold on the way in.
// There is no limit to the length of the text: a refused edit would be lost without a word.
class SubtitleEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit SubtitleEditor(QWidget* parent = nullptr);

  // The encoding of the document the editor holds (Windows-1250 until a file says otherwise).
  TextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }

  // Characters in the text, a line break counting as one.
  int TextLength() const;

  // Selection in character offsets (a line break counts as one), as the line ranges read it.
  long long SelStart() const;
  long long SelLength() const;
  void SetSelection(long long start, long long length);
  // The line that holds the caret (the end of the selection).
  int CaretLine() const;
  // The first and the last line the editor shows now (each line is one row: no word wrap).
  std::pair<int, int> LinesInView() const;

  // Where the caret, the selection and the scroll bars stand, by line and column, so that a
  // command that rewrites lines leaves the user where they were.
  struct View {
    int anchorLine = 0;
    int anchorColumn = 0;
    int caretLine = 0;
    int caretColumn = 0;
    int horizontal = 0;
    int vertical = 0;
  };
  View SavedView() const;
  // Puts the caret and the selection back (held to the lines there are now) and the scroll bars.
  void RestoreView(const View& view);
  // The undo step just made is a command's: undoing and redoing it keep the view as well. A
  // step of typing still takes the caret to the change.
  void KeepViewOnUndoOfLastStep();
  // "Cofnij" and "Ponów" of the menu, keeping the view as the editor's own keys do.
  void UndoKeepingView();
  void RedoKeepingView();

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
  void HandleKey(QKeyEvent* event);
  // Runs `edit`; when it undid or redid a command's step, the view is put back as it was.
  void KeepingViewOfCommandSteps(const std::function<void()>& edit);

  // The undo stack's depths (availableUndoSteps() right after the step) of commands' steps.
  std::set<int> viewKeepingSteps_;
  TextEncoding encoding_ = TextEncoding::Windows1250;
};

}  // namespace klatkarz
