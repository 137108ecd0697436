/*
 * Drives the opening, saving and closing of subtitle files through the main window, with the file
 * dialogs and message boxes answered from scripts. A test queues its answers in `dialogs` and
 * `boxes`, runs a command by name or calls Files(), and then compares the editor's text, the Save
 * state and the bytes on disk. Answers must be queued before the command runs, and assigning new
 * ScriptedMessageBoxes also starts a new record of the boxes shown. Two tests that provoke a full
 * disk need the right to make a device or to mount, and skip themselves without it.
 */
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <cerrno>
#include <cstring>

#include "main_window_fixture.h"

namespace klatkarz {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using Fixture = testing::MainWindowTest;
using testing::ScriptedMessageBoxes;

// Expects the bare file name: a document opened by its full path is still asked about as "a.txt".
std::string SaveQuestion(const std::string& name) {
  return "Aktualny plik tekstowy jest zmodyfikowany.\n\nZapisać zmiany w pliku „" + name +
         "”?\n\nTak: zapisz zmiany.\nNie: porzuć zmiany.\nAnuluj: wróć do edycji.";
}
const std::string kSaveQuestion = SaveQuestion("Subtitle.txt");

TEST_F(Fixture, StartsUntitledAndUnmodified) {
  EXPECT_EQ(FileName(), "Subtitle.txt");
  EXPECT_FALSE(SaveEnabled());
  EXPECT_FALSE(Commands().IsEnabled("Zamknijpliktekstowy1"));
  // The label reads 0:0 only until the first text is set. An empty text set later reads 1:1.
  EXPECT_EQ(Form().Window().CaretLabel()->text(), "0:0 ");
}

TEST_F(Fixture, TypingMarksTheDocumentChanged) {
  Type("{1}{}Ala");
  EXPECT_TRUE(SaveEnabled());
  EXPECT_TRUE(FileNameBold());
  Form().Document().SetModified(false);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_FALSE(FileNameBold());
}

TEST_F(Fixture, OpenLoadsTheFileUnmodifiedAndEnablesClose) {
  WriteBytes(Path("a.txt"), "{1}{2}Ala\r\n{3}{4}kot\r\n");
  dialogs.openAnswers = {Path("a.txt")};
  Commands().Run("Open1");
  // The editor holds plain '\n' breaks whatever the file used. The file's own breaks come back on
  // saving.
  EXPECT_EQ(Text(), "{1}{2}Ala\n{3}{4}kot\n");
  EXPECT_EQ(FileName(), Path("a.txt"));
  EXPECT_FALSE(SaveEnabled());
  EXPECT_FALSE(FileNameBold());
  EXPECT_TRUE(Commands().IsEnabled("Zamknijpliktekstowy1"));
  EXPECT_TRUE(boxes.shown.empty());
  // Style 0 is what a frame file leaves behind. A file kept in the form 0:00:05: gives 1 instead.
  EXPECT_EQ(Form().CurrentTimeStyle().value, 0);
}

TEST_F(Fixture, NewOnAChangedDocumentAsksAndFollowsTheAnswer) {
  Type("x");
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  Commands().Run("Nowy1");
  // Ends the test if no box appeared, because the next line reads the first one.
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(boxes.shown[0].caption, "Pytanie");
  EXPECT_EQ(Text(), "x");

  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  Commands().Run("Nowy1");
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(FileName(), "Subtitle.txt");
}

TEST_F(Fixture, TheSaveQuestionNamesTheFileAndYesSavesIt) {
  WriteBytes(Path("a.txt"), "{1}{2}Ala\r\n");
  Files().OpenSubtitleFile(Path("a.txt"));
  Editor().moveCursor(QTextCursor::End);
  Type("{3}{4}kot");
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("Nowy1");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{SaveQuestion("a.txt")});
  // The typed line ends the file without a break, so saving adds none after it.
  EXPECT_EQ(ReadBytes(Path("a.txt")), "{1}{2}Ala\r\n{3}{4}kot");
  EXPECT_EQ(Text(), "");
}

