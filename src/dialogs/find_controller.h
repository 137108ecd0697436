#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

#include "commands/message_boxes.h"
#include "dialogs/find_dialog.h"

class QPlainTextEdit;
class QWidget;

namespace klatkarz {

// The find command of the main window: owns the find dialog and searches the editor forward
// from the end of its selection. The main window wires "&Znajdź tekst..." and the toolbar's
// find button to OpenFindDialog, and the hidden "Znajdź &ramkę..." to FindFrame.
class FindController : public QObject {
  Q_OBJECT

 public:
  // The dialog is created here, as a child of `dialogParent` (the main window).
  FindController(QPlainTextEdit& editor, MessageBoxes& boxes, QWidget* dialogParent);
  ~FindController() override;

  // Opens the find dialog without blocking the editor, or brings it forward when already open.
  void OpenFindDialog();
  // Selects the next occurrence after the editor's selection, or says the search is finished.
  // The keyboard focus stays where it is.
  void FindNextInEditor();
  // While the dialog is open the editor's selection stays visible without the focus; closing it
  // brings back the editor's own look.
  void KeepSelectionVisible();
  void RestoreEditorLook();
  // The hidden "Znajdź &ramkę..." entry was never given a job.
  void FindFrame() {}

  FindDialog& Dialog() { return *dialog_; }

 private:
  QPlainTextEdit& editor_;
  MessageBoxes& boxes_;
  QPointer<FindDialog> dialog_;
  QPalette savedPalette_;
  bool paletteSaved_ = false;
};

}  // namespace klatkarz
