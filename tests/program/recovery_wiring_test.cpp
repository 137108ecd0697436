#include <sys/stat.h>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QTimer>
#include <csignal>

#include "dialogs/settings_dialog.h"
#include "main_window_fixture.h"
#include "recovery/recovery_format.h"
#include "recovery/recovery_store.h"
#include "settings/settings.h"

namespace klatkarz {
namespace {

using files::LineBreak;
using testing::ScriptedMessageBoxes;

// A window whose backups go to a folder of its own, with a backup left by an earlier run that
// was killed: film.txt with one line of each break.
class RecoveryWiringTest : public testing::MainWindowTest {
 protected:
  RecoveryWiringTest() {
    {
      recovery::RecoveryStore killed(Folder(), std::chrono::system_clock::now, "killed");
      EXPECT_EQ(killed.Write(FilmPath(), "windows-1250", LineBreak::CrLf, kBackupText), 0);
    }
  }
  // "Zażółć" in Windows-1250.
  static constexpr const char* kBackupText = "{1}{2}Za\xbf\xf3\xb3\xe6\r\n{3}{4}b\n";
  std::string Folder() const { return QDir(state.path()).filePath("klatkarz").toStdString(); }
  std::string FilmPath() const { return Path("film.txt").toStdString(); }
  QStringList Backups() const {
    return QDir(QString::fromStdString(Folder())).entryList(QDir::Files | QDir::Hidden);
  }
  // Shows the window and lets the start-up question run with `answer`.
  void Start(MessageAnswer answer) {
    boxes = ScriptedMessageBoxes({answer});
    backups = &store;
    ShownForm();
    QCoreApplication::processEvents();
  }