TEST_F(Fixture, NewAndOpenGiveTheEditorTheFocus) {
  Program& f = ShownForm();
  WriteBytes(Path("a.txt"), "{1}{2}Ala\r\n");
  // The window owns this field as its parent, so it is not deleted here. It only takes the focus
  // away from the editor.
  auto* elsewhere = new QLineEdit(&f.Window());
  elsewhere->show();
  for (const char* command : {"Nowy1", "Open1"}) {
    SCOPED_TRACE(command);
    elsewhere->setFocus();
    ASSERT_TRUE(elsewhere->hasFocus());
    // Queued in both rounds, although only Open1 asks for a file name.
    dialogs.openAnswers = {Path("a.txt")};
    Commands().Run(command);
    EXPECT_TRUE(Editor().hasFocus());
  }
}

TEST_F(Fixture, YesThenCancellingSaveAsKeepsTheChanges) {
  Type("x");
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("Nowy1");
  // No save answer is queued, which stands for cancelling the dialog. New must then stop, or the
  // text would be lost.
  EXPECT_EQ(dialogs.saveOffered, std::vector<QString>{"Subtitle.txt"});
  EXPECT_EQ(Text(), "x");
  EXPECT_TRUE(SaveEnabled());
}

TEST_F(Fixture, YesSavesUnderTheChosenNameBeforeGoingOn) {
  Type("x");
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  dialogs.saveAnswers = {Path("new.txt")};
  Commands().Run("Nowy1");
  EXPECT_EQ(ReadBytes(Path("new.txt")), "x");
  EXPECT_EQ(Text(), "");
  // The name is the untitled one again, because the new document replaces the one just saved as
  // new.txt.
  EXPECT_EQ(FileName(), "Subtitle.txt");
}

TEST_F(Fixture, SaveWritesTheOpenFileInItsOwnLineBreaks) {
  WriteBytes(Path("lf.txt"), "{1}{}a\n{2}{}b\n");
  Files().OpenSubtitleFile(Path("lf.txt"));
  Editor().moveCursor(QTextCursor::End);
  Type("{3}{}c");
  Commands().Run("Zapisz1");
  // The new line follows the file's LF breaks, and no dialog is asked since the file already has a
  // name.
  EXPECT_EQ(ReadBytes(Path("lf.txt")), "{1}{}a\n{2}{}b\n{3}{}c");
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(dialogs.saveOffered.empty());
}

TEST_F(Fixture, EveryByteValueComesBackThroughTheEditorUnchanged) {
  QByteArray line;
  // Builds one line of the 254 byte values that are not line breaks, including zero, so saving
  // must not stop at a zero byte.
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n')
      line.append(char(b));
  }
  // The escape \xa0 ends before the x, which is no hex digit, so that line holds the byte 0xA0 and
  // a letter. The first file ends without a line break and the second ends with one.
  const QByteArray files[] = {line + "\r\n{1}{}\xa0x\r\n" + line, line + "\n" + line + "\n"};
  for (const QByteArray& bytes : files) {
    WriteBytes(Path("all.txt"), bytes);
    Files().OpenSubtitleFile(Path("all.txt"));
    ASSERT_TRUE(boxes.shown.empty());
    // Saving an unchanged file needs the command itself: the Save entry is off until a change.
    Type("x");
    // Deleting the x is a further edit and not an undo, so the text is as before but the document
    // still counts as modified.
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
    Commands().Run("Zapisz1");
    EXPECT_EQ(ReadBytes(Path("all.txt")), bytes);
  }
}

TEST_F(Fixture, ANewDocumentIsSavedWithCrLf) {
  Type("a");
  QTest::keyClick(&Editor(), Qt::Key_Return);
  Type("b");
  dialogs.saveAnswers = {Path("crlf.txt")};
  Commands().Run("ZapiszJako1");
  EXPECT_EQ(ReadBytes(Path("crlf.txt")), "a\r\nb");
  EXPECT_EQ(FileName(), Path("crlf.txt"));
}

TEST_F(Fixture, SaveAsOntoAnExistingFileAsksAndNoWritesNothing) {
  WriteBytes(Path("old.txt"), "old");
  Type("new");
  dialogs.saveAnswers = {Path("old.txt")};
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  Commands().Run("ZapiszJako1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Plik o podanej nazwie istnieje\nZastąpić istniejący plik?");
  EXPECT_EQ(ReadBytes(Path("old.txt")), "old");
  EXPECT_TRUE(SaveEnabled());
  EXPECT_EQ(FileName(), "Subtitle.txt");

  // The refused attempt used up the first answer, so the name is queued again.
  dialogs.saveAnswers = {Path("old.txt")};
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("ZapiszJako1");
  EXPECT_EQ(ReadBytes(Path("old.txt")), "new");
  EXPECT_FALSE(SaveEnabled());
}

