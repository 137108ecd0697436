#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "main_window_fixture.h"
#include "settings/settings.h"

namespace klatkarz {
namespace {

using Fixture = testing::MainWindowTest;

TEST_F(Fixture, SettingsAreLoadedWhenTheWindowIsFirstShown) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(),
                      "[Settings]\nShowToolBar=0\nEditorFontSize=14\n[Window]\nWidth=640\n"
                      "Height=480\nLeft=10\nTop=20\n");
  ShownForm();
  EXPECT_TRUE(Form().ToolBar1->isHidden());
  EXPECT_EQ(Editor().font().pointSize(), 14);
  EXPECT_EQ(Form().width(), 640);
  EXPECT_EQ(Form().height(), 480);
}

TEST_F(Fixture, TheWindowComesBackOnTheScreenAndMaximised) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(),
                      "[Window]\nLeft=30000\nTop=-30000\nHeight=300\nWidth=400\nWindowState=2\n");
  ShownForm();
  EXPECT_TRUE(Form().isMaximized());
  Form().showNormal();
  QCoreApplication::processEvents();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(Form().frameGeometry()))
      << Form().frameGeometry().x() << "," << Form().frameGeometry().y() << " "
      << Form().frameGeometry().width() << "x" << Form().frameGeometry().height() << " in "
      << screen.width() << "x" << screen.height();
  EXPECT_EQ(Form().size(), QSize(400, 300));
}

TEST_F(Fixture, SettingsAreWrittenWhenTheWindowCloses) {
  ShownForm();
  Form().resize(600, 450);
  ASSERT_TRUE(Form().close());
  IniFile file(SettingsFilePath());
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.Sections(), (QStringList{"Fonts", "Window", "Settings"}));
  EXPECT_EQ(file.ReadInteger("Window", "Width", 0), 600);
  EXPECT_EQ(file.ReadInteger("Settings", "EditorFontSize", 0), 9);
  EXPECT_EQ(file.ReadInteger("Settings", "ShowToolBar", 0), 1);
}

}  // namespace
}  // namespace klatkarz
