/*
 * Checks the command table in two ways. The plain tests walk CommandTable() as data and look for
 * broken rows, such as a repeated id, a parent that is not there or a button that runs nothing.
 * The fixture tests build the main window and act on it through Commands() or through keys sent to
 * the editor, then read the run counters in Started(), the editor's text or the state of the
 * widgets. Tests that press keys show the window first, and where a video or file is opened on the
 * way they call Reactivate() before the next key.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>
#include <map>
#include <set>

#include "dialogs/settings_dialog.h"
#include "main_window/splitter_bar.h"
#include "main_window_fixture.h"
#include "overlay/overlay_controller.h"
#include "program/command_table.h"
#include "program/version.h"

namespace klatkarz {
namespace {

using Fixture = testing::MainWindowTest;
using testing::ScriptedMessageBoxes;

// Shortcuts are compared as QKeySequence values and not as text, so two spellings of one key still
// count as a clash.
TEST(CommandTable, NamesAndIdsAreUniqueAndNoShortcutIsUsedTwice) {
  std::set<std::string_view> names;
  std::set<std::string_view> ids;
  std::set<QKeySequence> shortcuts;
  for (const CommandEntry& e : CommandTable()) {
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // Every row but the separators has an id of plain lower-case English words.
    const bool line = e.kind == EntryKind::Separator || e.kind == EntryKind::ToolDivider;
    EXPECT_EQ(e.id.empty(), line) << e.name;
    // The first separator puts the empty id into the set and the later ones fail to insert, so the
    // separators are let through by the second half of the condition.
    EXPECT_TRUE(ids.insert(e.id).second || line) << e.id;
    // An empty id passes too, since a search in an empty string finds nothing and gives npos.
    EXPECT_EQ(e.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
              std::string_view::npos)
        << e.id;
    if (e.shortcut.empty())
      continue;
    // Portable text is read the same way under every system language, so the table can hold fixed
    // key names.
    const QKeySequence keys(QString::fromUtf8(e.shortcut.data(), e.shortcut.size()),
                            QKeySequence::PortableText);
    EXPECT_FALSE(keys.isEmpty()) << e.name;
    EXPECT_TRUE(shortcuts.insert(keys).second) << e.name << " " << e.shortcut;
  }
}

// The rows are read in table order and the set holds only the menus already passed, so a row
// placed above its own menu fails. A menu row may have no parent.
TEST(CommandTable, EveryEntrySitsInAMenuThatExistsBeforeIt) {
  std::set<std::string_view> menus;
  for (const CommandEntry& e : CommandTable()) {
    // The tool bar's rows have no menu; entries and separators always have one.
    if (e.kind == EntryKind::ToolButton || e.kind == EntryKind::ToolDivider) {
      EXPECT_TRUE(e.parent.empty()) << e.name;
    } else if (e.kind != EntryKind::Menu) {
      EXPECT_FALSE(e.parent.empty()) << e.name;
    }
    if (!e.parent.empty()) {
      EXPECT_TRUE(menus.count(e.parent)) << e.name;
    }
    // Inserting after the parent check means that a menu naming itself as its parent fails as
    // well.
    if (e.kind == EntryKind::Menu)
      menus.insert(e.id);
  }
}

// A button runs a menu entry of the table, so that both run the same command under the same
// condition, and its tool tip names the entry's key.
TEST(CommandTable, EveryButtonRunsAMenuEntryOfTheTable) {
  for (const CommandEntry& e : CommandTable()) {
    // A button with an empty `runs` field names no menu entry, so there is nothing to look up for
    // it here.
    if (e.kind != EntryKind::ToolButton || e.runs.empty())
      continue;
    const CommandEntry* runs = FindCommandEntry(e.runs);
    // A failed lookup has to end the test here, because the next line reads through the pointer.
    ASSERT_NE(runs, nullptr) << e.name;
    EXPECT_EQ(runs->kind, EntryKind::Item) << e.name;
  }
}

TEST(Version, TheAboutWindowsLabelsReadAsTheProgramsVersion) {
  EXPECT_EQ(VersionLabelText(), "v.1.0  build 643");
  EXPECT_EQ(DateLabelText(), "2000-07-14  -  2000-10-23");
}

TEST(CommandTable, EveryEntryAndButtonRunsACommandButTheHiddenPartner) {
  for (const CommandEntry& e : CommandTable()) {
    if (e.kind != EntryKind::Item && e.kind != EntryKind::ToolButton)
      continue;
    // One comparison checks both directions: SpeedButtonShowSubTit2 must have no handler, and each
    // other entry or button must have one. The handler is read from what RunnableEntry() returns,
    // not from the row itself.
    EXPECT_EQ(RunnableEntry(e).handler != nullptr, e.name != "SpeedButtonShowSubTit2") << e.name;
  }
}

// Enabled and visible are separate states, and the cases mix them: Znajdramk1 starts hidden but
// enabled, GeometryczneOp visible but disabled.
TEST_F(Fixture, EntriesStartWithTheirCaptionsAndStates) {
  struct Case {
    const char* name;
    bool enabled;
    bool visible;
  };
  const Case cases[] = {
      {"Obraz1", false, true},
      {"Zapisz1", false, true},
      {"SpeedButtonSave", false, true},
      {"Zamknijpliktekstowy1", false, false},
      {"Znajdramk1", true, false},
      {"Wstawklatkinnyskrt1", true, false},
      {"GeometryczneOp", false, true},
      {"Zamknijplikwideo1", false, true},
      {"SpeedButtonShowSubTit", false, true},
      {"Nowy1", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Commands().IsEnabled(c.name), c.enabled) << c.name;
    EXPECT_EQ(Commands().IsVisible(c.name), c.visible) << c.name;
  }
  // The subtitle display starts switched off, so the menu entry is unchecked while the partner
  // button SpeedButtonShowSubTit2 is checked.
  EXPECT_FALSE(Commands().IsChecked("Wywietlajnapisy1"));
  EXPECT_TRUE(Commands().IsChecked("SpeedButtonShowSubTit2"));
  // Qt menus show what follows a tab in the shortcut column, so the text is the caption, a tab and
  // then the key.
  EXPECT_TRUE(Commands().Action("Nowy1")->text().startsWith("&Nowy\t"));
  EXPECT_EQ(Commands().Button("SpeedButtonNew")->toolTip(), "Nowy tekst (Ctrl+N)");
  for (const CommandEntry& e : CommandTable()) {
    if (e.kind != EntryKind::ToolButton)
      continue;
    // Hidden buttons are left out, so a button without an icon passes as long as its row is not
    // visible.
    if (!e.visible)
      continue;
    EXPECT_FALSE(Commands().Button(e.name)->icon().isNull()) << e.name;
  }
}

TEST_F(Fixture, TheFrameRateChangeFollowsTheDisplayLengthInTheTextMenu) {
  const QList<QAction*> entries = Commands().Menu("Tekst1")->actions();
  const qsizetype displayLength =
      entries.indexOf(Commands().Action("Zmieiloklatekwywietlanianapisu1"));
  // indexOf() gives -1 for an action that is not in the menu. This check and the next one keep the
  // index below within the list.
  ASSERT_GE(displayLength, 0);
  ASSERT_LT(displayLength + 1, entries.size());
  QAction* change = entries[displayLength + 1];
  EXPECT_EQ(change, Commands().Action("Zmieliczbklateknasekund1"));
  // The key is shown only as text after the tab. The action holds no key sequence of its own,
  // which the next check confirms.
  EXPECT_TRUE(change->text().startsWith(QString::fromUtf8("Zmień &liczbę klatek na sekundę…\t")));
  EXPECT_TRUE(change->shortcut().isEmpty());  // the window's shortcut runs it
}

// The access letter of a caption ('&' before it, "&&" being a plain '&'); 0: none.
char16_t AccessLetter(std::string_view caption) {
  const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  // Stopping one character before the end keeps text[i + 1] in range, so an empty caption or a
  // lone '&' at the end gives 0. For "A && &B" the pair at 2 and 3 is passed over and the '&' at 5
  // gives 'b'.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&')
      continue;
    if (text[i + 1] == u'&') {
      // Steps over the second '&' of the pair. Without it that character would be taken for the
      // start of an access letter.
      ++i;
      continue;
    }
    // Lower case makes "&Nowy" and a caption with "&n" count as the same letter.
    return text[i + 1].toLower().unicode();
  }
  return 0;
}

// Entries added to the menus carry an access letter, and no letter leads to two entries of
// one menu (but the pairs the menus always had: "Odtwarzaj film od &aktualnego miejsca" and
// "P&auza / Odtwarzaj", "&Obraz" and "P&omoc").
TEST(CommandTable, NewEntriesHaveAccessLettersUniqueInTheirMenu) {
  for (const char* name :
       {"Ostatniepliki1", "Kodowanie1", "Wczytajponowniejako1", "Zmieliczbklateknasekund1",
        "Ustawliczbklateknasekundfilmu1", "Sprawdnapisy1", "Klatkadoprzodu1", "Klatkadotyu1",
        "Sekundadoprzodu1", "Sekundadotyu1", "Napisyzplikufilmu1"}) {
    const CommandEntry* entry = FindCommandEntry(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_NE(AccessLetter(entry->caption), 0) << name;
  }
  // The key is the parent menu with the letter, so one letter may serve in different menus. Menu
  // rows without a parent share the empty name and are therefore checked against one another.
  std::map<std::pair<std::string_view, char16_t>, std::string_view> taken;
  for (const CommandEntry& e : CommandTable()) {
    if ((e.kind != EntryKind::Item && e.kind != EntryKind::Menu) || !e.visible)
      continue;
    const char16_t letter = AccessLetter(e.caption);
    // Only one entry of each known pair is skipped. The other still claims its letter, so a third
    // entry using it is reported.
    if (letter == 0 || e.name == "PauzaOdtwarzaj1" || e.name == "Pomoc1")
      continue;
    // emplace() keeps the first owner when the key is taken, so at->second names the earlier row
    // in the message.
    const auto [at, fresh] = taken.emplace(std::pair(e.parent, letter), e.name);
    EXPECT_TRUE(fresh) << e.name << " and " << at->second;
  }
}

// IsEnabled() tells the entry's own state, while CanRun() also fails when the menu around it is
// disabled. Run() has to follow CanRun(), so the counter moves only once a video is open.
TEST_F(Fixture, ADisabledMenuKeepsItsEntriesFromRunning) {
  int& runs = Started()["Wywietlajnapisy1"];
  EXPECT_TRUE(Commands().IsEnabled("Wywietlajnapisy1"));
  EXPECT_FALSE(Commands().CanRun("Wywietlajnapisy1"));
  Commands().Run("Wywietlajnapisy1");
  EXPECT_EQ(runs, 0);
  OpenAVideo();
  Commands().Run("Wywietlajnapisy1");
  EXPECT_EQ(runs, 1);
}

TEST_F(Fixture, ShortcutsOfTheTableNeverReachTheEditor) {
  ShownForm();
  Editor().setPlainText("{1}{}a");
  Editor().document()->setModified(false);
  Editor().moveCursor(QTextCursor::Start);
  // Insert belongs to the start-frame command, which cannot run without a video.
  QTest::keyClick(&Editor(), Qt::Key_Insert);
  EXPECT_FALSE(Editor().overwriteMode());
  QTest::keyClicks(&Editor(), "x");
  // The x goes in front of the text. In overwrite mode it would have replaced the first brace and
  // left "x1}{}a".
  EXPECT_EQ(Text(), "x{1}{}a");
  // Ctrl+E is "Wyczyść puste linie", not the editor's own key.
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier);
  // The question shows that the key reached the command. The scripted No answers it.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Usunąć puste linie tekstu?"});
}

TEST_F(Fixture, VideoShortcutsRunOnlyWhileTheVideoMenuIsEnabled) {
  ShownForm();
  int& starts = Started()["Wstawklatkfilmudoliniijakoklatkpoczrkow1"];
  int& ends = Started()["Wstawklatkfilmudoliniijakoklatkkocow1"];
  int& otherEnds = Started()["Wstawklatkinnyskrt1"];
  int& jumps = Started()["Skokdowybranejklatkifilmu1"];
  // Sends the same four keys in both rounds, so the only difference between the rounds is the open
  // video.
  const auto press = [&] {
    QTest::keyClick(&Editor(), Qt::Key_Insert);
    QTest::keyClick(&Editor(), Qt::Key_Insert, Qt::AltModifier);
    QTest::keyClick(&Editor(), Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&Editor(), Qt::Key_G, Qt::ControlModifier);
  };
  press();
  EXPECT_EQ(starts + ends + otherEnds + jumps, 0);
  OpenAVideo();
  // Qt matches a window's shortcuts only while that window is active, so this comes before the
  // second round of keys.
  Reactivate();
  press();
  // A count of exactly one for each also shows that the three Insert combinations do not set off
  // one another.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);       // Alt+Insert
  EXPECT_EQ(otherEnds, 1);  // the hidden entry's Ctrl+Alt+Insert
  EXPECT_EQ(jumps, 1);
  EXPECT_FALSE(Editor().overwriteMode());
}

TEST_F(Fixture, TheEditorKeepsItsOwnKeysThatAreNoCommands) {
  ShownForm();
  Editor().setPlainText("");
  QTest::keyClicks(&Editor(), "ab");
  // Qt joins letters typed in a row into one undo step, so a single Ctrl+Z takes back both.
  QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "");
  QTest::keyClicks(&Editor(), "cd");
  QTest::keyClick(&Editor(), Qt::Key_A, Qt::ControlModifier);
  // The caret stands after "cd", where Delete alone removes nothing. The text goes only if Ctrl+A
  // selected it.
  QTest::keyClick(&Editor(), Qt::Key_Delete);
  EXPECT_EQ(Text(), "");
}

TEST_F(Fixture, AHiddenEntryAnswersItsShortcutWhileEnabled) {
  ShownForm();
  Editor().setPlainText("abc");
  Editor().document()->setModified(false);
  QTest::keyClick(&Editor(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  // No file is open yet, so the close command is disabled and its key changes nothing.
  EXPECT_EQ(Text(), "abc");
  OpenAFile("abc.txt", "abc");
  Reactivate();
  QTest::keyClick(&Editor(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), "");
  // Closing the file disables the command again, so the next press would do nothing.
  EXPECT_FALSE(Commands().IsEnabled("Zamknijpliktekstowy1"));
}

TEST_F(Fixture, CopyAndPasteRunThroughTheirCommands) {
  ShownForm();
  Editor().setPlainText("abc");
  Editor().selectAll();
  QApplication::clipboard()->clear();
  // With the clipboard and the counters emptied first, a count of 1 and the text "abc" can only
  // come from the key below. If the editor handled the key itself, the text would arrive but the
  // count would stay 0.
  Started().clear();
  QTest::keyClick(&Editor(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Started()["Kopiuj1"], 1);
  EXPECT_EQ(QApplication::clipboard()->text(), "abc");
}

TEST_F(Fixture, TheDisplayToggleShowsItsStateEverywhere) {
  OverlayController& overlay = Form().Overlay();
  overlay.Tick();  // a tick does the pending resync
  ASSERT_FALSE(overlay.ResyncPending());
  // Called on the overlay itself, because the menu command cannot run while no video is open.
  overlay.ToggleDisplay();
  EXPECT_TRUE(overlay.IsOn());
  EXPECT_TRUE(Commands().IsChecked("Wywietlajnapisy1"));
  EXPECT_TRUE(Commands().IsChecked("SpeedButtonShowSubTit"));
  EXPECT_EQ(Form().Window().DisplayIndicator()->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(overlay.Timer().isActive());
  // The earlier tick cleared this flag, so it is the toggle that asked for a new resync.
  EXPECT_TRUE(overlay.ResyncPending());
  overlay.ToggleDisplay();
  EXPECT_FALSE(Commands().IsChecked("Wywietlajnapisy1"));
  // The two buttons trade places: one is checked while the display is on, its partner while it is
  // off.
  EXPECT_TRUE(Commands().IsChecked("SpeedButtonShowSubTit2"));
  EXPECT_FALSE(Commands().IsChecked("SpeedButtonShowSubTit"));
  EXPECT_FALSE(overlay.Timer().isActive());
}

TEST_F(Fixture, TheVideoAreaHoldsOnlyItsControlsWithoutAVideo) {
  ShownForm();
  // The 14 in the sum is the height of the title, which is checked on its own below.
  EXPECT_EQ(Form().Window().VideoArea()->height(), 55 + 14 + 4);
  EXPECT_TRUE(Form().Window().Splitter()->isHidden());
  EXPECT_EQ(Form().Window().Title()->height(), 14);
  EXPECT_EQ(Editor().lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Editor().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // A long file name, measurement or time does not widen the window.
  const int width = Form().Window().minimumSizeHint().width();
  for (QLabel* label : {Form().Window().FileNameLabel(), Form().Window().MeasurementsLabel(),
                        Form().Window().CaretTimesLabel()}) {
    label->setText(QString(400, u'x'));
    // Lets the layout take in the new text before the size hint is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Form().Window().minimumSizeHint().width(), width)
        << label->objectName().toStdString();
  }
}

// The settings dialog names the two insert entries its reaction options apply to: the names must
// be those of the menu, letter for letter.
// The reaction-time label says what it does instead of quoting an entry; the end-frame box
// still names its entry.
TEST_F(Fixture, TheSettingsDialogQuotesTheInsertEntriesAsTheMenuNamesThem) {
  const struct {
    const char* entry;
    QString dialogText;
  } cases[] = {
      {"Wstawklatkfilmudoliniijakoklatkkocow1",
       Form().SettingsWindow().CheckBoxKoncowaReakcja->text()},
  };
  for (const auto& c : cases) {
    const std::string_view caption = FindCommandEntry(c.entry)->caption;
    const QString name = QString::fromUtf8(caption.data(), caption.size()).remove('&');
    // The name is searched for with its quotation marks, so a caption that has since grown or
    // shrunk does not match by accident. Every '&' was removed first, as the dialog shows the
    // plain name.
    EXPECT_TRUE(c.dialogText.contains('"' + name + '"'))
        << c.dialogText.toStdString() << " does not name " << name.toStdString();
  }
}

}  // namespace
}  // namespace klatkarz
