/*
 * Builds the main window, the dialogs and the controllers, and joins them with callbacks and
 * signals. Construction goes from windows to controllers to menus to document signals, because
 * each stage uses objects made in the one before. Settings are loaded, and files opened, only once
 * the window has been shown. From then on the document's signals keep the title, the caret's
 * times, the backups and the menu entries current. Closing asks about unsaved changes first, then
 * gathers the settings from the widgets and writes them.
 */
#include "program/program.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "dialogs/about_dialog.h"
#include "dialogs/check_list_dialog.h"
#include "dialogs/find_controller.h"
#include "dialogs/help_dialog.h"
#include "dialogs/parameter_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/standard_error.h"
#include "document/document_files.h"
#include "document/encoding_commands.h"
#include "document/file_dialogs.h"
#include "document/file_drop_filter.h"
#include "document/recent_files_menu.h"
#include "document/subtitle_check_command.h"
#include "document/subtitle_document.h"
#include "document/text_commands.h"
#include "editor/caret_line.h"
#include "editor/replace_controller.h"
#include "editor/spelling_controller.h"
#include "editor/subtitle_editor.h"
#include "files/system_reason.h"
#include "main_window/main_window.h"
#include "main_window/splitter_bar.h"
#include "main_window/subtitle_track_menu.h"
#include "main_window/title_strip.h"
#include "model/frame_times.h"
#include "model/rate_header.h"
#include "overlay/overlay_controller.h"
#include "overlay/overlay_font.h"
#include "overlay/overlay_window.h"
#include "overlay/subtitle_font_dialog.h"
#include "program/command_line.h"
#include "program/command_set.h"
#include "program/error_guard.h"
#include "program/termination_signals.h"
#include "program/version.h"
#include "recovery/recovery_offer.h"
#include "reference_pane/reference_controller.h"
#include "reference_pane/reference_workspace.h"
#include "spelling/dictionaries.h"
#include "spelling/personal_word_list.h"
#include "sync/audio_sync_command.h"
#include "sync/delay_commands.h"
#include "sync/frame_sync_commands.h"
#include "timeline/timeline_widget.h"
#include "video/video_controller.h"
#include "video/video_controls.h"

namespace klatkarz {

Program::Program(StartupFacts facts, MessageBoxes& boxes, FileDialogs& fileDialogs,
                 const PlayerFactory& makePlayer)
    : facts_(std::move(facts)),
      boxes_(boxes),
      fileDialogs_(fileDialogs),
      window_(std::make_unique<MainWindow>()) {
  BuildWindows();
  BuildControllers(makePlayer);
  BuildMenus();
  ConnectDocument();
  // A hidden overlay covers nothing, so an empty rectangle stands in for its geometry.
  auto* caretLine = new CaretLineKeeper(*window_->Editor(), [this] {
    return overlayWindow_->isVisible() ? overlayWindow_->frameGeometry() : QRect();
  });
  caretLine->WatchCover(*overlayWindow_);
  window_->SetCloseCheck([this] { return Close(); });
  connect(window_.get(), &MainWindow::videoPanelResized, this, [this] { video_->FitPicture(); });
  // The files open once the window is on the screen, so their questions have it behind them.
  connect(window_.get(), &MainWindow::firstShown, this, [this] { Start(); });
  ConnectEndOfSession();
}

void Program::ConnectEndOfSession() {
  // Ended by the system: unsaved changes go into a backup first, kept for the next start.
  new TerminationSignals(
      [this](int) {
        // QApplication::exit ends the event loop without closing the window, so the question about
        // unsaved changes is not asked on this path. The backup has to be written before that.
        BackupNow();
        QApplication::exit(0);
      },
      this);
  // commitDataRequest belongs to QGuiApplication, so the cast keeps this from being connected when
  // the application object is of a plainer kind or absent.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { BackupNow(); });
  }
}

Program::~Program() {
  // The widgets outlive the controllers by a moment: nothing they still say reaches them.
  QObject::disconnect(document_, nullptr, nullptr, nullptr);
  // Here the receiver is named: only connections to this Program are cut. A null receiver would
  // also cut those the editor has with other objects.
  QObject::disconnect(window_->Editor(), nullptr, this, nullptr);
  QObject::disconnect(overlay_.get(), nullptr, nullptr, nullptr);
  QObject::disconnect(spelling_, nullptr, nullptr, nullptr);
  // The check captures this, so the window must not keep it beyond this destructor.
  window_->SetCloseCheck(nullptr);
}

