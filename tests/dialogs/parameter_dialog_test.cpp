#include "dialogs/parameter_dialog.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>
#include <functional>

#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;

class ParameterDialogTest : public ::testing::Test {
 protected:
  struct Outcome {
    bool result = false;
    bool stayedOpenAfterOk = false;
  };

  // Opens the dialog in `mode`; once it is on screen runs `whileOpen` and presses OK. A dialog
  // that refuses stays open and is then cancelled.
  Outcome OkWith(
      int mode, const std::function<void()>& whileOpen = [] {}) {
    Outcome out;
    QTimer::singleShot(0, &dialog, [&] {
      whileOpen();
      dialog.Button1->click();
      out.stayedOpenAfterOk = dialog.isVisible();
      if (out.stayedOpenAfterOk)
        dialog.Button2->click();
    });
    out.result = dialog.ShowParameterDialog(mode);
    return out;
  }

  // Opens the dialog, runs `whileOpen` and closes it by `close` (if still open afterwards).
  bool CancelWith(int mode, const std::function<void()>& whileOpen,
                  const std::function<void()>& close) {
    QTimer::singleShot(0, &dialog, [&] {
      whileOpen();
      close();
    });
    return dialog.ShowParameterDialog(mode);
  }

  // Asks a question; once the dialog is on screen runs `whileOpen` and presses OK. A dialog that
  // refuses stays open and is then cancelled.
  template <typename Ask>
  auto AnswerWith(const std::function<void()>& whileOpen, Ask ask) {
    QTimer::singleShot(0, &dialog, [&] {
      whileOpen();
      dialog.Button1->click();
      if (dialog.isVisible())
        dialog.Button2->click();
    });
    return ask();
  }

  ScriptedMessageBoxes boxes;
  TimeStyle style;
  ParameterDialog dialog{boxes, style};
};

