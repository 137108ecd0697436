#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "commands/message_boxes.h"
#include "model/time_line.h"
#include "recovery/auto_backup.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "video/player.h"
#include "video/video_host.h"
#include "windows/settings_applier.h"

class QFrame;
class QLabel;
class QTimer;
class QMenu;
class QToolBar;

namespace klatkarz {

class AboutDialog;
class CaretLineKeeper;
class AudioSyncCommand;
class CheckListDialog;
class LineList;
class SubtitleCheckCommand;
struct CheckLimits;
class CommandSet;
class DelayCommands;
class EditorDocument;
class FileCommands;
class FileDialogs;
class FindController;
class FrameSyncCommands;
class HelpDialog;
class OverlayController;
class OverlayWindow;
class ParameterDialog;
class SettingsDialog;
class SplitterBar;
class SpellingController;
class ReplaceController;
class SubtitleEditor;
class SubtitleFontDialog;
class SubtitleTrackMenu;
class RecentFilesMenu;
class TextCommands;
class TimelineWidget;
class VideoControls;
class VideoController;
struct SyncSettings;

// Makes the window's player. The keys are the window's shortcuts: pressed in a window of the
// player's own they go to `onKey`, so the commands keep answering there. The program makes an
// mpv player, tests a fake.
using PlayerFactory = std::function<std::unique_ptr<Player>(
    const QList<QKeySequence>& keys, std::function<void(const QKeySequence&)> onKey)>;

// The main window: menus and tool bar, the video area, the title strip and the subtitle editor.
// It builds the widgets and the other windows (the parameter dialog, about, help, the overlay,
// settings), the controllers that own the commands, and binds the command table to them.
class MainWindow : public QMainWindow, public SettingsApplier, private VideoHost {
  Q_OBJECT

