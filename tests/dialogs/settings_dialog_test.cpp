/*
 * Exercises the settings dialog through its real Qt widgets, with message boxes and the applier
 * replaced by recording doubles. Some tests call FillFrom, AcceptIfValid and ApplyTo directly;
 * others go through Edit, which fills the controls, runs the dialog modally and writes back on OK.
 * The fixture shares one settings object and one applier, so a test can check both what was stored
 * and which outside effects were asked for, in order. Parameterized suites cover encodings, number
 * texts and ways to cancel, and the last tests check tab order, captions, access keys and layout.
 */
#include "dialogs/settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;

// Records what the dialog applied outside the settings, in order.
class RecordingApplier : public SettingsApplier {
 public:
  // Each call becomes one readable line, such as "toolbar off" or "font 12", so a single vector
  // comparison checks the kind of call, its argument and its place in the order.
  void SetToolBarVisible(bool visible) override {
    calls.push_back(std::string("toolbar ") + (visible ? "on" : "off"));
  }
  void ApplyVideoPlacement(bool movieInWindow) override {
    calls.push_back(std::string("placement ") + (movieInWindow ? "window" : "panel"));
  }
  void SetEditorFontSize(int points) override { calls.push_back("font " + std::to_string(points)); }
  void SetBackupInterval(int seconds) override {
    calls.push_back("backup " + std::to_string(seconds));
  }
  // Grows over the life of the fixture and is not cleared between two uses of the dialog in the
  // same test.
  std::vector<std::string> calls;
};

// Packs the settings into one comparable value, so one EXPECT_EQ covers them together. A new
// setting has to be added here, and at the same position in the expected tuple of
// OkWritesEveryControlBackAndAppliesInOrder. The encoding is turned into std::string so that it
// compares with a plain literal there.
auto Values(const Settings& s) {
  return std::make_tuple(s.ShowToolBar, s.AutoShowSubtitles, s.ShowSubtitleFrames, s.MovieInWindow,
                         s.AutoPlayMovie, s.RichEditFocus, s.EditorFontSize, s.ReactionSpeed,
                         s.ReactionForEndFrameToo, s.ReactionForDelayCheckToo, s.SubtitlesOnPicture,
                         s.MinDisplayMs, s.MaxDisplayMs, s.MaxCharsPerSecond, s.AutoSaveInterval,
                         s.NewFileEncoding.toStdString(), s.CheckSpelling);
}

// Holds values that differ from the defaults the filling test checks, such as font size 14 against
// 9 and reaction speed -3 against 8. A control that FillFrom forgot would thus show the wrong
// value.
Settings Unusual() {
  Settings s;
  s.ShowToolBar = false;
  s.AutoShowSubtitles = false;
  // Stored form of "until the next subtitle". The dialog shows it as 0, as the edit takes at most
  // four characters.
  s.ShowSubtitleFrames = 9999999;
  s.MovieInWindow = true;
  s.AutoPlayMovie = true;
  s.RichEditFocus = true;
  s.EditorFontSize = 14;
  s.ReactionSpeed = -3;
  s.ReactionForEndFrameToo = true;
  s.ReactionForDelayCheckToo = true;
  s.SubtitlesOnPicture = true;
  s.MinDisplayMs = 1200;
  // Zero is an ordinary value here: it is shown as 0 and has no special stored form, unlike
  // ShowSubtitleFrames.
  s.MaxDisplayMs = 0;
  s.MaxCharsPerSecond = 15;
  s.AutoSaveInterval = 0;
  // Shares the "UTF-16" item with utf-16le, so the label alone does not tell which key is stored.
  s.NewFileEncoding = "utf-16be";
  s.CheckSpelling = false;
  return s;
}

// Common fixture. GoogleTest builds a new one for each test and each parameter, so edits and
// recorded calls do not carry over between tests.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // Runs `action` once the modal dialog is up.
  bool EditWhileShown(std::function<void()> action) {
    // The zero timer can only fire once an event loop runs, so it must be queued before Edit
    // blocks in the modal dialog. The action has to end by closing the dialog, for example through
    // Button1 or Button2, or Edit would not return. Passing the dialog as context drops the call
    // if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [this, action] {
      ASSERT_TRUE(dialog.isVisible());
      action();
    });
    // Edit fills the controls from the settings itself, so callers need no FillFrom. It gives true
    // after OK and false after a cancel.
    return dialog.Edit(settings, applier);
  }

  // Declared before the dialog because the dialog is constructed with it; members are destroyed in
  // reverse order, so it also outlives the dialog.
  ScriptedMessageBoxes boxes;
  SettingsDialog dialog{boxes};
  Settings settings;
  RecordingApplier applier;
};