TEST_F(ParameterDialogTest, EachModeShowsItsCaptionAndPanel) {
  struct Case {
    int mode;
    const char* caption;
    QFrame* ParameterDialog::*panel;
  };
  const Case cases[] = {
      {1, "Czas --> Klatka", &ParameterDialog::Panel1},
      {2, "Klatka --> Czas", &ParameterDialog::Panel1},
      {3, "Dodaj/odejmij klatki", &ParameterDialog::Panel2},
      {4, "Ilość klatek wyświetlania tekstu", &ParameterDialog::Panel3},
      {5, "Skok do klatki filmu", &ParameterDialog::Panel4},
      {6, "Zmień liczbę klatek na sekundę", &ParameterDialog::RateChangePanel},
  };
  QLineEdit* fields[] = {dialog.ComboBoxFps->lineEdit(),
                         dialog.ComboBoxFps->lineEdit(),
                         dialog.EditFrm,
                         dialog.EditShowFrm,
                         dialog.EditGotoFrm,
                         dialog.CurrentRateCombo->lineEdit()};
  for (const Case& c : cases) {
    QLineEdit* field = fields[c.mode - 1];
    field->setText(field == dialog.EditFrm ? "-3" : "12");
    QWidget* focused = nullptr;
    QString selected;
    QString caption;
    QFrame* visible = nullptr;
    CancelWith(
        c.mode,
        [&] {
          caption = dialog.windowTitle();
          visible = dialog.VisiblePanel();
          focused = dialog.focusWidget();
          selected = field->selectedText();
        },
        [&] { dialog.reject(); });
    EXPECT_EQ(caption.toStdString(), c.caption);
    EXPECT_EQ(visible, dialog.*(c.panel)) << "mode " << c.mode;
    int shown = 0;
    for (QFrame* p :
         {dialog.Panel1, dialog.Panel2, dialog.Panel3, dialog.Panel4, dialog.RateChangePanel}) {
      shown += p->isVisibleTo(&dialog);
    }
    EXPECT_EQ(shown, 1) << "mode " << c.mode;
    // The field has the focus with all its text selected, ready to be typed over.
    EXPECT_TRUE(focused == field || focused == field->parentWidget()) << "mode " << c.mode;
    EXPECT_EQ(selected, field->text()) << "mode " << c.mode;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ParameterDialogTest, StyleButtonsArePresetAndLockedInTimeToFrame) {
  style.value = 3;
  bool enabled = true;
  CancelWith(
      1, [&] { enabled = dialog.RadioButton1->isEnabled() || dialog.RadioButton3->isEnabled(); },
      [&] { dialog.reject(); });
  EXPECT_TRUE(dialog.RadioButton3->isChecked());
  EXPECT_FALSE(enabled) << "mode 1 shows the style but does not let it change";

  // A file whose first line was 0:00:05:Tak: style 1, and in mode 2 it can be changed.
  style.value = 1;
  CancelWith(
      2, [&] { enabled = dialog.RadioButton1->isEnabled(); }, [&] { dialog.reject(); });
  EXPECT_TRUE(dialog.RadioButton1->isChecked());
  EXPECT_TRUE(enabled);
}

TEST_F(ParameterDialogTest, NoStyleKnownKeepsTheButtonsAndOkSetsTheirStyle) {
  // First use: RadioButton2 is checked from the start.
  EXPECT_TRUE(OkWith(1).result);
  EXPECT_EQ(style.value, 2);

  // Chosen in mode 2, kept when the style is unknown in mode 1.
  EXPECT_TRUE(OkWith(2, [&] { dialog.RadioButton3->setChecked(true); }).result);
  style.value = 0;
  EXPECT_TRUE(OkWith(1).result);
  EXPECT_EQ(style.value, 3);
}

TEST_F(ParameterDialogTest, OkSetsTheTimeStyleInEveryModeAndCancelNever) {
  for (int mode = 1; mode <= 6; ++mode) {
    style.value = 0;
    EXPECT_TRUE(OkWith(mode).result) << "mode " << mode;
    EXPECT_EQ(style.value, 2) << "mode " << mode;
  }

  const std::pair<const char*, std::function<void()>> closers[] = {
      {"Anuluj", [&] { dialog.Button2->click(); }},
      {"Escape", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"close box", [&] { dialog.close(); }},
  };
  for (const auto& [how, close] : closers) {
    style.value = 0;
    EXPECT_FALSE(CancelWith(
        2, [&] { dialog.RadioButton1->setChecked(true); }, close))
        << how;
    EXPECT_EQ(style.value, 0) << how;
  }
}

struct ValidationCase {
  int mode;
  const char* text;
  bool from, to;      // the shift's check boxes (mode 3)
  const char* error;  // nullptr when accepted
  const char* caption;
  MessageIcon icon;
};

TEST_F(ParameterDialogTest, OkValidatesTheVisiblePanel) {
  const char* fps = "Nieprawidłowa ilość klatek na sekundę";
  const char* warn = "Ostrzeżenie";
  const char* err = "Błąd";
  const auto W = MessageIcon::Warning;
  const auto E = MessageIcon::Error;
  const ValidationCase cases[] = {
      {1, "0", true, true, fps, warn, W},
      {1, "abc", true, true, fps, warn, W},
      {1, "-25", true, true, fps, warn, W},
      {1, "25,5", true, true, nullptr, "", W},
      {1, "0,5", true, true, nullptr, "", W},
      {1, "0,0", true, true, fps, warn, W},
      {1, "1e3", true, true, nullptr, "", W},
      {2, "0.0", true, true, fps, warn, W},
      {3, "0", false, false, "Zerowa wartość przesunięcia", warn, W},
      {3, "5", false, false, "Nie ma czego przesuwać", warn, W},
      {3, "-12", true, true, nullptr, "", W},
      {3, "7", false, true, nullptr, "", W},
      {3, "abc", true, true, "'abc' is not a valid integer value", err, E},
      {3, "", true, true, "'' is not a valid integer value", err, E},
      {4, "0", true, true, "Nieprawidłowa ilość klatek", warn, W},
      {4, "-5", true, true, "Nieprawidłowa ilość klatek", warn, W},
      {4, "150", true, true, nullptr, "", W},
      {4, "12x", true, true, "'12x' is not a valid integer value", err, E},
      {5, "0", true, true, nullptr, "", W},
      {5, "-1", true, true, "Nieprawidłowa wartość klatki", warn, W},
      {5, "1.5", true, true, "'1.5' is not a valid integer value", err, E},
  };
  for (const ValidationCase& c : cases) {
    boxes.shown.clear();
    QLineEdit* field = c.mode <= 2   ? dialog.ComboBoxFps->lineEdit()
                       : c.mode == 3 ? dialog.EditFrm
                       : c.mode == 4 ? dialog.EditShowFrm
                                     : dialog.EditGotoFrm;
    const Outcome out = OkWith(c.mode, [&] {
      field->setText(QString::fromUtf8(c.text));
      dialog.CheckBoxFrom->setChecked(c.from);
      dialog.CheckBoxTo->setChecked(c.to);
    });
    const std::string what = "mode " + std::to_string(c.mode) + " text '" + c.text + "'";
    if (!c.error) {
      EXPECT_TRUE(out.result) << what;
      EXPECT_FALSE(out.stayedOpenAfterOk) << what;
      EXPECT_TRUE(boxes.shown.empty()) << what;
      continue;
    }
    EXPECT_FALSE(out.result) << what;
    EXPECT_TRUE(out.stayedOpenAfterOk) << what;
    ASSERT_EQ(boxes.shown.size(), 1u) << what;
    EXPECT_EQ(boxes.shown[0].text, c.error) << what;
    EXPECT_EQ(boxes.shown[0].caption, c.caption) << what;
    EXPECT_EQ(boxes.shown[0].icon, c.icon) << what;
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok) << what;
    EXPECT_EQ(field->text().toStdString(), c.text) << "the input stays for correction: " << what;
  }
}

