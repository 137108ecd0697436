/*
 * Exercises ParameterDialog, one dialog whose pages serve several questions, both through
 * ShowQuestion() and through the typed Ask methods. Since a question blocks until the dialog
 * closes, the helpers of the fixture queue the user's actions on a zero timer and then ask; the
 * actions run once the dialog is on screen. OK checks the page on show and either closes the
 * dialog or shows one scripted message box and stays open. The controls keep their contents
 * between questions, and the fixture's TimeStyle is shared with the dialog, so tests observe both
 * across several calls.
 */
#include "dialogs/parameter_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;
using Question = ParameterDialog::Question;

// The loops over this list expect OK to set the time style and each page to show all its controls
// whole. Question::FileTimesRate is left out.
constexpr Question kQuestions[] = {Question::TimeToFrames, Question::FramesToTime,
                                   Question::ShiftFrames,  Question::DisplayLength,
                                   Question::GoToFrame,    Question::FrameRateChange};

// Names a question in the messages of failed checks.
std::string Name(Question question) {
  // There is no default label, so a compiler can warn when a new enumerator lacks a name. Values
  // outside the enumeration fall through to the return below, for example "question 8" for 8.
  switch (question) {
    case Question::TimeToFrames:
      return "TimeToFrames";
    case Question::FramesToTime:
      return "FramesToTime";
    case Question::ShiftFrames:
      return "ShiftFrames";
    case Question::DisplayLength:
      return "DisplayLength";
    case Question::GoToFrame:
      return "GoToFrame";
    case Question::FrameRateChange:
      return "FrameRateChange";
    case Question::FileTimesRate:
      return "FileTimesRate";
  }
  return "question " + std::to_string(static_cast<int>(question));
}

