/*
 * Exercises spell checking in the subtitle editor, first through a controller attached to a bare
 * editor, then through the whole program window. The first fixture creates its controller on first
 * use, so a test can call Make beforehand to choose other dictionary folders. SwitchOn must finish
 * before underlines are compared, because the dictionary becomes ready some time after checking is
 * enabled. Results are read back from the text layouts, the context menu, the scripted message
 * boxes and the personal word list on disk. The window tests go through menu commands and the
 * settings file instead.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dialogs/check_list_dialog.h"
#include "document/subtitle_check_command.h"
#include "editor/spelling_controller.h"
#include "editor/spelling_highlighter.h"
#include "editor/subtitle_editor.h"
#include "main_window_fixture.h"
#include "scripted_message_boxes.h"
#include "settings/ini_file.h"
#include "spelling/speller.h"
#include "test_dictionary.h"

namespace klatkarz {
namespace {

using testing::App;
using testing::ScratchFolder;
using testing::ScriptedMessageBoxes;
using testing::WritePolishDictionary;

// Binary mode keeps line ends as they are on disk, so a comparison with "\n" is exact. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The words of a line under a wavy line.
QStringList Underlined(const SubtitleEditor& editor, int line) {
  // Lines count from 0, and the line must exist: an invalid block has no layout to read.
  const QTextBlock block = editor.document()->findBlockByNumber(line);
  QStringList words;
  // These are the extra formats laid over the block for display, not the character formats stored
  // in the document. That is why underlining can come and go without an edit.
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
      words << block.text().mid(range.start, range.length);
  }
  return words;
}

// An editor on the screen with spelling from a few-word Polish dictionary.
class SpellingTest : public ::testing::Test {
 protected:
  SpellingTest() {
    App();
    WritePolishDictionary(dictionaries.Path(), "pl_PL", false);
    editor.resize(400, 200);
    editor.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
  }

  // Makes the controller with the standard test dictionary unless a test has already called Make
  // with other folders.
  SpellingController& Spelling() {
    if (!spelling)
      Make({dictionaries.Path()});
    return *spelling;
  }
  void Make(std::vector<std::string> folders) {
    // The old controller must go first. With the assignment alone, the new one would be
    // constructed while the old one was still attached to the same editor.
    spelling.reset();
    spelling = std::make_unique<SpellingController>(editor, boxes, std::move(folders), WordList());
  }
  // Waits up to 10 seconds for the dictionary, then handles the events still queued, so that
  // callers can compare underlines straight away. A failed ASSERT here leaves only this helper:
  // the calling test records the failure and runs on.
  void SwitchOn() {
    ASSERT_TRUE(Spelling().SetEnabled(true, true));
    ASSERT_TRUE(QTest::qWaitFor([this] { return spelling->Ready(); }, 10000));
    QCoreApplication::processEvents();
  }
  // The path stays the same for the whole test, so a second controller from Make reads the list
  // that the first one wrote.
  std::string WordList() const { return config.File("klatkarz/slownik.txt"); }

  // The context menu on the first occurrence of `word` in the text.
  std::unique_ptr<QMenu> MenuOn(const QString& word) {
    // An index in the plain text is also a cursor position, since a line break counts as one
    // character in both. One past the start lies inside the word, after its first letter. The
    // caller owns the returned menu.
    const int at = editor.toPlainText().indexOf(word);
    EXPECT_GE(at, 0);
    QTextCursor cursor(editor.document());
    cursor.setPosition(at + 1);
    return std::unique_ptr<QMenu>(Spelling().ContextMenuAt(editor.cursorRect(cursor).center()));
  }
  // Compares the whole text of the entry. Null means there is no such entry, which some tests
  // expect.
  static QAction* Entry(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
      if (action->text() == text)
        return action;
    }
    return nullptr;
  }

  ScratchFolder dictionaries;
  ScratchFolder config;
  SubtitleEditor editor;
  ScriptedMessageBoxes boxes;
  // Declared last so that it is destroyed first, while the editor and the message boxes it was
  // given still exist.
  std::unique_ptr<SpellingController> spelling;
};

// The lines mix correct words, misspellings, numbers, a time, a hyphenated word and formatting
// codes with letters in them, such as the font name Arial. Only words outside the codes may be
// underlined. "Psy" is expected because the few-word dictionary does not accept it.
TEST_F(SpellingTest, UnderlinesMisspeltWordsButNoCodesOrNumbers) {
  editor.setPlainText(
      "{1}{25}Ala ma kota|{y:i}kotx np. 25 {c:$0000FF}piesx\n"
      "{26}{50}biały-czerwony Żółw 00:01:02,500 {f:Arial}{s:20}\n"
      "{51}{75}{Y:b}Psy, koty.");
  // Underlines are no edit: the document's listeners (the check list, the timeline, backups)
  // must not hear of them.
  QObject listener;
  int edits = 0;
  // Connected after setPlainText, so filling the editor is not counted. The listener as context
  // ends the connection with the test body, before the editor goes, so no late signal can reach
  // the dead counter.
  QObject::connect(editor.document(), &QTextDocument::contentsChanged, &listener,
                   [&edits] { ++edits; });
  SwitchOn();
  EXPECT_EQ(Underlined(editor, 0), (QStringList{"kotx", "piesx"}));
  EXPECT_EQ(Underlined(editor, 1), QStringList());
  EXPECT_EQ(Underlined(editor, 2), QStringList{"Psy"});
  EXPECT_EQ(edits, 0);
  // Typing checks the line again.
  QTextCursor end(editor.document()->findBlockByNumber(1));
  end.movePosition(QTextCursor::EndOfBlock);
  editor.setTextCursor(end);
  // Nothing waits after the keys: the underline has to be there as soon as keyClicks returns.
  QTest::keyClicks(&editor, " psiak");
  EXPECT_EQ(Underlined(editor, 1), QStringList{"psiak"});
  // Switched off, no line keeps an underline.
  edits = 0;
  Spelling().SetEnabled(false, true);
  EXPECT_EQ(Underlined(editor, 0), QStringList());
  EXPECT_EQ(Underlined(editor, 1), QStringList());
  EXPECT_EQ(edits, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// Every line holds the same misspelling, from "{0}{5}kotx" to "{29990}{29995}kotx", so a line
// without an underline is one that was not checked.
TEST_F(SpellingTest, OnlyTheLinesInViewAreChecked) {
  QStringList lines;
  for (int i = 0; i < 3000; ++i)
    lines << QString("{%1}{%2}kotx").arg(i * 10).arg(i * 10 + 5);
  editor.setPlainText(lines.join('\n'));
  SwitchOn();
  const auto [first, last] = editor.LinesInView();
  EXPECT_EQ(first, 0);
  // A loose bound: the exact number of visible lines depends on the font.
  EXPECT_LT(last, 100);
  EXPECT_EQ(Underlined(editor, 0), QStringList{"kotx"});
  EXPECT_EQ(Underlined(editor, 2999), QStringList());
  EXPECT_EQ(Underlined(editor, 1500), QStringList());
  // A taller window shows more lines, and they are checked too.
  EXPECT_EQ(Underlined(editor, last + 20), QStringList());
  editor.resize(400, 800);
  // Lets the event loop run once for the resize, then handles whatever that queued.
  QTest::qWait(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Underlined(editor, last + 20), QStringList{"kotx"});
  // Underlining is no edit of the text.
  QObject listener;
  int changes = 0;
  QObject::connect(&editor, &QPlainTextEdit::textChanged, &listener, [&changes] { ++changes; });
  // Cleared here so that the check below can fail only through something done after this point,
  // namely scrolling, underlining or switching off.
  editor.document()->setModified(false);
  editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
  QTest::qWait(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Underlined(editor, 2999), QStringList{"kotx"});
  // The jump to the end passes over the middle, and lines passed over stay unchecked.
  EXPECT_EQ(Underlined(editor, 1500), QStringList());
  Spelling().SetEnabled(false, false);
  EXPECT_EQ(Underlined(editor, 2999), QStringList());
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(editor.document()->isModified());
  EXPECT_EQ(editor.document()->availableUndoSteps(), 0);
}

TEST_F(SpellingTest, ASuggestionReplacesTheWordAsOneUndoStep) {
  editor.setPlainText("{1}{25}Ala ma kotx");
  SwitchOn();
  editor.moveCursor(QTextCursor::End);
  // Puts a separate edit before the replacement. The undo below must bring back "kotx" and keep
  // the "!", which shows that the two are not merged into one step.
  QTest::keyClicks(&editor, "!");
  std::unique_ptr<QMenu> menu = MenuOn("kotx");
  ASSERT_NE(Entry(*menu, "Dodaj do słownika"), nullptr);
  ASSERT_NE(Entry(*menu, "Ignoruj"), nullptr);
  // The suggestions come first; the usual entries stay below.
  EXPECT_EQ(menu->actions().first()->text(), "kot");
  ASSERT_NE(Entry(*menu, "koty"), nullptr);
  EXPECT_GT(menu->actions().size(), 8);
  Entry(*menu, "koty")->trigger();
  EXPECT_EQ(editor.toPlainText(), "{1}{25}Ala ma koty!");
  EXPECT_EQ(Underlined(editor, 0), QStringList());
  editor.undo();
  EXPECT_EQ(editor.toPlainText(), "{1}{25}Ala ma kotx!");
  editor.redo();
  EXPECT_EQ(editor.toPlainText(), "{1}{25}Ala ma koty!");
  // A correct word offers no suggestions.
  std::unique_ptr<QMenu> plain = MenuOn("Ala");
  EXPECT_EQ(Entry(*plain, "Ignoruj"), nullptr);
}

TEST_F(SpellingTest, TheMouseAndTheMenuKeyOpenTheMenuOfTheWordThere) {
  editor.setPlainText("{1}{25}Ala ma kotx");
  SwitchOn();
  QTextCursor onWord(editor.document());
  // Two letters into the word, between "ko" and "tx".
  onWord.setPosition(editor.toPlainText().indexOf("kotx") + 2);
  // The entries of the menu that pops up, which is then closed.
  const auto shown = [](const std::function<void()>& open) {
    QStringList entries;
    // Has to be scheduled before open(), which does not return while the menu is up: the timer
    // fires inside the menu's own event loop, reads the entries and closes it.
    QTimer::singleShot(0, [&entries] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* action : popup->actions())
          entries << action->text();
        popup->close();
      }
    });
    open();
    return entries;
  };
  const QPoint point = editor.cursorRect(onWord).center();
  const QStringList byMouse = shown([&] {
    // A mouse event goes to the viewport and carries the position of the word in viewport
    // coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, editor.viewport()->mapToGlobal(point));
    QApplication::sendEvent(editor.viewport(), &event);
  });
  EXPECT_TRUE(byMouse.contains("Ignoruj")) << byMouse.join(',').toStdString();
  EXPECT_EQ(byMouse.value(0), "kot");
  editor.setTextCursor(onWord);
  const QStringList byKey = shown([&] {
    // The point (1, 1) is in the corner, away from the word, so the menu can match the mouse's
    // only if it goes by the text cursor set above.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                            editor.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&editor, &event);
  });
  EXPECT_EQ(byKey, byMouse);
  // Elsewhere only the usual entries.
  editor.moveCursor(QTextCursor::Start);
  const QStringList elsewhere = shown([&] {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                            editor.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&editor, &event);
  });
  EXPECT_FALSE(elsewhere.isEmpty());
  EXPECT_FALSE(elsewhere.contains("Ignoruj"));
}

TEST_F(SpellingTest, ASuggestionTheCodePageCannotHoldIsTypedAsTypingDoes) {
  // A Unicode dictionary may suggest a letter a Windows-1250 document has no byte for.
  const std::string folder = dictionaries.File("utf8");
  std::filesystem::create_directories(folder);
  // The TRY line names letters hunspell may swap in when it looks for suggestions, so "manana"
  // leads to "mañana" by changing its third letter. The "1" that opens the .dic file is its word
  // count.
  std::ofstream(folder + "/pl_PL.aff") << "SET UTF-8\nTRY ñn\n";
  std::ofstream(folder + "/pl_PL.dic") << "1\nmañana\n";
  Make({folder});
  editor.setPlainText("{1}{2}manana");
  SwitchOn();
  ASSERT_EQ(editor.Encoding(), TextEncoding::Windows1250);
  std::unique_ptr<QMenu> menu = MenuOn("manana");
  ASSERT_NE(Entry(*menu, "mañana"), nullptr);
  Entry(*menu, "mañana")->trigger();
  // Triggering the entry leaves the text as it was: no substitute character and no half-made
  // replacement.
  EXPECT_EQ(editor.toPlainText(), "{1}{2}manana");
}

TEST_F(SpellingTest, AddedWordsPersistInThePersonalList) {
  editor.setPlainText("{1}{2}Kowalskix i Nowakx");
  SwitchOn();
  // "i" is not in the small dictionary either. It stays underlined throughout and shows that
  // adding or ignoring one word leaves the others alone.
  ASSERT_EQ(Underlined(editor, 0), (QStringList{"Kowalskix", "i", "Nowakx"}));
  // The temporary menu lives until the end of the full statement, so its action is still valid
  // while it is triggered.
  Entry(*MenuOn("Kowalskix"), "Dodaj do słownika")->trigger();
  EXPECT_EQ(Underlined(editor, 0), (QStringList{"i", "Nowakx"}));
  EXPECT_EQ(ReadFile(WordList()), "Kowalskix\n");
  Entry(*MenuOn("Nowakx"), "Ignoruj")->trigger();
  EXPECT_EQ(Underlined(editor, 0), QStringList{"i"});
  EXPECT_EQ(ReadFile(WordList()), "Kowalskix\n");

  // The next run knows the added word, not the ignored one.
  Make({dictionaries.Path()});
  SwitchOn();
  EXPECT_EQ(Underlined(editor, 0), (QStringList{"i", "Nowakx"}));
}

TEST_F(SpellingTest, AMissingDictionaryIsSaidWhenTheUserSwitchesSpellingOn) {
  ScratchFolder empty;
  Make({empty.Path()});
  // At the start nobody asked: no message, spelling stays off.
  EXPECT_FALSE(spelling->SetEnabled(true, false));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(spelling->SetEnabled(true, true));
  EXPECT_FALSE(spelling->Enabled());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Sprawdzanie pisowni");
  EXPECT_EQ(boxes.shown[0].text,
            "Nie znaleziono słownika pisowni pl_PL.\nZainstaluj słownik programu hunspell dla "
            "tego języka (dla polskiego: pakiet hunspell-pl) i włącz sprawdzanie pisowni "
            "ponownie.\nPisanie działa bez zmian, tylko bez podkreślania błędów.");
  // Entry works as ever.
  QTest::keyClicks(&editor, "{1}{2}kotx");
  EXPECT_EQ(editor.toPlainText(), "{1}{2}kotx");
  EXPECT_EQ(Underlined(editor, 0), QStringList());
  // So does a language without a dictionary.
  Make({dictionaries.Path()});
  SwitchOn();
  spelling->SetLanguage("xx_XX");
  EXPECT_FALSE(spelling->Enabled());
  EXPECT_EQ(Underlined(editor, 0), QStringList());
  // The boxes belong to the fixture and outlive the controllers, so the count goes on: one message
  // from the missing dictionary, one from the unknown language.
  EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(SpellingTest, NextMisspeltWordGoesOnFromTheTopAfterTheEnd) {
  editor.setPlainText("{1}{2}kotx ma\n{3}{4}Ala\n{5}{6}ma piesx");
  SwitchOn();
  editor.moveCursor(QTextCursor::Start);
  QStringList found;
  // Three searches over two misspellings: the third has to wrap round to "kotx". Each search
  // starts from the selection that the previous one left.
  for (int i = 0; i < 3; ++i) {
    Spelling().NextMisspeltWord();
    found << editor.textCursor().selectedText();
  }
  EXPECT_EQ(found, (QStringList{"kotx", "piesx", "kotx"}));
  EXPECT_TRUE(boxes.shown.empty());
  editor.setPlainText("{1}{2}Ala ma kota");
  // With nothing misspelt, the search must end after going round and say so, instead of looping.
  Spelling().NextMisspeltWord();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Nie znaleziono błędów pisowni.");
}

// The window: its menu, its settings and the list of problems.
class SpellingWindowTest : public testing::MainWindowTest {
 protected:
  SpellingWindowTest() {
    WritePolishDictionary(dictionaries.Path(), "pl_PL", false);
    WritePolishDictionary(dictionaries.Path(), "pl_XX", true);
    // DICPATH is the environment variable hunspell uses for extra dictionary folders. It is set in
    // the constructor so that it is in place before a test body creates the window.
    qputenv("DICPATH", QByteArray::fromStdString(dictionaries.Path()));
  }
  // Runs before the folder member is destroyed, so the variable does not go on naming a deleted
  // folder for later tests in the same process.
  ~SpellingWindowTest() override { qunsetenv("DICPATH"); }

  ScratchFolder dictionaries;
};

TEST_F(SpellingWindowTest, OnByDefaultAndKeptInTheSettings) {
  ShownForm();
  EXPECT_TRUE(Commands().IsChecked("Sprawdzaniepisowni1"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Spelling().Ready(); }, 10000));
  QMenu* languages = Commands().Menu("Jzykpisowni1");
  // The menu actions are found by object name, a fixed prefix followed by the language code.
  QAction* polish = languages->findChild<QAction*>("JzykPisowni_pl_PL");
  ASSERT_NE(polish, nullptr);
  EXPECT_TRUE(polish->isChecked());
  QAction* other = languages->findChild<QAction*>("JzykPisowni_pl_XX");
  ASSERT_NE(other, nullptr);
  other->trigger();
  EXPECT_EQ(Form().Spelling().Language(), "pl_XX");
  Commands().Run("Sprawdzaniepisowni1");
  EXPECT_FALSE(Commands().IsChecked("Sprawdzaniepisowni1"));
  // Closing the window is what gets the settings written; the file is read only afterwards.
  Form().Window().close();
  IniFile file(SettingsFilePath());
  file.Load();
  // The default of -1 differs from the expected 0, so a key that was never written fails the test.
  EXPECT_EQ(file.ReadInteger("Settings", "SpellCheck", -1), 0);
  EXPECT_EQ(file.ReadString("Settings", "SpellLanguage", ""), "pl_XX");
}

TEST_F(SpellingWindowTest, TheCheckListShowsMisspeltWordsWhenItsSettingIsOn) {
  for (const bool listed : {true, false}) {
    IniFile file(SettingsFilePath());
    file.WriteInteger("Settings", "CheckSpelling", listed ? 1 : 0);
    ASSERT_TRUE(file.Save());
    // The window from the previous round has to go, so that ShownForm builds a new one that starts
    // with the setting just saved.
    form.reset();
    ShownForm();
    Editor().setPlainText("{0}{50}Ala ma kotx\n{60}{100}piesx");
    // The check is run only once the dictionary is ready, since without it there would be no
    // misspelt words to list.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Spelling().Ready(); }, 10000));
    Commands().Run("Sprawdnapisy1");
    QStringList rows;
    const QAbstractItemModel& model = *Form().CheckList().ListProblems->model();
    for (int i = 0; i < model.rowCount(); ++i) {
      rows << QString::fromUtf8("Linia %1: %2")
                  .arg(model.index(i, 0).data().toString(), model.index(i, 1).data().toString());
    }
    if (listed) {
      EXPECT_EQ(rows, (QStringList{"Linia 1: możliwy błąd pisowni: „kotx”",
                                   "Linia 2: możliwy błąd pisowni: „piesx”"}));
    } else {
      // With the setting off, only the absence of spelling rows matters; other kinds of problem
      // would be allowed here.
      EXPECT_FALSE(rows.join('\n').contains("pisowni")) << rows.join('\n').toStdString();
    }
    // The window asks whether to save the changed text.
    Editor().document()->setModified(false);
  }
}

}  // namespace
}  // namespace klatkarz
