/*
 * Checks that the main window reads its settings file when first shown and writes it when closed,
 * using a real file at the path the program itself works out.
 */
#include <QDir>
#include <QFileInfo>
#include <QToolBar>

#include "main_window_fixture.h"
#include "settings/settings.h"

namespace klatkarz {
namespace {

using Fixture = testing::MainWindowTest;

TEST_F(Fixture, SettingsAreLoadedWhenTheWindowIsFirstShown) {
  // WriteBytes makes no folders, so this one comes first, and the file must be in place before the
  // window is shown.
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(),
                      "[Settings]\nShowToolBar=0\nEditorFontSize=14\n[Window]\nWidth=640\n"
                      "Height=480\nLeft=10\nTop=20\n");
  ShownForm();
  EXPECT_TRUE(Form().ToolBar()->isHidden());
  EXPECT_EQ(Editor().font().pointSize(), 14);
  EXPECT_EQ(Form().width(), 640);
  EXPECT_EQ(Form().height(), 480);
}

TEST_F(Fixture, SettingsAreWrittenWhenTheWindowCloses) {
  ShownForm();
  Form().resize(600, 450);
  ASSERT_TRUE(Form().close());
  IniFile file(SettingsFilePath());
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.Sections(), (QStringList{"Fonts", "Window", "Settings"}));
  EXPECT_EQ(file.ReadInteger("Window", "Width", 0), 600);
  // No settings file was loaded, so 9 and 1 are the program's own defaults; a missing key would
  // read as 0 and fail.
  EXPECT_EQ(file.ReadInteger("Settings", "EditorFontSize", 0), 9);
  EXPECT_EQ(file.ReadInteger("Settings", "ShowToolBar", 0), 1);
}

}  // namespace
}  // namespace klatkarz