// The controls a page shows: the named widgets inside it, without Qt's own parts.
QList<QWidget*> ControlsOf(QWidget* page) {
  QList<QWidget*> controls;
  // The search goes through all levels, so a group box is listed along with the buttons inside it.
  for (QWidget* w : page->findChildren<QWidget*>()) {
    // Windows are left out because a combo box owns its drop-down list as a separate popup. Names
    // beginning with "qt_" belong to widgets that Qt creates for itself.
    if (!w->isWindow() && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
      controls << w;
  }
  return controls;
}

class ParameterDialogTest : public ::testing::Test {
 protected:
  // Keeps the answer of the question apart from what happened at the OK press. After a refusal
  // result is false only because the helper cancelled, and stayedOpenAfterOk tells that apart from
  // a dialog that closed on OK.
  struct Outcome {
    bool result = false;
    bool stayedOpenAfterOk = false;
  };

  // Asks `question`; once it is on screen runs `whileOpen` and presses OK. A dialog
  // that refuses stays open and is then cancelled.
  Outcome OkWith(
      Question question, const std::function<void()>& whileOpen = [] {}) {
    Outcome out;
    // Queued before the question is asked and run by the dialog's own event loop. Capturing locals
    // by reference works because ShowQuestion() does not return before the dialog is closed.
    QTimer::singleShot(0, &dialog, [&] {
      whileOpen();
      dialog.okButton->click();
      // Read right after the click: accepting hides the dialog at once, a refusal leaves it
      // visible. It then has to be cancelled, or ShowQuestion() would never return.
      out.stayedOpenAfterOk = dialog.isVisible();
      if (out.stayedOpenAfterOk)
        dialog.cancelButton->click();
    });
    out.result = dialog.ShowQuestion(question);
    return out;
  }

  // Opens the dialog, runs `whileOpen` and closes it by `close` (if still open afterwards).
  bool CancelWith(Question question, const std::function<void()>& whileOpen,
                  const std::function<void()>& close) {
    // `close` is always called after `whileOpen` and has to end the dialog, because nothing else
    // here does.
    QTimer::singleShot(0, &dialog, [&] {
      whileOpen();
      close();
    });
    return dialog.ShowQuestion(question);
  }

  // Asks a question; once the dialog is on screen runs `whileOpen` and presses OK. A dialog that
  // refuses stays open and is then cancelled.
  template <typename Ask>
  auto AnswerWith(const std::function<void()>& whileOpen, Ask ask) {
    // Works as OkWith does, but leaves the call to `ask`, so that a typed Ask method can be used
    // and its optional answer handed back. After a refusal the cancel makes that answer empty.
    QTimer::singleShot(0, &dialog, [&] {
      whileOpen();
      dialog.okButton->click();
      if (dialog.isVisible())
        dialog.cancelButton->click();
    });
    // Blocks until the queued actions have closed the dialog, so whatever `whileOpen` stored is
    // complete when the answer arrives.
    return ask();
  }

  // Opens `question` and checks its page is laid out whole: each control as large as its text
  // needs, inside its parent and clear of its neighbours, and the buttons in the dialog below
  // the pages.
  static void ExpectShownPageLaidOutWhole(ParameterDialog& dialog, Question question) {
    // The measurements are taken while the dialog is open, when the layout for this question is in
    // force.
    QTimer::singleShot(0, &dialog, [&] {
      QWidget* page = dialog.ShownPage();
      ASSERT_NE(page, nullptr);
      const QList<QWidget*> controls = ControlsOf(page);
      ASSERT_FALSE(controls.isEmpty());
      for (QWidget* w : controls) {
        const std::string name = w->objectName().toStdString();
        // sizeHint() grows with the font and the caption, so comparing with it finds clipped text
        // at any font size.
        EXPECT_GE(w->width(), w->sizeHint().width()) << name;
        EXPECT_GE(w->height(), w->sizeHint().height()) << name;
        // geometry() is given in the parent's coordinates, which is why it is compared with the
        // parent's own rect().
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name;
        for (QWidget* other : controls) {
          // Only siblings share a coordinate system. A group box and the buttons inside it have
          // different parents and overlap by design, so such pairs are skipped.
          if (other != w && other->parentWidget() == w->parentWidget()) {
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << name << " and " << other->objectName().toStdString();
          }
        }
      }
      EXPECT_TRUE(dialog.pages->contentsRect().contains(page->geometry()));
      for (QPushButton* button : {dialog.okButton, dialog.cancelButton}) {
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_TRUE(dialog.rect().contains(button->geometry()));
        // The button's top edge must lie below the bottom edge of the page area, so no page can
        // reach into the row of buttons.
        EXPECT_GT(button->geometry().top(), dialog.pages->geometry().bottom());
      }
      EXPECT_FALSE(dialog.okButton->geometry().intersects(dialog.cancelButton->geometry()));
      dialog.reject();
    });
    dialog.ShowQuestion(question);
  }

  // Records the message boxes instead of showing them. It is declared before the dialog, which is
  // constructed with it.
  ScriptedMessageBoxes boxes;
  // The dialog reads and writes this very object: tests set style.value before a question and find
  // the dialog's choice in it after OK. The values seen here are 1 for short, 2 for long, 3 for
  // space separated and 0 for not known.
  TimeStyle style;
  ParameterDialog dialog{boxes, style};
};

TEST_F(ParameterDialogTest, EachQuestionShowsItsCaptionAndOnlyItsPage) {
  struct Case {
    Question question;
    const char* caption;
    // A pointer to member, so the table can name a page of the dialog and the checks can look it
    // up with dialog.*(c.page).
    QWidget* ParameterDialog::*page;
    QLineEdit* field;  // the one the dialog opens on
  };
  const Case cases[] = {
      {Question::TimeToFrames, "Czas --> Klatka", &ParameterDialog::conversionPage,
       dialog.frameRateCombo->lineEdit()},
      {Question::FramesToTime, "Klatka --> Czas", &ParameterDialog::conversionPage,
       dialog.frameRateCombo->lineEdit()},
      {Question::ShiftFrames, "Dodaj/odejmij klatki", &ParameterDialog::shiftPage,
       dialog.shiftField},
      {Question::DisplayLength, "Ilość klatek wyświetlania tekstu",
       &ParameterDialog::displayLengthPage, dialog.displayLengthField},
      {Question::GoToFrame, "Skok do klatki filmu", &ParameterDialog::goToFramePage,
       dialog.goToFrameField},
      {Question::FrameRateChange, "Zmień liczbę klatek na sekundę",
       &ParameterDialog::rateChangePage, dialog.currentRateCombo->lineEdit()},
  };
  const QList<QWidget*> allPages = {dialog.conversionPage, dialog.shiftPage,
                                    dialog.displayLengthPage, dialog.goToFramePage,
                                    dialog.rateChangePage};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.question));
    QLineEdit* field = c.field;
    // Puts known text into the field, so that the later comparison of the selection with the whole
    // text is not one between two empty strings.
    field->setText(field == dialog.shiftField ? "-3" : "12");
    QWidget* focused = nullptr;
    QString selected;
    QString caption;
    QWidget* visible = nullptr;
    QStringList shownControls;
    CancelWith(
        c.question,
        [&] {
          // Visibility, focus and selection are copied while the dialog is open, since closing it
          // would change them.
          caption = dialog.windowTitle();
          visible = dialog.ShownPage();
          focused = dialog.focusWidget();
          selected = field->selectedText();
          for (QWidget* control : ControlsOf(&dialog)) {
            if (control->isVisible())
              shownControls << control->objectName();
          }
        },
        [&] { dialog.reject(); });
    EXPECT_EQ(caption.toStdString(), c.caption);
    EXPECT_EQ(visible, dialog.*(c.page));
    int shown = 0;
    // isVisibleTo() tells whether a page would show if the dialog did, so it still works now that
    // the dialog is closed. Each visible page adds 1, and the sum must be exactly 1.
    for (QWidget* p : allPages)
      shown += p->isVisibleTo(&dialog);
    EXPECT_EQ(shown, 1);
    // On screen are the question's page with all its controls and the buttons, nothing else.
    QStringList own;
    for (QWidget* control : ControlsOf(dialog.*(c.page)))
      own << control->objectName();
    EXPECT_FALSE(own.isEmpty());
    // Besides the controls, the page itself, the page container and both buttons are named widgets
    // and turn up in the search. Both lists are sorted because their order depends on the widget
    // tree.
    own << (dialog.*(c.page))->objectName();
    own << QStringList{"pages", "okButton", "cancelButton"};
    shownControls.sort();
    own.sort();
    EXPECT_EQ(shownControls, own);
    // The field has the focus with all its text selected, ready to be typed over.
    EXPECT_TRUE(focused == field || focused == field->parentWidget());
    EXPECT_EQ(selected, field->text());
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// Scripts and tests find the controls by their object names.
TEST_F(ParameterDialogTest, ControlsAreFoundByTheirNames) {
  const std::pair<const char*, QWidget*> named[] = {
      {"pages", dialog.pages},
      {"conversionPage", dialog.conversionPage},
      {"timeFormatGroup", dialog.timeFormatGroup},
      {"shortTimeFormat", dialog.shortTimeFormat},
      {"longTimeFormat", dialog.longTimeFormat},
      {"spaceSeparatedTimeFormat", dialog.spaceSeparatedTimeFormat},
      {"frameRateLabel", dialog.frameRateLabel},
      {"frameRateCombo", dialog.frameRateCombo},
      {"shiftPage", dialog.shiftPage},
      {"shiftStartFrames", dialog.shiftStartFrames},
      {"shiftEndFrames", dialog.shiftEndFrames},
      {"shiftLabel", dialog.shiftLabel},
      {"shiftField", dialog.shiftField},
      {"displayLengthPage", dialog.displayLengthPage},
      {"overwriteEndFrames", dialog.overwriteEndFrames},
      {"lengthByText", dialog.lengthByText},
      {"keepBeforeNextSubtitle", dialog.keepBeforeNextSubtitle},
      {"displayLengthLabel", dialog.displayLengthLabel},
      {"displayLengthField", dialog.displayLengthField},
      {"goToFramePage", dialog.goToFramePage},
      {"goToFrameLabel", dialog.goToFrameLabel},
      {"goToFrameField", dialog.goToFrameField},
      {"maximumFrameCaption", dialog.maximumFrameCaption},
      {"maximumFrameLabel", dialog.maximumFrameLabel},
      {"rateChangePage", dialog.rateChangePage},
      {"currentRateLabel", dialog.currentRateLabel},
      {"currentRateCombo", dialog.currentRateCombo},
      {"newRateLabel", dialog.newRateLabel},
      {"newRateCombo", dialog.newRateCombo},
      {"okButton", dialog.okButton},
      {"cancelButton", dialog.cancelButton},
  };
  for (const auto& [name, widget] : named) {
    // findChildren() looks through all levels, so a size of 1 also proves that no other control in
    // the dialog carries the same name.
    const QList<QWidget*> found = dialog.findChildren<QWidget*>(name);
    ASSERT_EQ(found.size(), 1) << name;
    EXPECT_EQ(found[0], widget) << name;
  }
}