// The zero font size matters to other tests: it lies outside 6 to 22, so AcceptIfValid refuses a
// dialog that was neither filled nor given a size.
TEST_F(SettingsDialogTest, EditsShowZeroBeforeTheFirstFilling) {
  EXPECT_EQ(dialog.EditDlugoscWyswietlaniaNapisu->text(), "0");
  EXPECT_EQ(dialog.EditEditorFontSize->text(), "0");
  EXPECT_EQ(dialog.EditSzybkoscReakcji->text(), "0");
}

TEST_F(SettingsDialogTest, FillingShowsEveryValueAndUntilNextSubtitleAsZero) {
  dialog.FillFrom(Unusual());
  EXPECT_FALSE(dialog.CheckBoxToolBar->isChecked());
  EXPECT_FALSE(dialog.CheckBoxAutoSub->isChecked());
  EXPECT_EQ(dialog.EditDlugoscWyswietlaniaNapisu->text(), "0");
  EXPECT_TRUE(dialog.CheckBoxWOknie->isChecked());
  EXPECT_TRUE(dialog.CheckBoxAutoPlay->isChecked());
  EXPECT_TRUE(dialog.CheckBoxOgniskoNaRichEdit->isChecked());
  EXPECT_EQ(dialog.EditEditorFontSize->text(), "14");
  EXPECT_EQ(dialog.EditSzybkoscReakcji->text(), "-3");
  EXPECT_TRUE(dialog.CheckBoxKoncowaReakcja->isChecked());
  EXPECT_TRUE(dialog.CheckBoxReakcjaPrzyOpoznieniu->isChecked());
  EXPECT_TRUE(dialog.CheckBoxSubtitlesOnPicture->isChecked());
  EXPECT_EQ(dialog.EditMinDisplayMs->text(), "1200");
  EXPECT_EQ(dialog.EditMaxDisplayMs->text(), "0");
  EXPECT_EQ(dialog.EditMaxCharsPerSecond->text(), "15");
  EXPECT_FALSE(dialog.CheckBoxCheckSpelling->isChecked());
  EXPECT_EQ(dialog.EditAutoSaveInterval->text(), "0");
  EXPECT_EQ(dialog.ComboNewFileEncoding->currentText(), "UTF-16");

  // Filling the same dialog a second time proves that old contents are replaced: boxes ticked by
  // the first filling must be cleared again, and the other way round.
  dialog.FillFrom(Settings{});
  EXPECT_TRUE(dialog.CheckBoxToolBar->isChecked());
  EXPECT_TRUE(dialog.CheckBoxAutoSub->isChecked());
  EXPECT_EQ(dialog.EditDlugoscWyswietlaniaNapisu->text(), "200");
  EXPECT_EQ(dialog.EditEditorFontSize->text(), "9");
  EXPECT_EQ(dialog.EditSzybkoscReakcji->text(), "8");
  EXPECT_FALSE(dialog.CheckBoxReakcjaPrzyOpoznieniu->isChecked());
  EXPECT_FALSE(dialog.CheckBoxSubtitlesOnPicture->isChecked());
  EXPECT_EQ(dialog.EditMinDisplayMs->text(), "700");
  EXPECT_EQ(dialog.EditMaxDisplayMs->text(), "7000");
  EXPECT_EQ(dialog.EditMaxCharsPerSecond->text(), "25");
  EXPECT_EQ(dialog.EditAutoSaveInterval->text(), "60");
  EXPECT_EQ(dialog.ComboNewFileEncoding->currentText(), "Windows-1250");
}

// The order counts as well as the texts, since other tests choose items by index: 0 is
// "Windows-1250" and 3 is "UTF-8 z BOM".
TEST_F(SettingsDialogTest, EncodingItemsAreTheLabelsOfTheEncodingMenu) {
  QStringList items;
  for (int i = 0; i < dialog.ComboNewFileEncoding->count(); ++i)
    items << dialog.ComboNewFileEncoding->itemText(i);
  EXPECT_EQ(items, (QStringList{"Windows-1250", "ISO-8859-2", "UTF-8", "UTF-8 z BOM", "UTF-16"}));
}

// One trip of a key through the dialog: stored, shown, perhaps changed, and stored again.
struct EncodingCase {
  const char* stored;  // NewFileEncoding before the dialog
  const char* shown;   // the item the dialog shows
  const char* chosen;  // the item chosen before OK; nullptr leaves the shown one
  const char* after;   // NewFileEncoding after OK
};

class NewFileEncodingTest : public SettingsDialogTest,
                            public ::testing::WithParamInterface<EncodingCase> {};

