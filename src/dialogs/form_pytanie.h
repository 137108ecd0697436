#pragma once

// The callers read and write the controls directly, so their classes come with this header.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "commands/message_boxes.h"
#include "model/time_line.h"

namespace klatkarz {

// The parameter dialog of five commands. It is created once and reused: its controls keep what
// the user typed or ticked from one use to the next, and the callers read them directly after
// ShowParameterDialog returned true. The only value it writes out is the shared TimeStyle.
class TFormPytanie : public QDialog {
  Q_OBJECT

 public:
  // Modes of ShowParameterDialog.
  enum Mode {
    kTimeToFrame = 1,    // "Czas --> Klatka", Panel1, style buttons greyed out
    kFrameToTime = 2,    // "Klatka --> Czas", Panel1, style buttons enabled
    kShiftFrames = 3,    // "Dodaj/odejmij klatki", Panel2
    kDisplayLength = 4,  // "Ilość klatek wyświetlania tekstu", Panel3
    kGotoFrame = 5,      // "Skok do klatki filmu", Panel4
  };

  TFormPytanie(MessageBoxes& boxes, TimeStyle& timeStyle, QWidget* parent = nullptr);

  // Shows the dialog modally for `mode`; true when it was closed with OK. On OK TimeStyle is set
  // from the checked style button (in every mode); on Cancel nothing changes.
  bool ShowParameterDialog(int mode);

  // ShowParameterDialog is PrepareForMode, exec() and FinishWithResult(result of exec). Tests
  // use the parts to look at the dialog between them.
  void PrepareForMode(int mode);
  bool FinishWithResult(int result);

  // The panel the current mode shows, or nullptr after an invalid mode.
  QFrame* VisiblePanel() const;

  // Controls, public because the callers read and write them directly.
  QFrame* Panel1;
  QLabel* Label1;
  QComboBox* ComboBoxFps;
  QGroupBox* GroupBoxTime;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;

  QFrame* Panel2;
  QLabel* Label2;
  QLineEdit* EditFrm;
  QCheckBox* CheckBoxFrom;
  QCheckBox* CheckBoxTo;

  QFrame* Panel3;
  QLabel* Label3;
  QLineEdit* EditShowFrm;
  QCheckBox* CheckBoxOverwrite;
  QCheckBox* CheckBoxNa100;
  QCheckBox* CheckBoxNieWieksze;

  QFrame* Panel4;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* LabelMaxFrm;
  QLineEdit* EditGotoFrm;

  QPushButton* Button1;
  QPushButton* Button2;

 public slots:
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  // A new font (the application's, for one) lays the controls out again to fit it.
  void changeEvent(QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void LayOut();

  MessageBoxes& boxes_;
  TimeStyle& timeStyle_;
};

}  // namespace klatkarz