TEST_F(ParameterDialogTest, StyleButtonsArePresetAndLockedInTimeToFrame) {
  // Style 3 has to check the space separated button when the dialog opens, whatever was checked
  // before.
  style.value = 3;
  bool enabled = true;
  CancelWith(
      Question::TimeToFrames,
      [&] {
        // Two buttons are enough to read here, because the lock is expected for the whole group.
        // The value is copied while the question is open.
        enabled =
            dialog.shortTimeFormat->isEnabled() || dialog.spaceSeparatedTimeFormat->isEnabled();
      },
      [&] { dialog.reject(); });
  EXPECT_TRUE(dialog.spaceSeparatedTimeFormat->isChecked());
  EXPECT_FALSE(enabled) << "time to frames shows the style but does not let it change";

  // A file whose first line was 0:00:05:Tak: style 1, and for frames to time it can be changed.
  style.value = 1;
  CancelWith(
      Question::FramesToTime, [&] { enabled = dialog.shortTimeFormat->isEnabled(); },
      [&] { dialog.reject(); });
  EXPECT_TRUE(dialog.shortTimeFormat->isChecked());
  EXPECT_TRUE(enabled);
}

TEST_F(ParameterDialogTest, NoStyleKnownKeepsTheButtonsAndOkSetsTheirStyle) {
  // First use: longTimeFormat is checked from the start.
  EXPECT_TRUE(OkWith(Question::TimeToFrames).result);
  // The style was unknown, so the long format stayed checked, and OK stored its number 2.
  EXPECT_EQ(style.value, 2);

  // Chosen for frames to time, kept when the style is unknown for time to frames.
  EXPECT_TRUE(OkWith(Question::FramesToTime, [&] {
                dialog.spaceSeparatedTimeFormat->setChecked(true);
              }).result);
  // Back to unknown: the next question must keep the button chosen before instead of returning to
  // the long format, so OK stores 3.
  style.value = 0;
  EXPECT_TRUE(OkWith(Question::TimeToFrames).result);
  EXPECT_EQ(style.value, 3);
}

TEST_F(ParameterDialogTest, OkSetsTheTimeStyleForEveryQuestionAndCancelNever) {
  for (Question question : kQuestions) {
    // Cleared before each question, so that the 2 found afterwards was written by this very OK. It
    // comes from the long format button, which is checked from the start, even for questions whose
    // page does not show it.
    style.value = 0;
    EXPECT_TRUE(OkWith(question).result) << Name(question);
    EXPECT_EQ(style.value, 2) << Name(question);
  }

  // The three ways to leave without OK. Each is tried after another format was checked, and the
  // stored style must still stay 0.
  const std::pair<const char*, std::function<void()>> closers[] = {
      {"Anuluj", [&] { dialog.cancelButton->click(); }},
      {"Escape", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"close box", [&] { dialog.close(); }},
  };
  for (const auto& [how, close] : closers) {
    style.value = 0;
    EXPECT_FALSE(CancelWith(
        Question::FramesToTime, [&] { dialog.shortTimeFormat->setChecked(true); }, close))
        << how;
    EXPECT_EQ(style.value, 0) << how;
  }
}

// One input and what OK must make of it. The caption and the icon are compared only when an error
// is expected, and the two check box states matter only for the shift question.
struct ValidationCase {
  Question question;
  const char* text;
  bool from, to;      // the shift's check boxes
  const char* error;  // nullptr when accepted
  const char* caption;
  MessageIcon icon;
};

