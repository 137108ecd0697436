#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace klatkarz {

// The non-modal "Zamień" dialog: the searched text, its replacement, the options, "Zamień" (the
// next occurrence) and "Zamień wszystkie" (in the selection, or the whole text). It is only
// hidden when closed, so the texts and options stay for the whole run.
class ReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ReplaceDialog(QWidget* parent = nullptr);

  QLabel* LabelFind;
  QLineEdit* EditFind;
  QLabel* LabelReplace;
  QLineEdit* EditReplace;
  QCheckBox* CheckBoxMatchCase;
  QCheckBox* CheckBoxWholeWords;
  QCheckBox* CheckBoxRegularExpression;
  QCheckBox* CheckBoxTextOnly;
  QPushButton* ButtonReplace;
  QPushButton* ButtonReplaceAll;
  QPushButton* ButtonClose;

 signals:
  void replaceNext();
  void replaceAll();

 private:
  void UpdateButtons();
};

}  // namespace klatkarz