void Program::BuildWindows() {
  MainWindow* window = window_.get();
  // In the program's order: the parameter dialog, about, help, the overlay, settings.
  parameters_ = new ParameterDialog(boxes_, timeStyle_, window);
  about_ = new AboutDialog(window);
  help_ = new HelpDialog(window);
  // Made without a parent, unlike the dialogs around it: its life depends on the unique_ptr and
  // not on the main window.
  overlayWindow_ = std::make_unique<OverlayWindow>();
  settingsDialog_ = new SettingsDialog(boxes_, window);
  fontDialog_ = new SubtitleFontDialog(window);
  checkList_ = new CheckListDialog(window);
}

// The order follows the references handed over: the overlay needs the document and the player, the
// video controller needs the overlay, and the later commands need the video. Callbacks may name
// members that are made later, such as recentFiles_ from BuildMenus, because they read the member
// only when called.
void Program::BuildControllers(const PlayerFactory& makePlayer) {
  MainWindow& window = *window_;
  SubtitleEditor& editor = *window.Editor();
  commands_ = new CommandSet(window, boxes_);
  // The keys come from the shortcut table and not from the menus, which are not built until
  // BuildMenus. The player needs them now, at its creation.
  QList<QKeySequence> keys;
  for (const auto& [id, key] : TableShortcuts())
    keys << key;
  player_ = makePlayer(keys, [this](const QKeySequence& key) { commands_->RunShortcut(key); });

  document_ = new SubtitleDocument(editor, &window);
  overlay_ = std::make_unique<OverlayController>(*overlayWindow_, *document_, *player_, settings_,
                                                 [&editor] { editor.setFocus(); });
  overlay_->SetPicturePlayer(player_.get());                     // "Napisy na obrazie"
  FitOverlayToDesktop(*overlayWindow_, window, facts_.desktop);  // Wayland: no focus, its place
  VideoHost& host = *this;
  video_ = std::make_unique<VideoController>(*player_, *window.Controls(), host, *overlay_);
  window.Controls()->Connect(*video_);
  window.Timeline()->Connect(*video_, *overlay_);
  // The rate is passed as a function, so the commands see the rate of whichever video is open when
  // they ask.
  text_ = std::make_unique<TextCommands>(*document_, boxes_, *parameters_, *overlay_, timeStyle_,
                                         [this] { return video_->FrameRate(); });
  // Composed anew at each call, so the sync commands work with the settings as they stand then,
  // not as they were at construction.
  const auto syncSettings = [this] { return CurrentSyncSettings(); };
  sync_ = std::make_unique<FrameSyncCommands>(*document_, *player_, *video_, *parameters_,
                                              *overlay_, syncSettings);
  delay_ = std::make_unique<DelayCommands>(*document_, *player_, boxes_, *parameters_, *text_,
                                           syncSettings);
  delay_->SetMeasurementReport([this](const std::string& text) {
    window_->Title()->ShowMeasurements(QString::fromStdString(text));
  });

  DocumentFiles::Hooks hooks;
  hooks.timeToFrames = [this] { text_->TimeToFrames(); };
  hooks.autoShowSubtitles = [this] { return settings_.AutoShowSubtitles && video_->VideoOpen(); };
  // A key that matches no known encoding, as an edited settings file may hold, falls back to
  // Windows-1250.
  hooks.newDocumentEncoding = [this] {
    return EncodingFromKey(settings_.NewFileEncoding.toStdString())
        .value_or(TextEncoding::Windows1250);
  };
  hooks.askFrameRate = [this](TimeDirection direction) -> std::optional<FrameRate> {
    // The open video's rate, else the rate last typed. A rate line has none to offer: the rate
    // is asked only of a text without one.
    std::optional<FrameRate> preset;
    if (const std::optional<double> videoRate = video_->FrameRate())
      preset = FrameRate::Nearest(*videoRate);
    const std::optional<TimeConversionRequest> request =
        parameters_->AskTimeConversion(direction, preset);
    // No request means no rate was given; the empty result lets the caller tell that from a rate.
    if (!request)
      return std::nullopt;
    return request->exactRate;
  };
  hooks.missingEndFrames = [this] { return settings_.ShowSubtitleFrames; };
  hooks.fileNamed = [this](const QString& path) { recentFiles_->Add(path); };
  hooks.videoFrameRate = [this]() -> std::optional<FrameRate> {
    // Empty without a known video rate, and also when Nearest finds no fraction for the player's
    // floating-point value.
    const std::optional<double> rate = video_->FrameRate();
    return rate ? FrameRate::Nearest(*rate) : std::nullopt;
  };
  files_ = std::make_unique<DocumentFiles>(*document_, boxes_, fileDialogs_, *overlay_, timeStyle_,
                                           std::move(hooks));
  encodings_ = std::make_unique<EncodingCommands>(*document_, *files_, boxes_);
  find_ = std::make_unique<FindController>(editor, boxes_, &window);
  checks_ = std::make_unique<SubtitleCheckCommand>(
      *document_, *checkList_,
      [this](const LineSource& lines) { return CurrentCheckLimits(lines); });
  // The personal word list lives beside the settings file.
  const QString wordList =
      QFileInfo(facts_.settingsFile).dir().filePath(QString::fromUtf8(kPersonalWordListName));
  spelling_ =
      new SpellingController(editor, boxes_, DictionaryFolders(), wordList.toStdString(), &window);
  // This follows CheckSpelling, a setting apart from SpellCheck, which ToggleSpelling changes.
  // When it is off, the check receives an empty list and so no spelling problems.
  checks_->SetSpellingCheck([this](LineRange range) {
    return settings_.CheckSpelling ? spelling_->MisspeltWords(range)
                                   : std::vector<SubtitleProblem>();
  });
  replace_ = new ReplaceController(editor, boxes_, &window);
  audioSync_ = std::make_unique<AudioSyncCommand>(
      *document_, boxes_, window, [this]() -> std::optional<AudioSyncCommand::Video> {
        // The rate is dereferenced just below, so an open video whose rate is not known must give
        // nothing, as no video does.
        if (!video_->VideoOpen() || !video_->FrameRate())
          return std::nullopt;
        return AudioSyncCommand::Video{video_->player().FileName(), *video_->FrameRate()};
      });
  BuildReference();
}