TEST_F(ParameterDialogTest, OkValidatesTheShownPage) {
  const char* fps = "Nieprawidłowa ilość klatek na sekundę";
  const char* warn = "Ostrzeżenie";
  const char* err = "Błąd";
  const auto W = MessageIcon::Warning;
  const auto E = MessageIcon::Error;
  const auto toFrames = Question::TimeToFrames;
  const auto toTime = Question::FramesToTime;
  const auto shift = Question::ShiftFrames;
  const auto length = Question::DisplayLength;
  const auto goTo = Question::GoToFrame;
  // A rate may have a decimal comma or an exponent but must be above zero. The whole-number fields
  // refuse trailing characters as an error, while a number that is out of range is only a warning.
  // Frame 0 is a valid target, whereas a display length or a shift of 0 is not. For a shift at
  // least one of the two boxes must be checked.
  const ValidationCase cases[] = {
      {toFrames, "0", true, true, fps, warn, W},
      {toFrames, "abc", true, true, fps, warn, W},
      {toFrames, "-25", true, true, fps, warn, W},
      {toFrames, "25,5", true, true, nullptr, "", W},
      {toFrames, "0,5", true, true, nullptr, "", W},
      {toFrames, "0,0", true, true, fps, warn, W},
      {toFrames, "1e3", true, true, nullptr, "", W},
      {toTime, "0.0", true, true, fps, warn, W},
      {shift, "0", false, false, "Zerowa wartość przesunięcia", warn, W},
      {shift, "5", false, false, "Nie ma czego przesuwać", warn, W},
      {shift, "-12", true, true, nullptr, "", W},
      {shift, "7", false, true, nullptr, "", W},
      {shift, "abc", true, true, "'abc' is not a valid integer value", err, E},
      {shift, "", true, true, "'' is not a valid integer value", err, E},
      {length, "0", true, true, "Nieprawidłowa ilość klatek", warn, W},
      {length, "-5", true, true, "Nieprawidłowa ilość klatek", warn, W},
      {length, "150", true, true, nullptr, "", W},
      {length, "12x", true, true, "'12x' is not a valid integer value", err, E},
      {goTo, "0", true, true, nullptr, "", W},
      {goTo, "-1", true, true, "Nieprawidłowa wartość klatki", warn, W},
      {goTo, "1.5", true, true, "'1.5' is not a valid integer value", err, E},
  };
  for (const ValidationCase& c : cases) {
    // The fixture's boxes are reused for all cases, so the count of one below needs an empty
    // record.
    boxes.shown.clear();
    // Picks the field that the question reads; both conversion questions use the frame rate combo.
    QLineEdit* field = c.question == shift    ? dialog.shiftField
                       : c.question == length ? dialog.displayLengthField
                       : c.question == goTo   ? dialog.goToFrameField
                                              : dialog.frameRateCombo->lineEdit();
    const Outcome out = OkWith(c.question, [&] {
      field->setText(QString::fromUtf8(c.text));
      dialog.shiftStartFrames->setChecked(c.from);
      dialog.shiftEndFrames->setChecked(c.to);
    });
    const std::string what = Name(c.question) + " text '" + c.text + "'";
    if (!c.error) {
      EXPECT_TRUE(out.result) << what;
      EXPECT_FALSE(out.stayedOpenAfterOk) << what;
      EXPECT_TRUE(boxes.shown.empty()) << what;
      continue;
    }
    EXPECT_FALSE(out.result) << what;
    EXPECT_TRUE(out.stayedOpenAfterOk) << what;
    // Exactly one box for one press of OK: checking stops at the first problem it reports.
    ASSERT_EQ(boxes.shown.size(), 1u) << what;
    EXPECT_EQ(boxes.shown[0].text, c.error) << what;
    EXPECT_EQ(boxes.shown[0].caption, c.caption) << what;
    EXPECT_EQ(boxes.shown[0].icon, c.icon) << what;
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok) << what;
    EXPECT_EQ(field->text().toStdString(), c.text) << "the input stays for correction: " << what;
  }
}

TEST_F(ParameterDialogTest, AnUnknownQuestionWarnsAndOnlyCancelCloses) {
  dialog.setWindowTitle("before");
  // Three numbers that stand for no question: one below the range, one above it and a negative
  // one.
  for (int number : {0, 8, -1}) {
    const auto question = static_cast<Question>(number);
    boxes.shown.clear();
    // Starts as true, so the test also fails if the queued code never ran.
    bool controlShown = true;
    const Outcome out = OkWith(question, [&] {
      controlShown = false;
      for (QWidget* page : {dialog.conversionPage, dialog.shiftPage, dialog.displayLengthPage,
                            dialog.goToFramePage, dialog.rateChangePage}) {
        controlShown = controlShown || page->isVisible();
      }
    });
    EXPECT_FALSE(out.result) << number;
    EXPECT_TRUE(out.stayedOpenAfterOk) << number;
    EXPECT_FALSE(controlShown) << number;
    EXPECT_EQ(dialog.ShownPage(), nullptr) << number;
    // One message for the opening and the OK press together, although the dialog stays up until it
    // is cancelled.
    ASSERT_EQ(boxes.shown.size(), 1u) << number;
    EXPECT_EQ(boxes.shown[0].caption, "Errorus");
    EXPECT_EQ(boxes.shown[0].text, "Nieprawodłowe wywołanie okna zapytania");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
  }
  // An unknown question must leave the title of the dialog as it found it.
  EXPECT_EQ(dialog.windowTitle(), "before");
}

TEST_F(ParameterDialogTest, StartsWithItsPresetValues) {
  QStringList items;
  for (int i = 0; i < dialog.frameRateCombo->count(); ++i)
    items << dialog.frameRateCombo->itemText(i);
  EXPECT_EQ(items,
            (QStringList{"12.000", "14.998", "23.976", "24.000", "25.000", "29.970", "30.000"}));
  // Read before any question is asked, so these are the values set by the constructor, not by a
  // preset.
  EXPECT_EQ(dialog.frameRateCombo->currentText(), "25.000");
  for (QComboBox* rates : {dialog.currentRateCombo, dialog.newRateCombo}) {
    QStringList same;
    for (int i = 0; i < rates->count(); ++i)
      same << rates->itemText(i);
    EXPECT_EQ(same, items);
    EXPECT_EQ(rates->currentText(), "25.000");
  }
  EXPECT_TRUE(dialog.longTimeFormat->isChecked());
  // The style buttons are locked from the start and become usable only for a question that lets
  // the style change.
  EXPECT_FALSE(dialog.timeFormatGroup->isEnabled());
  EXPECT_EQ(dialog.shiftField->text(), "1");
  EXPECT_TRUE(dialog.shiftStartFrames->isChecked());
  EXPECT_TRUE(dialog.shiftEndFrames->isChecked());
  EXPECT_EQ(dialog.displayLengthField->text(), "150");
  EXPECT_FALSE(dialog.overwriteEndFrames->isChecked());
  EXPECT_FALSE(dialog.lengthByText->isChecked());
  EXPECT_TRUE(dialog.keepBeforeNextSubtitle->isChecked());
  EXPECT_EQ(dialog.goToFrameField->text(), "0");

  // Longer input is cut at each field's length.
  const std::pair<QLineEdit*, int> limits[] = {
      {dialog.frameRateCombo->lineEdit(), 10}, {dialog.currentRateCombo->lineEdit(), 10},
      {dialog.newRateCombo->lineEdit(), 10},   {dialog.shiftField, 7},
      {dialog.displayLengthField, 4},          {dialog.goToFrameField, 8}};
  for (const auto& [field, length] : limits) {
    // Fifteen digits are longer than each limit in the table, and setText() cuts the text at the
    // field's maximum length, so the remaining size is that limit.
    field->setText("123456789012345");
    EXPECT_EQ(field->text().size(), length);
  }
}