TEST_F(ParameterDialogTest, InvalidModeWarnsAndOnlyCancelCloses) {
  dialog.setWindowTitle("before");
  for (int mode : {0, 7, -1}) {
    boxes.shown.clear();
    const Outcome out = OkWith(mode);
    EXPECT_FALSE(out.result) << mode;
    EXPECT_TRUE(out.stayedOpenAfterOk) << mode;
    EXPECT_EQ(dialog.VisiblePanel(), nullptr) << mode;
    ASSERT_EQ(boxes.shown.size(), 1u) << mode;
    EXPECT_EQ(boxes.shown[0].caption, "Errorus");
    EXPECT_EQ(boxes.shown[0].text, "Nieprawodłowe wywołanie okna zapytania");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(dialog.windowTitle(), "before");
}

TEST_F(ParameterDialogTest, StartsWithItsPresetValues) {
  QStringList items;
  for (int i = 0; i < dialog.ComboBoxFps->count(); ++i)
    items << dialog.ComboBoxFps->itemText(i);
  EXPECT_EQ(items,
            (QStringList{"12.000", "14.998", "23.976", "24.000", "25.000", "29.970", "30.000"}));
  EXPECT_EQ(dialog.ComboBoxFps->currentText(), "25.000");
  for (QComboBox* rates : {dialog.CurrentRateCombo, dialog.NewRateCombo}) {
    QStringList same;
    for (int i = 0; i < rates->count(); ++i)
      same << rates->itemText(i);
    EXPECT_EQ(same, items);
    EXPECT_EQ(rates->currentText(), "25.000");
  }
  EXPECT_TRUE(dialog.RadioButton2->isChecked());
  EXPECT_FALSE(dialog.GroupBoxTime->isEnabled());
  EXPECT_EQ(dialog.EditFrm->text(), "1");
  EXPECT_TRUE(dialog.CheckBoxFrom->isChecked());
  EXPECT_TRUE(dialog.CheckBoxTo->isChecked());
  EXPECT_EQ(dialog.EditShowFrm->text(), "150");
  EXPECT_FALSE(dialog.CheckBoxOverwrite->isChecked());
  EXPECT_FALSE(dialog.CheckBoxNa100->isChecked());
  EXPECT_TRUE(dialog.CheckBoxNieWieksze->isChecked());
  EXPECT_EQ(dialog.EditGotoFrm->text(), "0");

  // Longer input is cut at each field's length.
  const std::pair<QLineEdit*, int> limits[] = {{dialog.ComboBoxFps->lineEdit(), 10},
                                               {dialog.CurrentRateCombo->lineEdit(), 10},
                                               {dialog.NewRateCombo->lineEdit(), 10},
                                               {dialog.EditFrm, 7},
                                               {dialog.EditShowFrm, 4},
                                               {dialog.EditGotoFrm, 8}};
  for (const auto& [field, length] : limits) {
    field->setText("123456789012345");
    EXPECT_EQ(field->text().size(), length);
  }
}

TEST_F(ParameterDialogTest, ValuesStayFromOneUseToTheNext) {
  ASSERT_TRUE(OkWith(3, [&] {
                dialog.EditFrm->setText("-40");
                dialog.CheckBoxTo->setChecked(false);
              }).result);
  // Cancelled input stays in the controls as well; nothing is reset when the dialog opens.
  CancelWith(
      4, [&] { dialog.EditShowFrm->setText("77"); }, [&] { dialog.reject(); });
  // A measured delay written by the caller is offered by the next shift.
  dialog.EditFrm->setText("123");

  QString shift, length;
  bool to = true;
  CancelWith(
      3,
      [&] {
        shift = dialog.EditFrm->text();
        to = dialog.CheckBoxTo->isChecked();
      },
      [&] { dialog.reject(); });
  CancelWith(
      4, [&] { length = dialog.EditShowFrm->text(); }, [&] { dialog.reject(); });
  EXPECT_EQ(shift, "123");
  EXPECT_FALSE(to);
  EXPECT_EQ(length, "77");
}

TEST_F(ParameterDialogTest, EnterInTheFrameRateRunsOkWithoutAddingToTheList) {
  const Outcome out = OkWith(1, [] {});
  ASSERT_TRUE(out.result);
  bool result = false;
  QTimer::singleShot(0, &dialog, [&] {
    dialog.ComboBoxFps->lineEdit()->setText("33.5");
    QTest::keyClick(dialog.ComboBoxFps->lineEdit(), Qt::Key_Return);
    if (dialog.isVisible())
      dialog.reject();
  });
  result = dialog.ShowParameterDialog(1);
  EXPECT_TRUE(result);
  EXPECT_EQ(dialog.ComboBoxFps->count(), 7);
  EXPECT_EQ(dialog.ComboBoxFps->currentText(), "33.5");
}

// The dialog opens with the rate selected, which the field's completer would take as a
// completion to accept: Enter must still press OK at once.
TEST_F(ParameterDialogTest, EnterOnTheSelectedRatePressesOk) {
  const std::pair<int, std::function<QComboBox*()>> kCases[] = {
      {1, [this] { return dialog.ComboBoxFps; }},
      {ParameterDialog::kFrameRateChange, [this] { return dialog.CurrentRateCombo; }},
      {ParameterDialog::kFrameRateChange, [this] { return dialog.NewRateCombo; }},
  };
  for (const auto& [mode, combo] : kCases) {
    SCOPED_TRACE(mode);
    bool selected = false;
    QTimer::singleShot(0, &dialog, [&, field = combo()] {
      field->setFocus(Qt::OtherFocusReason);
      field->lineEdit()->selectAll();
      selected = field->lineEdit()->selectedText() == field->currentText();
      // The key reaches the combo box, which has the focus, as the keyboard's keys do.
      QTest::keyClick(field, Qt::Key_Return);
      if (dialog.isVisible())
        dialog.reject();
    });
    const QString shown = combo()->currentText();
    EXPECT_TRUE(dialog.ShowParameterDialog(mode));
    EXPECT_TRUE(selected);
    EXPECT_EQ(combo()->currentText(), shown);
  }
}

TEST_F(ParameterDialogTest, AccessKeysReachTheControlsOfTheShownPanel) {
  struct Case {
    int mode;
    Qt::Key key;
    QWidget* target;
  };
  // K is the key of a caption in Panel1 and in Panel3: only the shown panel may answer.
  const Case cases[] = {
      {1, Qt::Key_K, dialog.ComboBoxFps},        {3, Qt::Key_P, dialog.EditFrm},
      {3, Qt::Key_S, dialog.CheckBoxFrom},       {4, Qt::Key_K, dialog.EditShowFrm},
      {4, Qt::Key_B, dialog.CheckBoxNieWieksze}, {5, Qt::Key_N, dialog.EditGotoFrm},
      {6, Qt::Key_N, dialog.NewRateCombo},       {6, Qt::Key_O, dialog.CurrentRateCombo},
  };
  for (const Case& c : cases) {
    QWidget* focused = nullptr;
    CancelWith(
        c.mode,
        [&] {
          dialog.activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
          dialog.Button2->setFocus();
          QTest::keyClick(dialog.Button2, c.key, Qt::AltModifier);
          focused = dialog.focusWidget();
        },
        [&] { dialog.reject(); });
    EXPECT_EQ(focused, c.target) << "mode " << c.mode << " Alt+"
                                 << QKeySequence(c.key).toString().toStdString();
  }
}

TEST_F(ParameterDialogTest, ALargerFontGrowsTheDialogSoNoTextIsCut) {
  const QSize before = dialog.size();
  QFont font = dialog.font();
  font.setPointSize(font.pointSize() * 2);
  dialog.setFont(font);
  EXPECT_GT(dialog.width(), before.width());
  EXPECT_GT(dialog.height(), before.height());
  for (QWidget* w : std::initializer_list<QWidget*>{
           dialog.Label3, dialog.CheckBoxNa100, dialog.CheckBoxNieWieksze, dialog.Label2,
           dialog.CheckBoxFrom, dialog.RadioButton3, dialog.Label1, dialog.Button2,
           dialog.CurrentRateLabel, dialog.NewRateLabel}) {
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->metaObject()->className();
    EXPECT_GE(w->height(), w->sizeHint().height()) << w->metaObject()->className();
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->metaObject()->className();
  }
}

TEST_F(ParameterDialogTest, QuestionsAnswerTheValuesOfTheControls) {
  const auto shift = AnswerWith(
      [&] {
        dialog.EditFrm->setText("$10");
        dialog.CheckBoxFrom->setChecked(false);
      },
      [&] { return dialog.AskShift(); });
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->frames, 16);
  EXPECT_FALSE(shift->shiftStart);
  EXPECT_TRUE(shift->shiftEnd);

  const auto conversion = AnswerWith(
      [&] {
        dialog.ComboBoxFps->lineEdit()->setText("23.976");
        dialog.RadioButton3->setChecked(true);
      },
      [&] { return dialog.AskTimeConversion(TimeDirection::ToTime, std::nullopt); });
  ASSERT_TRUE(conversion);
  EXPECT_EQ(dialog.windowTitle(), "Klatka --> Czas");
  EXPECT_FLOAT_EQ(conversion->frameRate, 23.976f);
  EXPECT_EQ(conversion->style, 3);

  const auto length = AnswerWith(
      [&] {
        dialog.EditShowFrm->setText(" 042");
        dialog.CheckBoxOverwrite->setChecked(true);
        dialog.CheckBoxNa100->setChecked(true);
        dialog.CheckBoxNieWieksze->setChecked(false);
      },
      [&] { return dialog.AskDisplayLength(); });
  ASSERT_TRUE(length);
  EXPECT_EQ(length->frames, 42);
  EXPECT_TRUE(length->overwrite);
  EXPECT_TRUE(length->byLength);
  EXPECT_FALSE(length->cap);
  EXPECT_EQ(dialog.EditShowFrm->text(), "42");  // the value that was used
}

