/*
 * Checks the settings file through the life of the window: read when it is first shown, written
 * when it closes. Tests prepare the file, or something that blocks it, before ShownForm, then look
 * at the window, the message boxes and the file left on disk. SettingsFilePath is asked for again
 * each time, as it follows the configuration folder in force.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "main_window_fixture.h"
#include "settings/settings.h"

#include <cerrno>
#include <cstring>

namespace klatkarz {
namespace {

using Fixture = testing::MainWindowTest;

TEST_F(Fixture, SettingsAreLoadedWhenTheWindowIsFirstShown) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(),
                      "[Settings]\nShowToolBar=0\nEditorFontSize=14\n[Window]\nWidth=640\n"
                      "Height=480\nLeft=10\nTop=20\n");
  ShownForm();
  EXPECT_TRUE(Form().Window().ToolBar()->isHidden());
  EXPECT_EQ(Editor().font().pointSize(), 14);
  EXPECT_EQ(Form().Window().width(), 640);
  EXPECT_EQ(Form().Window().height(), 480);
}

TEST_F(Fixture, TheWindowComesBackOnTheScreenAndMaximised) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(),
                      "[Window]\nLeft=30000\nTop=-30000\nHeight=300\nWidth=400\nWindowState=2\n");
  ShownForm();
  EXPECT_TRUE(Form().Window().isMaximized());
  // The saved position lies far off any screen, but a maximised window hides that. Back at normal
  // size it must lie on the screen, with the saved size of 400 by 300 intact.
  Form().Window().showNormal();
  QCoreApplication::processEvents();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(Form().Window().frameGeometry()))
      << Form().Window().frameGeometry().x() << "," << Form().Window().frameGeometry().y() << " "
      << Form().Window().frameGeometry().width() << "x" << Form().Window().frameGeometry().height()
      << " in " << screen.width() << "x" << screen.height();
  EXPECT_EQ(Form().Window().size(), QSize(400, 300));
}

TEST_F(Fixture, SettingsAreWrittenWhenTheWindowCloses) {
  ShownForm();
  Form().Window().resize(600, 450);
  ASSERT_TRUE(Form().Window().close());
  IniFile file(SettingsFilePath());
  ASSERT_TRUE(file.Load());
  // The order of the sections is part of the comparison. The test wrote no settings file, so 9 and
  // 1 below are the defaults being saved.
  EXPECT_EQ(file.Sections(), (QStringList{"Fonts", "Window", "Settings"}));
  EXPECT_EQ(file.ReadInteger("Window", "Width", 0), 600);
  EXPECT_EQ(file.ReadInteger("Settings", "EditorFontSize", 0), 9);
  EXPECT_EQ(file.ReadInteger("Settings", "ShowToolBar", 0), 1);
}

TEST_F(Fixture, ASettingsFileThatCannotBeReadIsReportedOnceAndNeverWritten) {
  // A folder in the file's place cannot be read by anyone, root included.
  ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
  ShownForm();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_EQ(boxes.shown[0].text.rfind("Nie można odczytać pliku ustawień", 0), 0u)
      << boxes.shown[0].text;
  ASSERT_TRUE(Form().Window().close());
  // Still the one box from loading: closing neither reports a second error nor replaces the
  // folder.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
}

TEST_F(Fixture, AFileTheUserMayNotReadKeepsItsKeys) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  const QByteArray keys = "[Settings]\nReactionSpeed=3\nMyOwnKey=1\n";
  testing::WriteBytes(SettingsFilePath(), keys);
  // The file may be written but not read, so a save on closing could succeed and wipe out the keys
  // that were not loaded.
  QFile::setPermissions(SettingsFilePath(), QFileDevice::WriteOwner);
  if (QFileInfo(SettingsFilePath()).isReadable())
    GTEST_SKIP() << "root reads every file";
  ShownForm();
  EXPECT_EQ(boxes.shown.size(), 1u);
  ASSERT_TRUE(Form().Window().close());
  // Reading is allowed again before the comparison, which could not open the file otherwise.
  QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(testing::ReadBytes(SettingsFilePath()), keys);
}

TEST_F(Fixture, AnEditorFontSizeOutOfRangeIsHeldToTheDialogsRange) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(), "[Settings]\nEditorFontSize=2147483647\n");
  ShownForm();
  // The largest 32-bit integer is cut to 22, and the saved file gets the cut value too.
  EXPECT_EQ(Editor().font().pointSize(), 22);
  ASSERT_TRUE(Form().Window().close());
  IniFile file(SettingsFilePath());
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.ReadInteger("Settings", "EditorFontSize", 0), 22);
}

TEST_F(Fixture, SettingsThatCannotBeWrittenAreReportedInPolish) {
  // The configuration folder lies below a plain file, so it cannot be made.
  testing::WriteBytes(config.filePath("plik"), "");
  // The variable is changed before the window is shown, so that loading and saving both use the
  // blocked path.
  qputenv("XDG_CONFIG_HOME", config.filePath("plik").toUtf8());
  ShownForm();
  // A settings file that does not exist is no error on loading; the trouble shows when the window
  // closes and the folder cannot be made.
  ASSERT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(Form().Window().close());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_EQ(boxes.shown[0].text, "Nie można zapisać pliku ustawień \"" +
                                     QDir::toNativeSeparators(SettingsFilePath()).toStdString() +
                                     "\".\nCzęść ścieżki nie jest katalogiem.");
}

}  // namespace
}  // namespace klatkarz
