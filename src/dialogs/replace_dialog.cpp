/*
 * Builds the controls of a search-and-replace dialog in code and leaves the work on the text to
 * whoever receives its signals. A click on ButtonReplace or ButtonReplaceAll is passed on as
 * replaceNext or replaceAll without arguments, so a receiver reads the texts and options from the
 * public controls. UpdateButtons ties both buttons to the search field and runs once at the end of
 * the constructor and again on every change of that field.
 */
#include "dialogs/replace_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace klatkarz {

// Every control gets the dialog as its parent, which deletes it. The order of creation is also the
// Tab order, so moving a block changes how the keyboard walks through the dialog.
ReplaceDialog::ReplaceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ReplaceDialog");
  setWindowTitle(QStringLiteral("Zamień"));
  // The letters after & are Alt shortcuts and differ across all labels, boxes and buttons here; a
  // repeated letter would just move the focus between its owners.
  LabelFind = new QLabel(QStringLiteral("&Szukaj:"), this);
  EditFind = new QLineEdit(this);
  EditFind->setObjectName("EditFind");
  LabelFind->setBuddy(EditFind);
  LabelReplace = new QLabel(QStringLiteral("Zamień &na:"), this);
  EditReplace = new QLineEdit(this);
  EditReplace->setObjectName("EditReplace");
  LabelReplace->setBuddy(EditReplace);
  EditReplace->setToolTip(
      QStringLiteral("Przy wyrażeniu regularnym \\1 … \\9 wstawiają zapamiętane grupy"));
  CheckBoxMatchCase = new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), this);
  CheckBoxMatchCase->setObjectName("CheckBoxMatchCase");
  CheckBoxWholeWords = new QCheckBox(QStringLiteral("&Całe wyrazy"), this);
  CheckBoxWholeWords->setObjectName("CheckBoxWholeWords");
  CheckBoxRegularExpression = new QCheckBox(QStringLiteral("Wyrażenie &regularne"), this);
  CheckBoxRegularExpression->setObjectName("CheckBoxRegularExpression");
  CheckBoxTextOnly = new QCheckBox(QStringLiteral("&Tylko w tekście napisów"), this);
  CheckBoxTextOnly->setObjectName("CheckBoxTextOnly");
  CheckBoxTextOnly->setToolTip(
      QStringLiteral("Numery klatek {początek}{koniec} i kody stylu ({y:i}, {c:$…}) zostają "
                     "nietknięte"));
  CheckBoxTextOnly->setChecked(true);
  ButtonReplace = new QPushButton(QStringLiteral("&Zamień"), this);
  ButtonReplace->setObjectName("ButtonReplace");
  // Enter in a text field presses this button, and does nothing while it is disabled.
  ButtonReplace->setDefault(true);
  ButtonReplaceAll = new QPushButton(QStringLiteral("Zamień &wszystkie"), this);
  ButtonReplaceAll->setObjectName("ButtonReplaceAll");
  ButtonReplaceAll->setToolTip(
      QStringLiteral("W zaznaczonym tekście, a bez zaznaczenia w całym tekście"));
  ButtonClose = new QPushButton(QStringLiteral("Za&mknij"), this);
  ButtonClose->setObjectName("ButtonClose");

  auto* fields = new QGridLayout;
  fields->addWidget(LabelFind, 0, 0);
  fields->addWidget(EditFind, 0, 1);
  fields->addWidget(LabelReplace, 1, 0);
  fields->addWidget(EditReplace, 1, 1);
  fields->setColumnMinimumWidth(1, 260);
  auto* options = new QVBoxLayout;
  options->addWidget(CheckBoxMatchCase);
  options->addWidget(CheckBoxWholeWords);
  options->addWidget(CheckBoxRegularExpression);
  options->addWidget(CheckBoxTextOnly);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(options);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ButtonReplace);
  buttons->addWidget(ButtonReplaceAll);
  buttons->addWidget(ButtonClose);
  buttons->addStretch(1);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(buttons);
  // Keeps the dialog at the layout's size hint, so the user cannot resize it.
  main->setSizeConstraint(QLayout::SetFixedSize);

  connect(EditFind, &QLineEdit::textChanged, this, &ReplaceDialog::UpdateButtons);
  connect(ButtonReplace, &QPushButton::clicked, this, &ReplaceDialog::replaceNext);
  connect(ButtonReplaceAll, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::hide);
  // The field starts empty without having sent textChanged, so the buttons would otherwise start
  // enabled.
  UpdateButtons();
}

void ReplaceDialog::UpdateButtons() {
  // A single space counts as text to search for. EditReplace is not looked at, so an empty
  // replacement leaves the buttons enabled.
  const bool any = !EditFind->text().isEmpty();
  ButtonReplace->setEnabled(any);
  ButtonReplaceAll->setEnabled(any);
}

}  // namespace klatkarz
