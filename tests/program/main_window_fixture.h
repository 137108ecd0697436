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
#include <optional>

#include "app_test_support.h"
#include "dialogs/parameter_dialog.h"
#include "document/document_files.h"
#include "document/subtitle_document.h"
#include "editor/editor_lines.h"
#include "editor/subtitle_editor.h"
#include "main_window/main_window.h"
#include "main_window/title_strip.h"
#include "overlay/overlay_controller.h"
#include "program/command_set.h"
#include "program/platform_choice.h"
#include "program/program.h"
#include "scripted_message_boxes.h"
#include "sync/delay_commands.h"
#include "video/fake_player.h"
#include "video/video_controller.h"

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

  Program& Form() {
    if (!form) {
      const auto makePlayer = [this](const QList<QKeySequence>& keys,
                                     std::function<void(const QKeySequence&)>) {
        playerKeys = keys;
        auto made = std::make_unique<FakePlayer>();
        player = made.get();
        return std::unique_ptr<Player>(std::move(made));
      };
      StartupFacts facts;
      facts.desktop = desktop.value_or(CurrentDesktop());
      facts.settingsFile = SettingsFilePath();
      facts.backups = backups;
      facts.commandLine = arguments;
      form = std::make_unique<Program>(std::move(facts), boxes, dialogs, makePlayer);
      answers = std::make_unique<DialogAnswers>(form->Parameters());
    }
    return *form;
  }
  // Shown and active, so that window shortcuts work.
  Program& ShownForm() {
    Program& f = Form();
    f.Window().show();
    f.Window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    QCoreApplication::processEvents();
    return f;
  }

  // The window active again after a modal dialog, as a window manager leaves it (the offscreen
  // platform leaves the closed dialog active).
  void Reactivate() {
    QCoreApplication::processEvents();  // what the dialog's closing still has queued
    QApplication::setActiveWindow(&Form().Window());
    Editor().setFocus();
    QCoreApplication::processEvents();
  }

  SubtitleEditor& Editor() { return *Form().Window().Editor(); }
  DocumentFiles& Files() { return Form().Files(); }
  CommandSet& Commands() { return Form().Commands(); }
  DialogAnswers& Answers() {
    Form();
    return *answers;
  }
  QString Text() { return DocumentText(*Editor().document()); }
  QString FileName() { return Form().Window().FileNameLabel()->text(); }
  bool FileNameBold() { return Form().Window().FileNameLabel()->font().bold(); }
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
  // A video of 1500 frames at 25 per second opened as the user would.
  void OpenAVideo() {
    Form();
    player->AddVideo(Path("film.avi").toStdString(), {1500, 60000, 320, 240});
    dialogs.videoAnswers.push_back(Path("film.avi"));
    Commands().Run("open-video");
    ASSERT_TRUE(Form().Video().VideoOpen());
  }
  // A subtitle file holding `bytes` opened from disk.
  void OpenAFile(const QString& name, const QByteArray& bytes) {
    WriteBytes(Path(name), bytes);
    Form().Files().OpenSubtitleFile(Path(name));
  }

  QTemporaryDir dir;
  QTemporaryDir config;
  ScriptedMessageBoxes boxes;
  ScriptedFileDialogs dialogs;
  QStringList arguments;
  // The facts the program starts from that a test may choose: the desktop (else this one's) and
  // where backups go (else none are kept).
  std::optional<OverlayDesktop> desktop;
  recovery::RecoveryStore* backups = nullptr;
  FakePlayer* player = nullptr;    // the window's, once it exists
  QList<QKeySequence> playerKeys;  // the keys the window handed to its player
  std::unique_ptr<Program> form;
  std::unique_ptr<DialogAnswers> answers;
  std::map<QString, int> started;
  bool countingStarts = false;
};

}  // namespace klatkarz::testing