TEST_F(ParameterDialogTest, ValuesStayFromOneUseToTheNext) {
  // Unchecks the end frames and confirms with OK. The box must still be unchecked in the shift
  // question further down, after another question and a cancel in between.
  ASSERT_TRUE(OkWith(Question::ShiftFrames, [&] {
                dialog.shiftField->setText("-40");
                dialog.shiftEndFrames->setChecked(false);
              }).result);
  // Cancelled input stays in the controls as well; nothing is reset when the dialog opens.
  CancelWith(
      Question::DisplayLength, [&] { dialog.displayLengthField->setText("77"); },
      [&] { dialog.reject(); });
  // A measured delay written by the caller is offered by the next shift.
  dialog.shiftField->setText("123");

  QString shift, length;
  // Initialised to the opposite of what is expected, so that the later false must have been read
  // from the dialog.
  bool to = true;
  CancelWith(
      Question::ShiftFrames,
      [&] {
        shift = dialog.shiftField->text();
        to = dialog.shiftEndFrames->isChecked();
      },
      [&] { dialog.reject(); });
  CancelWith(
      Question::DisplayLength, [&] { length = dialog.displayLengthField->text(); },
      [&] { dialog.reject(); });
  // The text written straight into the field replaced the -40 that was confirmed earlier; opening
  // the dialog puts nothing else there.
  EXPECT_EQ(shift, "123");
  EXPECT_FALSE(to);
  EXPECT_EQ(length, "77");
}

TEST_F(ParameterDialogTest, EnterInTheFrameRateRunsOkWithoutAddingToTheList) {
  const Outcome out = OkWith(Question::TimeToFrames, [] {});
  ASSERT_TRUE(out.result);
  bool result = false;
  QTimer::singleShot(0, &dialog, [&] {
    // A rate that is not in the list, because an editable combo box by default adds such text as a
    // new item when Enter is pressed.
    dialog.frameRateCombo->lineEdit()->setText("33.5");
    QTest::keyClick(dialog.frameRateCombo->lineEdit(), Qt::Key_Return);
    // Reached with an open dialog only if Enter did not press OK. Rejecting then lets
    // ShowQuestion() return false and the test fail instead of waiting forever.
    if (dialog.isVisible())
      dialog.reject();
  });
  result = dialog.ShowQuestion(Question::TimeToFrames);
  EXPECT_TRUE(result);
  // The seven preset rates and nothing more, while the typed text stays in the field.
  EXPECT_EQ(dialog.frameRateCombo->count(), 7);
  EXPECT_EQ(dialog.frameRateCombo->currentText(), "33.5");
}

// The dialog opens with the rate selected, which the field's completer would take as a
// completion to accept: Enter must still press OK at once.
TEST_F(ParameterDialogTest, EnterOnTheSelectedRatePressesOk) {
  const std::pair<Question, std::function<QComboBox*()>> kCases[] = {
      {Question::TimeToFrames, [this] { return dialog.frameRateCombo; }},
      {Question::FrameRateChange, [this] { return dialog.currentRateCombo; }},
      {Question::FrameRateChange, [this] { return dialog.newRateCombo; }},
  };
  for (const auto& [question, combo] : kCases) {
    SCOPED_TRACE(Name(question));
    bool selected = false;
    // The init capture calls combo() now, before the dialog opens, and stores the pointer. The
    // rest of the captures are references used while the question runs.
    QTimer::singleShot(0, &dialog, [&, field = combo()] {
      field->setFocus(Qt::OtherFocusReason);
      // Selects the text again after moving the focus, since for the second rate the dialog opens
      // on a different field.
      field->lineEdit()->selectAll();
      selected = field->lineEdit()->selectedText() == field->currentText();
      // The key reaches the combo box, which has the focus, as the keyboard's keys do.
      QTest::keyClick(field, Qt::Key_Return);
      if (dialog.isVisible())
        dialog.reject();
    });
    const QString shown = combo()->currentText();
    EXPECT_TRUE(dialog.ShowQuestion(question));
    // Makes sure the starting condition was really met. Without the selection the completer would
    // not be involved and the test would prove nothing.
    EXPECT_TRUE(selected);
    // The text must be the same as before, so Enter confirmed the rate without replacing it.
    EXPECT_EQ(combo()->currentText(), shown);
  }
}

