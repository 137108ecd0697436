#pragma once

// Tests look at the controls, so their classes come with this header.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>

#include "commands/message_boxes.h"
#include "commands/parameter_prompt.h"
#include "model/time_line.h"

namespace klatkarz {

// The parameter dialog of five commands. It is created once and reused: its controls keep what
// the user typed or ticked from one use to the next. Each question shows one panel and, after OK,
// answers the request read from the controls. Every OK also sets the shared TimeStyle from the
// style buttons, whatever the question.
class ParameterDialog : public QDialog, public ParameterPrompt {
  Q_OBJECT

 public:
  // Modes of ShowParameterDialog.
  enum Mode {
    kTimeToFrame = 1,      // "Czas --> Klatka", Panel1, style buttons greyed out
    kFrameToTime = 2,      // "Klatka --> Czas", Panel1, style buttons enabled
    kShiftFrames = 3,      // "Dodaj/odejmij klatki", Panel2
    kDisplayLength = 4,    // "Ilość klatek wyświetlania tekstu", Panel3
    kGotoFrame = 5,        // "Skok do klatki filmu", Panel4
    kFrameRateChange = 6,  // "Zmień liczbę klatek na sekundę", RateChangePanel
  };

  ParameterDialog(MessageBoxes& boxes, TimeStyle& timeStyle, QWidget* parent = nullptr);

  // A preset is shown as the rate lists write rates ("25.000"), so its item is selected.
  std::optional<TimeConversionRequest> AskTimeConversion(TimeDirection direction,
                                                         std::optional<FrameRate> preset) override;
  std::optional<FrameRateChange> AskFrameRateChange(std::optional<FrameRate> from,
                                                    std::optional<FrameRate> to) override;
  std::optional<ShiftRequest> AskShift() override;
  // After OK the field shows the number that was used.
  std::optional<DisplayLengthOptions> AskDisplayLength() override;
  // Shows the maximum beside the field; a larger frame is taken as the maximum, and the field
  // shows the frame that was used.
  std::optional<int32_t> AskGoToFrame(int32_t maximum) override;
  void OfferShift(int32_t frames) override;

  // Shows the dialog modally for `mode`; true when it was closed with OK. On OK TimeStyle is set
  // from the checked style button (in every mode); on Cancel nothing changes.
  bool ShowParameterDialog(int mode);

  // ShowParameterDialog is PrepareForMode, exec() and FinishWithResult(result of exec). Tests
  // use the parts to look at the dialog between them.
  void PrepareForMode(int mode);
  bool FinishWithResult(int result);

  // The panel the current mode shows, or nullptr after an invalid mode.
  QFrame* VisiblePanel() const;

  // The controls, for tests to fill in and look at.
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

  QFrame* RateChangePanel;
  QLabel* CurrentRateLabel;
  QComboBox* CurrentRateCombo;
  QLabel* NewRateLabel;
  QComboBox* NewRateCombo;

  QPushButton* Button1;
  QPushButton* Button2;

 public slots:
  void AcceptIfValid();

 protected:
  void showEvent(QShowEvent* event) override;
  // A new font (the application's, for one) lays the controls out again to fit it.
  void changeEvent(QEvent* event) override;
  // Enter in a rate field presses OK even while the field's text is selected.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOutPanels();
  void FocusTheShownPanel();
  void LayOut();
  QList<QFrame*> Panels() const;

  MessageBoxes& boxes_;
  TimeStyle& timeStyle_;
};

}  // namespace klatkarz
