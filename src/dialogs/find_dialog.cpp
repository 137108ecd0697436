/*
 * Builds the search form and reports what happens to it through signals. A click on the search
 * button becomes findNext, and a showing or hiding that the program itself causes becomes shown or
 * closed. The search is left to the receiver, which reads the text and the options back from here.
 */
#include "dialogs/find_dialog.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace klatkarz {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Znajdź");
  setModal(false);

  LabelFindText = new QLabel("Znajdź &co:", this);
  EditFindText = new QLineEdit(this);
  EditFindText->setMinimumWidth(220);
  LabelFindText->setBuddy(EditFindText);
  CheckBoxWholeWord = new QCheckBox("Tylko całe &wyrazy", this);
  CheckBoxMatchCase = new QCheckBox("Uwzględniaj wielkość &liter", this);
  ButtonFindNext = new QPushButton("&Znajdź następny", this);
  ButtonFindNext->setDefault(true);
  ButtonFindNext->setAutoDefault(true);
  ButtonClose = new QPushButton("Zamknij", this);
  // Without autoDefault, Enter on this button still goes to the default one, the search.
  ButtonClose->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(LabelFindText, 0, 0);
  grid->addWidget(EditFindText, 0, 1);
  grid->addWidget(CheckBoxWholeWord, 1, 0, 1, 2);
  grid->addWidget(CheckBoxMatchCase, 2, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ButtonFindNext);
  buttons->addWidget(ButtonClose);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 2, 3, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(EditFindText, CheckBoxWholeWord);
  setTabOrder(CheckBoxWholeWord, CheckBoxMatchCase);
  setTabOrder(CheckBoxMatchCase, ButtonFindNext);
  setTabOrder(ButtonFindNext, ButtonClose);

  connect(ButtonFindNext, &QPushButton::clicked, this, &FindDialog::findNext);
  // reject only hides the window, which leads through hideEvent to closed.
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(EditFindText, &QLineEdit::textChanged, this, &FindDialog::UpdateFindButton);
  // textChanged has not fired for the empty field, so the button is disabled here.
  UpdateFindButton();
}

FindOptions FindDialog::Options() const {
  // Filled by position: whole word first, then match case.
  return FindOptions{CheckBoxWholeWord->isChecked(), CheckBoxMatchCase->isChecked()};
}

// Nothing to look for until some text is typed, as in the system's own find dialogs.
void FindDialog::UpdateFindButton() {
  ButtonFindNext->setEnabled(!EditFindText->text().isEmpty());
}

void FindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restored window gets a spontaneous show event, which is not a new opening.
  if (!event->spontaneous())
    emit shown();
}

void FindDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A minimised main window hides its dialogs too; only a real close counts.
  if (!event->spontaneous())
    emit closed();
}

}  // namespace klatkarz
