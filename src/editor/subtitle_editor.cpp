/*
 * Turns typed, composed, pasted and dropped text into what the document's encoding can hold before
 * the base class inserts it, and keeps the view still when a command's step is undone or redone. A
 * command calls KeepViewOnUndoOfLastStep right after its step, which records the depth of the undo
 * stack. Key presses and the menu's undo and redo run inside KeepingViewOfCommandSteps, which
 * compares the stacks before and after and puts the saved view back when the step crossed was
 * recorded. Saved views hold line and column instead of offsets, so they still fit after lines
 * were rewritten.
 */
#include "editor/subtitle_editor.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "editor/document_codec.h"

namespace klatkarz {

SubtitleEditor::SubtitleEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("RichEdit");
  // A new step replaces the steps that could have been redone.
  connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
    // The depth already counts the new step, so marks at that depth or deeper belong to steps that
    // are gone. With marks at 2, 3 and 5 and a new depth of 3, only 2 stays. A command must
    // therefore mark its step after making it, or the mark is erased here.
    viewKeepingSteps_.erase(viewKeepingSteps_.lower_bound(document()->availableUndoSteps()),
                            viewKeepingSteps_.end());
  });
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Arial");
  font.setPointSize(9);
  setFont(font);
}

// Qt counts the separator that ends the last block, so an empty document has a characterCount() of
// 1 and a length of 0 here.
int SubtitleEditor::TextLength() const {
  return document()->characterCount() - 1;
}

long long SubtitleEditor::SelStart() const {
  return textCursor().selectionStart();
}

long long SubtitleEditor::SelLength() const {
  const QTextCursor c = textCursor();
  return c.selectionEnd() - c.selectionStart();
}

// Both ends are clamped as 64-bit values before they are narrowed to int. In a text of 10
// characters, start 8 and length 5 select 8 to 10. The caret goes to start + length, so a negative
// length leaves it before the anchor.
void SubtitleEditor::SetSelection(long long start, long long length) {
  const int last = TextLength();
  QTextCursor c = textCursor();
  c.setPosition(static_cast<int>(std::clamp<long long>(start, 0, last)));
  c.setPosition(static_cast<int>(std::clamp<long long>(start + length, 0, last)),
                QTextCursor::KeepAnchor);
  setTextCursor(c);
}

int SubtitleEditor::CaretLine() const {
  return document()->findBlock(textCursor().selectionEnd()).blockNumber();
}

std::pair<int, int> SubtitleEditor::LinesInView() const {
  const int first = firstVisibleBlock().blockNumber();
  // The extra row covers one that is cut off at the bottom: a height of 100 with a spacing of 15
  // gives 6 + 1 rows. The last line returned may lie beyond the end of the document, so callers
  // must check that the block exists.
  const int rows = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
  return {first, first + rows};
}

// Anchor and caret are kept apart, not as start and end, so a selection made backwards comes back
// with its direction.
SubtitleEditor::View SubtitleEditor::SavedView() const {
  const QTextCursor c = textCursor();
  const QTextBlock anchor = document()->findBlock(c.anchor());
  const QTextBlock caret = document()->findBlock(c.position());
  View view;
  view.anchorLine = anchor.blockNumber();
  view.anchorColumn = c.anchor() - anchor.position();
  view.caretLine = caret.blockNumber();
  view.caretColumn = c.position() - caret.position();
  view.horizontal = horizontalScrollBar()->value();
  view.vertical = verticalScrollBar()->value();
  return view;
}

void SubtitleEditor::RestoreView(const View& view) {
  const QTextDocument& doc = *document();
  const auto at = [&doc](int line, int column) {
    const QTextBlock block = doc.findBlockByNumber(std::clamp(line, 0, doc.blockCount() - 1));
    return block.position() + std::clamp(column, 0, block.length() - 1);
  };
  QTextCursor c = textCursor();
  c.setPosition(at(view.anchorLine, view.anchorColumn));
  c.setPosition(at(view.caretLine, view.caretColumn), QTextCursor::KeepAnchor);
  setTextCursor(c);
  // The scroll bars come after the cursor, because setTextCursor scrolls to make the caret visible
  // and would undo their values.
  horizontalScrollBar()->setValue(view.horizontal);
  verticalScrollBar()->setValue(view.vertical);
}

