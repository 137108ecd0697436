#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "app/command_set.h"
#include "app/editor_lines.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/subtitle_editor.h"
#include "app_test_support.h"
#include "dialogs/parameter_dialog.h"
#include "overlay/overlay_controller.h"
#include "scripted_message_boxes.h"
#include "video/fake_player.h"

namespace klatkarz::testing {

// Answers the window's own parameter dialog whenever it opens: the next answer fills in its
// controls and presses OK; with no answer left it is cancelled. Records every showing.
class DialogAnswers : public QObject {
 public:
  using Answer = std::function<void(ParameterDialog&)>;

  explicit DialogAnswers(ParameterDialog& dialog) { dialog.installEventFilter(this); }

  // OK with the controls as they are.
  static void AsItIs(ParameterDialog&) {}

  std::deque<Answer> answers;
  QStringList shown;  // the captions, in order

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = static_cast<ParameterDialog*>(watched);
      shown.push_back(dialog->windowTitle());
      Answer answer;
      if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
      }
      QMetaObject::invokeMethod(
          dialog,
          [dialog, answer] {
            if (!answer) {
              dialog->reject();
              return;
            }
            answer(*dialog);
            dialog->okButton->click();
            if (dialog->isVisible())
              dialog->reject();  // refused: the test sees the warning, the command is cancelled
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

// A main window with scripted boxes and file dialogs, its own parameter dialog answered from a
// script, a fake player, and its settings file in a folder of its own.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    App();
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  }

  MainWindow& Form() {
    if (!form) {
      const auto makePlayer = [this](const QList<QKeySequence>& keys,
                                     std::function<void(const QKeySequence&)>) {
        playerKeys = keys;
        auto made = std::make_unique<FakePlayer>();
        player = made.get();
        return std::unique_ptr<Player>(std::move(made));
      };
      form = std::make_unique<MainWindow>(boxes, dialogs, makePlayer, arguments);
      answers = std::make_unique<DialogAnswers>(form->Parameters());
    }
    return *form;
  }
  // Shown and active, so that window shortcuts work.
  MainWindow& ShownForm() {
    MainWindow& f = Form();
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    QCoreApplication::processEvents();
    return f;
  }

  // The window active again after a modal dialog, as a window manager leaves it (the offscreen
  // platform leaves the closed dialog active).
  void Reactivate() {
    QCoreApplication::processEvents();  // what the dialog's closing still has queued
    QApplication::setActiveWindow(&Form());
    Editor().setFocus();
    QCoreApplication::processEvents();
  }

  SubtitleEditor& Editor() { return *Form().Editor(); }
  FileCommands& Files() { return Form().Files(); }
  CommandSet& Commands() { return Form().Commands(); }
  DialogAnswers& Answers() {
    Form();
    return *answers;
  }
  QString Text() { return DocumentText(*Editor().document()); }
  QString FileName() { return Form().FileNameLabel()->text(); }
  bool FileNameBold() { return Form().FileNameLabel()->font().bold(); }
  bool SaveEnabled() {
    const bool entry = Commands().IsEnabled("Zapisz1");
    EXPECT_EQ(entry, Commands().IsEnabled("SpeedButtonSave"));
    return entry;
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // How often each entry or button (by its id) started its command since the window was made.
  std::map<QString, int>& Started() {
    if (!countingStarts) {
      QObject::connect(&Commands(), &CommandSet::started,
                       [this](const QString& name) { ++started[name]; });
      countingStarts = true;
    }
    return started;
  }
  void Type(const QString& text) { QTest::keyClicks(&Editor(), text); }

  QTemporaryDir dir;
  QTemporaryDir config;
  ScriptedMessageBoxes boxes;
  ScriptedFileDialogs dialogs;
  QStringList arguments;
  FakePlayer* player = nullptr;    // the window's, once it exists
  QList<QKeySequence> playerKeys;  // the keys the window handed to its player
  std::unique_ptr<MainWindow> form;
  std::unique_ptr<DialogAnswers> answers;
  std::map<QString, int> started;
  bool countingStarts = false;
};

}  // namespace klatkarz::testing