// Called last from BuildControllers because the workspace takes a reference to files_ as well as
// to the document.
void Program::BuildReference() {
  ReferenceWorkspace::Hooks hooks;
  // The text's frames count at the video's rate, else at the rate line's, else at one asked.
  hooks.knownTextRate = [this]() -> std::optional<FrameRate> {
    if (const std::optional<double> rate = video_->FrameRate())
      return FrameRate::Nearest(*rate);
    return DocumentFrameRate(*document_);
  };
  // The function is copied into the capture, because hooks is a local variable that is moved from
  // further down. With the copy, a rate that is already known spares the user the question.
  hooks.askTextRate = [this, known = hooks.knownTextRate]() -> std::optional<FrameRate> {
    if (const std::optional<FrameRate> rate = known())
      return rate;
    const std::optional<TimeConversionRequest> request =
        parameters_->AskTimeConversion(TimeDirection::ToFrames, std::nullopt);
    return request ? std::optional<FrameRate>(request->exactRate) : std::nullopt;
  };
  hooks.startWithReferenceText = [this] { return settings_.TranslationWithReferenceText; };
  reference_ =
      std::make_unique<ReferenceWorkspace>(*window_->TextSplitter(), *window_->Title(), *document_,
                                           *files_, boxes_, fileDialogs_, std::move(hooks));
}

void Program::BuildMenus() {
  MainWindow& window = *window_;
  // CommandTargets is filled with dereferenced pointers, so each controller named here must exist
  // by now. CommandSet itself was made much earlier, for the player's shortcut callback; this call
  // gives it its menus, which the Menu() lookups below rely on.
  commands_->Build(*window.menuBar(), *window.ToolBar(),
                   CommandTargets{*this, *document_, *window.Editor(), *files_, *encodings_, *text_,
                                  *find_, *replace_, *video_, *sync_, *delay_, *overlay_,
                                  *spelling_, *checks_, *audioSync_, *fontDialog_, *reference_});
  commands_->GuardShortcutsOf(*window.Editor());
  // The entries follow what they show.
  connect(overlay_.get(), &OverlayController::displayChanged, this, [this](bool on) {
    window_->Title()->ShowDisplayState(on);
    commands_->Refresh();
  });
  connect(spelling_, &SpellingController::enabledChanged, commands_, &CommandSet::Refresh);
  FillSpellingLanguages();
  // A track of the video over the picture leaves no room for the editor's subtitle there too.
  trackMenu_ = new SubtitleTrackMenu(*commands_->Menu("video-subtitle-tracks-menu"), *player_,
                                     [this] { settings_.SubtitlesOnPicture = false; });
  recentFiles_ = new RecentFilesMenu(*commands_->Menu("recent-files-menu"), settings_.RecentFiles,
                                     [this](const QString& path) { OpenRecentFile(path); });
  // A file dropped where text or the picture is opens instead of landing as its name.
  auto* drops =
      new FileDropFilter(&window, [this](const QStringList& paths) { OpenDroppedFiles(paths); });
  // Drops on a scroll area are delivered to its viewport, so a filter on the editor itself would
  // miss them.
  window.Editor()->viewport()->installEventFilter(drops);
  // A QWidget refuses drops by default, and without this the filter would get no drag events here.
  window.VideoArea()->setAcceptDrops(true);
  window.VideoArea()->installEventFilter(drops);
}