TEST_F(ParameterDialogTest, AccessKeysReachTheControlsOfTheShownPage) {
  // A key, the question it is pressed in and the control that must receive the focus. N appears
  // for two questions with different targets, again because only the page on show may react.
  struct Case {
    Question question;
    Qt::Key key;
    QWidget* target;
  };
  // K is the key of a caption in the conversion page and in the display length page: only the
  // shown page may answer.
  const Case cases[] = {
      {Question::TimeToFrames, Qt::Key_K, dialog.frameRateCombo},
      {Question::ShiftFrames, Qt::Key_P, dialog.shiftField},
      {Question::ShiftFrames, Qt::Key_S, dialog.shiftStartFrames},
      {Question::DisplayLength, Qt::Key_K, dialog.displayLengthField},
      {Question::DisplayLength, Qt::Key_B, dialog.keepBeforeNextSubtitle},
      {Question::GoToFrame, Qt::Key_N, dialog.goToFrameField},
      {Question::FrameRateChange, Qt::Key_N, dialog.newRateCombo},
      {Question::FrameRateChange, Qt::Key_O, dialog.currentRateCombo},
  };
  for (const Case& c : cases) {
    QWidget* focused = nullptr;
    CancelWith(
        c.question,
        [&] {
          // Access keys work as shortcuts of the active window, so the test waits until the dialog
          // really is active before sending one.
          dialog.activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
          // Moves the focus away from the field the dialog opens on. Otherwise a key that did
          // nothing could pass, because the target would already have the focus.
          dialog.cancelButton->setFocus();
          QTest::keyClick(dialog.cancelButton, c.key, Qt::AltModifier);
          focused = dialog.focusWidget();
        },
        [&] { dialog.reject(); });
    EXPECT_EQ(focused, c.target) << Name(c.question) << " Alt+"
                                 << QKeySequence(c.key).toString().toStdString();
  }
}

TEST_F(ParameterDialogTest, ALargerFontGrowsTheDialogSoNoTextIsCut) {
  // Taken before the font changes, to compare with the size afterwards. The dialog has to grow on
  // its own, without being opened.
  const QSize before = dialog.size();
  QFont font = dialog.font();
  font.setPointSize(font.pointSize() * 2);
  dialog.setFont(font);
  EXPECT_GT(dialog.width(), before.width());
  EXPECT_GT(dialog.height(), before.height());
  // A larger window alone does not prove that each page fits, so every question in the list is
  // opened and measured.
  for (Question question : kQuestions) {
    SCOPED_TRACE(Name(question));
    ExpectShownPageLaidOutWhole(dialog, question);
  }
}

// The desktop's font is the application's before any window is made.
TEST_F(ParameterDialogTest, ADialogMadeUnderALargerApplicationFontFitsIt) {
  // Restores the application font in its destructor, so later tests get the usual font even if
  // this one leaves early.
  struct FontBack {
    QFont old = QApplication::font();
    ~FontBack() { QApplication::setFont(old); }
  } fontBack;
  QFont font = fontBack.old;
  font.setPointSize(font.pointSize() * 2);
  QApplication::setFont(font);
  // Built after the application font was doubled, while the fixture's dialog was built before. The
  // size comparison below depends on that order.
  ParameterDialog large{boxes, style};
  EXPECT_GT(large.width(), dialog.width());
  EXPECT_GT(large.height(), dialog.height());
  for (Question question : kQuestions) {
    SCOPED_TRACE(Name(question));
    ExpectShownPageLaidOutWhole(large, question);
  }
}

TEST_F(ParameterDialogTest, QuestionsAnswerTheValuesOfTheControls) {
  const auto shift = AnswerWith(
      [&] {
        // The dollar sign marks a hexadecimal number, so "$10" is read as 16.
        dialog.shiftField->setText("$10");
        dialog.shiftStartFrames->setChecked(false);
      },
      [&] { return dialog.AskShift(); });
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->frames, 16);
  EXPECT_FALSE(shift->shiftStart);
  EXPECT_TRUE(shift->shiftEnd);

  const auto conversion = AnswerWith(
      [&] {
        dialog.frameRateCombo->lineEdit()->setText("23.976");
        dialog.spaceSeparatedTimeFormat->setChecked(true);
      },
      [&] { return dialog.AskTimeConversion(TimeDirection::ToTime, std::nullopt); });
  ASSERT_TRUE(conversion);
  EXPECT_EQ(dialog.windowTitle(), "Klatka --> Czas");
  // The answer carries the rate as a float, so the comparison allows for rounding. Other tests
  // compare exactRate, which is matched exactly.
  EXPECT_FLOAT_EQ(conversion->frameRate, 23.976f);
  // The button checked above is reported in the answer as style 3.
  EXPECT_EQ(conversion->style, 3);

  const auto length = AnswerWith(
      [&] {
        // The leading space and zero are accepted. The value used is 42, and the field is
        // rewritten to show just that.
        dialog.displayLengthField->setText(" 042");
        dialog.overwriteEndFrames->setChecked(true);
        dialog.lengthByText->setChecked(true);
        dialog.keepBeforeNextSubtitle->setChecked(false);
      },
      [&] { return dialog.AskDisplayLength(); });
  ASSERT_TRUE(length);
  EXPECT_EQ(length->frames, 42);
  EXPECT_TRUE(length->overwrite);
  EXPECT_TRUE(length->byLength);
  EXPECT_FALSE(length->cap);
  EXPECT_EQ(dialog.displayLengthField->text(), "42");  // the value that was used
}