TEST_F(ParameterDialogTest, APresetRateIsShownAsTheListWritesIt) {
  struct Case {
    const char* preset;
    const char* shown;
    int item;  // -1: no item of the list
  };
  const Case cases[] = {
      {"23.976", "23.976", 2}, {"25", "25.000", 4},    {"29.97", "29.970", 5},
      {"24", "24.000", 3},     {"33.5", "33.500", -1}, {"23.9760239", "23.9760239", -1},
  };
  for (const Case& c : cases) {
    dialog.ComboBoxFps->setCurrentIndex(0);
    dialog.ComboBoxFps->setEditText("12.000");
    QString shown;
    int item = -2;
    const auto answer = AnswerWith(
        [&] {
          shown = dialog.ComboBoxFps->currentText();
          item = dialog.ComboBoxFps->currentIndex();
        },
        [&] {
          return dialog.AskTimeConversion(TimeDirection::ToFrames, FrameRate::Parse(c.preset));
        });
    EXPECT_EQ(shown.toStdString(), c.shown) << c.preset;
    if (c.item >= 0) {
      EXPECT_EQ(item, c.item) << c.preset;
    }
    ASSERT_TRUE(answer) << c.preset;
    EXPECT_EQ(answer->exactRate, *FrameRate::Parse(c.preset)) << c.preset;
  }

  // Without a preset the last text stays.
  dialog.ComboBoxFps->setEditText("31.25");
  QString shown;
  const auto answer =
      AnswerWith([&] { shown = dialog.ComboBoxFps->currentText(); },
                 [&] { return dialog.AskTimeConversion(TimeDirection::ToTime, {}); });
  EXPECT_EQ(shown, "31.25");
  ASSERT_TRUE(answer);
  EXPECT_FLOAT_EQ(answer->frameRate, 31.25f);
  EXPECT_EQ(answer->exactRate, *FrameRate::Parse("31.25"));
}

