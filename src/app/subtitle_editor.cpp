/*
 * A plain text edit that puts typed characters, input method commits and pasted text through
 * CoerceToWindows1250() and holds them to the space Room() reports. Positions are offsets into the
 * document, where a line break counts as one character. Key, mouse and focus signals go out after
 * the base class has handled the event, so listeners see the resulting caret and text.
 */
#include "app/subtitle_editor.h"

#include <QApplication>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "app/code_page_text.h"

namespace klatkarz {

SubtitleEditor::SubtitleEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("RichEdit");
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Arial");
  font.setPointSize(9);
  setFont(font);
}

int SubtitleEditor::TextLength() const {
  // Qt counts the final paragraph separator too: an empty document has a characterCount() of 1 and
  // a length of 0 here.
  return document()->characterCount() - 1;
}

long long SubtitleEditor::SelStart() const {
  return textCursor().selectionStart();
}

long long SubtitleEditor::SelLength() const {
  const QTextCursor c = textCursor();
  return c.selectionEnd() - c.selectionStart();
}

// Both ends are clamped to the text: with 10 characters, start 8 and length 5 select 8 to 10. The
// anchor goes to the start and the caret to the end.
void SubtitleEditor::SetSelection(long long start, long long length) {
  const int last = TextLength();
  QTextCursor c = textCursor();
  c.setPosition(static_cast<int>(std::clamp<long long>(start, 0, last)));
  c.setPosition(static_cast<int>(std::clamp<long long>(start + length, 0, last)),
                QTextCursor::KeepAnchor);
  setTextCursor(c);
}

int SubtitleEditor::CaretLine() const {
  // Counts from 0 and goes by the selection's end, even when the caret stands at its start.
  return document()->findBlock(textCursor().selectionEnd()).blockNumber();
}

int SubtitleEditor::Room() const {
  // Selected text counts as free because an insertion replaces it: a text at the limit with 5
  // characters selected has room for 5. A text beyond the limit gives 0, not a negative number.
  return std::max(0, kMaxLength - TextLength() + static_cast<int>(SelLength()));
}

void SubtitleEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
    // The start-frame command owns Insert; overwrite mode is never switched here.
    event->accept();
    return;
  }
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (isReturn && (event->modifiers() & Qt::ShiftModifier)) {
    // Shift+Enter would put a line separator inside a line; a line break is what is meant.
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), event->count());
    // Goes through this method again, without Shift, so the room check below applies to this line
    // break as well.
    keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  const QString text = event->text();
  // Arrow keys carry no text and Backspace a control character, so neither counts as inserting and
  // both still work when the text is full.
  const bool inserts = !text.isEmpty() && (text[0].isPrint() || isReturn || text[0] == u'\t') &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  if (inserts) {
    if (Room() < 1) {
      QApplication::beep();
      event->accept();
      return;
    }
    const QString coerced = isReturn ? text : CoerceToWindows1250(text);
    if (coerced != text) {
      // The text of a key event cannot be changed, so a copy carries the replacement, and its
      // accepted state is handed back to the original.
      QKeyEvent fixed(event->type(), event->key(), event->modifiers(), coerced,
                      event->isAutoRepeat(), event->count());
      QPlainTextEdit::keyPressEvent(&fixed);
      event->setAccepted(fixed.isAccepted());
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SubtitleEditor::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  emit keyReleased();
}

void SubtitleEditor::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  emit mouseReleased();
}

void SubtitleEditor::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  emit focusEntered();
}

void SubtitleEditor::inputMethodEvent(QInputMethodEvent* event) {
  // Only a composition in progress, with nothing to enter into the text yet.
  if (event->commitString().isEmpty()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // Converted before it is cut, so the room is measured on what will really be inserted.
  QString commit = CoerceToWindows1250(event->commitString()).left(Room());
  QInputMethodEvent fixed(event->preeditString(), event->attributes());
  fixed.setCommitString(commit, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&fixed);
}

bool SubtitleEditor::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText();
}

void SubtitleEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText())
    return;
  const QString text = CoerceToWindows1250(source->text());
  const int room = Room();
  if (text.size() > room)
    QApplication::beep();
  // Rebuilt with the text alone, so no other format of the source reaches the base class. Too long
  // a text is cut, not refused: with room for 3, the first 3 characters go in after the beep.
  QMimeData plain;
  plain.setText(text.left(room));
  QPlainTextEdit::insertFromMimeData(&plain);
}

}  // namespace klatkarz
