/*
 * Shows the found problems in a table with a details box below, and turns the user's choices into
 * signals. The dialog neither checks nor repairs anything itself: whoever receives the signals
 * does the work and answers through ShowProblems, ShowProgress, ShowCheckStopped and ShowDetails.
 * model_ holds the rows, and the table's current row is the one chosen problem that the buttons,
 * the row menu and the details refer to. ShowProblems replaces the rows, rebuilds what depends on
 * them and then restores the choice, which announces the row through currentRowChanged.
 */
#include "dialogs/check_list_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "checks/problem_fix.h"
#include "checks/problem_text.h"
#include "dialogs/title_room.h"

namespace klatkarz {

namespace {

// Room for the cell's margins and the focus frame beside the text.
constexpr int kCellPadding = 24;

}  // namespace

CheckListDialog::CheckListDialog(QWidget* parent) : QDialog(parent), model_(this) {
  setObjectName("CheckListDialog");
  setWindowTitle(QString::fromUtf8("Sprawdzanie napisów"));
  setModal(false);
  resize(720, 460);
  setMinimumWidth(TitleRoom(*this, windowTitle()));

  LabelSummary = new QLabel(this);
  ListProblems = new QTableView(this);
  ListProblems->setObjectName("ListProblems");
  ListProblems->setModel(&model_);
  // A table lays out a million rows of one height at once (a tree view walks them all).
  ListProblems->verticalHeader()->hide();
  ListProblems->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ListProblems->verticalHeader()->setDefaultSectionSize(ListProblems->fontMetrics().height() + 6);
  ListProblems->setShowGrid(false);
  ListProblems->setWordWrap(false);
  ListProblems->setTextElideMode(Qt::ElideNone);
  ListProblems->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListProblems->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListProblems->setSelectionMode(QAbstractItemView::SingleSelection);
  ListProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListProblems->setContextMenuPolicy(Qt::CustomContextMenu);
  ListProblems->horizontalHeader()->setStretchLastSection(false);
  ListProblems->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  ListProblems->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  TextDetails = new QPlainTextEdit(this);
  TextDetails->setObjectName("TextDetails");
  TextDetails->setReadOnly(true);
  TextDetails->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TextDetails->setFixedHeight(TextDetails->fontMetrics().lineSpacing() * 4 + 12);

  ProgressCheck = new QProgressBar(this);
  ProgressCheck->setRange(0, 100);
  ProgressCheck->hide();
  ButtonStop = new QPushButton(QString::fromUtf8("Przerwij"), this);
  // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
  // it. The buttons here switch that off, as Enter in the table activates a row.
  ButtonStop->setAutoDefault(false);
  ButtonStop->hide();
  ButtonFix = new QPushButton(QString::fromUtf8("&Popraw"), this);
  ButtonFix->setAutoDefault(false);
  ButtonFix->setEnabled(false);
  ButtonFixAll = new QPushButton(QString::fromUtf8("Popraw &wszystkie"), this);
  ButtonFixAll->setObjectName("ButtonFixAll");
  ButtonFixAll->setAutoDefault(false);
  ButtonFixAll->setEnabled(false);
  MenuFixAll = new QMenu(ButtonFixAll);
  ButtonFixAll->setMenu(MenuFixAll);
  ButtonRefresh = new QPushButton(QString::fromUtf8("&Odśwież"), this);
  ButtonRefresh->setAutoDefault(false);
  ButtonClose = new QPushButton(QString::fromUtf8("Zamknij"), this);
  ButtonClose->setAutoDefault(false);

  MenuRow = new QMenu(this);
  ActionGoToLine = MenuRow->addAction(QString::fromUtf8("&Przejdź do linii"));
  ActionFix = MenuRow->addAction(QString::fromUtf8("P&opraw"));
  ActionFix->setEnabled(false);

  auto* progress = new QHBoxLayout;
  progress->addWidget(ProgressCheck, 1);
  progress->addWidget(ButtonStop);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonFix);
  buttons->addWidget(ButtonFixAll);
  buttons->addStretch(1);
  buttons->addWidget(ButtonRefresh);
  buttons->addWidget(ButtonClose);
  auto* main = new QVBoxLayout(this);
  main->addWidget(LabelSummary);
  main->addLayout(progress);
  main->addWidget(ListProblems, 1);
  main->addWidget(TextDetails);
  main->addLayout(buttons);