void Program::ConnectDocument() {
  SubtitleEditor* editor = window_->Editor();
  SubtitleDocument& document = *document_;
  window_->Title()->Follow(document);
  // "[*]" is Qt's place for the modified mark, which setWindowModified shows or hides. A document
  // "/filmy/a.srt" gives "a.srt[*] – Klatkarz", seen as "a.srt* – Klatkarz" while it has unsaved
  // changes. It is called once by hand below, since no path change has been signalled yet.
  const auto showTitle = [this] {
    window_->setWindowTitle(QFileInfo(document_->DisplayName()).fileName() +
                            QStringLiteral("[*] – Klatkarz"));
  };
  showTitle();
  connect(&document, &SubtitleDocument::pathChanged, this, showTitle);
  connect(&document, &SubtitleDocument::modifiedChanged, window_.get(),
          &QWidget::setWindowModified);
  // Save, Close, the encodings' check marks and the undo entries.
  connect(&document, &SubtitleDocument::pathChanged, commands_, &CommandSet::Refresh);
  connect(&document, &SubtitleDocument::modifiedChanged, commands_, &CommandSet::Refresh);
  connect(&document, &SubtitleDocument::encodingChanged, commands_, &CommandSet::Refresh);
  connect(&document, &SubtitleDocument::undoStepsChanged, commands_, &CommandSet::Refresh);
  connect(&document, &SubtitleDocument::encodingChanged, this,
          [this](TextEncoding encoding) { overlay_->SetTextEncoding(encoding); });
  // Backups follow the unsaved changes.
  connect(&document, &SubtitleDocument::modifiedChanged, this, [this](bool modified) {
    // Null until StartBackups has run, and for the whole session when the start facts carry no
    // backup store.
    if (!autoBackup_)
      return;
    if (modified)
      autoBackup_->DocumentChanged();
    else
      autoBackup_->DocumentClean();
  });
  connect(&document, &SubtitleDocument::textChanged, this, [this] {
    // Further edits to a text that is already modified do not change that state, so they are
    // reported from here; modifiedChanged covers the change itself.
    if (autoBackup_ && document_->IsModified())
      autoBackup_->DocumentChanged();
    UpdateCaretLabel();
    UpdateCaretTimes();
    // The subtitle display looks for its line again when lines come or go.
    const int count = document_->Count();
    // Typing inside a line keeps the count and needs no new search. Splitting one line of 500
    // makes 501 and asks for it once, as the new count is remembered.
    if (count != lastLineCount_) {
      overlay_->RequestResync();
      lastLineCount_ = count;
    }
  });
  connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    UpdateCaretLabel();
    UpdateCaretTimes();
  });
  for (auto signal : {&SubtitleEditor::focusEntered, &SubtitleEditor::keyReleased,
                      &SubtitleEditor::mouseReleased})
    connect(editor, signal, this, [this] { UpdateCaretLabel(); });
}

// CaretLine counts from 0 and the title from 1. The caret may also stand on the line after the
// last counted one, hence the second +1: with 12 lines it shows 13 and 13 there.
void Program::UpdateCaretLabel() {
  window_->Title()->ShowCaret(document_->CaretLine() + 1, document_->Count() + 1);
}

