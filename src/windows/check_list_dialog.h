#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

namespace klatkarz {

// The list of problems the subtitle checks found. It stays open beside the editor: choosing a
// row (double click or Enter) asks for that line, "Odśwież" for the checks to run again.
class CheckListDialog : public QDialog {
  Q_OBJECT

 public:
  struct Row {
    int line = 0;      // index in the document
    std::string text;  // UTF-8
  };

  explicit CheckListDialog(QWidget* parent = nullptr);

  // Replaces the rows; an empty list says that nothing was found.
  void ShowRows(const std::vector<Row>& rows);

  QLabel* LabelSummary;
  QListWidget* ListProblems;
  QPushButton* ButtonRefresh;
  QPushButton* ButtonClose;

 signals:
  void lineChosen(int line);
  void refreshRequested();
};

}  // namespace klatkarz