TEST_F(Fixture, AFailedLoadShowsTheErrorAndKeepsTheDocument) {
  Type("keep");
  // Clearing the modified state keeps the save question away, so the single box counted below is
  // the load error.
  Form().Document().SetModified(false);
  dialogs.openAnswers = {Path("missing.txt")};
  Commands().Run("Open1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(Text(), "keep");
  EXPECT_EQ(FileName(), "Subtitle.txt");
}

TEST_F(Fixture, AFailedSaveKeepsTheModifiedStateAndTheName) {
  Type("x");
  dialogs.saveAnswers = {Path("no/such/folder/x.txt")};
  Commands().Run("ZapiszJako1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_TRUE(SaveEnabled());
  // A save that failed must not take over the new name, or the next Save would go to a file that
  // was never written.
  EXPECT_EQ(FileName(), "Subtitle.txt");
}

TEST_F(Fixture, AnAcceptedConversionOnOpenLeavesTheDocumentModified) {
  WriteBytes(Path("t.txt"), "0:00:05:Tak\r\n");
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Answers().answers = {testing::DialogAnswers::AsItIs};
  Files().OpenSubtitleFile(Path("t.txt"));
  ASSERT_GE(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Problem");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(Answers().shown, QStringList{"Czas --> Klatka"});
  // 0:00:05 becomes frame 125, which is 5 s at 25 frames a second, the rate in the dialog when it
  // is left as it is.
  EXPECT_EQ(Text(), "{125}{}Tak\n");
  // The file still holds the time form: Save is on and closing asks.
  EXPECT_TRUE(SaveEnabled());
  EXPECT_TRUE(FileNameBold());
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  // False tells the caller not to go on, as after Cancel the changes are neither saved nor given
  // up.
  EXPECT_FALSE(Files().QuerySaveChanges());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{SaveQuestion("t.txt")});
  // Undoing the conversion gives the file's text back.
  Editor().undo();
  EXPECT_EQ(Text(), "0:00:05:Tak\n");
  // The conversion is a single undo step, and going back past it reaches the state that matches
  // the file.
  EXPECT_FALSE(SaveEnabled());

  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  // The undo left nothing to save, so the one scripted No goes to the offer to convert.
  Files().OpenSubtitleFile(Path("t.txt"));
  EXPECT_EQ(Text(), "0:00:05:Tak\n");
  EXPECT_EQ(Form().CurrentTimeStyle().value, 1);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_FALSE(FileNameBold());
}

TEST_F(Fixture, EveryLineKeepsItsOwnLineBreak) {
  // Opens `bytes`, lets `edit` change the editor, saves, and gives the bytes of the saved file.
  const auto SavedAfter = [this](const QByteArray& bytes, const auto& edit) {
    WriteBytes(Path("breaks.txt"), bytes);
    Files().OpenSubtitleFile(Path("breaks.txt"));
    edit();
    Commands().Run("Zapisz1");
    return ReadBytes(Path("breaks.txt"));
  };
  // Changes nothing in the text but leaves the document modified, which the Save command needs in
  // order to run.
  auto unchanged = [&] {
    Type("x");
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
  };
  for (const QByteArray& bytes :
       {QByteArray("{1}{2}a\rb\r\n"), QByteArray("{1}{}a\r{2}{}b\r{3}{}c\r"),
        QByteArray("\r\r\n\n\r"), QByteArray("a\nb\r\nc\rd")}) {
    EXPECT_EQ(SavedAfter(bytes, unchanged), bytes);
  }

  // Three breaks are CRLF, one is CR and one is LF, so CRLF is the most common one for new lines.
  const QByteArray mixed = "{1}{}a\r\n{2}{}b\r{3}{}c\n{4}{}d\r\n{5}{}e\r\n";
  auto editThirdLine = [&] {
    // Blocks are counted from 0, so number 2 is the third line.
    QTextCursor cursor(Editor().document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    Editor().setTextCursor(cursor);
    Type("!");
  };
  EXPECT_EQ(SavedAfter(mixed, editThirdLine), "{1}{}a\r\n{2}{}b\r{3}{}c!\n{4}{}d\r\n{5}{}e\r\n");

  // A new line gets the file's most common break.
  auto splitSecondLine = [&] {
    QTextCursor cursor(Editor().document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    Editor().setTextCursor(cursor);
    QTest::keyClick(&Editor(), Qt::Key_Return);
    Type("{9}{}nowa");
  };
  // The line that was split keeps its CR, and the typed line after it gets CRLF. The lines below
  // keep the breaks they had.
  EXPECT_EQ(SavedAfter(mixed, splitSecondLine),
            "{1}{}a\r\n{2}{}b\r{9}{}nowa\r\n{3}{}c\n{4}{}d\r\n{5}{}e\r\n");

  // Joining two lines and undoing it brings every break back.
  auto joinAndUndo = [&] {
    QTextCursor cursor(Editor().document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    Editor().setTextCursor(cursor);
    // Delete at the end of the second line joins the third to it, and Backspace then removes the
    // "b". The two undos take back both steps.
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
    Editor().undo();
    Editor().undo();
    // Undoing everything leaves the document unmodified, so another edit is needed before Save can
    // run.
    Type("x");
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
  };
  EXPECT_EQ(SavedAfter(mixed, joinAndUndo), mixed);
  // The next save starts from what the last one wrote.
  Editor().moveCursor(QTextCursor::End);
  Type("{6}{}f");
  Commands().Run("Zapisz1");
  EXPECT_EQ(ReadBytes(Path("breaks.txt")), mixed + "{6}{}f");
}

TEST_F(Fixture, ASaveThatFailsShowsWhyAndKeepsTheDocumentModified) {
  // A device that is always full, of our own so that nothing outside the test can be hit.
  if (::mknod(QFile::encodeName(Path("full.txt")).constData(), S_IFCHR | 0666, makedev(1, 7)) !=
      0) {
    // Making a device node needs special rights, so the test is skipped for an ordinary user.
    GTEST_SKIP() << "cannot make a device here";
  }
  if (QFile device(Path("full.txt")); !device.open(QIODevice::WriteOnly))
    GTEST_SKIP() << "devices cannot be opened on this file system";
  WriteBytes(Path("a.txt"), "{1}{}a\r\n");
  Files().OpenSubtitleFile(Path("a.txt"));
  Type("x");
  dialogs.saveAnswers = {Path("full.txt")};
  // The device already exists under the chosen name, so the question about replacing it comes
  // first. The Yes answers that one, and the error is the second box.
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("ZapiszJako1");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].caption, "Błąd");
  EXPECT_EQ(boxes.shown[1].text, "Nie można zapisać pliku \"" + Path("full.txt").toStdString() +
                                     "\".\nBrak miejsca na dysku.");
  EXPECT_TRUE(SaveEnabled());
  EXPECT_TRUE(FileNameBold());
  // The document still belongs to a.txt, so a later Save goes there and not to the full device.
  EXPECT_EQ(FileName(), Path("a.txt"));
}

TEST_F(Fixture, SavingOntoAFullFileSystemLeavesTheFileAsItWas) {
  if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  // The destructor unmounts however the test ends, also after a failed ASSERT, so the fixture's
  // folder is free again when it is cleaned up.
  struct Unmount {
    QByteArray path;
    ~Unmount() { ::umount(path.constData()); }
  } unmount{QFile::encodeName(dir.path())};
  const QByteArray old = "{1}{}stary\r\n";
  // Written after mounting, so that the file lies on the small file system.
  WriteBytes(Path("a.txt"), old);
  Files().OpenSubtitleFile(Path("a.txt"));
  {
    QFile filler(Path("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // QFile buffers its writes, so a write may seem to succeed on a full disk. Flushing after each
    // block brings the failure to light and ends the loop.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  Editor().moveCursor(QTextCursor::End);
  Type(QString(3000, u'y'));
  Commands().Run("Zapisz1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_NE(boxes.shown[0].text.find("\nBrak miejsca na dysku."), std::string::npos);
  // The old contents must survive whole, so a save may not empty the file before the new contents
  // are written.
  EXPECT_EQ(ReadBytes(Path("a.txt")), old);
  EXPECT_TRUE(SaveEnabled());
}

TEST_F(Fixture, OnlyTheFirstLineDecidesTheTimeFormOffer) {
  // The first line is in frame form, so the time on the second line brings up no question.
  WriteBytes(Path("f.txt"), "{1}{}a\r\n0:00:05:Tak\r\n");
  Files().OpenSubtitleFile(Path("f.txt"));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Fixture, CloseTextFileIsSpentEvenWhenCancelled) {
  WriteBytes(Path("a.txt"), "a");
  Files().OpenSubtitleFile(Path("a.txt"));
  Type("x");
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  Commands().Run("Zamknijpliktekstowy1");
  // The caret is at the start after opening, so the x stands before the a.
  EXPECT_EQ(Text(), "xa");
  EXPECT_FALSE(Commands().IsEnabled("Zamknijpliktekstowy1"));
}

TEST_F(Fixture, TheCursorLabelShowsTheCaretLineAndTheLineCountPlusOne) {
  Editor().setPlainText("");
  EXPECT_EQ(Form().Window().CaretLabel()->text(), "1:1 ");
  Editor().setPlainText("a\nb");
  Editor().moveCursor(QTextCursor::Start);
  // Two lines plus one give 3. The empty text above counts as no lines, hence 1:1.
  EXPECT_EQ(Form().Window().CaretLabel()->text(), "1:3 ");
}

TEST_F(Fixture, OnlyAChangeOfTheLineCountAsksTheOverlayToLookAgain) {
  Editor().setPlainText("{1}{}a");
  OverlayController& overlay = Form().Overlay();
  overlay.Tick();  // a tick does the pending resync
  ASSERT_FALSE(overlay.ResyncPending());
  // A letter typed within a line leaves the line count alone. Only the Return below changes it.
  Type("b");
  EXPECT_FALSE(overlay.ResyncPending());
  QTest::keyClick(&Editor(), Qt::Key_Return);
  EXPECT_TRUE(overlay.ResyncPending());
}

TEST_F(Fixture, PastedTextIsLimitedToTheCodePage) {
  QApplication::clipboard()->setText(QString::fromUtf8("mañana “x” ☺"));
  Commands().Run("Wklej1");
  // A letter the code page lacks falls back to its base letter, ñ to n, and a sign without one
  // becomes '?'. The curly quotes are in the code page and stay.
  EXPECT_EQ(Text(), QString::fromUtf8("manana “x” ?"));
}

TEST_F(Fixture, ALongDocumentTakesTypingAndPastingWhole) {
  // A series file of 20000 lines passes 300000 characters.
  const QString line = QStringLiteral("{100000}{100100}Ala ma kota|a kot ma Ale\n");
  QString text;
  for (int i = 0; i < 20000; ++i)
    text += line;
  Editor().setPlainText(text);
  const int before = Editor().TextLength();
  // Each line is 41 characters with its break, so the text comes to 820000.
  ASSERT_GT(before, 300000);
  Editor().moveCursor(QTextCursor::End);
  Type("zx");
  QApplication::clipboard()->setText("12345");
  Commands().Run("Wklej1");
  // The 7 are the two typed letters and the five pasted digits. Fewer would mean that some limit
  // had cut them off.
  EXPECT_EQ(Editor().TextLength(), before + 7);
  EXPECT_TRUE(Text().endsWith("zx12345"));
  // A dropped or input-method text is no different.
  QInputMethodEvent commit;
  commit.setCommitString("ab");
  QApplication::sendEvent(&Editor(), &commit);
  EXPECT_TRUE(Text().endsWith("zx12345ab"));
}

TEST_F(Fixture, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  Program& f = ShownForm();
  Type("x");
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  // close() gives false when the window refuses, so the same window can be asked again below.
  EXPECT_FALSE(f.Window().close());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kSaveQuestion});
  // Yes, then cancelling the Save As dialog: the window stays and so do the changes.
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  EXPECT_FALSE(f.Window().close());
  EXPECT_EQ(Text(), "x");
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  EXPECT_TRUE(f.Window().close());
}

TEST_F(Fixture, ClosingWithoutChangesAsksNothing) {
  Program& f = ShownForm();
  EXPECT_TRUE(f.Window().close());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Fixture, TheCommandLineOpensTheFirstSubtitleFile) {
  WriteBytes(Path("a.txt"), "{1}{}A");
  WriteBytes(Path("b.txt"), "{1}{}B");
  // Set before the program is started by ShownForm(). film.ass is never written to disk and is
  // passed over, and b.txt is ignored because a.txt comes first.
  arguments = {Path("film.ass"), Path("a.txt"), Path("b.txt")};
  ShownForm();
  // Lets anything queued during the start run before the text is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(Text(), "{1}{}A");
  EXPECT_EQ(FileName(), Path("a.txt"));
}

}  // namespace
}  // namespace klatkarz