  // Enter and a double click both activate a row.
  connect(ListProblems, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    if (const SubtitleProblem* problem = model_.ProblemAt(index.row()))
      emit lineChosen(problem->line);
  });
  // setModel gave the table its selection model, so this connection has to come after it; another
  // setModel call would bring a new selection model without the connection.
  connect(ListProblems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
  // A model reset clears the current index without a signal from the selection model, so the loss
  // of the choice is announced here. This runs inside SetProblems, before ShowProblems has updated
  // the menu, the columns and the summary.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    if (!ListProblems->currentIndex().isValid())
      emit currentRowChanged(-1);
  });
  connect(ListProblems, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = ListProblems->indexAt(at);
    if (!index.isValid())
      return;
    // The row under the mouse becomes the current one before the menu opens, because both menu
    // actions work on CurrentRow().
    ListProblems->setCurrentIndex(index);
    MenuRow->popup(ListProblems->viewport()->mapToGlobal(at));
  });
  connect(ActionGoToLine, &QAction::triggered, this, [this] {
    if (const SubtitleProblem* problem = model_.ProblemAt(CurrentRow()))
      emit lineChosen(problem->line);
  });
  const auto fix = [this] {
    if (CurrentRow() >= 0)
      emit fixRequested(CurrentRow());
  };
  connect(ActionFix, &QAction::triggered, this, fix);
  connect(ButtonFix, &QPushButton::clicked, this, fix);
  connect(ButtonRefresh, &QPushButton::clicked, this, &CheckListDialog::refreshRequested);
  connect(ButtonStop, &QPushButton::clicked, this, &CheckListDialog::stopRequested);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
}

void CheckListDialog::PlaceBeside(const QWidget& window) {
  // placed_ is set only past this test, so a call made while the window has no screen yet does not
  // use up the one placement.
  if (placed_ || isVisible() || !window.screen())
    return;
  placed_ = true;
  const QRect screen = window.screen()->availableGeometry();
  const QRect beside = window.frameGeometry();
  // Before the first showing the frame may not be known yet, so the larger of both sizes counts.
  const QSize size = frameGeometry().size().expandedTo(this->size());
  // QRect::right() is the last column inside the window. On a screen 1920 wide, a window over
  // columns 0 to 999 and a list 720 wide give 1719 < 1919, and the list goes to x 1000. With the
  // window over 800 to 1919 the left side is tried: 800 - 720 = 80. When neither side has room,
  // the position is left alone.
  if (beside.right() + size.width() < screen.right())
    move(beside.right() + 1, std::max(beside.top(), screen.top()));
  else if (beside.left() - size.width() > screen.left())
    move(beside.left() - size.width(), std::max(beside.top(), screen.top()));
}

int CheckListDialog::CurrentRow() const {
  const QModelIndex index = ListProblems->currentIndex();
  return index.isValid() ? index.row() : -1;
}

void CheckListDialog::ShowProblems(std::vector<SubtitleProblem> problems, int longestRow) {
  const int oldRow = CurrentRow();
  // Points into the model's own rows, which SetProblems replaces, so line and kind are copied out
  // first.
  const SubtitleProblem* old = model_.ProblemAt(oldRow);
  const bool hadChoice = old != nullptr;
  const int oldLine = hadChoice ? old->line : 0;
  const ProblemKind oldKind = hadChoice ? old->kind : ProblemKind::NotFrameLine;
  // Kept because the reset takes the table back to its top.
  const int scrolled = ListProblems->verticalScrollBar()->value();

  model_.SetProblems(std::move(problems));
  FillFixAllMenu();
  ProgressCheck->hide();
  ButtonStop->hide();
  // longestRow is an index into the new rows, so the columns can be fitted only after SetProblems.
  FitColumns(longestRow);
  SetSummary();
  const int count = model_.rowCount();
  if (count == 0) {
    emit currentRowChanged(-1);
    return;
  }
  int row = 0;
  if (hadChoice) {
    // If row 4 of 10 was repaired and 9 rows are left, RowOf gives -1 and row 4 is chosen again,
    // now the following problem. If it was the last row, 9, the choice falls back to row 8.
    row = model_.RowOf(oldLine, oldKind);
    if (row < 0)
      row = std::min(oldRow, count - 1);  // the problem is gone: the next one takes its place
  }
  // The old scroll position comes first; scrollTo then moves the table only if the chosen row is
  // out of view.
  ListProblems->verticalScrollBar()->setValue(scrolled);
  ListProblems->setCurrentIndex(model_.index(row, 0));
  ListProblems->scrollTo(model_.index(row, 0));
}