TEST_F(ParameterDialogTest, APresetRateIsShownAsTheListWritesIt) {
  // A preset rate, the text the field must show for it and the index of the list item it must
  // select.
  struct Case {
    const char* preset;
    const char* shown;
    int item;  // -1: no item of the list
  };
  // Up to three decimals are padded, so "25" becomes "25.000" and matches item 4. "33.5" is padded
  // as well but is no item, and "23.9760239" has more decimals than that and is shown in full.
  const Case cases[] = {
      {"23.976", "23.976", 2}, {"25", "25.000", 4},    {"29.97", "29.970", 5},
      {"24", "24.000", 3},     {"33.5", "33.500", -1}, {"23.9760239", "23.9760239", -1},
  };
  for (const Case& c : cases) {
    // Puts the combo on a different rate before each case, so the text seen later must come from
    // the preset and not from the case before.
    dialog.frameRateCombo->setCurrentIndex(0);
    dialog.frameRateCombo->setEditText("12.000");
    QString shown;
    // Neither a valid index nor the -1 for no item, so a value that was never read cannot pass for
    // one.
    int item = -2;
    const auto answer = AnswerWith(
        [&] {
          shown = dialog.frameRateCombo->currentText();
          item = dialog.frameRateCombo->currentIndex();
        },
        [&] {
          return dialog.AskTimeConversion(TimeDirection::ToFrames, FrameRate::Parse(c.preset));
        });
    EXPECT_EQ(shown.toStdString(), c.shown) << c.preset;
    // For a rate outside the list only the text is checked, not the index.
    if (c.item >= 0) {
      EXPECT_EQ(item, c.item) << c.preset;
    }
    ASSERT_TRUE(answer) << c.preset;
    // Compares with the parsed preset itself, so showing the rate as text and reading it back must
    // not lose any digits.
    EXPECT_EQ(answer->exactRate, *FrameRate::Parse(c.preset)) << c.preset;
  }

  // Without a preset the last text stays.
  dialog.frameRateCombo->setEditText("31.25");
  QString shown;
  const auto answer =
      AnswerWith([&] { shown = dialog.frameRateCombo->currentText(); },
                 [&] { return dialog.AskTimeConversion(TimeDirection::ToTime, {}); });
  EXPECT_EQ(shown, "31.25");
  ASSERT_TRUE(answer);
  EXPECT_FLOAT_EQ(answer->frameRate, 31.25f);
  EXPECT_EQ(answer->exactRate, *FrameRate::Parse("31.25"));
}

// A window manager cuts a title wider than its window ("Skok ... tkarz"): each question's dialog
// is wider than its title in a bold font with the program's name after it.
TEST_F(ParameterDialogTest, EachQuestionIsWiderThanItsTitle) {
  // Measures the title in bold, which is wider than the dialog's normal font.
  QFont bold = dialog.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (Question question : kQuestions) {
    SCOPED_TRACE(Name(question));
    // Sets the title and the size for a question without opening it, so no event loop or queued
    // action is needed here.
    dialog.PrepareFor(question);
    const QString title = dialog.windowTitle() + QString::fromUtf8(" — Klatkarz");
    // The 60 pixels demand room beyond the text itself, so a title that only just fits is refused.
    EXPECT_GT(dialog.width(), metrics.horizontalAdvance(title) + 60) << dialog.width();
  }
}

// The rate of a SubRip or MPL2 file's times is all that applies there: the time format is not
// shown and keeps what it was; the frames-to-time question shows it again.
TEST_F(ParameterDialogTest, TheRateOfAFilesTimesShowsNoTimeFormat) {
  // Stores style 1 by an ordinary frames-to-time question first. This gives the file times
  // question below a known value that it must not change.
  dialog.shortTimeFormat->setChecked(true);
  (void)AnswerWith([] {}, [&] { return dialog.AskTimeConversion(TimeDirection::ToTime, {}); });
  ASSERT_EQ(style.value, 1);
  bool groupShown = true;
  const auto answer = AnswerWith(
      [&] {
        groupShown = dialog.timeFormatGroup->isVisible();
        dialog.frameRateCombo->setCurrentText("23.976");
        // Checks another format although the group is hidden. If OK stored the style here as it
        // does for other questions, the value would become 2 instead of staying 1.
        dialog.longTimeFormat->setChecked(true);
      },
      [&] { return dialog.AskTimeConversion(TimeDirection::ToFileTimes, {}); });
  EXPECT_FALSE(groupShown);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->exactRate, *FrameRate::Parse("23.976"));
  EXPECT_EQ(style.value, 1);
  EXPECT_EQ(dialog.windowTitle(), "Klatka --> Czas");

  (void)AnswerWith([&] { groupShown = dialog.timeFormatGroup->isVisible(); },
                   [&] { return dialog.AskTimeConversion(TimeDirection::ToTime, {}); });
  // Hiding the group must not outlast the question, so the next frames-to-time question has to
  // show it again.
  EXPECT_TRUE(groupShown);
}

TEST_F(ParameterDialogTest, RateChangeShowsItsPresetsAndAnswersBothRates) {
  QString title, from, to;
  QWidget* focused = nullptr;
  const auto change = AnswerWith(
      [&] {
        // Copies the title, both texts and the focus before OK is pressed, to see the dialog as it
        // opens with its presets.
        title = dialog.windowTitle();
        from = dialog.currentRateCombo->currentText();
        to = dialog.newRateCombo->currentText();
        focused = dialog.focusWidget();
      },
      [&] {
        return dialog.AskFrameRateChange(FrameRate::Parse("25"), FrameRate::Parse("23.976"));
      });
  EXPECT_EQ(title, "Zmień liczbę klatek na sekundę");
  EXPECT_EQ(from, "25.000");
  EXPECT_EQ(to, "23.976");
  EXPECT_EQ(focused, dialog.currentRateCombo);
  ASSERT_TRUE(change);
  // Untouched presets must come back exactly equal to what was passed in, even though the fields
  // show them as "25.000" and "23.976".
  EXPECT_EQ(change->from, *FrameRate::Parse("25"));
  EXPECT_EQ(change->to, *FrameRate::Parse("23.976"));

  // Without presets each field keeps its last text; a preset for one replaces only that one.
  const auto typed = AnswerWith(
      [&] {
        // The comma is accepted as the decimal sign, so this text gives the same rate as "29.97".
        dialog.currentRateCombo->setEditText("29,97");
        dialog.newRateCombo->setEditText("30");
      },
      [&] { return dialog.AskFrameRateChange(std::nullopt, std::nullopt); });
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->from, *FrameRate::Parse("29.97"));
  EXPECT_EQ(typed->to, *FrameRate::Parse("30"));
  const auto kept = AnswerWith(
      [&] {
        from = dialog.currentRateCombo->currentText();
        to = dialog.newRateCombo->currentText();
      },
      [&] { return dialog.AskFrameRateChange(std::nullopt, FrameRate::Parse("24")); });
  // The first field had no preset and keeps its text as it was typed, comma included. The second
  // had one and shows it in the list's form.
  EXPECT_EQ(from, "29,97");
  EXPECT_EQ(to, "24.000");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->to, *FrameRate::Parse("24"));

  // The cancel click is queued first because the question on the next line blocks until the dialog
  // is closed.
  QTimer::singleShot(0, &dialog, [&] { dialog.cancelButton->click(); });
  EXPECT_FALSE(dialog.AskFrameRateChange(FrameRate::Parse("25"), FrameRate::Parse("50")));
  // What the presets showed stays for the next time, as typed text does.
  EXPECT_EQ(dialog.currentRateCombo->currentText(), "25.000");
  EXPECT_EQ(dialog.newRateCombo->currentText(), "50.000");
}

