/*
 * Shows found problems as list rows and reports the user's choices through signals; it neither
 * runs the checks nor moves the editor's cursor itself.
 */
#include "windows/check_list_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace klatkarz {

namespace {

constexpr int kLineRole = Qt::UserRole;

}  // namespace

CheckListDialog::CheckListDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("CheckListDialog");
  setWindowTitle(QString::fromUtf8("Sprawdzanie napisów"));
  setModal(false);
  resize(560, 360);

  LabelSummary = new QLabel(this);
  ListProblems = new QListWidget(this);
  ListProblems->setObjectName("ListProblems");
  ButtonRefresh = new QPushButton(QString::fromUtf8("Odśwież"), this);
  // Push buttons in a dialog are auto-default, so Enter in the list could also press one; both
  // buttons turn that off.
  ButtonRefresh->setAutoDefault(false);
  ButtonClose = new QPushButton(QString::fromUtf8("Zamknij"), this);
  ButtonClose->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonRefresh);
  buttons->addWidget(ButtonClose);
  auto* main = new QVBoxLayout(this);
  main->addWidget(LabelSummary);
  main->addWidget(ListProblems, 1);
  main->addLayout(buttons);

  // Enter and a double click both activate a row.
  connect(ListProblems, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const QVariant line = item->data(kLineRole);
    if (line.isValid())
      emit lineChosen(line.toInt());
  });
  connect(ButtonRefresh, &QPushButton::clicked, this, &CheckListDialog::refreshRequested);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
}

void CheckListDialog::ShowRows(const std::vector<Row>& rows) {
  ListProblems->clear();
  for (const Row& row : rows) {
    auto* item = new QListWidgetItem(QString::fromStdString(row.text), ListProblems);
    // The line travels with its item, so activation does not depend on the row's position or text.
    item->setData(kLineRole, row.line);
  }
  LabelSummary->setText(rows.empty()
                            ? QString::fromUtf8("Nie znaleziono problemów.")
                            : QString::fromUtf8("Znalezione problemy: %1").arg(rows.size()));
  // Selecting the first row lets Enter work on it at once; it does not activate the row, so
  // lineChosen is not emitted here.
  if (!rows.empty())
    ListProblems->setCurrentRow(0);
}

}  // namespace klatkarz