void Program::UpdateCaretTimes() {
  const int line = document_->CaretLine();
  // The rate line {1}{1}R is a rate, not a subtitle.
  if (line < 0 || line >= document_->Count() || IsRateHeaderLine(*document_, line)) {
    window_->Title()->ShowCaretTimes(QString());
    return;
  }
  // The rate is picked by falling rank: the open video's, then the text's own rate line, then the
  // default of FrameRate. The video's rate replaces this one below when it can be expressed as a
  // fraction.
  FrameRate rate = DocumentFrameRate(*document_).value_or(FrameRate{});
  if (const std::optional<double> videoRate = video_->FrameRate()) {
    // The times of the player's clock: 24000/1001 exactly, not 23.976, which would show a
    // start 7 ms late after two hours. Used for times only, never written.
    const double ntsc = *videoRate * 1001 / 1000;
    // For 24000/1001 the product is 24 within rounding error, so the rate becomes exactly
    // 24000/1001. For 25 it is 25.025, which is no whole number, and Nearest decides; the same
    // happens to a rate given as plain 23.976, whose product is 23.999976.
    if (std::abs(ntsc - std::round(ntsc)) < 1e-9)
      rate = FrameRate{std::llround(*videoRate * 1001), 1001};
    else if (const std::optional<FrameRate> nearest = FrameRate::Nearest(*videoRate))
      rate = *nearest;
  }
  const std::string times = FrameLineTimes(document_->Get(line), rate);
  window_->Title()->ShowCaretTimes(times.empty() ? QString() : QString::fromStdString(times + ' '));
}

// Runs on the window's first showing. Loading is guarded on its own, so an error in it is shown
// and the files are still opened afterwards.
void Program::Start() {
  RunGuarded(boxes_, [this] { LoadSettings(); });
  // After the settings, once the window has its place. The backups are offered after the
  // command line's files: a file opened from the command line never replaces a restored text.
  QMetaObject::invokeMethod(
      this,
      [this] {
        window_->WhenPlaced([this] {
          OpenCommandLineFiles();
          OfferLeftOverBackups();
          if (!settingsFile_.HasKey("Window", "Height"))  // no size of the user's own yet
            window_->FitEditorLines();
        });
      },
      Qt::QueuedConnection);
}

void Program::LoadSettings() {
  window_->Editor()->setFocus();
  settingsFile_.setPath(facts_.settingsFile);
  QString unreadable;
  settingsFile_.Load(&unreadable);
  // A file that is there but cannot be read keeps the user's keys: it is never written over.
  settingsUnreadable_ = !unreadable.isEmpty();
  if (settingsUnreadable_)
    ShowStandardError(boxes_, unreadable.toStdString());
  // The call is qualified because inside the class the plain name would find the member function,
  // which takes no arguments.
  settings_ = klatkarz::LoadSettings(settingsFile_, window_->CurrentPlacement(),
                                     facts_.desktop == OverlayDesktop::NativeWayland);
  window_->ApplyPlacement(settings_.Window);
  SetToolBarVisible(settings_.ShowToolBar);
  window_->Timeline()->setFixedHeight(settings_.TimelineHeight);
  // The setting holds percent and the widget a factor: 150 becomes 1.5. SaveSettings converts it
  // back.
  window_->Timeline()->SetGain(settings_.WaveformGain / 100.0);
  ShowTimelineIfWanted();
  // Zero or a negative size means none is stored, and the editor keeps the font it has.
  if (settings_.EditorFontSize > 0)
    SetEditorFontSize(settings_.EditorFontSize);
  overlayWindow_->ApplyOverlayFont(OverlayFontFromSettings(settings_.Fonts));
  fontDialog_->SetOverlayFont(overlayWindow_->CurrentFont());
  ApplyVideoPlacement(settings_.MovieInWindow);
  reference_->SetPaneWidth(settings_.ReferencePaneWidth);
  about_->SetVersion(VersionNumber, BuildNumber, BuildDate);
  // The dictionary loads on a thread of its own: the window does not wait for it.
  spelling_->SetLanguage(settings_.SpellLanguage.toStdString());
  // The result is not stored, so SpellCheck stays as it was loaded whatever comes back;
  // ToggleSpelling does store it.
  spelling_->SetEnabled(settings_.SpellCheck, false);
  ShowSpellingLanguage();
  commands_->Refresh();
  // Comes after the settings are loaded, because the schedule is made from their AutoSaveInterval.
  StartBackups();
}