void SubtitleEditor::KeepViewOnUndoOfLastStep() {
  viewKeepingSteps_.insert(document()->availableUndoSteps());
}

void SubtitleEditor::keyPressEvent(QKeyEvent* event) {
  // Undo and redo come by whatever keys the platform binds to them, so they are told by what
  // they do to the undo and redo stacks.
  KeepingViewOfCommandSteps([this, event] { HandleKey(event); });
}

void SubtitleEditor::UndoKeepingView() {
  KeepingViewOfCommandSteps([this] { undo(); });
}

void SubtitleEditor::RedoKeepingView() {
  KeepingViewOfCommandSteps([this] { redo(); });
}

// The view has to be saved before `edit` runs, since undo and redo move the caret and scroll.
void SubtitleEditor::KeepingViewOfCommandSteps(const std::function<void()>& edit) {
  const QTextDocument& doc = *document();
  const int undoBefore = doc.availableUndoSteps();
  const int redoBefore = doc.availableRedoSteps();
  const View view = SavedView();
  edit();
  const int undoAfter = doc.availableUndoSteps();
  const int redoAfter = doc.availableRedoSteps();
  // An undo moves edits from the undo stack to the redo stack, a redo back; typing also empties
  // the redo stack, but its step is never one of the commands'.
  const bool undone = undoAfter < undoBefore && redoAfter > redoBefore;
  const bool redone = undoAfter > undoBefore && redoAfter < redoBefore;
  // A step is known by the depth just after it was made. If a command took the stack from 4 to 5,
  // its mark is 5: undoing it starts at 5, redoing it ends at 5.
  if ((undone && viewKeepingSteps_.count(undoBefore) > 0) ||
      (redone && viewKeepingSteps_.count(undoAfter) > 0)) {
    RestoreView(view);
  }
}

void SubtitleEditor::HandleKey(QKeyEvent* event) {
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
    // Without Shift the second pass skips this branch, so the call nests only once.
    keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  const QString text = event->text();
  // Ctrl and Meta combinations are left out, so shortcuts reach the base class unchanged even when
  // they carry text.
  const bool inserts = !text.isEmpty() && (text[0].isPrint() || isReturn || text[0] == u'\t') &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  if (inserts) {
    const QString coerced = isReturn ? text : CoerceToEncoding(text, encoding_);
    if (coerced != text) {
      QKeyEvent fixed(event->type(), event->key(), event->modifiers(), coerced,
                      event->isAutoRepeat(), event->count());
      QPlainTextEdit::keyPressEvent(&fixed);
      // Qt looks at the original event to decide whether the key was handled, so the copy's answer
      // is handed back.
      event->setAccepted(fixed.isAccepted());
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

// The signal follows the base class, so listeners see the state after the key was handled.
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
  // Without a commit string only the composition changes and nothing enters the document yet, so
  // there is nothing to convert.
  if (event->commitString().isEmpty()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QString commit = CoerceToEncoding(event->commitString(), encoding_);
  QInputMethodEvent fixed(event->preeditString(), event->attributes());
  // The replacement range is passed on too, as a commit may replace text already around the caret.
  fixed.setCommitString(commit, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&fixed);
}

bool SubtitleEditor::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText();
}

void SubtitleEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText())
    return;
  // The copy carries text alone, so the base class meets no other format of the source, and pasted
  // and dropped text gets the same conversion as typing.
  QMimeData plain;
  plain.setText(CoerceToEncoding(source->text(), encoding_));
  QPlainTextEdit::insertFromMimeData(&plain);
}

}  // namespace klatkarz
