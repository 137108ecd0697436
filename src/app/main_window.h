#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "commands/message_boxes.h"
#include "model/time_line.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "video/player.h"
#include "windows/settings_applier.h"

class QFrame;
class QLabel;
class QMenu;
class QToolBar;

namespace klatkarz {

class CommandSet;
class FileCommands;
class FileDialogs;
class FindController;
class TFormInformacje;
class TFormPomoc;
class TFormUstawienia;
class ParameterSource;
class SplitterBar;
class SubtitleEditor;
class TextCommands;
class VideoControls;
class VideoDialogFields;
class VideoWiring;

// Makes the window's player; the program makes an mpv player, tests a fake.
using PlayerFactory = std::function<std::unique_ptr<Player>()>;

// The main window: menus and tool bar, the video area, the title strip and the subtitle editor.
// It builds the widgets and wires the command table to the subsystems that own the handlers
// (file commands, text commands, find, video, overlay and sync).
class TForm1 : public QMainWindow, public SettingsApplier {
  Q_OBJECT

 public:
  // `arguments` are the command line's arguments, without the program's name.
  TForm1(MessageBoxes& boxes, FileDialogs& fileDialogs, TimeStyle& timeStyle,
         const PlayerFactory& makePlayer, QStringList arguments = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // The parameter dialog is created after the main window; the text and video commands ask it
  // from then on.
  void AttachParameterDialog(ParameterSource& parameters, VideoDialogFields& videoFields);
  // The about, help and settings windows are created after the parameter dialog, in that order.
  void AttachWindows(TFormInformacje& about, TFormPomoc& help, TFormUstawienia& settingsDialog);

  // Layout without a video: the video area shrinks to its controls, the splitter hides and the
  // video menu is disabled.
  void FormCreate();
  // The video area holds only its controls (a video in a window of its own) ...
  void CollapseVideoArea();
  // ... or a picture of the given height above them.
  void SetVideoAreaHeight(int pictureHeight);
  // Runs once when the window is first shown: focus, settings, and the command line's files.
  void FormShow();
  bool FormCloseQuery();
  void FormClose();
  void SplitterMoved();
  void ApplyVideoPlacement(bool inOwnWindow) override;
  void SetToolBarVisible(bool visible) override;
  void SetEditorFontSize(int points) override;
  void ProcessCommandLine();

  CommandSet& Commands() { return *commands_; }
  FileCommands& Files() { return *files_; }
  TextCommands& Text() { return *text_; }
  VideoWiring& Video() { return *video_; }
  const Settings& CurrentSettings() const { return settings_; }

  // Controls, named as the rest of the program knows them.
  QToolBar* ToolBar1;
  QWidget* PanelMain;
  QWidget* PanelVideo;
  // The time strip, the transport buttons, the position slider and the position timer.
  VideoControls* PanelControl;
  SplitterBar* Splitter;
  QWidget* PanelText;
  QWidget* PanelTitle;
  QFrame* PanelShowSubStatus;
  QLabel* LabelFileName;
  QLabel* LabelCursorPos;
  SubtitleEditor* RichEdit;

  // Program-wide video state, kept by the video controller.
  bool VideoOpen() const;
  int VideoWidth() const;
  int VideoHeight() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // No menu of tool bars: the tool bar is shown or hidden by the settings.
  QMenu* createPopupMenu() override { return nullptr; }
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildWidgets();
  void RegisterHandlers();
  void ApplySettings();
  WindowPlacement CurrentPlacement() const;

  MessageBoxes& boxes_;
  FileDialogs& fileDialogs_;
  TimeStyle& timeStyle_;
  QStringList arguments_;
  bool shown_ = false;

  class ParameterForwarder;
  std::unique_ptr<ParameterForwarder> parameters_;
  CommandSet* commands_ = nullptr;
  // The player outlives everything that drives it.
  std::unique_ptr<Player> player_;
  std::unique_ptr<VideoWiring> video_;
  std::unique_ptr<FileCommands> files_;
  std::unique_ptr<TextCommands> text_;
  std::unique_ptr<FindController> find_;
  TFormInformacje* about_ = nullptr;
  TFormPomoc* help_ = nullptr;
  TFormUstawienia* settingsDialog_ = nullptr;

  IniFile SettingsFile;
  bool settingsUnreadable_ = false;
  Settings settings_;
};

}  // namespace klatkarz
