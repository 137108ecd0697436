/*
 * Lets the sync commands read and edit a QPlainTextEdit by line number, a line being one text
 * block counted from zero; a number with no block changes nothing.
 */
#include "sync/editor_sync_adapter.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "model/code_page.h"

namespace klatkarz {

EditorSyncAdapter::EditorSyncAdapter(QPlainTextEdit& editor)
    : editor_(editor), lines_(*editor.document()) {}

int EditorSyncAdapter::CaretLine() const {
  return editor_.textCursor().blockNumber();
}

void EditorSyncAdapter::ReplaceLine(int i, const std::string& text) {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.beginEditBlock();
  // The selection stops before the block separator, so the neighbouring lines stay apart.
  // insertText replaces it, and the edit block makes both changes one undo step.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromStdString(Windows1250ToUtf8(text)));
  cursor.endEditBlock();
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

void EditorSyncAdapter::MoveCaretToLineEnd(int i) {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock);
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

void EditorSyncAdapter::FocusEditor() {
  editor_.setFocus();
}

}  // namespace klatkarz