 public:
  // `arguments` are the command line's arguments, without the program's name.
  MainWindow(MessageBoxes& boxes, FileDialogs& fileDialogs, const PlayerFactory& makePlayer,
             QStringList arguments = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Commands of the window itself.
  void EditSettings();    // "&Opcje", Ctrl+U
  void ShowHelp();        // "&Pomoc", F1
  void ShowAbout();       // "Eb&ałt"
  void CheckSubtitles();  // "Sprawdź napisy…": the list of problems, beside the editor
  void ToggleTimeline();  // "Pokaż oś czasu": the strip under the video shown or hidden

  // "Sprawdzanie &pisowni", "Następny &błąd pisowni" (F7) and "Za&mień…" (Shift+Ctrl+H).
  void ToggleSpelling();
  void NextMisspeltWord();
  void OpenReplaceDialog();
  void SyncToAudio();     // "Dopasuj napisy do dźwięku…"

  // The video area holds only its controls (a video in a window of its own) ...
  void CollapseVideoArea();
  // ... or a picture of the given height above them.
  void SetVideoAreaHeight(int pictureHeight);
  void ApplyVideoPlacement(bool inOwnWindow) override;
  void SetToolBarVisible(bool visible) override;
  void SetEditorFontSize(int points) override;
  void SetBackupInterval(int seconds) override;
  // Opens the files named on the command line; runs once the window is first shown.
  void ProcessCommandLine();
  // Unsaved changes are backed up in `store` (the program; tests without backups leave it out).
  // Called before the window is first shown.
  void KeepBackupsIn(recovery::RecoveryStore& store);
  // Backs up unsaved changes at once, as the timer would when due: the program is being ended
  // (a signal, the session manager).
  void BackupNow();

  CommandSet& Commands() { return *commands_; }
  FileCommands& Files() { return *files_; }
  TextCommands& Text() { return *text_; }
  FindController& Find() { return *find_; }
  VideoController& Video() { return *video_; }
  OverlayController& Overlay() { return *overlay_; }
  FrameSyncCommands& Sync() { return *sync_; }
  DelayCommands& Delay() { return *delay_; }
  EditorDocument& Document() { return *document_; }
  ParameterDialog& Parameters() { return *parameters_; }
  AboutDialog& About() { return *about_; }
  HelpDialog& Help() { return *help_; }
  SettingsDialog& SettingsWindow() { return *settingsDialog_; }
  OverlayWindow& SubtitleWindow() { return *overlayWindow_; }
  SubtitleFontDialog& FontDialog() { return *fontDialog_; }
  CheckListDialog& CheckList() { return *checkList_; }
  SubtitleCheckCommand& SubtitleChecks() { return *checks_; }
  SpellingController& Spelling() { return *spelling_; }
  ReplaceController& Replace() { return *replace_; }
  const Settings& CurrentSettings() const { return settings_; }
  TimeStyle& CurrentTimeStyle() { return timeStyle_; }

  QToolBar* ToolBar() const { return toolBar_; }
  // The video panel with its controls below, above the splitter.
  QWidget* VideoArea() const { return videoArea_; }
  QWidget* VideoPanel() override { return videoPanel_; }
  VideoControls* Controls() const { return controls_; }
  SplitterBar* Splitter() const { return splitter_; }
  QWidget* TitleStrip() const { return titleStrip_; }
  // The square that is red while the subtitle display is on.
  QFrame* DisplayIndicator() const { return displayIndicator_; }
  QLabel* FileNameLabel() const { return fileNameLabel_; }
  QLabel* CaretLabel() const { return caretLabel_; }
  QLabel* EncodingStripLabel() const { return encodingLabel_; }
  // The caret line's start and end as clock times; what Ctrl+1 and Ctrl+2 measured.
  QLabel* CaretTimesLabel() const { return caretTimesLabel_; }
  QLabel* MeasurementsLabel() const { return measurementsLabel_; }
  SubtitleEditor* Editor() const { return editor_; }
  // The strip of the waveform and the subtitles under the video, with the bar that sizes it.
  TimelineWidget* Timeline() const { return timeline_; }
  SplitterBar* TimelineSplitter() const { return timelineSplitter_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // No menu of tool bars: the tool bar is shown or hidden by the settings.
  QMenu* createPopupMenu() override { return nullptr; }
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  void BuildControllers(const PlayerFactory& makePlayer);
  void BuildWindows();
  void ConnectEditor();
  // Focus, settings, the overlay's font and the about window's version; once, at the first show.
  void LoadSettingsOnFirstShow();
  void ApplySettings();
  void SaveSettingsOnClose();
  WindowPlacement CurrentPlacement() const;
  SyncSettings CurrentSyncSettings() const;
  // The limits of the settings, at the open video's rate, else the text's rate header, else 25.
  CheckLimits CurrentCheckLimits(const LineList& lines) const;
  // The check mark, the status square and the tool button of the subtitle display.
  void ShowDisplayState(bool on);
  // The caret line's times at the video's rate, else the rate line's, else 25.
  void UpdateCaretTimes();
  // Grows a window that is neither maximised nor full screen, within its screen, until the
  // editor shows kEditorLines lines.
  void FitEditorLines();
  // Runs `next` once a window restored maximised has its maximised size (or after a second):
  // a video opened before that would resize the window to make room and so end the maximising.
  void WhenPlaced(std::function<void()> next);
  // The strip is there while a video is open and the user wants it.
  void ShowTimelineIfWanted();

  // VideoHost.
  void EnableVideoCommands(bool on) override;
  void LayOutWithoutVideo() override;
  void ShowPictureArea(std::optional<int> pictureHeight) override;
  bool PictureAreaShown() const override;
  int VideoPanelWidth() const override;
  int VideoPanelHeight() const override;
  void SetBusyCursor(bool busy) override;
  void RepaintWindow() override;
  void FocusEditor() override;
  void OfferSubtitles(const std::string& path) override;
  std::optional<std::string> ChooseVideoFile() override;
  VideoOptions Options() const override;

  MessageBoxes& boxes_;
  FileDialogs& fileDialogs_;
  QStringList arguments_;
  bool shown_ = false;
  void OfferLeftOverBackups();
  // Files dropped on the editor or the video: a video opens as Open video does, a subtitle file
  // as Open does (after the unsaved-changes question).
  void OpenDroppedFiles(const QStringList& paths);
  // An entry of "Ostatnie pliki": a file no longer there leaves the list.
  void OpenRecentFile(const QString& path);

  recovery::RecoveryStore* recoveryStore_ = nullptr;
  std::unique_ptr<recovery::BackupSchedule> backupSchedule_;
  std::unique_ptr<recovery::AutoBackup> autoBackup_;
  // Ticks every second while backups are on; with them off the program does not wake up for
  // nothing.
  QTimer* backupTimer_ = nullptr;

  IniFile settingsFile_;
  // A settings file that is there but cannot be read keeps the user's keys: never written over.
  bool settingsUnreadable_ = false;
  Settings settings_;
  TimeStyle timeStyle_;

  QToolBar* toolBar_ = nullptr;
  QWidget* videoArea_ = nullptr;
  QWidget* videoPanel_ = nullptr;
  VideoControls* controls_ = nullptr;
  SplitterBar* splitter_ = nullptr;
  QWidget* textArea_ = nullptr;
  QWidget* titleStrip_ = nullptr;
  QFrame* displayIndicator_ = nullptr;
  QLabel* fileNameLabel_ = nullptr;
  QLabel* caretLabel_ = nullptr;
  QLabel* encodingLabel_ = nullptr;
  QLabel* caretTimesLabel_ = nullptr;
  QLabel* measurementsLabel_ = nullptr;
  SubtitleEditor* editor_ = nullptr;
  CaretLineKeeper* caretLine_ = nullptr;
  // What waits for the maximised size (see WhenPlaced), and the size it waits to change from.
  std::function<void()> afterPlaced_;
  QSize sizeBeforePlaced_;
  TimelineWidget* timeline_ = nullptr;
  SplitterBar* timelineSplitter_ = nullptr;

  // The other windows, in the order the program creates them; children of this window.
  ParameterDialog* parameters_ = nullptr;
  AboutDialog* about_ = nullptr;
  HelpDialog* help_ = nullptr;
  SettingsDialog* settingsDialog_ = nullptr;
  SubtitleFontDialog* fontDialog_ = nullptr;
  CheckListDialog* checkList_ = nullptr;

  CommandSet* commands_ = nullptr;
  // A window of its own, above every other, not owned by this one's window stack.
  std::unique_ptr<OverlayWindow> overlayWindow_;
  std::unique_ptr<EditorDocument> document_;
  // The player outlives everything that drives it.
  std::unique_ptr<Player> player_;
  std::unique_ptr<OverlayController> overlay_;
  std::unique_ptr<VideoController> video_;
  std::unique_ptr<TextCommands> text_;
  std::unique_ptr<FrameSyncCommands> sync_;
  std::unique_ptr<DelayCommands> delay_;
  std::unique_ptr<FileCommands> files_;
  std::unique_ptr<FindController> find_;
  std::unique_ptr<SubtitleCheckCommand> checks_;
  SpellingController* spelling_ = nullptr;
  ReplaceController* replace_ = nullptr;
  // The language submenu lists the dictionaries installed when the window is built.
  void FillSpellingLanguages();
  void ShowSpellingState();
  // "Napisy z pliku filmu"; owned by its menu.
  SubtitleTrackMenu* trackMenu_ = nullptr;
  // "Ostatnie pliki"; owned by its menu.
  RecentFilesMenu* recentFiles_ = nullptr;
  std::unique_ptr<AudioSyncCommand> audioSync_;
};

}  // namespace klatkarz