TEST_F(ParameterDialogTest, RateChangeShowsItsPresetsAndAnswersBothRates) {
  QString title, from, to;
  QWidget* focused = nullptr;
  const auto change = AnswerWith(
      [&] {
        title = dialog.windowTitle();
        from = dialog.CurrentRateCombo->currentText();
        to = dialog.NewRateCombo->currentText();
        focused = dialog.focusWidget();
      },
      [&] {
        return dialog.AskFrameRateChange(FrameRate::Parse("25"), FrameRate::Parse("23.976"));
      });
  EXPECT_EQ(title, "Zmień liczbę klatek na sekundę");
  EXPECT_EQ(from, "25.000");
  EXPECT_EQ(to, "23.976");
  EXPECT_EQ(focused, dialog.CurrentRateCombo);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->from, *FrameRate::Parse("25"));
  EXPECT_EQ(change->to, *FrameRate::Parse("23.976"));

  // Without presets each field keeps its last text; a preset for one replaces only that one.
  const auto typed = AnswerWith(
      [&] {
        dialog.CurrentRateCombo->setEditText("29,97");
        dialog.NewRateCombo->setEditText("30");
      },
      [&] { return dialog.AskFrameRateChange(std::nullopt, std::nullopt); });
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->from, *FrameRate::Parse("29.97"));
  EXPECT_EQ(typed->to, *FrameRate::Parse("30"));
  const auto kept = AnswerWith(
      [&] {
        from = dialog.CurrentRateCombo->currentText();
        to = dialog.NewRateCombo->currentText();
      },
      [&] { return dialog.AskFrameRateChange(std::nullopt, FrameRate::Parse("24")); });
  EXPECT_EQ(from, "29,97");
  EXPECT_EQ(to, "24.000");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->to, *FrameRate::Parse("24"));

  QTimer::singleShot(0, &dialog, [&] { dialog.Button2->click(); });
  EXPECT_FALSE(dialog.AskFrameRateChange(FrameRate::Parse("25"), FrameRate::Parse("50")));
  // What the presets showed stays for the next time, as typed text does.
  EXPECT_EQ(dialog.CurrentRateCombo->currentText(), "25.000");
  EXPECT_EQ(dialog.NewRateCombo->currentText(), "50.000");
}

