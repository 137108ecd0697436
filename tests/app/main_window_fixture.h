#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/command_set.h"
#include "app/editor_lines.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/subtitle_editor.h"
#include "app_test_support.h"
#include "scripted_message_boxes.h"
#include "video/fake_player.h"

namespace klatkarz::testing {

// A main window with scripted boxes, file dialogs and parameter dialog, a fake player, and its
// settings file in a folder of its own.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    App();
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  }

  TForm1& Form() {
    if (!form) {
      const auto makePlayer = [this] {
        auto made = std::make_unique<FakePlayer>();
        player = made.get();
        return made;
      };
      form = std::make_unique<TForm1>(boxes, dialogs, timeStyle, makePlayer, arguments);
      form->AttachParameterDialog(parameters, fields);
    }
    return *form;
  }
  // Shown and active, so that window shortcuts work.
  TForm1& ShownForm() {
    TForm1& f = Form();
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    QCoreApplication::processEvents();
    return f;
  }

  SubtitleEditor& Editor() { return *Form().RichEdit; }
  FileCommands& Files() { return Form().Files(); }
  CommandSet& Commands() { return Form().Commands(); }
  QString Text() { return DocumentText(*Editor().document()); }
  QString FileName() { return Form().LabelFileName->text(); }
  bool FileNameBold() { return Form().LabelFileName->font().bold(); }
  bool SaveEnabled() {
    const bool entry = Commands().IsEnabled("Zapisz1");
    EXPECT_EQ(entry, Commands().IsEnabled("SpeedButtonSave"));
    return entry;
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  void Type(const QString& text) { QTest::keyClicks(&Editor(), text); }

  QTemporaryDir dir;
  QTemporaryDir config;
  ScriptedMessageBoxes boxes;
  ScriptedFileDialogs dialogs;
  FakeParameters parameters;
  FakeVideoFields fields;
  TimeStyle timeStyle;
  QStringList arguments;
  FakePlayer* player = nullptr;  // the window's, once it exists
  std::unique_ptr<TForm1> form;
};

}  // namespace klatkarz::testing
