/*
 * Keeps the editor's text and its file state together and gives commands the text as encoded
 * lines. Nothing is cached from the text: reads go to the QTextDocument and are encoded on the way
 * out, writes are decoded on the way in. The QTextDocument's signals drive the modified state and
 * the undo names, and both are announced only when they differ from what was last told. A command
 * takes its lines, computes new ones and hands both to the commit, with the encoding unchanged in
 * between.
 */
#include "document/subtitle_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/code_page_text.h"
#include "editor/document_codec.h"
#include "editor/editor_lines.h"
#include "editor/subtitle_editor.h"

namespace klatkarz {

SubtitleDocument::SubtitleDocument(SubtitleEditor& editor, QObject* parent)
    : QObject(parent), editor_(editor), encoding_(editor.Encoding()) {
  QTextDocument* doc = editor_.document();
  connect(doc, &QTextDocument::modificationChanged, this, [this] { TellModified(); });
  // Connected before the undo names' slot below, so directly connected listeners of textChanged
  // run before undoStepsChanged can follow for the same edit.
  connect(doc, &QTextDocument::contentsChanged, this, &SubtitleDocument::textChanged);
  connect(doc, &QTextDocument::undoCommandAdded, this, [this] { NoteStepAdded(); });
  // Undo and redo move the depth the names are found by; typing mostly leaves them as they are.
  connect(doc, &QTextDocument::contentsChanged, this, [this] { TellUndoNames(); });
}

void SubtitleDocument::SetPath(const QString& path) {
  if (path == path_)
    return;
  path_ = path;
  emit pathChanged(path_);
}

void SubtitleDocument::SetEncoding(TextEncoding encoding) {
  // The editor switches first, so that a slot on encodingChanged finds both agreeing. The text
  // itself is not touched; only later conversions to and from bytes use the new encoding.
  editor_.SetEncoding(encoding);
  encoding_ = encoding;
  // Also when it stays: the menu's check mark, moved by a click, goes back to it.
  emit encodingChanged(encoding_);
}

void SubtitleDocument::ReplaceText(const QString& text) {
  editor_.setPlainText(text);
  // setPlainText has emptied the undo history, so the old depths would put wrong names on new
  // steps. The names are told again below, because the text's change signal came while the old map
  // was still filled.
  stepNames_.clear();
  SetModified(false);
  TellModified();
  TellUndoNames();
}

void SubtitleDocument::SetSaveFormat(SubtitleFormat format) {
  const bool changed = saving_.format != format;
  saving_.format = format;
  if (changed)
    emit saveFormatChanged(format);
}

// Leaves the text, path and encoding alone. Listeners of saveFormatChanged are called before the
// stored lines and tail are cleared.
void SubtitleDocument::ForgetFile() {
  const SubtitleFormat before = saving_.format;
  saving_ = SaveFormat{};
  if (before != saving_.format)
    emit saveFormatChanged(saving_.format);
  fileLines_ = {};
  fileTail_.clear();
}

bool SubtitleDocument::IsModified() const {
  return editor_.document()->isModified();
}

void SubtitleDocument::SetModified(bool modified) {
  editor_.document()->setModified(modified);
  TellModified();
}

void SubtitleDocument::TellModified() {
  const bool modified = IsModified();
  if (modified == toldModified_)
    return;
  // Stored before the signal, so a slot that changes the state again is compared with the current
  // value.
  toldModified_ = modified;
  emit modifiedChanged(modified);
}

// Names do not nest: a second call replaces the first, and one EndNamedSteps clears it. An empty
// name counts as none.
void SubtitleDocument::BeginNamedSteps(const QString& name) {
  namingSteps_ = name;
}

void SubtitleDocument::EndNamedSteps() {
  namingSteps_.clear();
}

void SubtitleDocument::NoteStepAdded() {
  const int depth = editor_.document()->availableUndoSteps();
  // The steps that could have been redone are gone.
  stepNames_.erase(stepNames_.lower_bound(depth), stepNames_.end());
  // With names at depths 3, 5 and 9, undoing to 3 and making a step that ends at depth 4 drops 5
  // and 9 and leaves 3 and 4.
  stepNames_[depth] = namingSteps_.isEmpty() ? TypingStepName : namingSteps_;
  TellUndoNames();
}

void SubtitleDocument::TellUndoNames() {
  QString undo = UndoName();
  QString redo = RedoName();
  if (undo == toldUndo_ && redo == toldRedo_)
    return;
  toldUndo_ = std::move(undo);
  toldRedo_ = std::move(redo);
  emit undoStepsChanged();
}

QString SubtitleDocument::UndoName() const {
  const QTextDocument& doc = *editor_.document();
  if (!doc.isUndoAvailable())
    return {};
  const auto it = stepNames_.find(doc.availableUndoSteps());
  return it == stepNames_.end() ? TypingStepName : it->second;
}

QString SubtitleDocument::RedoName() const {
  const QTextDocument& doc = *editor_.document();
  if (!doc.isRedoAvailable())
    return {};
  // The step to redo ends at the next named depth above the present one: with names at 3 and 8 and
  // the document at 3, undo finds 3 and redo finds 8.
  const auto it = stepNames_.upper_bound(doc.availableUndoSteps());
  return it == stepNames_.end() ? TypingStepName : it->second;
}

LineRange SubtitleDocument::SelectionRange(long long selStart, long long selLength) const {
  // One byte per editor character, so the lengths are the ones the offsets count.
  const VectorLineList lines(DocumentLines(*editor_.document(), TextEncoding::Windows1250));
  return SelectionLineRange(lines, selStart, selLength, 1);
}

int SubtitleDocument::Count() const {
  return DocumentLineCount(*editor_.document());
}

std::string SubtitleDocument::Get(int i) const {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  // A number outside the document gives an empty string, the same as an empty line.
  return block.isValid() ? EncodeLine(block.text(), Encoding()) : std::string();
}

std::vector<std::string> SubtitleDocument::Lines() const {
  return DocumentLines(*editor_.document(), Encoding());
}

void SubtitleDocument::Commit(const std::vector<std::string>& before,
                              const std::vector<std::string>& after,
                              const std::function<void(int done, int total)>& progress) {
  // The caret, the selection and the scrolled place stay where they were, also after the undo.
  QTextDocument& doc = *editor_.document();
  const SubtitleEditor::View view = editor_.SavedView();
  const int steps = doc.availableUndoSteps();
  // A progress bar lets the window draw itself between the parts: not the half-written text.
  editor_.viewport()->setUpdatesEnabled(false);
  ReplaceChangedLines(doc, before, after, Encoding(), progress);
  editor_.viewport()->setUpdatesEnabled(true);
  // Without a new step, as when no line differed, the view must not be tied to an older step's
  // undo.
  if (doc.availableUndoSteps() != steps)
    editor_.KeepViewOnUndoOfLastStep();
  editor_.RestoreView(view);
}

int SubtitleDocument::CaretLine() const {
  return editor_.CaretLine();
}

void SubtitleDocument::ReplaceLine(int i, const std::string& text) {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.beginEditBlock();
  // Selects the line without its break, so the insertion replaces the text and the following line
  // stays separate. The edit block makes removal and insertion one undo step.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(DecodeLine(text, Encoding()));
  cursor.endEditBlock();
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

void SubtitleDocument::MoveCaretToLineEnd(int i) {
  const QTextBlock block = editor_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock);
  editor_.setTextCursor(cursor);
  editor_.ensureCursorVisible();
}

void SubtitleDocument::Focus() {
  editor_.setFocus();
}

}  // namespace klatkarz
