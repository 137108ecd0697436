// What the program makes of the facts it starts from (the desktop, the settings file, the
// backups, the command line), the document's own path and the names of its undo steps.
#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>

#include "dialogs/check_list_dialog.h"
#include "main_window_fixture.h"
#include "program/command_table.h"
#include "recovery/recovery_store.h"
#include "settings/ini_file.h"

namespace klatkarz::testing {
namespace {

using Fixture = MainWindowTest;

// The settings file the program will read, holding `keys` of [Settings].
void WriteSettings(const std::vector<std::pair<const char*, int>>& keys) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  IniFile ini(SettingsFilePath());
  for (const auto& [key, value] : keys)
    ini.WriteInteger("Settings", key, value);
  ASSERT_TRUE(ini.Save());
}

// A file that happens to carry the name the title strip gives a new document is a file like
// any other: saved in place by Ctrl+S, read again by "Wczytaj ponownie jako…".
TEST_F(Fixture, AFileNamedSubtitleTxtIsSavedInPlaceAndReloads) {
  // Named as a user in its folder names it: klatkarz Subtitle.txt
  WriteBytes(Path("Subtitle.txt"), "{1}{2}Ala\n");
  struct InFolder {
    const QString before = QDir::currentPath();
    explicit InFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(before); }
  } inFolder(dir.path());
  arguments = {"Subtitle.txt"};
  ShownForm();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Text().isEmpty(); }, 5000));
  ASSERT_EQ(Text(), "{1}{2}Ala\n");
  EXPECT_EQ(FileName(), "Subtitle.txt");
  Reactivate();
  Editor().moveCursor(QTextCursor::Start);
  Type("x");
  QTest::keyClick(&Editor(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.saveOffered.empty()) << "no Save As for a file that has a name";
  EXPECT_EQ(ReadBytes(Path("Subtitle.txt")), "x{1}{2}Ala\n");
  EXPECT_FALSE(SaveEnabled());

  WriteBytes(Path("Subtitle.txt"), "{1}{2}\xb1\n");  // "ą" in ISO-8859-2, "ħ" in Windows-1250
  Commands().Run("reload-as-iso-8859-2");
  EXPECT_EQ(Text(), QString::fromUtf8("{1}{2}ą\n"));
  EXPECT_EQ(Form().Window().EncodingStripLabel()->text(), "ISO-8859-2 ");
}

// Subtitles go on the picture by default only where the subtitle window cannot keep its place.
TEST(ProgramStart, TheDesktopDecidesWhereSubtitlesGoByDefault) {
  const std::pair<OverlayDesktop, bool> cases[] = {{OverlayDesktop::X11, false},
                                                   {OverlayDesktop::XWayland, false},
                                                   {OverlayDesktop::NativeWayland, true}};
  for (const auto& [desktop, onPicture] : cases) {
    struct Start : MainWindowTest {
      using MainWindowTest::desktop;
      using MainWindowTest::Form;
      using MainWindowTest::ShownForm;
      void TestBody() override {}
    } start;
    start.desktop = desktop;
    start.ShownForm();
    EXPECT_EQ(start.Form().CurrentSettings().SubtitlesOnPicture, onPicture)
        << static_cast<int>(desktop);
  }
}

// A backup left over and a file named on the command line: the file opens first, then the
// backup is offered, so the restored text is what the editor shows, and the backup stays until
// the text is saved.
TEST_F(Fixture, ABackupRestoredAtStartWinsOverTheCommandLinesFile) {
  QTemporaryDir state;
  const std::string folder = QDir(state.path()).filePath("klatkarz").toStdString();
  {
    recovery::RecoveryStore killed(folder, std::chrono::system_clock::now, "killed");
    ASSERT_EQ(killed.Write(Path("film.txt").toStdString(), "windows-1250", files::LineBreak::Lf,
                           "{1}{2}restored\n"),
              0);
  }
  WriteBytes(Path("film.txt"), "{1}{2}on disk\n");
  WriteBytes(Path("other.txt"), "{5}{6}other\n");
  recovery::RecoveryStore store(folder);
  backups = &store;
  arguments = {Path("other.txt")};
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  ShownForm();
  // QtTest's QTRY_ macros would only return quietly here: GoogleTest never hears of them.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Text().isEmpty(); }, 5000));
  EXPECT_EQ(Text(), "{1}{2}restored\n");
  EXPECT_EQ(FileName(), Path("film.txt"));
  EXPECT_TRUE(SaveEnabled());
  const auto backupsLeft = [&] {
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
  };
  EXPECT_EQ(backupsLeft(), QStringList{"killed.recovery"});
  Commands().Run("save");
  EXPECT_EQ(ReadBytes(Path("film.txt")), "{1}{2}restored\n");
  EXPECT_TRUE(backupsLeft().isEmpty());
}

