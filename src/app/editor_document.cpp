/*
 * Presents the editor's text as numbered lines of encoded bytes, decoding what is written back.
 * Bulk work takes a snapshot with Lines, changes a copy and hands both to Commit, while
 * single-line edits go through a cursor. Line numbers are zero-based block numbers; one without a
 * block reads as an empty string, and the editing calls ignore it.
 */
#include "app/editor_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/code_page_text.h"
#include "app/document_codec.h"
#include "app/editor_lines.h"
#include "app/subtitle_editor.h"

namespace klatkarz {

TextEncoding EditorDocument::Encoding() const {
  return editor_.Encoding();
}

LineRange EditorDocument::SelectionRange(long long selStart, long long selLength) const {
  // One byte per editor character, so the lengths are the ones the offsets count.
  const VectorLineList lines(DocumentLines(*editor_.document(), TextEncoding::Windows1250));
  return SelectionLineRange(lines, selStart, selLength, 1);
}

int EditorDocument::Count() const {
  return DocumentLineCount(*editor_.document());
}

std::string EditorDocument::Get(int i) const {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  return block.isValid() ? EncodeLine(block.text(), Encoding()) : std::string();
}

std::vector<std::string> EditorDocument::Lines() const {
  return DocumentLines(*editor_.document(), Encoding());
}

void EditorDocument::Commit(const std::vector<std::string>& before,
                            const std::vector<std::string>& after,
                            const std::function<void(int done, int total)>& progress) {
  // The caret, the selection and the scrolled place stay where they were, also after the undo.
  QTextDocument& doc = *editor_.document();
  // The view and the count of undo steps are taken before the rewrite, which changes both.
  const SubtitleEditor::View view = editor_.SavedView();
  const int steps = doc.availableUndoSteps();
  // A progress bar lets the window draw itself between the parts: not the half-written text.
  editor_.viewport()->setUpdatesEnabled(false);
  ReplaceChangedLines(doc, before, after, Encoding(), progress);
  editor_.viewport()->setUpdatesEnabled(true);
  // An equal count means the rewrite added no undo step, so there is none of its own to tie the
  // view to.
  if (doc.availableUndoSteps() != steps)
    editor_.KeepViewOnUndoOfLastStep();
  editor_.RestoreView(view);
}

int EditorDocument::CaretLine() const {
  return editor_.CaretLine();
}

void EditorDocument::ReplaceLine(int i, const std::string& text) {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.beginEditBlock();
  // The selection stops before the line break, so the insertion replaces the line's text and
  // leaves the next line separate.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(DecodeLine(text, Encoding()));
  cursor.endEditBlock();
  // Handing the cursor to the editor moves the visible caret to the end of the new text.
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

void EditorDocument::MoveCaretToLineEnd(int i) {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock);
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

void EditorDocument::Focus() {
  editor_.setFocus();
}

}  // namespace klatkarz