// Measures the headings and one row for each column instead of the whole list, which keeps long
// lists quick. An empty list or a longestRow out of range makes ProblemAt return null, and the
// heading alone sets the width.
void CheckListDialog::FitColumns(int longestRow) {
  const QFontMetrics metrics = ListProblems->fontMetrics();
  int lines = metrics.horizontalAdvance(model_.headerData(0, Qt::Horizontal).toString());
  int text = metrics.horizontalAdvance(model_.headerData(1, Qt::Horizontal).toString());
  if (const SubtitleProblem* last = model_.ProblemAt(model_.rowCount() - 1)) {
    // Rows are in line order: the last row has the longest numbers.
    lines = std::max(lines, metrics.horizontalAdvance(QString("%1 i %1").arg(last->line + 1)));
  }
  if (model_.ProblemAt(longestRow)) {
    // Letters are not all of one width: the longest text gets some room to spare.
    const QString row =
        model_.data(model_.index(longestRow, CheckProblemModel::ProblemColumn)).toString();
    // A text of 400 pixels counts as 440 here, and kCellPadding makes the column 464 wide.
    text = std::max(text, metrics.horizontalAdvance(row) * 11 / 10);
  }
  ListProblems->horizontalHeader()->resizeSection(CheckProblemModel::LinesColumn,
                                                  lines + kCellPadding);
  ListProblems->horizontalHeader()->resizeSection(CheckProblemModel::ProblemColumn,
                                                  text + kCellPadding);
}

void CheckListDialog::FillFixAllMenu() {
  // Also deletes the old actions, which the menu owns, together with their connections.
  MenuFixAll->clear();
  // The kinds in the order of ProblemKind, each with how many of its problems are listed.
  std::vector<std::pair<ProblemKind, int>> kinds;
  int total = 0;
  for (int row = 0; row < model_.rowCount(); ++row) {
    const ProblemKind kind = model_.ProblemAt(row)->kind;
    if (!KindHasFix(kind))
      continue;
    ++total;
    const auto same =
        std::find_if(kinds.begin(), kinds.end(), [kind](const auto& k) { return k.first == kind; });
    if (same == kinds.end())
      kinds.emplace_back(kind, 1);
    else
      ++same->second;
  }
  // Each kind occurs once in the vector, so the pairs are ordered by kind and the counts never
  // decide.
  std::sort(kinds.begin(), kinds.end());
  ButtonFixAll->setEnabled(total > 0);
  if (total == 0)
    return;
  std::vector<ProblemKind> all;
  for (const auto& [kind, count] : kinds)
    all.push_back(kind);
  // With a single kind this entry would do the same as the one below it.
  if (kinds.size() > 1) {
    QAction* every = MenuFixAll->addAction(QString::fromUtf8("Wszystkie rodzaje (%1)").arg(total));
    connect(every, &QAction::triggered, this, [this, all] { emit fixAllRequested(all); });
    MenuFixAll->addSeparator();
  }
  for (const auto& [kind, count] : kinds) {
    QAction* one = MenuFixAll->addAction(
        QString::fromUtf8("%1 (%2)").arg(QString::fromStdString(ProblemKindName(kind))).arg(count));
    // The init capture makes a plain copy of kind; before C++20 a lambda cannot capture a
    // structured binding directly.
    connect(one, &QAction::triggered, this,
            [this, kind = kind] { emit fixAllRequested(std::vector<ProblemKind>{kind}); });
  }
}

void CheckListDialog::SetSummary() {
  const int count = model_.rowCount();
  LabelSummary->setText(count == 0 ? QString::fromUtf8("Nie znaleziono problemów.")
                                   : QString::fromUtf8("Znalezione problemy: %1").arg(count));
}

// Leaves the old rows in place and usable. The bar and the stop button stay visible until
// ShowProblems or ShowCheckStopped hides them.
void CheckListDialog::ShowProgress(int percent) {
  LabelSummary->setText(QString::fromUtf8("Sprawdzanie…"));
  ProgressCheck->setValue(percent);
  ProgressCheck->show();
  ButtonStop->show();
}

void CheckListDialog::ShowCheckStopped() {
  ProgressCheck->hide();
  ButtonStop->hide();
  LabelSummary->setText(QString::fromUtf8("Sprawdzanie przerwane; lista jest sprzed zmian."));
}

void CheckListDialog::ShowDetails(const QString& text, bool canFix) {
  TextDetails->setPlainText(text);
  // The button and the menu action send the same request, so they are enabled together.
  ButtonFix->setEnabled(canFix);
  ActionFix->setEnabled(canFix);
}

}  // namespace klatkarz