// Does nothing without a backup store, or when the backups already run, so a second call cannot
// make a second timer.
void Program::StartBackups() {
  if (!facts_.backups || autoBackup_)
    return;
  backupSchedule_ = std::make_unique<recovery::BackupSchedule>(settings_.AutoSaveInterval);
  autoBackup_ = std::make_unique<recovery::AutoBackup>(*facts_.backups, *backupSchedule_);
  backupTimer_ = new QTimer(this);
  backupTimer_->setObjectName("backupTimer");
  // A tick each second only gives the schedule its chance to act; the user's interval is kept in
  // backupSchedule_, not in the timer.
  backupTimer_->setInterval(1000);
  connect(backupTimer_, &QTimer::timeout, this, [this] {
    // The text is copied here; its bytes are composed and written off the window's thread.
    autoBackup_->TickInBackground([this] { return files_->TakeBackupSnapshot(); });
    // Zero means there is no new failure to tell of. As the writing happens on another thread, a
    // failure may turn up only at a later tick than the one that began it.
    if (const int error = autoBackup_->TakeNewFailure()) {
      boxes_.Show("Uwaga",
                  "Nie można zapisać kopii niezapisanych zmian w katalogu\n" +
                      facts_.backups->Folder() + "\n" + files::SystemReason(error) +
                      "\n\nProgram będzie próbował dalej. Zmiany są w oknie: zapisz plik, by "
                      "ich nie stracić.",
                  MessageIcon::Warning, MessageButtons::Ok);
    }
  });
  // The timer has not been started up to here; this starts it, or leaves it still when the
  // interval is zero or less.
  SetBackupInterval(settings_.AutoSaveInterval);
}

void Program::SetBackupInterval(int seconds) {
  if (!backupSchedule_)
    return;  // no backups kept by this program
  backupSchedule_->SetInterval(seconds);
  // Zero or less switches the periodic backups off. A running timer is left alone, since start()
  // would begin its second anew; the new interval already lies in the schedule.
  if (seconds <= 0)
    backupTimer_->stop();
  else if (!backupTimer_->isActive())
    backupTimer_->start();
}

// Used when the process is about to end, so it goes through WriteNow and not through the
// background tick of the timer.
void Program::BackupNow() {
  if (autoBackup_)
    autoBackup_->WriteNow([this] { return files_->BackupSnapshot(); });
}

// Unlike OpenDroppedFiles this does not ask about unsaved changes: it runs at the start, before a
// backup is restored.
void Program::OpenCommandLineFiles() {
  for (const CommandLineFile& file : ChooseCommandLineFiles(facts_.commandLine)) {
    // Each file on its own: a video that cannot be opened does not keep the text from opening.
    RunGuarded(boxes_, [this, &file] {
      if (file.kind == CommandLineFile::Kind::Video)
        video_->OpenVideoFile(file.path.toStdString());
      else
        files_->OpenSubtitleFile(file.path);
    });
  }
}

void Program::OfferLeftOverBackups() {
  if (!facts_.backups)
    return;
  RunGuarded(boxes_, [this] {
    if (const auto backup = recovery::OfferLeftOverBackups(*facts_.backups, boxes_))
      files_->RestoreFromBackup(*backup);
  });
}

// If the question ends in an error, close stays false and the window remains open with the text.
// The settings are guarded separately: failing to save them is shown but does not stop the
// closing.
bool Program::Close() {
  bool close = false;
  RunGuarded(boxes_, [&] { close = files_->QuerySaveChanges(); });
  if (close)
    RunGuarded(boxes_, [this] { SaveSettings(); });
  return close;
}

void Program::SaveSettings() {
  // Closing with unsaved changes means they were dropped with "Nie".
  if (autoBackup_ && document_->IsModified())
    autoBackup_->DocumentClean();
  settings_.Window = window_->CurrentPlacement();
  // isHidden tells the tool bar's own state. isVisible would also be false whenever the window
  // around it is not shown, and the bar would then be saved as switched off.
  settings_.ShowToolBar = !window_->ToolBar()->isHidden();
  // setFixedHeight sets the maximum as well, so this reads the chosen height even while the
  // timeline is hidden, when its actual height may differ.
  settings_.TimelineHeight =
      std::clamp(window_->Timeline()->maximumHeight(), kMinTimelineHeight, kMaxTimelineHeight);
  // Rounded, not cut off: 1.15 * 100 comes out just under 115 in floating point and would be
  // stored as 114.
  settings_.WaveformGain =
      std::clamp(static_cast<int32_t>(std::lround(window_->Timeline()->Gain() * 100)),
                 kMinWaveformGain, kMaxWaveformGain);
  // Gives -1 for a font sized in pixels; LoadSettings passes over such a value.
  settings_.EditorFontSize = window_->Editor()->font().pointSize();
  settings_.Fonts = OverlayFontToSettings(overlayWindow_->CurrentFont());
  settings_.ReferencePaneWidth = reference_->PaneWidth();
  // settings_ has been brought up to date by now; only the file is left as it is.
  if (settingsUnreadable_)
    return;
  klatkarz::SaveSettings(settingsFile_, settings_);
  QString error;
  if (!settingsFile_.Save(&error))
    ShowStandardError(boxes_, error.toStdString());
}