// Calls FillFrom and ApplyTo directly, without showing the dialog. For the row utf-8 with "UTF-8 z
// BOM" chosen, the combo first shows "UTF-8", the item is then found by its label, and ApplyTo
// stores utf-8-bom.
TEST_P(NewFileEncodingTest, ShowsTheKeysLabelAndStoresTheChosenKey) {
  const EncodingCase& c = GetParam();
  settings.NewFileEncoding = c.stored;
  dialog.FillFrom(settings);
  EXPECT_EQ(dialog.ComboNewFileEncoding->currentText().toStdString(), c.shown);
  EXPECT_EQ(settings.NewFileEncoding, c.stored) << "filling never changes the settings";
  if (c.chosen) {
    const int index = dialog.ComboNewFileEncoding->findText(QString::fromUtf8(c.chosen));
    // findText gives -1 for a missing label, and setCurrentIndex(-1) would clear the selection, so
    // the test stops here with the label in its message.
    ASSERT_GE(index, 0) << c.chosen;
    dialog.ComboNewFileEncoding->setCurrentIndex(index);
  }
  dialog.ApplyTo(settings, applier);
  EXPECT_EQ(settings.NewFileEncoding.toStdString(), c.after);
}

// Keys are matched with their case: a stored "UTF-8" is not the key "utf-8" and falls back to
// Windows-1250. Choosing "UTF-16" afresh gives the little-endian key; the big-endian one stays
// only if it was stored before and the item was left alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, NewFileEncodingTest,
    ::testing::Values(
        EncodingCase{"windows-1250", "Windows-1250", nullptr, "windows-1250"},
        EncodingCase{"iso-8859-2", "ISO-8859-2", nullptr, "iso-8859-2"},
        EncodingCase{"utf-8", "UTF-8", nullptr, "utf-8"},
        EncodingCase{"utf-8-bom", "UTF-8 z BOM", nullptr, "utf-8-bom"},
        EncodingCase{"utf-16le", "UTF-16", nullptr, "utf-16le"},
        // The one UTF-16 item stands for both byte orders; the big-endian key is kept.
        EncodingCase{"utf-16be", "UTF-16", nullptr, "utf-16be"},
        EncodingCase{"utf-16be", "UTF-16", "UTF-8", "utf-8"},
        EncodingCase{"windows-1250", "Windows-1250", "UTF-16", "utf-16le"},
        EncodingCase{"utf-8", "UTF-8", "UTF-8 z BOM", "utf-8-bom"},
        EncodingCase{"utf-8", "UTF-8", "ISO-8859-2", "iso-8859-2"},
        EncodingCase{"utf-8-bom", "UTF-8 z BOM", "Windows-1250", "windows-1250"},
        // A key the program does not know shows as Windows-1250 and is replaced on OK.
        EncodingCase{"koi8-r", "Windows-1250", nullptr, "windows-1250"},
        EncodingCase{"", "Windows-1250", nullptr, "windows-1250"},
        EncodingCase{"UTF-8", "Windows-1250", nullptr, "windows-1250"},
        EncodingCase{"koi8-r", "Windows-1250", "UTF-8", "utf-8"}));

// Showing a fallback item must not alter the key by itself. The first run cancels and keeps
// koi8-r; the second accepts the same fallback without touching the combo, and only then is the
// key replaced.
TEST_F(SettingsDialogTest, AnUnknownEncodingKeySurvivesCancel) {
  settings.NewFileEncoding = "koi8-r";
  EXPECT_FALSE(EditWhileShown([this] { dialog.Button2->click(); }));
  EXPECT_EQ(settings.NewFileEncoding, "koi8-r");
  ASSERT_TRUE(EditWhileShown([this] { dialog.Button1->click(); }));
  EXPECT_EQ(settings.NewFileEncoding, "windows-1250");
}

struct FontSizeCase {
  const char* text;
  bool accepted;
};

struct IntervalCase {
  const char* text;
  bool accepted;
  // Not read for refused rows, where 0 is just a filler.
  int32_t stored;  // AutoSaveInterval after OK
};