  QTemporaryDir state;
  recovery::RecoveryStore store{Folder()};
};

TEST_F(RecoveryWiringTest, YesOpensTheTextModifiedAndSaveWritesItAndDeletesTheBackup) {
  Start(MessageAnswer::Yes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Pytanie");
  EXPECT_EQ(Text(), QString::fromUtf8("{1}{2}Zażółć\n{3}{4}b\n"));
  EXPECT_EQ(FileName(), Path("film.txt"));
  EXPECT_TRUE(SaveEnabled());
  EXPECT_TRUE(FileNameBold());
  EXPECT_EQ(Backups(), QStringList{"killed.recovery"}) << "kept until the text is saved";

  Commands().Run("Zapisz1");
  // Each line keeps the break it had; the letters go back to Windows-1250.
  EXPECT_EQ(testing::ReadBytes(Path("film.txt")),
            QByteArray("{1}{2}Za\xbf\xf3\xb3\xe6\r\n{3}{4}b\n"));
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(Backups().isEmpty());
}

// A UTF-8 document with a mark is backed up and restored as UTF-8 with its mark.
TEST_F(RecoveryWiringTest, ABackupKeepsTheDocumentsEncoding) {
  Start(MessageAnswer::No);
  testing::WriteBytes(Path("utf8.txt"), "\xef\xbb\xbf{1}{2}Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n");
  dialogs.openAnswers = {Path("utf8.txt")};
  Commands().Run("Open1");
  const recovery::DocumentSnapshot snapshot = Files().BackupSnapshot();
  EXPECT_EQ(snapshot.encoding, "utf-8-bom");
  EXPECT_EQ(snapshot.text, "{1}{2}Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n");

  recovery::RecoveryContents contents;
  contents.path = Path("copy.txt").toStdString();
  contents.encoding = snapshot.encoding;
  contents.text = snapshot.text + "{3}{4}\xc5\x9b\r\n";
  Files().RestoreFromBackup(contents);
  EXPECT_EQ(Text(), QString::fromUtf8("{1}{2}Zażółć\n{3}{4}ś\n"));
  Commands().Run("Zapisz1");
  EXPECT_EQ(
      testing::ReadBytes(Path("copy.txt")),
      QByteArray("\xef\xbb\xbf{1}{2}Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n{3}{4}\xc5\x9b\r\n"));
}

TEST_F(RecoveryWiringTest, NoAtStartDeletesTheBackupAndCancelKeepsIt) {
  Start(MessageAnswer::Cancel);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Backups(), QStringList{"killed.recovery"});
  form.reset();

  Start(MessageAnswer::No);
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(RecoveryWiringTest, NewAnsweredNieDeletesTheBackup) {
  Start(MessageAnswer::Yes);
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  Commands().Run("Nowy1");
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(RecoveryWiringTest, ClosingWithNieDeletesTheBackupAndCancelKeepsIt) {
  Start(MessageAnswer::Yes);
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  Form().Window().close();
  EXPECT_EQ(Backups(), QStringList{"killed.recovery"});

  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  Form().Window().close();
  EXPECT_TRUE(Backups().isEmpty());
}

// Backups are off in the settings file; the dialog turns them on and off while the window runs.
TEST_F(RecoveryWiringTest, TheDialogsIntervalTakesEffectAtOnce) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(), "[Settings]\nAutoSaveInterval=0\n");
  Start(MessageAnswer::No);  // the killed run's backup goes
  ASSERT_TRUE(Backups().isEmpty());
  auto* timer = Form().findChild<QTimer*>("backupTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive()) << "no ticking while backups are off";

  const auto setInterval = [this](const char* seconds) {
    QTimer::singleShot(0, [this, seconds] {
      Form().SettingsWindow().EditAutoSaveInterval->setText(seconds);
      Form().SettingsWindow().Button1->click();
    });
    Commands().Run("Ustawieniaprogramu1");
    Reactivate();
  };
  setInterval("1");
  EXPECT_EQ(Form().CurrentSettings().AutoSaveInterval, 1);
  EXPECT_TRUE(timer->isActive());
  Type("{1}{2}a");
  // Backups are written in the background: the folder holds the temporary file first.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return QFileInfo::exists(QString::fromStdString(store.FilePath())); }, 5000));
  const auto backupText = [this] {
    return recovery::DecodeRecovery(
               testing::ReadBytes(QString::fromStdString(store.FilePath())).toStdString())
        .contents.value_or(recovery::RecoveryContents{})
        .text;
  };
  EXPECT_EQ(backupText(), "{1}{2}a");

  setInterval("0");
  EXPECT_FALSE(timer->isActive());
  Type("b");
  QTest::qWait(2500);
  EXPECT_EQ(backupText(), "{1}{2}a") << "no backup after backups were turned off";
}

// A backup that cannot be written is said once, and tried again until one is written.
TEST_F(RecoveryWiringTest, AFailingBackupIsSaidOnceAndTriedAgain) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(), "[Settings]\nAutoSaveInterval=1\n");
  Start(MessageAnswer::No);
  ASSERT_TRUE(Backups().isEmpty());
  // Others may write in the folder now: no backup goes there.
  ASSERT_EQ(::chmod(Folder().c_str(), 0777), 0);
  boxes = ScriptedMessageBoxes();
  Type("{1}{2}a");
  ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.empty(); }, 5000));
  QTest::qWait(2200);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Uwaga");
  EXPECT_EQ(boxes.shown[0].text, "Nie można zapisać kopii niezapisanych zmian w katalogu\n" +
                                     Folder() +
                                     "\nOperacja niedozwolona.\n\nProgram będzie próbował "
                                     "dalej. Zmiany są w oknie: zapisz plik, by ich nie stracić.");
  EXPECT_TRUE(Backups().isEmpty());
  EXPECT_EQ(Text(), "{1}{2}a");
  ASSERT_EQ(::chmod(Folder().c_str(), 0700), 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Backups().isEmpty(); }, 5000));
  EXPECT_EQ(boxes.shown.size(), 1u);
}

// Ended by the system (a signal, the session manager): unsaved changes are backed up at once,
// long before the interval is over.
TEST_F(RecoveryWiringTest, BackupNowWritesWaitingChangesAtOnce) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(), "[Settings]\nAutoSaveInterval=600\n");
  Start(MessageAnswer::No);
  Form().BackupNow();
  EXPECT_TRUE(Backups().isEmpty()) << "no changes, no backup";
  Type("{1}{2}a");
  Form().BackupNow();
  ASSERT_EQ(Backups(), QStringList{QFileInfo(QString::fromStdString(store.FilePath())).fileName()});
  EXPECT_EQ(recovery::DecodeRecovery(
                testing::ReadBytes(QString::fromStdString(store.FilePath())).toStdString())
                .contents.value_or(recovery::RecoveryContents{})
                .text,
            "{1}{2}a");
}

// SIGTERM reaches the running program's event loop and backs up the unsaved text before the
// program ends (without the program's handler the signal would end the test process).
TEST_F(RecoveryWiringTest, TerminationSignalWritesABackup) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(), "[Settings]\nAutoSaveInterval=600\n");
  Start(MessageAnswer::No);
  Type("{1}{2}koniec");
  ASSERT_TRUE(Backups().isEmpty());
  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Backups().isEmpty(); }, 5000));
  EXPECT_EQ(recovery::DecodeRecovery(
                testing::ReadBytes(QString::fromStdString(store.FilePath())).toStdString())
                .contents.value_or(recovery::RecoveryContents{})
                .text,
            "{1}{2}koniec");
}

}  // namespace
}  // namespace klatkarz