// Goes through the window's own close, so that the check set in the constructor has its say, just
// as when the user closes the window.
void Program::Exit() {
  window_->close();
}

// The dialog works on settings_ itself and gets this Program as the applier, through which it
// reaches the video, the tool bar and the editor's font.
void Program::EditSettings() {
  settingsDialog_->Edit(settings_, *this);
}

void Program::ShowHelp() {
  help_->exec();
}

void Program::ShowAbout() {
  about_->exec();
}

// The setting flips even with no video open. Nothing appears then, but the timeline comes up with
// the next video.
void Program::ToggleTimeline() {
  settings_.ShowTimeline = !settings_.ShowTimeline;
  ShowTimelineIfWanted();
}

void Program::PlayCaretLine() {
  window_->Timeline()->PlayCaretLine();
}

void Program::PlayBeforeCaretLine() {
  window_->Timeline()->PlayBeforeCaretLine();
}

void Program::PlayAfterCaretLine() {
  window_->Timeline()->PlayAfterCaretLine();
}

// Both conditions must hold. With a video open, VideoOpened is called each time, also when the
// timeline was on the screen already.
void Program::ShowTimelineIfWanted() {
  const bool shown = settings_.ShowTimeline && video_->VideoOpen();
  window_->ShowTimeline(shown);
  if (shown)
    window_->Timeline()->VideoOpened();
}

// What is stored is the answer of SetEnabled, not the state asked for, so the setting agrees with
// what the controller reports.
void Program::ToggleSpelling() {
  settings_.SpellCheck = spelling_->SetEnabled(!spelling_->Enabled(), true);
}

void Program::FillSpellingLanguages() {
  QMenu* menu = commands_->Menu("spelling-language-menu");
  // A QActionGroup is exclusive by default, so checking one language unchecks the one before.
  auto* group = new QActionGroup(menu);
  const std::vector<std::string> languages = spelling_->InstalledLanguages();
  // This entry is not checkable, which is how ShowSpellingLanguage knows to pass it over.
  if (languages.empty())
    menu->addAction(QStringLiteral("(brak zainstalowanych słowników)"))->setEnabled(false);
  for (const std::string& language : languages) {
    const QString name = QString::fromStdString(language);
    QAction* action = menu->addAction(name);
    action->setObjectName("JzykPisowni_" + name);
    action->setCheckable(true);
    group->addAction(action);
    // triggered comes from the user's choice and not from setChecked, so the marks set by
    // ShowSpellingLanguage do not lead back here.
    connect(action, &QAction::triggered, this, [this, name] {
      settings_.SpellLanguage = name;
      spelling_->SetLanguage(name.toStdString());
      ShowSpellingLanguage();
    });
  }
  ShowSpellingLanguage();
}

void Program::ShowSpellingLanguage() {
  const QString language = QString::fromStdString(spelling_->Language());
  for (QAction* action : commands_->Menu("spelling-language-menu")->actions()) {
    if (action->isCheckable())
      action->setChecked(action->text() == language);
  }
}

CheckLimits Program::CurrentCheckLimits(const LineSource& lines) const {
  CheckLimits limits;
  // Dividing by 1000.0 keeps the fraction: 700 ms become 0.7 s, where whole-number division would
  // give 0.
  limits.minimumSeconds = settings_.MinDisplayMs / 1000.0;
  limits.maximumSeconds = settings_.MaxDisplayMs / 1000.0;
  limits.charactersPerSecond = settings_.MaxCharsPerSecond;
  limits.frameRate = FrameRateForChecks(video_->FrameRate(), lines);
  return limits;
}

// The values meet the fields of SyncSettings by position alone: a change of order there has to be
// followed here, and the compiler may not notice a swap.
SyncSettings Program::CurrentSyncSettings() const {
  return SyncSettings{settings_.ReactionSpeed, settings_.ReactionForEndFrameToo,
                      settings_.ReactionForDelayCheckToo, settings_.ShowSubtitleFrames};
}

