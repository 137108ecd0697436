#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "commands/find_text.h"

namespace klatkarz {

// The small non-modal find dialog: the text, whole word, match case, "find next" and close. It
// always searches forward, so there is no direction choice. The window is created once and only
// hidden when closed, so the text and the two options stay for the whole run.
class FindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog(QWidget* parent = nullptr);

  QString FindText() const { return EditFindText->text(); }
  FindOptions Options() const;

  QLabel* LabelFindText;
  QLineEdit* EditFindText;
  QCheckBox* CheckBoxWholeWord;
  QCheckBox* CheckBoxMatchCase;
  QPushButton* ButtonFindNext;
  QPushButton* ButtonClose;

 signals:
  void findNext();
  void shown();
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void UpdateFindButton();
};

}  // namespace klatkarz