class AutoSaveIntervalCheckTest : public SettingsDialogTest,
                                  public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(AutoSaveIntervalCheckTest, AcceptsOnlyANumberOfSecondsUpToADay) {
  const IntervalCase& c = GetParam();
  // Needed so that the font size holds a valid 9. Left at its initial 0 it would be refused too,
  // and the result would no longer depend on the interval alone.
  dialog.FillFrom(settings);
  // QDialog uses 0 for Rejected and 1 for Accepted, so -1 shows whether AcceptIfValid finished the
  // dialog at all. A refusal must leave it as it is.
  dialog.setResult(-1);
  dialog.EditAutoSaveInterval->setText(c.text);
  dialog.AcceptIfValid();
  if (c.accepted) {
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.shown.empty());
    dialog.ApplyTo(settings, applier);
    EXPECT_EQ(settings.AutoSaveInterval, c.stored);
    // ApplyTo reports the backup interval last, so the newest call is the one to compare.
    EXPECT_EQ(applier.calls.back(), "backup " + std::to_string(c.stored));
  } else {
    EXPECT_EQ(dialog.result(), -1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Błąd");
    EXPECT_EQ(boxes.shown[0].text,
              "Odstęp między kopiami zapasowymi musi być liczbą sekund z zakresu 0 do 86400.");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
  }
}

// A lenient read would take "abc" or "" as 0 and silently turn backups off.
INSTANTIATE_TEST_SUITE_P(
    Texts, AutoSaveIntervalCheckTest,
    ::testing::Values(IntervalCase{"0", true, 0}, IntervalCase{"1", true, 1},
                      IntervalCase{"60", true, 60}, IntervalCase{"86400", true, 86400},
                      IntervalCase{" 30 ", true, 30}, IntervalCase{"86401", false, 0},
                      IntervalCase{"99999", false, 0}, IntervalCase{"-1", false, 0},
                      IntervalCase{"abc", false, 0}, IntervalCase{"", false, 0},
                      IntervalCase{"12x", false, 0}, IntervalCase{"1.5", false, 0}));

// setText cuts the text at the maximum length of the edit. With room for four characters 86400
// would become 8640, so the number read back shows whether the longest valid value fits.
TEST_F(SettingsDialogTest, TheFieldsLongestIntervalFitsItsLength) {
  dialog.EditAutoSaveInterval->setText(QString::number(SettingsDialog::kMaxAutoSaveInterval));
  EXPECT_EQ(dialog.EditAutoSaveInterval->text().toInt(), SettingsDialog::kMaxAutoSaveInterval);
}

