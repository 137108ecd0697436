#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "commands/message_boxes.h"
#include "dialogs/settings_applier.h"
#include "model/time_line.h"
#include "overlay/overlay_desktop_rule.h"
#include "recovery/auto_backup.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "video/player.h"
#include "video/video_host.h"

class QTimer;

namespace klatkarz {

class AboutDialog;
class AudioSyncCommand;
class CheckListDialog;
class CommandSet;
class DelayCommands;
class DocumentFiles;
class EncodingCommands;
class FileDialogs;
class FindController;
class FrameSyncCommands;
class HelpDialog;
class LineList;
class LineSource;
class MainWindow;
class OverlayController;
class OverlayWindow;
class ParameterDialog;
class RecentFilesMenu;
class ReferenceWorkspace;
class ReplaceController;
class SettingsDialog;
class SpellingController;
class SubtitleCheckCommand;
class SubtitleDocument;
class SubtitleFontDialog;
class SubtitleTrackMenu;
class TextCommands;
class VideoController;
struct CheckLimits;
struct SyncSettings;

// Makes the window's player. The keys are the window's shortcuts: pressed in a window of the
// player's own they go to `onKey`, so the commands keep answering there. The program makes an
// mpv player, tests a fake.
using PlayerFactory = std::function<std::unique_ptr<Player>(
    const QList<QKeySequence>& keys, std::function<void(const QKeySequence&)> onKey)>;

// What the program starts from, found out by main() (tests give their own).
struct StartupFacts {
  // The desktop decides where the subtitle window may go and whether subtitles go on the picture
  // by default.
  OverlayDesktop desktop = OverlayDesktop::X11;
  // Ramko.ini; the personal word list lives beside it.
  QString settingsFile;
  // Where unsaved changes are backed up; none: no backups (tests that do not look at them).
  recovery::RecoveryStore* backups = nullptr;
  // The command line's arguments, without the program's name.
  QStringList commandLine;
};

// The running program: builds the main window, the other windows and the controllers that own
// the commands, binds the command table to them, and keeps the settings. Once the window is first
// shown it reads the settings, opens the command line's files and then offers the backups left
// over (so a restored text is what the editor shows); it backs up unsaved changes while it runs
// and saves the settings when the window closes.
class Program : public QObject, public SettingsApplier, private VideoHost {
  Q_OBJECT

 public:
  Program(StartupFacts facts, MessageBoxes& boxes, FileDialogs& fileDialogs,
          const PlayerFactory& makePlayer);
  ~Program() override;

  // Commands of the program itself.
  void EditSettings();    // "&Opcje", Ctrl+U
  void ShowHelp();        // "&Pomoc", F1
  void ShowAbout();       // "Eb&ałt"
  void ToggleTimeline();  // "Pokaż oś czasu": the strip under the video shown or hidden
  // The caret line's subtitle played, the half second before it, the half second after it.
  void PlayCaretLine();
  void PlayBeforeCaretLine();
  void PlayAfterCaretLine();
  bool TimelineWanted() const { return settings_.ShowTimeline; }
  void ToggleSpelling();  // "Sprawdzanie &pisowni"
  void Exit();            // "Za&kończ"

  // Backs up unsaved changes at once, as the timer would when due: the program is being ended
  // (a signal, the session manager).
  void BackupNow();

  // SettingsApplier.
  void ApplyVideoPlacement(bool inOwnWindow) override;
  void SetToolBarVisible(bool visible) override;
  void SetEditorFontSize(int points) override;
  void SetBackupInterval(int seconds) override;

  MainWindow& Window() { return *window_; }
  CommandSet& Commands() { return *commands_; }
  SubtitleDocument& Document() { return *document_; }
  DocumentFiles& Files() { return *files_; }
  ReferenceWorkspace& Reference() { return *reference_; }
  EncodingCommands& Encodings() { return *encodings_; }
  TextCommands& Text() { return *text_; }
  FindController& Find() { return *find_; }
  VideoController& Video() { return *video_; }
  OverlayController& Overlay() { return *overlay_; }
  FrameSyncCommands& Sync() { return *sync_; }
  DelayCommands& Delay() { return *delay_; }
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
  // The limits of the checks from the settings, at the open video's rate, else the text's rate
  // line's, else 25.
  CheckLimits CurrentCheckLimits(const LineSource& lines) const;