TEST_F(ParameterDialogTest, RateChangeOkChecksBothRates) {
  // A pair of rates and the combo that must be refused. When both are wrong, as with "-1" and "0",
  // the current rate is reported first.
  struct Case {
    const char* from;
    const char* to;
    QComboBox* ParameterDialog::*refused;  // nullptr: accepted
  };
  // "25fps" is accepted, so text behind the number does no harm to a rate. This differs from the
  // whole-number fields, which refuse "12x".
  const Case cases[] = {
      {"25", "23,976", nullptr},
      {"0", "25", &ParameterDialog::currentRateCombo},
      {"25", "abc", &ParameterDialog::newRateCombo},
      {"-1", "0", &ParameterDialog::currentRateCombo},
      {"25fps", "1e3", nullptr},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    QWidget* focused = nullptr;
    const Outcome out = OkWith(Question::FrameRateChange, [&] {
      dialog.currentRateCombo->setEditText(c.from);
      dialog.newRateCombo->setEditText(c.to);
      // Presses OK here already, because the focus after a refusal has to be read before OkWith()
      // presses OK again and cancels.
      dialog.okButton->click();
      focused = dialog.focusWidget();
    });
    const std::string what = std::string(c.from) + " -> " + c.to;
    if (!c.refused) {
      EXPECT_TRUE(out.result) << what;
      EXPECT_TRUE(boxes.shown.empty()) << what;
      continue;
    }
    EXPECT_FALSE(out.result) << what;
    ASSERT_EQ(boxes.shown.size(), 2u) << what;  // the OK of the test, then the one of OkWith
    EXPECT_EQ(boxes.shown[0].caption, "Ostrzeżenie") << what;
    EXPECT_EQ(boxes.shown[0].text, "Nieprawidłowa ilość klatek na sekundę") << what;
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning) << what;
    // The focus must move to the field that was refused, so the user can correct it directly. For
    // "25" and "abc" that is the second one, not the one the dialog opens on.
    EXPECT_EQ(focused, dialog.*c.refused) << what;
    // A refusal must not rewrite either text; both stay as typed for correction.
    EXPECT_EQ(dialog.currentRateCombo->currentText().toStdString(), c.from) << what;
    EXPECT_EQ(dialog.newRateCombo->currentText().toStdString(), c.to) << what;
  }
}

TEST_F(ParameterDialogTest, CancelledQuestionsAnswerNothing) {
  // Queues one click on the cancel button. The timer fires once, so this has to be called again
  // before each question; without it the Ask call would wait for a user.
  const auto cancel = [&] {
    QTimer::singleShot(0, &dialog, [&] { dialog.cancelButton->click(); });
  };
  cancel();
  EXPECT_FALSE(dialog.AskShift());
  cancel();
  EXPECT_FALSE(dialog.AskDisplayLength());
  cancel();
  EXPECT_FALSE(dialog.AskTimeConversion(TimeDirection::ToFrames, std::nullopt));
  cancel();
  // Even with a valid frame left in the field, a cancelled question returns an empty answer.
  EXPECT_FALSE(dialog.AskGoToFrame(100));
  cancel();
  EXPECT_FALSE(dialog.AskFrameRateChange(std::nullopt, std::nullopt));
}

TEST_F(ParameterDialogTest, GoToFrameShowsTheMaximumAndTakesNoFrameBeyondIt) {
  // What is typed, the frame that is returned and the text left in the field. With a maximum of
  // 1500, "99999" is lowered to 1500 without a message, and "$10" is hexadecimal for 16. In both
  // cases the field is rewritten to the frame that was used.
  const struct {
    const char* typed;
    int32_t frame;
    const char* shownNextTime;
  } cases[] = {
      {"99999", 1500, "1500"}, {"1500", 1500, "1500"}, {"300", 300, "300"}, {"$10", 16, "16"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QString maximum;
    const auto frame = AnswerWith(
        [&] {
          // The maximum passed to AskGoToFrame() must already be on the label when the dialog
          // opens.
          maximum = dialog.maximumFrameLabel->text();
          dialog.goToFrameField->setText(c.typed);
        },
        [&] { return dialog.AskGoToFrame(1500); });
    EXPECT_EQ(maximum, "1500");
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, c.frame);
    EXPECT_EQ(dialog.goToFrameField->text(), c.shownNextTime);
  }
}

TEST_F(ParameterDialogTest, AMeasuredDelayIsOfferedAsTheNextShift) {
  // Called while the dialog is closed. It only fills the shift field, and the number takes effect
  // when the user confirms the next shift question.
  dialog.OfferShift(-30);
  QString offered;
  const auto shift =
      AnswerWith([&] { offered = dialog.shiftField->text(); }, [&] { return dialog.AskShift(); });
  EXPECT_EQ(offered, "-30");
  ASSERT_TRUE(shift);
  // Confirmed without any typing, so the offered value went through the field's text and back with
  // its minus sign intact.
  EXPECT_EQ(shift->frames, -30);
}

}  // namespace
}  // namespace klatkarz
