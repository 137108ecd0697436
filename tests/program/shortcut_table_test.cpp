// Every keyboard shortcut of the main window and the entry it runs, written out here on their own:
// a key bound to another entry, or to none, fails.
#include <QApplication>
#include <QDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <set>
#include <tuple>

#include "dialogs/help_texts.h"
#include "dialogs/help_topics.h"
#include "main_window_fixture.h"
#include "program/command_table.h"
#include "video/video_controller.h"

namespace klatkarz::testing {
namespace {

// A key with its modifiers, and the menu entry's name that the test expects to be started by it.
struct ShortcutCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* entry;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;

// The keys are pressed from top to bottom in one window, so what a command leaves behind is there
// for the next one unless EnableEverything puts it right.
const ShortcutCase kShortcuts[] = {
    {Qt::Key_N, kCtrl, "Nowy1"},
    {Qt::Key_O, kShiftCtrl, "Otwrzplikwideo1"},
    {Qt::Key_O, kCtrl, "Open1"},
    {Qt::Key_T, kShiftCtrl, "Zamknijpliktekstowy1"},
    {Qt::Key_S, kCtrl, "Zapisz1"},
    {Qt::Key_S, kShiftCtrl, "ZapiszJako1"},
    {Qt::Key_F, kCtrl, "ZnajdzTekst1"},
    {Qt::Key_H, kShiftCtrl, "Zamie1"},
    {Qt::Key_C, kCtrl, "Kopiuj1"},
    {Qt::Key_V, kCtrl, "Wklej1"},
    {Qt::Key_U, kCtrl, "Ustawieniaprogramu1"},
    {Qt::Key_M, kShiftCtrl, "Opcjenapisw1"},
    {Qt::Key_F7, Qt::NoModifier, "Nastpnybdpisowni1"},
    {Qt::Key_R, kCtrl, "CzasKlatka1"},
    {Qt::Key_T, kCtrl, "KlatkaCzas1"},
    {Qt::Key_D, kCtrl, "Dodajodejmijklatki1"},
    {Qt::Key_W, kCtrl, "Zmieiloklatekwywietlanianapisu1"},
    {Qt::Key_R, kShiftCtrl, "Zmieliczbklateknasekund1"},
    {Qt::Key_H, kCtrl, "Posortujnapisyrosnco1"},
    {Qt::Key_E, kCtrl, "Wyczypustelinieentery1"},
    {Qt::Key_B, kCtrl, "Wyczylinieznremklatkialebeztekstu1"},
    {Qt::Key_Period, kCtrl, "Przesuteksto5klatekdoprzodu1"},
    {Qt::Key_Comma, kCtrl, "Przesuteksto5klatekdotyu1"},
    {Qt::Key_G, kCtrl, "Skokdowybranejklatkifilmu1"},
    {Qt::Key_Insert, Qt::NoModifier, "Wstawklatkfilmudoliniijakoklatkpoczrkow1"},
    {Qt::Key_Insert, Qt::AltModifier, "Wstawklatkfilmudoliniijakoklatkkocow1"},
    {Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier, "Wstawklatkinnyskrt1"},
    {Qt::Key_L, kShiftCtrl, "Skokdoliniizaktualnklatkfilmu1"},
    {Qt::Key_P, kCtrl, "Odtwarzajfilmodklatkizaktualnejlinii1"},
    {Qt::Key_P, kShiftCtrl, "Odtwarzajfilmodaktualnegomiejsca1"},
    {Qt::Key_L, kCtrl, "PauzaOdtwarzaj1"},
    {Qt::Key_M, kCtrl, "Stop1"},
    {Qt::Key_BracketRight, kCtrl, "Skokdoprzoduo50klatek1"},
    {Qt::Key_BracketLeft, kCtrl, "Skokwsteczo50klatek1"},
    {Qt::Key_Right, Qt::AltModifier, "Klatkadoprzodu1"},
    {Qt::Key_Left, Qt::AltModifier, "Klatkadotyu1"},
    {Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier, "Sekundadoprzodu1"},
    {Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier, "Sekundadotyu1"},
    {Qt::Key_Slash, kCtrl, "Zmierzopnienieliniitekstuwzgldemklatkifilmu1"},
    {Qt::Key_1, kCtrl, "Zmierzpocztkoweopnienienapisw1"},
    {Qt::Key_2, kCtrl, "Zmierzkocoweopnienienapisw1"},
    {Qt::Key_1, kShiftCtrl, "GeometryczneOp"},
    {Qt::Key_N, kShiftCtrl, "Wywietlajnapisy1"},
    {Qt::Key_F8, Qt::NoModifier, "Sprawdnapisy1"},
    {Qt::Key_F9, Qt::NoModifier, "OdtworzPrzedNapisem1"},
    {Qt::Key_F10, Qt::NoModifier, "OdtworzNapis1"},
    {Qt::Key_F11, Qt::NoModifier, "OdtworzPoNapisie1"},
    {Qt::Key_A, kShiftCtrl, "DopasujDoDzwieku1"},
    {Qt::Key_F1, Qt::NoModifier, "Pomoc2"},
    {Qt::Key_Return, kCtrl, "NastepnaBezTlumaczenia1"},
    {Qt::Key_Return, kShiftCtrl, "PoprzedniaBezTlumaczenia1"},
    {Qt::Key_W, kShiftCtrl, "Zamknijplikwideo1"},  // last: it closes the video
};

class ShortcutTableTest : public MainWindowTest {
 protected:
  // Every entry able to run: a video open, a file open with unsaved changes, both delays
  // measured.
  void EnableEverything() {
    // Called before every key, so the video is opened again just when an earlier command has
    // closed it.
    if (!Form().Video().VideoOpen())
      OpenAVideo();
    // The keys before may have changed the text.
    OpenAFile("film.txt", "{100}{200}a\n{1000}{1100}b\n");
    // Set after the file is opened, because a text just opened counts as unchanged.
    Form().Document().SetModified(true);
    if (!Form().Delay().CorrectionReady()) {
      // A measurement takes the line from the caret and the frame from the player, so both are set
      // before the entry runs. The first line starts at 100 and is measured at 110, the second at
      // 1000 and 1020: delays of 10 and 20 frames.
      for (const auto& [line, frame, entry] : {std::tuple{0, 110, "measure-first-delay"},
                                               std::tuple{1, 1020, "measure-second-delay"}}) {
        QTextCursor cursor(Editor().document()->findBlockByNumber(line));
        Editor().setTextCursor(cursor);
        player->SetCurrentFrame(frame);
        Commands().Run(entry);
      }
      ASSERT_TRUE(Form().Delay().CorrectionReady());
    }
  }
};

TEST_F(ShortcutTableTest, TheWindowHasExactlyTheseShortcuts) {
  std::map<std::string, QKeySequence> expected;
  // The window reports its shortcuts by command id, while the table above uses the names of the
  // entries, so each name is looked up first. Comparing whole maps also catches a shortcut that
  // the window has and the table lacks.
  for (const ShortcutCase& c : kShortcuts)
    expected.emplace(FindCommandEntry(c.entry)->id,
                     QKeySequence(QKeyCombination(c.modifiers, c.key)));
  EXPECT_EQ(Commands().Shortcuts(), expected);
  // The same keys go to the player, for its own window.
  EXPECT_EQ(playerKeys.size(), static_cast<qsizetype>(expected.size()));
}

TEST_F(ShortcutTableTest, EachKeyRunsItsEntry) {
  ShownForm();
  // Whatever window a command opens is closed again at once.
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  closer.start();
  for (const ShortcutCase& c : kShortcuts) {
    SCOPED_TRACE(c.entry);
    EnableEverything();
    // A dialog closed by the key before may have taken the window's activation, and shortcuts need
    // an active window with the focus in the editor.
    Reactivate();
    Editor().setFocus();
    // Cleared right before the key, since EnableEverything may itself have run the two measuring
    // commands.
    Started().clear();
    QTest::keyClick(&Editor(), c.key, c.modifiers);
    // The whole map is compared: the entry must have run exactly once, and no other with it.
    EXPECT_EQ(Started(), (std::map<QString, int>{{c.entry, 1}}));
  }
}

// The help's key list names the keys of the window, and every key of the window is in it
// (Alt+F4 belongs to the window manager).
TEST(HelpShortcuts, TheHelpListsExactlyTheKeysOfTheWindow) {
  // The check goes both ways: a key in the help must be in this set, and afterwards each key of
  // this set must have been seen in the help.
  std::set<QKeySequence> table;
  for (const auto& [entry, key] : TableShortcuts())
    table.insert(key);
  std::set<QKeySequence> listed;
  for (const QString& line : HelpShortcutsText().split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    // A line of the list is a key, a tab and a description. Lines with no tab, or beginning with a
    // tab, a space or a dash, are headings or continuations and name no key.
    if (tab <= 0 || line.startsWith(' ') || line.startsWith('-'))
      continue;
    QString name = line.left(tab);
    name.replace("Ctrl-", "Ctrl+");  // the list's own spelling of Ctrl+S
    const QKeySequence key(name, QKeySequence::PortableText);
    // A name that gives no key at all stops the test here, with the name in the message.
    ASSERT_FALSE(key.isEmpty()) << name.toStdString();
    if (key == QKeySequence(Qt::AltModifier | Qt::Key_F4))
      continue;
    EXPECT_TRUE(table.count(key)) << "the help names " << name.toStdString()
                                  << ", which runs nothing";
    listed.insert(key);
  }
  // Goes through all keys even after a failure, so one run names every key that the help leaves
  // out.
  for (const QKeySequence& key : table) {
    EXPECT_TRUE(listed.count(key))
        << "the help leaves out " << key.toString(QKeySequence::PortableText).toStdString();
  }
}

// The page of newer features names their menu entries as the menus do.
TEST(HelpShortcuts, TheNewFeaturesPageNamesTheEntriesAsTheMenusDo) {
  const QString page = HelpTopicsText();
  for (const char* entry :
       {"Klatkadoprzodu1", "Klatkadotyu1", "Sekundadoprzodu1", "Sekundadotyu1",
        "Zmieliczbklateknasekund1", "Sprawdnapisy1", "Kodowanie1", "Wczytajponowniejako1"}) {
    const CommandEntry* row = FindCommandEntry(entry);
    // Stops at an unknown entry, because its row is read right below.
    ASSERT_NE(row, nullptr) << entry;
    // The caption is passed with its length and so need not end in a zero byte. The "&" marks the
    // access key in a menu and is removed, as the help shows plain text.
    const QString caption =
        QString::fromUtf8(row->caption.data(), static_cast<qsizetype>(row->caption.size()))
            .remove('&');
    EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
  }
}

}  // namespace
}  // namespace klatkarz::testing