TEST_F(ParameterDialogTest, RateChangeOkChecksBothRates) {
  struct Case {
    const char* from;
    const char* to;
    QComboBox* ParameterDialog::*refused;  // nullptr: accepted
  };
  const Case cases[] = {
      {"25", "23,976", nullptr},
      {"0", "25", &ParameterDialog::CurrentRateCombo},
      {"25", "abc", &ParameterDialog::NewRateCombo},
      {"-1", "0", &ParameterDialog::CurrentRateCombo},
      {"25fps", "1e3", nullptr},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    QWidget* focused = nullptr;
    const Outcome out = OkWith(ParameterDialog::kFrameRateChange, [&] {
      dialog.CurrentRateCombo->setEditText(c.from);
      dialog.NewRateCombo->setEditText(c.to);
      dialog.Button1->click();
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
    EXPECT_EQ(focused, dialog.*c.refused) << what;
    EXPECT_EQ(dialog.CurrentRateCombo->currentText().toStdString(), c.from) << what;
    EXPECT_EQ(dialog.NewRateCombo->currentText().toStdString(), c.to) << what;
  }
}

TEST_F(ParameterDialogTest, CancelledQuestionsAnswerNothing) {
  const auto cancel = [&] { QTimer::singleShot(0, &dialog, [&] { dialog.Button2->click(); }); };
  cancel();
  EXPECT_FALSE(dialog.AskShift());
  cancel();
  EXPECT_FALSE(dialog.AskDisplayLength());
  cancel();
  EXPECT_FALSE(dialog.AskTimeConversion(TimeDirection::ToFrames, std::nullopt));
  cancel();
  EXPECT_FALSE(dialog.AskGoToFrame(100));
  cancel();
  EXPECT_FALSE(dialog.AskFrameRateChange(std::nullopt, std::nullopt));
}

TEST_F(ParameterDialogTest, GoToFrameShowsTheMaximumAndTakesNoFrameBeyondIt) {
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
          maximum = dialog.LabelMaxFrm->text();
          dialog.EditGotoFrm->setText(c.typed);
        },
        [&] { return dialog.AskGoToFrame(1500); });
    EXPECT_EQ(maximum, "1500");
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, c.frame);
    EXPECT_EQ(dialog.EditGotoFrm->text(), c.shownNextTime);
  }
}

TEST_F(ParameterDialogTest, AMeasuredDelayIsOfferedAsTheNextShift) {
  dialog.OfferShift(-30);
  QString offered;
  const auto shift =
      AnswerWith([&] { offered = dialog.EditFrm->text(); }, [&] { return dialog.AskShift(); });
  EXPECT_EQ(offered, "-30");
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->frames, -30);
}

}  // namespace
}  // namespace klatkarz