 private:
  // SIGTERM, SIGHUP and the session manager's request back up unsaved changes at once.
  void ConnectEndOfSession();
  void BuildWindows();
  void BuildControllers(const PlayerFactory& makePlayer);
  void BuildMenus();
  void BuildReference();
  void ConnectDocument();
  // Settings, fonts, spelling and backups; the command line's files, then the backups left over.
  void Start();
  void LoadSettings();
  void StartBackups();
  void OpenCommandLineFiles();
  void OfferLeftOverBackups();
  // Unsaved changes asked about, then the settings saved; false keeps the window open.
  bool Close();
  void SaveSettings();
  SyncSettings CurrentSyncSettings() const;
  // The strip is there while a video is open and the user wants it.
  void ShowTimelineIfWanted();
  // The caret line's times at the video's rate, else the rate line's, else 25.
  void UpdateCaretTimes();
  void UpdateCaretLabel();
  // The language submenu lists the dictionaries installed when the window is built.
  void FillSpellingLanguages();
  void ShowSpellingLanguage();
  // Files dropped on the editor or the video: a video opens as Open video does, a subtitle file
  // as Open does (after the unsaved-changes question).
  void OpenDroppedFiles(const QStringList& paths);
  // An entry of "Ostatnie pliki": a file no longer there leaves the list.
  void OpenRecentFile(const QString& path);

  // VideoHost.
  void VideoOpenChanged(bool on) override;
  void LayOutWithoutVideo() override;
  void ShowPictureArea(std::optional<int> pictureHeight) override;
  bool PictureAreaShown() const override;
  QWidget* VideoPanel() override;
  int VideoPanelWidth() const override;
  int VideoPanelHeight() const override;
  void SetBusyCursor(bool busy) override;
  void RepaintWindow() override;
  void FocusEditor() override;
  void OfferSubtitles(const std::string& path) override;
  void TellAboutVideo(const std::string& text) override;
  std::optional<std::string> ChooseVideoFile() override;
  VideoOptions Options() const override;

  const StartupFacts facts_;
  MessageBoxes& boxes_;
  FileDialogs& fileDialogs_;

  IniFile settingsFile_;
  // A settings file that is there but cannot be read keeps the user's keys: never written over.
  bool settingsUnreadable_ = false;
  Settings settings_;
  TimeStyle timeStyle_;

  std::unique_ptr<recovery::BackupSchedule> backupSchedule_;
  std::unique_ptr<recovery::AutoBackup> autoBackup_;
  // Ticks every second while backups are on; with them off the program does not wake up for
  // nothing.
  QTimer* backupTimer_ = nullptr;

  std::unique_ptr<MainWindow> window_;
  // The other windows, in the order the program creates them; children of the main window.
  ParameterDialog* parameters_ = nullptr;
  AboutDialog* about_ = nullptr;
  HelpDialog* help_ = nullptr;
  SettingsDialog* settingsDialog_ = nullptr;
  SubtitleFontDialog* fontDialog_ = nullptr;
  CheckListDialog* checkList_ = nullptr;
  // A window of its own, above every other, not owned by the main window's stack.
  std::unique_ptr<OverlayWindow> overlayWindow_;

  CommandSet* commands_ = nullptr;
  SubtitleDocument* document_ = nullptr;
  // The player outlives everything that drives it.
  std::unique_ptr<Player> player_;
  std::unique_ptr<OverlayController> overlay_;
  std::unique_ptr<VideoController> video_;
  std::unique_ptr<DocumentFiles> files_;
  std::unique_ptr<EncodingCommands> encodings_;
  std::unique_ptr<TextCommands> text_;
  std::unique_ptr<FrameSyncCommands> sync_;
  std::unique_ptr<DelayCommands> delay_;
  std::unique_ptr<FindController> find_;
  std::unique_ptr<SubtitleCheckCommand> checks_;
  std::unique_ptr<AudioSyncCommand> audioSync_;
  // The second subtitle file beside the text, the sync to it and the translation from it.
  std::unique_ptr<ReferenceWorkspace> reference_;
  SpellingController* spelling_ = nullptr;
  ReplaceController* replace_ = nullptr;
  // "Napisy z pliku filmu" and "Ostatnie pliki"; owned by their menus.
  SubtitleTrackMenu* trackMenu_ = nullptr;
  RecentFilesMenu* recentFiles_ = nullptr;
  // The line count the subtitle display last saw: a new count makes it look again.
  int lastLineCount_ = -2;
};

}  // namespace klatkarz
