/*
 * Runs a forward search of the editor's text, driven by the dialog's signals. A search reads the
 * editor's selection, asks FindNext for a match and selects it, so the selection itself remembers
 * how far the search has come. Showing and closing the dialog swap the editor's palette and put it
 * back.
 */
#include "dialogs/find_controller.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <string_view>

#include "commands/find_text.h"

namespace klatkarz {

namespace {

// The view copies nothing, so the string must outlive it. It counts in UTF-16 units, as
// QTextCursor does.
std::u16string_view View(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

}  // namespace

FindController::FindController(QPlainTextEdit& editor, MessageBoxes& boxes, QWidget* dialogParent)
    : editor_(editor), boxes_(boxes), dialog_(new FindDialog(dialogParent)) {
  connect(dialog_, &FindDialog::findNext, this, &FindController::FindNextInEditor);
  connect(dialog_, &FindDialog::shown, this, &FindController::KeepSelectionVisible);
  connect(dialog_, &FindDialog::closed, this, &FindController::RestoreEditorLook);
}

FindController::~FindController() {
  // The QPointer is null once a parent has deleted the dialog; a dialog that has a parent is left
  // to it.
  if (dialog_ && !dialog_->parent())
    delete dialog_.data();
}

void FindController::OpenFindDialog() {
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  dialog_->EditFindText->setFocus();
  dialog_->EditFindText->selectAll();
}

void FindController::FindNextInEditor() {
  const QTextCursor cursor = editor_.textCursor();
  const TextSelection selection{cursor.selectionStart(),
                                cursor.selectionEnd() - cursor.selectionStart()};
  // toPlainText keeps every position: a line break and a no-break space stay one character.
  const QString text = editor_.toPlainText();
  const QString what = dialog_->FindText();
  const auto found = FindNext(View(text), selection, View(what), dialog_->Options(), boxes_);
  if (!found)
    return;
  QTextCursor select(editor_.document());
  select.setPosition(static_cast<int>(found->start));
  // KeepAnchor leaves the anchor at the start: a match at 10 of length 4 selects 10 to 14.
  select.setPosition(static_cast<int>(found->start + found->length), QTextCursor::KeepAnchor);
  editor_.setTextCursor(select);
}

void FindController::KeepSelectionVisible() {
  // A second showing must not save the changed palette as the editor's own.
  if (paletteSaved_)
    return;
  savedPalette_ = editor_.palette();
  paletteSaved_ = true;
  QPalette p = savedPalette_;
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  editor_.setPalette(p);
}

void FindController::RestoreEditorLook() {
  if (!paletteSaved_)
    return;
  editor_.setPalette(savedPalette_);
  paletteSaved_ = false;
}

}  // namespace klatkarz
