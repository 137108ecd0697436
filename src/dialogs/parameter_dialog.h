#pragma once

// Tests look at the controls, so their classes come with this header.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWidget>

#include "commands/message_boxes.h"
#include "commands/parameter_prompt.h"
#include "model/time_line.h"

namespace klatkarz {

// The parameter dialog of five commands. It is created once and reused: its controls keep what
// the user typed or ticked from one use to the next. Each question shows one page of a stack and,
// after OK, answers the request read from the controls. Every OK also sets the shared TimeStyle
// from the time format buttons, whatever the question.
class ParameterDialog : public QDialog, public ParameterPrompt {
  Q_OBJECT

 public:
  // What the dialog is asked; each question has its caption and page.
  enum class Question {
    TimeToFrames = 1,  // "Czas --> Klatka", conversionPage, time format greyed out
    FramesToTime,      // "Klatka --> Czas", conversionPage, time format enabled
    ShiftFrames,       // "Dodaj/odejmij klatki", shiftPage
    DisplayLength,     // "Ilość klatek wyświetlania tekstu", displayLengthPage
    GoToFrame,         // "Skok do klatki filmu", goToFramePage
    FrameRateChange,   // "Zmień liczbę klatek na sekundę", rateChangePage
    FileTimesRate,     // "Klatka --> Czas", conversionPage without the time format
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

  // Shows the dialog modally for `question`; true when it was closed with OK. On OK TimeStyle is
  // set from the checked time format (for every question); on Cancel nothing changes.
  bool ShowQuestion(Question question);

  // ShowQuestion is PrepareFor, exec() and FinishWithResult(result of exec). Tests use the parts
  // to look at the dialog between them.
  void PrepareFor(Question question);
  bool FinishWithResult(int result);

  // The page the current question shows, or nullptr after a question the dialog does not know.
  QWidget* ShownPage() const;

  // The controls, for tests to fill in and look at. Each has its member's name as object name.
  QStackedWidget* pages;

  QWidget* conversionPage;
  QGroupBox* timeFormatGroup;
  QRadioButton* shortTimeFormat;           // 0:00:00:
  QRadioButton* longTimeFormat;            // 00:00:00:
  QRadioButton* spaceSeparatedTimeFormat;  // 00:00:00 and a space
  QLabel* frameRateLabel;
  QComboBox* frameRateCombo;

  QWidget* shiftPage;
  QCheckBox* shiftStartFrames;
  QCheckBox* shiftEndFrames;
  QLabel* shiftLabel;
  QLineEdit* shiftField;

  QWidget* displayLengthPage;
  QCheckBox* overwriteEndFrames;
  QCheckBox* lengthByText;
  QCheckBox* keepBeforeNextSubtitle;
  QLabel* displayLengthLabel;
  QLineEdit* displayLengthField;

  QWidget* goToFramePage;
  QLabel* goToFrameLabel;
  QLineEdit* goToFrameField;
  QLabel* maximumFrameCaption;
  QLabel* maximumFrameLabel;

  QWidget* rateChangePage;
  QLabel* currentRateLabel;
  QComboBox* currentRateCombo;
  QLabel* newRateLabel;
  QComboBox* newRateCombo;

  QPushButton* okButton;
  QPushButton* cancelButton;

 public slots:
  void AcceptIfValid();

 protected:
  void showEvent(QShowEvent* event) override;
  // A new font (the application's, for one) lays the controls out again to fit it.
  void changeEvent(QEvent* event) override;
  // Enter in a rate field presses OK even while the field's text is selected.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildConversionPage();
  void BuildShiftPage();
  void BuildDisplayLengthPage();
  void BuildGoToFramePage();
  void BuildRateChangePage();
  void FocusTheShownPage();
  void ShowPage(QWidget* page);
  void LayOutAgain();

  MessageBoxes& boxes_;
  TimeStyle& timeStyle_;
  // Shown after a question the dialog does not know: no control, only the buttons.
  QWidget* noPage_;
};

}  // namespace klatkarz