// Each limit of the settings file reaches the checks.
TEST_F(Fixture, TheSettingsFileGivesTheCheckLimits) {
  WriteSettings({{"MinDisplayMs", 1500}, {"MaxDisplayMs", 5000}, {"MaxCharsPerSecond", 12}});
  ShownForm();
  const VectorLineList lines({"{0}{50}a"});
  const CheckLimits limits = Form().CurrentCheckLimits(lines);
  EXPECT_DOUBLE_EQ(limits.minimumSeconds, 1.5);
  EXPECT_DOUBLE_EQ(limits.maximumSeconds, 5.0);
  EXPECT_DOUBLE_EQ(limits.charactersPerSecond, 12.0);
  EXPECT_DOUBLE_EQ(limits.frameRate, 25.0);

  // 30 letters in 2 seconds: too fast at 12 a second.
  Editor().setPlainText("{0}{50}" + QString(30, u'a') + "\n");
  Commands().Run("check-subtitles");
  const QAbstractItemModel& rows = *Form().CheckList().ListProblems->model();
  ASSERT_EQ(rows.rowCount(), 1);
  const QString row = rows.index(0, 1).data().toString();
  EXPECT_TRUE(row.startsWith("za szybko do przeczytania") &&
              row.contains(QString::fromUtf8("najwyżej 12")))
      << row.toStdString();
}

// Undo and redo say which command they take back or do again; the keys stay the editor's.
TEST_F(Fixture, UndoAndRedoEntriesNameTheStep) {
  ShownForm();
  Editor().setPlainText("{10}{20}a\n{30}{40}b\n");
  EXPECT_FALSE(Commands().IsEnabled("undo"));
  Editor().selectAll();
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("nudge-forward");
  ASSERT_EQ(Text(), "{15}{25}a\n{35}{45}b\n");
  EXPECT_TRUE(Commands().Action("undo")->text().startsWith(
      QString::fromUtf8("&Cofnij: Przesuń tekst o 5 klatek do przodu\t")))
      << Commands().Action("undo")->text().toStdString();
  Editor().moveCursor(QTextCursor::End);
  Type("x");
  EXPECT_TRUE(
      Commands().Action("undo")->text().startsWith(QString::fromUtf8("&Cofnij: edycja tekstu")));
  QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Commands().Action("undo")->text().startsWith(
      QString::fromUtf8("&Cofnij: Przesuń tekst o 5 klatek do przodu")));
  EXPECT_TRUE(
      Commands().Action("redo")->text().startsWith(QString::fromUtf8("Pon&ów: edycja tekstu")));
  Commands().Run("undo");
  EXPECT_EQ(Text(), "{10}{20}a\n{30}{40}b\n");
  EXPECT_FALSE(Commands().IsEnabled("undo"));
  EXPECT_TRUE(Commands().Action("redo")->text().startsWith(
      QString::fromUtf8("Pon&ów: Przesuń tekst o 5 klatek do przodu")));
  Commands().Run("redo");
  EXPECT_EQ(Text(), "{15}{25}a\n{35}{45}b\n");
}

// A key the table does not have is a fault of the caller, never a quiet no-op.
TEST_F(Fixture, AnUnknownEntryIsAnError) {
  Form();
  EXPECT_THROW(Commands().Run("shift-frame"), std::logic_error);
  EXPECT_THROW(Commands().IsEnabled("Dodajodejmijklatki"), std::logic_error);
  EXPECT_NO_THROW(Commands().IsEnabled("shift-frames"));
}

}  // namespace
}  // namespace klatkarz::testing