// One run of the dialog covers both outcomes: "abc" is refused with a message and "0" is then
// accepted. The single recorded box proves that the second click raised no further message.
TEST_F(SettingsDialogTest, RefusedIntervalKeepsTheDialogOpenWithTheFocusOnTheInterval) {
  const bool accepted = EditWhileShown([this] {
    // QApplication::focusWidget reports a widget only while the application has an active window,
    // so the dialog is made active before focus is checked.
    QApplication::setActiveWindow(&dialog);
    dialog.EditAutoSaveInterval->setText("abc");
    // Moves the focus away first, so that finding it on the interval afterwards must be the work
    // of the refusal.
    dialog.CheckBoxToolBar->setFocus();
    dialog.Button1->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditAutoSaveInterval);
    // The refused text is selected whole, so typing replaces it at once.
    EXPECT_EQ(dialog.EditAutoSaveInterval->selectedText(), "abc");
    dialog.EditAutoSaveInterval->setText("0");
    dialog.Button1->click();
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(settings.AutoSaveInterval, 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

class FontSizeCheckTest : public SettingsDialogTest,
                          public ::testing::WithParamInterface<FontSizeCase> {};

// The dialog is deliberately not filled, so an accepted size also shows that the initial contents
// of the other fields do not block OK.
TEST_P(FontSizeCheckTest, AcceptsOnlySixToTwentyTwo) {
  dialog.setResult(-1);
  dialog.EditEditorFontSize->setText(GetParam().text);
  dialog.AcceptIfValid();
  if (GetParam().accepted) {
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.shown.empty());
  } else {
    EXPECT_EQ(dialog.result(), -1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Błąd");
    EXPECT_EQ(boxes.shown[0].text, "Wartość wielkości czcionki musi być z zakresu 6 do 22.");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
  }
}

// Tests both edges of the range, 6 and 22, with their neighbours 5 and 23. This check is more
// lenient than the one for the interval: "9x" passes here, while "12x" is refused there. Texts
// without a number are still refused, as they give no size within the range.
INSTANTIATE_TEST_SUITE_P(Sizes, FontSizeCheckTest,
                         ::testing::Values(FontSizeCase{"5", false}, FontSizeCase{"6", true},
                                           FontSizeCase{"22", true}, FontSizeCase{"23", false},
                                           FontSizeCase{"9x", true}, FontSizeCase{"+12", true},
                                           FontSizeCase{"abc", false}, FontSizeCase{"", false},
                                           FontSizeCase{"-9", false}));

// The size counterpart of the interval test: 23 is refused and takes the focus, then 22 is
// accepted in the same run and stored.
TEST_F(SettingsDialogTest, RefusedFontSizeKeepsTheDialogOpenWithTheFocusOnTheSize) {
  const bool accepted = EditWhileShown([this] {
    QApplication::setActiveWindow(&dialog);
    dialog.EditEditorFontSize->setText("23");
    dialog.CheckBoxToolBar->setFocus();
    dialog.Button1->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditEditorFontSize);
    dialog.EditEditorFontSize->setText("22");
    dialog.Button1->click();
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(settings.EditorFontSize, 22);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

struct NumberCase {
  const char* text;
  int32_t stored;
};

class DisplayLengthTest : public SettingsDialogTest,
                          public ::testing::WithParamInterface<NumberCase> {};

// Goes straight to ApplyTo, so AcceptIfValid plays no part and the conversion is tested alone.
TEST_P(DisplayLengthTest, IsReadLenientlyAndZeroMeansUntilTheNextSubtitle) {
  dialog.FillFrom(settings);
  dialog.EditDlugoscWyswietlaniaNapisu->setText(GetParam().text);
  dialog.ApplyTo(settings, applier);
  EXPECT_EQ(settings.ShowSubtitleFrames, GetParam().stored);
}

// The leading number counts: "12ab" gives 12, and a text without one gives 0. Zero is then stored
// as 9999999, which also holds for "+0", while a negative number such as -5 is stored as it
// stands.
INSTANTIATE_TEST_SUITE_P(Texts, DisplayLengthTest,
                         ::testing::Values(NumberCase{"0", 9999999}, NumberCase{"", 9999999},
                                           NumberCase{"abc", 9999999}, NumberCase{"200", 200},
                                           NumberCase{"-5", -5}, NumberCase{" -5", -5},
                                           NumberCase{"12ab", 12}, NumberCase{"+0", 9999999}));

// The second FillFrom reads the stored 9999999, not the typed text. Without the conversion back to
// 0, the four-character edit would show "9999" and the next OK would store that as a real length.
TEST_F(SettingsDialogTest, UntilNextSubtitleRoundTripsAsZero) {
  dialog.FillFrom(settings);
  dialog.EditDlugoscWyswietlaniaNapisu->setText("0");
  dialog.ApplyTo(settings, applier);
  dialog.FillFrom(settings);
  EXPECT_EQ(dialog.EditDlugoscWyswietlaniaNapisu->text(), "0");
}

// Four characters leave room for a sign and three digits, so -999 to 9999 can be typed. An empty
// text is stored as plain 0, with no special value as for the display length.
TEST_F(SettingsDialogTest, ReactionSpeedIsSignedAndTakesAtMostFourCharacters) {
  dialog.FillFrom(settings);
  dialog.EditSzybkoscReakcji->setText("-10");
  dialog.ApplyTo(settings, applier);
  EXPECT_EQ(settings.ReactionSpeed, -10);
  EXPECT_EQ(dialog.EditSzybkoscReakcji->maxLength(), 4);
  EXPECT_EQ(dialog.EditDlugoscWyswietlaniaNapisu->maxLength(), 4);
  EXPECT_EQ(dialog.EditEditorFontSize->maxLength(), 3);
  dialog.EditSzybkoscReakcji->setText("");
  dialog.ApplyTo(settings, applier);
  EXPECT_EQ(settings.ReactionSpeed, 0);
}

TEST_F(SettingsDialogTest, OkWritesEveryControlBackAndAppliesInOrder) {
  const bool accepted = EditWhileShown([this] {
    dialog.CheckBoxToolBar->setChecked(false);
    dialog.CheckBoxAutoSub->setChecked(true);
    dialog.EditDlugoscWyswietlaniaNapisu->setText("150");
    dialog.CheckBoxWOknie->setChecked(true);
    dialog.CheckBoxAutoPlay->setChecked(true);
    dialog.CheckBoxOgniskoNaRichEdit->setChecked(true);
    dialog.EditEditorFontSize->setText("12");
    dialog.EditSzybkoscReakcji->setText("5");
    dialog.CheckBoxKoncowaReakcja->setChecked(true);
    dialog.CheckBoxReakcjaPrzyOpoznieniu->setChecked(true);
    dialog.CheckBoxSubtitlesOnPicture->setChecked(true);
    dialog.EditMinDisplayMs->setText("500");
    dialog.EditMaxDisplayMs->setText("9000");
    dialog.EditMaxCharsPerSecond->setText("17");
    dialog.EditAutoSaveInterval->setText("15");
    // Index 3 is "UTF-8 z BOM", hence the utf-8-bom expected below.
    dialog.ComboNewFileEncoding->setCurrentIndex(3);
    dialog.CheckBoxCheckSpelling->setChecked(false);
    dialog.Button1->click();
  });
  ASSERT_TRUE(accepted);
  // The order of the values is that of the tuple built by Values.
  EXPECT_EQ(Values(settings),
            std::make_tuple(false, true, 150, true, true, true, 12, 5, true, true, true, 500, 9000,
                            17, 15, std::string("utf-8-bom"), false));
  // Shows the fixed order of the applier calls: tool bar, video placement, font, backup interval.
  EXPECT_EQ(applier.calls,
            (std::vector<std::string>{"toolbar off", "placement window", "font 12", "backup 15"}));
}

// OK repeats the calls even when nothing was edited, so an applier must cope with being given the
// values already in force. The comparison with default settings also proves that filling and
// writing back lose nothing.
TEST_F(SettingsDialogTest, VideoPlacementIsAppliedEvenWhenUnchanged) {
  ASSERT_TRUE(EditWhileShown([this] { dialog.Button1->click(); }));
  EXPECT_EQ(applier.calls,
            (std::vector<std::string>{"toolbar on", "placement panel", "font 9", "backup 60"}));
  EXPECT_EQ(Values(settings), Values(Settings{}));
}

// The parameter is the action that closes the dialog, so each way of cancelling runs through the
// same edits and checks.
class CancelTest : public SettingsDialogTest,
                   public ::testing::WithParamInterface<std::function<void(SettingsDialog&)>> {};

TEST_P(CancelTest, LeavesEverySettingUnchanged) {
  // Starts from values that differ from the edits below, for example font size 14 against 20, so a
  // setting that leaked through would be seen.
  settings = Unusual();
  const bool accepted = EditWhileShown([this] {
    dialog.CheckBoxToolBar->setChecked(true);
    dialog.EditEditorFontSize->setText("20");
    dialog.EditDlugoscWyswietlaniaNapisu->setText("77");
    dialog.CheckBoxSubtitlesOnPicture->setChecked(false);
    dialog.EditAutoSaveInterval->setText("30");
    dialog.ComboNewFileEncoding->setCurrentIndex(0);
    GetParam()(dialog);
  });
  EXPECT_FALSE(accepted);
  EXPECT_EQ(Values(settings), Values(Unusual()));
  EXPECT_TRUE(applier.calls.empty());
  // The next use starts from memory again, not from what was typed.
  dialog.FillFrom(settings);
  EXPECT_EQ(dialog.EditEditorFontSize->text(), "14");
}

// Gives the cases readable names, as a function object has none of its own. The names are picked
// by position, so they must keep the order and number of the actions in the instantiation below; a
// further action needs a further name.
std::string CancelWayName(const ::testing::TestParamInfo<CancelTest::ParamType>& info) {
  static const char* const kNames[] = {"Anuluj", "Escape", "CloseButton"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelTest,
                         ::testing::Values([](SettingsDialog& d) { d.Button2->click(); },
                                           [](SettingsDialog& d) {
                                             // Sent to the dialog itself, so the result does not
                                             // depend on which control has the focus.
                                             QTest::keyClick(&d, Qt::Key_Escape);
                                           },
                                           [](SettingsDialog& d) { d.close(); }),
                         CancelWayName);

// Follows Qt's focus chain, which is a ring that also holds labels, groups and other widgets Tab
// does not stop at. Those are skipped, and the walk ends on coming back to the first check box.
// The limit of 20 is one above the 19 expected stops, so one surplus stop still shows as a
// difference; it has to grow with the list.
TEST_F(SettingsDialogTest, TabWalksTheGroupsTopToBottomThenOkAndAnuluj) {
  std::vector<QWidget*> chain;
  QWidget* w = dialog.CheckBoxToolBar;
  do {
    if (w->focusPolicy() & Qt::TabFocus)
      chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w != dialog.CheckBoxToolBar && chain.size() < 20);
  const std::vector<QWidget*> expected = {dialog.CheckBoxToolBar,
                                          dialog.CheckBoxAutoSub,
                                          dialog.EditDlugoscWyswietlaniaNapisu,
                                          dialog.CheckBoxSubtitlesOnPicture,
                                          dialog.CheckBoxWOknie,
                                          dialog.CheckBoxAutoPlay,
                                          dialog.CheckBoxOgniskoNaRichEdit,
                                          dialog.EditEditorFontSize,
                                          dialog.EditSzybkoscReakcji,
                                          dialog.CheckBoxKoncowaReakcja,
                                          dialog.CheckBoxReakcjaPrzyOpoznieniu,
                                          dialog.EditMinDisplayMs,
                                          dialog.EditMaxDisplayMs,
                                          dialog.EditMaxCharsPerSecond,
                                          dialog.CheckBoxCheckSpelling,
                                          dialog.EditAutoSaveInterval,
                                          dialog.ComboNewFileEncoding,
                                          dialog.Button1,
                                          dialog.Button2};
  EXPECT_EQ(chain, expected);
}

// Compares real geometry, so the dialog must be shown and sized first; before that the layout has
// not placed its widgets.
TEST_F(SettingsDialogTest, NoCaptionIsCutOffOrOverlapped) {
  dialog.FillFrom(settings);
  dialog.show();
  dialog.adjustSize();
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    // Limits the check to widgets that carry a caption or an item text, though they are compared
    // with siblings of any kind below.
    if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QLabel*>(w) &&
        !qobject_cast<QPushButton*>(w) && !qobject_cast<QComboBox*>(w))
      continue;
    SCOPED_TRACE(w->objectName().toStdString() + " " +
                 w->property("text").toString().toStdString());
    // The minimum size hint is worked out from the text and font, so a widget smaller than it
    // would cut its caption.
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
    // Geometry is relative to the parent, so only direct children of the same parent can be
    // compared. Hidden ones are left out, as they take no room.
    for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other != w && other->isVisible()) {
        EXPECT_FALSE(other->geometry().intersects(w->geometry()))
            << other->property("text").toString().toStdString();
      }
    }
  }
  dialog.close();
}

// Compares the texts letter by letter, including the & that marks the access key, so a change of
// wording in the dialog must be made here too. A nullptr means the caption or hint is not checked
// in the table: for an edit, the text property is its contents and not a caption.
TEST_F(SettingsDialogTest, CaptionsAndHintsAreThoseOfTheProgram) {
  struct Text {
    QWidget* widget;
    const char* caption;
    const char* hint;
  };
  const Text texts[] = {
      {dialog.CheckBoxToolBar, "&Pokazuj pasek narzędzi",
       "Włącza / wyłacza pasek narzedi okna głownego"},
      {dialog.CheckBoxAutoSub,
       "Automatycznie &włącz wyświetlanie napisów po wczytaniu pliku tekstowego",
       "Włącza wyświetlanie napisów po wczytaniu pliku z napisami"},
      {dialog.Label2,
       "Ilość &klatek wyświetlania napisu o nieokreślonej długości (0 - do nast. napisu)",
       "Ilość klatek, przez które będzie wyświetlany napis jeżeli w linii ta wielkość została "
       "nieprawidłowo określona"},
      {dialog.CheckBoxSubtitlesOnPicture, "&Napisy na obrazie",
       "Wyświetla napisy także na obrazie filmu (przydatne na pulpitach Wayland)"},
      {dialog.CheckBoxWOknie, "&Odtwarzaj film w osobnym oknie",
       "Wyświetla film w osobnym oknie (nie w oknie programu)"},
      {dialog.CheckBoxAutoPlay, "&Automatycznie odtwarzaj film po wczytaniu",
       "Po poprawnym wczytaniu film zostaje automatycznie odtwarzany"},
      {dialog.CheckBoxOgniskoNaRichEdit, "Ognisko na &pole edycyjne po wyświetleniu napisu",
       "Utrzymuje \"ognisko\" na polu edycyjnym (ułatwia edycję ale może powodować "
       "przykrywanie napisów)"},
      {dialog.Label3, "Wielkość &czcionek edytora (6 do 22)",
       "Ustala wielkość czcionki użytej w edytorze napsów"},
      {dialog.EditEditorFontSize, nullptr, "Wielkość czcionek użytych w edytorze napsów"},
      {dialog.Label1, "&Szybkość reakcji w klatkach (odejmowana tylko podczas odtwarzania)",
       "Tyle klatek odejmuje się od klatki wstawianej z filmu, gdy film jest odtwarzany. Przy "
       "zatrzymanym filmie wstawiana jest klatka widoczna na obrazie"},
      {dialog.CheckBoxKoncowaReakcja,
       "&Zastosuj dla: \"Wstaw klatkę filmu do linii (jako klatkę końcową)\"",
       "Uwzględnia szybkość reakcji przy wstawianiu klatki końcowej"},
      {dialog.CheckBoxReakcjaPrzyOpoznieniu,
       "&Uwzględnij przy badaniu opóźnienia napisów względem filmu",
       "Uwzględnia szybkość reakcji przy pomiarze opóźnienia napisów względem filmu"},
      {dialog.LabelAutoSaveInterval, "Kopia zapasowa niezapisanych z&mian co (s, 0 - bez kopii)",
       "Co ile sekund zapisywać kopię zapasową niezapisanych zmian"},
      {dialog.EditAutoSaveInterval, nullptr,
       "Co ile sekund zapisywać kopię zapasową niezapisanych zmian"},
      {dialog.LabelNewFileEncoding, "Kodowanie nowego &dokumentu", nullptr},
      {dialog.Button1, "OK", nullptr},
      {dialog.Button2, "Anuluj", nullptr},
  };
  for (const Text& t : texts) {
    if (t.caption) {
      EXPECT_EQ(t.widget->property("text").toString().toStdString(), t.caption);
    }
    if (t.hint) {
      EXPECT_EQ(t.widget->toolTip().toStdString(), t.hint);
    }
  }
  // These edits must repeat the hint of their label, so pointing at either one gives the same
  // help.
  EXPECT_EQ(dialog.EditDlugoscWyswietlaniaNapisu->toolTip(), dialog.Label2->toolTip());
  EXPECT_EQ(dialog.EditSzybkoscReakcji->toolTip(), dialog.Label1->toolTip());
  EXPECT_EQ(dialog.windowTitle(), "Ustawienia");
  EXPECT_EQ(dialog.GroupBox3->title(), "Interfejs");
  EXPECT_EQ(dialog.GroupBox2->title(), "Napisy");
  EXPECT_EQ(dialog.Odtwarzanie->title(), "Odtwarzanie");
  EXPECT_EQ(dialog.GroupBox1->title(), "Edycja");
  EXPECT_EQ(dialog.GroupFiles->title(), "Pliki");
  EXPECT_EQ(dialog.ComboNewFileEncoding->toolTip(), dialog.LabelNewFileEncoding->toolTip());
  EXPECT_EQ(dialog.GroupBox1->toolTip(), "Ustala wielkość czcionki użytej w edytorze napsów");
}

// A QLabel passes its access key on to its buddy. Without one the key does nothing and the & is
// drawn as an ordinary character.
TEST_F(SettingsDialogTest, EachLabelsAccessKeyReachesItsEdit) {
  EXPECT_EQ(dialog.Label2->buddy(), dialog.EditDlugoscWyswietlaniaNapisu);
  EXPECT_EQ(dialog.Label3->buddy(), dialog.EditEditorFontSize);
  EXPECT_EQ(dialog.Label1->buddy(), dialog.EditSzybkoscReakcji);
  EXPECT_EQ(dialog.LabelAutoSaveInterval->buddy(), dialog.EditAutoSaveInterval);
  EXPECT_EQ(dialog.LabelNewFileEncoding->buddy(), dialog.ComboNewFileEncoding);
}

// Counts the letter after the first & of each text, in lower case because access keys ignore case.
// "z&mian" counts under m and "&dokumentu" under d, and a count of 1 means the label found only
// itself. Other letters may repeat, as p does in "&Pokazuj" and "&pole", so just the two labels
// are checked. Group titles are not in the text property and stay out of the count.
TEST_F(SettingsDialogTest, TheFilesGroupsAccessKeysAreNotUsedElsewhereInTheDialog) {
  std::map<QChar, int> uses;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    const QString text = w->property("text").toString();
    const qsizetype amp = text.indexOf(u'&');
    if (amp >= 0 && amp + 1 < text.size())
      ++uses[text[amp + 1].toLower()];
  }
  for (QLabel* label : {dialog.LabelAutoSaveInterval, dialog.LabelNewFileEncoding}) {
    const QString text = label->text();
    const qsizetype amp = text.indexOf(u'&');
    // Without an & the index below would point at the first letter of the caption and check the
    // wrong key.
    ASSERT_GE(amp, 0) << text.toStdString();
    EXPECT_EQ(uses[text[amp + 1].toLower()], 1) << text.toStdString();
  }
}

// Checks the order on the screen, which the tab order test does not see: checks group, files
// group, then the buttons.
TEST_F(SettingsDialogTest, TheFilesGroupComesAfterTheChecksGroup) {
  dialog.show();
  dialog.adjustSize();
  EXPECT_GT(dialog.GroupFiles->geometry().top(), dialog.GroupChecks->geometry().bottom());
  EXPECT_GT(dialog.Button1->geometry().top(), dialog.GroupFiles->geometry().bottom());
  dialog.close();
}

// A laptop's 1366 × 768 screen, less a panel and the title bar, must hold the whole dialog.
TEST_F(SettingsDialogTest, TheDialogFitsASmallScreen) {
  dialog.FillFrom(settings);
  dialog.show();
  dialog.adjustSize();
  // Leaves 688 pixels for the height. QWidget::height leaves out the window frame, so the title
  // bar has to come out of the 80 held back.
  EXPECT_LE(dialog.height(), 768 - 80);
  EXPECT_LE(dialog.width(), 1366);
  dialog.close();
}

}  // namespace
}  // namespace klatkarz
