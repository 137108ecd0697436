#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <vector>

#include "checks/subtitle_checks.h"
#include "dialogs/check_problem_model.h"

class QMenu;

namespace klatkarz {

// The list of problems the subtitle checks found. It stays open beside the editor: choosing a
// row (double click or Enter) asks for that line, "Popraw" (also in the row's menu) for the
// row's repair, "Popraw wszystkie" (a menu of the kinds listed that have a repair) for the
// repair of every listed problem of one kind or of all, "Odśwież" for the checks to run again.
// Below the list, the lines of the chosen problem are shown whole, the partner of an overlap too.
class CheckListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CheckListDialog(QWidget* parent = nullptr);

  // Replaces the rows; an empty list says that nothing was found. The chosen problem stays
  // chosen when it is still in the list, else the row in its place is. `longestRow` is the row
  // with the longest text (see LongestDescription), for the width of the list.
  void ShowProblems(std::vector<SubtitleProblem> problems, int longestRow);
  // A check running in the background: the part done, from 0 to 100.
  void ShowProgress(int percent);
  void ShowCheckStopped();
  // The chosen problem's lines and its repair; `canFix` enables "Popraw".
  void ShowDetails(const QString& text, bool canFix);

  // Before the first showing: puts the list beside `window` where the screen has room, so
  // neither covers the other. Later the list stays where the user put it.
  void PlaceBeside(const QWidget& window);

  const CheckProblemModel& Problems() const { return model_; }
  int CurrentRow() const;

  QLabel* LabelSummary;
  QTableView* ListProblems;
  QPlainTextEdit* TextDetails;
  QProgressBar* ProgressCheck;
  QPushButton* ButtonStop;
  QPushButton* ButtonFix;
  QPushButton* ButtonFixAll;
  QMenu* MenuFixAll;
  QPushButton* ButtonRefresh;
  QPushButton* ButtonClose;
  QMenu* MenuRow;
  QAction* ActionGoToLine;
  QAction* ActionFix;

 signals:
  void lineChosen(int line);
  void refreshRequested();
  void stopRequested();
  void fixRequested(int row);
  void fixAllRequested(const std::vector<ProblemKind>& kinds);
  // Also with -1 when no row is chosen.
  void currentRowChanged(int row);

 private:
  void FitColumns(int longestRow);
  void FillFixAllMenu();
  void SetSummary();

  CheckProblemModel model_;
  bool placed_ = false;
};

}  // namespace klatkarz