void Program::OpenDroppedFiles(const QStringList& paths) {
  const std::vector<CommandLineFile> files = ChooseCommandLineFiles(paths);
  // An empty choice means that nothing among the dropped paths was taken. The message names the
  // first path; value(0) gives an empty string for an empty list where an index would be out of
  // range.
  if (files.empty()) {
    boxes_.Show("Informacja",
                QStringLiteral("Nie wiadomo, jak otworzyć ten plik:\n%1\n\nProgram otwiera "
                               "napisy (*.txt, *.sub, *.srt) i pliki wideo.")
                    .arg(paths.value(0))
                    .toStdString(),
                MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  for (const CommandLineFile& file : files) {
    RunGuarded(boxes_, [this, &file] {
      // Only a subtitle file replaces the text, so only it asks about unsaved changes. A refusal
      // skips that file and the loop goes on to the next.
      if (file.kind == CommandLineFile::Kind::Video)
        video_->OpenVideoFile(file.path.toStdString());
      else if (files_->QuerySaveChanges())
        files_->OpenSubtitleFile(file.path);
    });
  }
}

void Program::OpenRecentFile(const QString& path) {
  const QFileInfo file(path);
  // False for a missing file and also for a folder or a pipe; either way the entry leaves the list
  // before the message is shown.
  if (!file.isFile()) {
    recentFiles_->Remove(path);
    // A pipe or a device at that name is there, but it is no subtitle file to open.
    const QString what = file.exists() ? QStringLiteral("To nie jest zwykły plik:\n%1")
                                       : QStringLiteral("Nie ma już pliku:\n%1");
    boxes_.Show("Błąd",
                (what.arg(path) + QStringLiteral("\n\nUsunięto go z listy ostatnich plików."))
                    .toStdString(),
                MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  RunGuarded(boxes_, [this, &path] {
    if (files_->QuerySaveChanges())
      files_->OpenSubtitleFile(path);
  });
}

// SettingsApplier.

void Program::ApplyVideoPlacement(bool inOwnWindow) {
  video_->ApplyVideoPlacement(inOwnWindow);
}

void Program::SetToolBarVisible(bool visible) {
  window_->SetToolBarVisible(visible);
}

void Program::SetEditorFontSize(int points) {
  window_->SetEditorFontSize(points);
}

// VideoHost.

void Program::VideoOpenChanged(bool on) {
  UpdateCaretTimes();  // the video's rate comes or goes
  // The reference pane counts the text's frames at the video's rate when there is one, so a video
  // that comes or goes changes which lines belong together.
  reference_->Controller().PairAgain();
  if (on)
    trackMenu_->VideoOpened();
  commands_->Refresh();
}

void Program::LayOutWithoutVideo() {
  window_->LayOutWithoutVideo();
  delay_->ForgetMeasurements();
  window_->Timeline()->VideoClosed();
  ShowTimelineIfWanted();
  // The entries follow in VideoOpenChanged, which closing a video always calls next.
}

void Program::ShowPictureArea(std::optional<int> pictureHeight) {
  // The video is being opened: its length in frames is known once the opening is done.
  QMetaObject::invokeMethod(
      this, [this] { ShowTimelineIfWanted(); }, Qt::QueuedConnection);
  window_->ShowPictureArea(pictureHeight);
}

bool Program::PictureAreaShown() const {
  return window_->PictureAreaShown();
}

QWidget* Program::VideoPanel() {
  return window_->VideoPanel();
}

int Program::VideoPanelWidth() const {
  return window_->VideoPanel()->width();
}

int Program::VideoPanelHeight() const {
  return window_->VideoPanel()->height();
}

// Qt keeps override cursors on a stack, so each call with true needs exactly one with false, or
// the waiting cursor stays.
void Program::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// repaint draws at once, while update would wait for the event loop, which does not run during a
// long operation.
void Program::RepaintWindow() {
  window_->repaint();
}

void Program::FocusEditor() {
  window_->Editor()->setFocus();
}

// The file is looked for first, so the user is not asked about unsaved changes when there is
// nothing to open.
void Program::OfferSubtitles(const std::string& path) {
  if (QFileInfo(QString::fromStdString(path)).isFile() && files_->QuerySaveChanges())
    files_->OpenSubtitleFile(QString::fromStdString(path));
}

void Program::TellAboutVideo(const std::string& text) {
  boxes_.Show("Informacja", text, MessageIcon::Information, MessageButtons::Ok);
}

std::optional<std::string> Program::ChooseVideoFile() {
  const std::optional<QString> chosen = fileDialogs_.ChooseVideoFileToOpen();
  if (!chosen)
    return std::nullopt;
  return chosen->toStdString();
}

// Built at each call from the current settings, and by position: the order must match the fields
// of VideoOptions.
VideoOptions Program::Options() const {
  return VideoOptions{settings_.MovieInWindow, settings_.AutoPlayMovie, settings_.RichEditFocus};
}

}  // namespace klatkarz
