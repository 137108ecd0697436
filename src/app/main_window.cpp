/*
 * Builds the main window and ties the editor, the video, the overlay and the commands together.
 * The constructor makes the widgets, then the dialogs, then the controllers, which reach each
 * other through references and callbacks into this window. Settings are read at the first show,
 * and the files of the command line and the left-over backups follow once the window has its
 * place. The video controller drives the layout through the VideoHost methods at the end.
 * settings_ is shared state: most callbacks read it when they run, so a change counts without
 * rebuilding anything.
 */
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/audio_sync_command.h"
#include "app/caret_line.h"
#include "app/command_line.h"
#include "app/command_set.h"
#include "app/editor_document.h"
#include "app/error_guard.h"
#include "app/file_commands.h"
#include "app/file_dialogs.h"
#include "app/file_drop_filter.h"
#include "app/platform_choice.h"
#include "app/recent_files_menu.h"
#include "app/replace_controller.h"
#include "app/screen_fit.h"
#include "app/spelling_controller.h"
#include "app/splitter_bar.h"
#include "app/subtitle_check_command.h"
#include "app/subtitle_editor.h"
#include "app/subtitle_track_menu.h"
#include "app/text_commands.h"
#include "app/tool_icons.h"
#include "app/version.h"
#include "dialogs/parameter_dialog.h"
#include "dialogs/standard_error.h"
#include "files/system_reason.h"
#include "model/frame_times.h"
#include "model/rate_header.h"
#include "overlay/overlay_controller.h"
#include "overlay/overlay_desktop_rule.h"
#include "overlay/overlay_font.h"
#include "overlay/overlay_window.h"
#include "overlay/subtitle_font_dialog.h"
#include "recovery/recovery_offer.h"
#include "spelling/dictionaries.h"
#include "spelling/personal_word_list.h"
#include "sync/delay_commands.h"
#include "sync/frame_sync_commands.h"
#include "timeline/timeline_widget.h"
#include "video/video_controller.h"
#include "video/video_controls.h"
#include "windows/about_dialog.h"
#include "windows/check_list_dialog.h"
#include "windows/find_controller.h"
#include "windows/help_dialog.h"
#include "windows/settings_dialog.h"

namespace klatkarz {

namespace {

constexpr int kControlHeight = VideoControls::kHeight;
constexpr int kTitleHeight = 14;
constexpr int kSplitterHeight = 8;
constexpr int kSplitterMinimum = 4;
// The editor lines a new window, or one that makes room for a video, shows at least.
constexpr int kEditorLines = 20;

// A height of 0 leaves the panel's height to the layout; a positive one fixes it. The background
// must be auto-filled, or the Window colour set here would not be painted.
QWidget* Panel(const char* name, QWidget* parent, const QColor& colour, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  if (height > 0)
    panel->setFixedHeight(height);
  return panel;
}

QLabel* StripLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  QFont font = label->font();
  // Sized in pixels because the strip's height is fixed in pixels: 11 fits into the 14 of
  // kTitleHeight whatever the desktop's font size.
  font.setPixelSize(11);
  label->setFont(font);
  return label;
}

// The top and bottom margins are 0, as the title strip has only 14 pixels to give.
QHBoxLayout* Row(QWidget* panel, int left = 2, int spacing = 6) {
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(left, 0, 2, 0);
  row->setSpacing(spacing);
  return row;
}

}  // namespace

// The order of the Build calls matters: the controllers take references to the widgets and
// dialogs, and the editor's signals call into the controllers. LayOutWithoutVideo comes last
// because it uses the commands, the delay commands and the timeline. Until the first show
// settings_ holds its defaults.
MainWindow::MainWindow(MessageBoxes& boxes, FileDialogs& fileDialogs,
                       const PlayerFactory& makePlayer, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes),
      fileDialogs_(fileDialogs),
      arguments_(std::move(arguments)) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Klatkarz"));
  resize(578, 397);
  BuildWidgets();
  BuildWindows();
  BuildControllers(makePlayer);
  ConnectEditor();
  // An empty rectangle stands for an overlay that is hidden and so covers nothing.
  caretLine_ = new CaretLineKeeper(*editor_, [this] {
    return overlayWindow_->isVisible() ? overlayWindow_->frameGeometry() : QRect();
  });
  caretLine_->WatchCover(*overlayWindow_);
  // The picture follows the panel: a resized window and a moved splitter both resize it.
  videoPanel_->installEventFilter(this);
  LayOutWithoutVideo();
  ShowDisplayState(false);
}

// Defined here, where the types held by unique_ptr are complete, as deleting them requires.
MainWindow::~MainWindow() = default;

// Stacks the window's parts in one column without gaps: video area, splitter, timeline, its
// splitter, and the text area, which alone stretches. The video area and the timeline have set
// heights, so the text takes up each change of the window's height.
void MainWindow::BuildWidgets() {
  toolBar_ = addToolBar(QStringLiteral("Pasek narzędzi"));
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  // Together with the blocked context menu this keeps the user from hiding the bar through Qt's
  // own menu; it is shown and hidden through SetToolBarVisible.
  toolBar_->toggleViewAction()->setEnabled(false);

  auto* central = new QWidget(this);
  central->setObjectName("Central");
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  videoArea_ = Panel("PanelMain", central, palette().color(QPalette::Window), 0);
  auto* mainColumn = new QVBoxLayout(videoArea_);
  mainColumn->setContentsMargins(0, 0, 0, 0);
  mainColumn->setSpacing(0);
  videoPanel_ = Panel("PanelVideo", videoArea_, Qt::black, 0);
  // The stretch gives the picture all the height that the controls below it leave free.
  mainColumn->addWidget(videoPanel_, 1);

  controls_ = new VideoControls(videoArea_);
  const std::pair<TransportButton, const char*> kTransport[] = {{TransportButton::Play, "play"},
                                                                {TransportButton::Pause, "pause"},
                                                                {TransportButton::Stop, "stop"},
                                                                {TransportButton::Step, "step"},
                                                                {TransportButton::Back, "back"}};
  for (const auto& [button, picture] : kTransport)
    controls_->Button(button)->setIcon(TransportIcon(picture, style()));
  mainColumn->addWidget(controls_);
  column->addWidget(videoArea_);

  // The bar resizes the video area, not the panel inside it, so the controls move along with the
  // picture's lower edge.
  splitter_ = new SplitterBar(*videoArea_, kSplitterMinimum, central);
  splitter_->setObjectName("Splitter");
  splitter_->setFixedHeight(kSplitterHeight);
  column->addWidget(splitter_);

  textArea_ = new QWidget(central);
  textArea_->setObjectName("PanelText");
  auto* textColumn = new QVBoxLayout(textArea_);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(0);
  titleStrip_ = Panel("PanelTitle", textArea_, QColor(0, 0, 128), kTitleHeight);
  displayIndicator_ = new QFrame(titleStrip_);
  displayIndicator_->setObjectName("PanelShowSubStatus");
  displayIndicator_->setFixedSize(10, 10);
  displayIndicator_->setAutoFillBackground(true);
  displayIndicator_->setToolTip(QStringLiteral("Wskaźnik włączenia wyświetlania napisów"));
  fileNameLabel_ = StripLabel("LabelFileName", FileCommands::UntitledName, titleStrip_);
  // A long path is cut at the window's edge instead of widening the window.
  fileNameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  caretLabel_ = StripLabel("LabelCursorPos", "0:0 ", titleStrip_);
  caretLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  encodingLabel_ = StripLabel("LabelEncoding", "Windows-1250 ", titleStrip_);
  encodingLabel_->setToolTip(QStringLiteral("Kodowanie pliku z napisami"));
  measurementsLabel_ = StripLabel("LabelMeasurements", QString(), titleStrip_);
  measurementsLabel_->setToolTip(QStringLiteral("Pomiary opóźnienia (Ctrl+1, Ctrl+2)"));
  caretTimesLabel_ = StripLabel("LabelCaretTimes", QString(), titleStrip_);
  caretTimesLabel_->setToolTip(QStringLiteral("Czas początku i końca napisu w aktualnej linii"));
  // Both give way to a narrow window instead of widening it.
  measurementsLabel_->setMinimumWidth(1);
  caretTimesLabel_->setMinimumWidth(1);
  QHBoxLayout* titleRow = Row(titleStrip_);
  titleRow->addWidget(displayIndicator_);
  // The stretch hands the spare width to the file name, which pushes the other labels to the right
  // edge.
  titleRow->addWidget(fileNameLabel_, 1);
  titleRow->addWidget(measurementsLabel_);
  titleRow->addWidget(caretTimesLabel_);
  titleRow->addWidget(encodingLabel_);
  titleRow->addWidget(caretLabel_);
  editor_ = new SubtitleEditor(textArea_);
  textColumn->addWidget(titleStrip_);
  textColumn->addWidget(editor_, 1);
  column->addWidget(textArea_, 1);

  // The strip under the video, sized by a bar of its own; hidden until a video opens.
  timeline_ = new TimelineWidget(*editor_, central);
  // This is the default height; ApplySettings sets the saved one after the settings are loaded.
  timeline_->setFixedHeight(settings_.TimelineHeight);
  timeline_->hide();
  timelineSplitter_ = new SplitterBar(*timeline_, kMinTimelineHeight, central);
  timelineSplitter_->setObjectName("TimelineSplitter");
  timelineSplitter_->setFixedHeight(kSplitterHeight);
  timelineSplitter_->hide();
  // The timeline needs the editor, which is built after the first splitter has been added, so the
  // timeline and its bar are put into the column by index, between that splitter and the text
  // area.
  column->insertWidget(column->indexOf(splitter_) + 1, timeline_);
  column->insertWidget(column->indexOf(timeline_) + 1, timelineSplitter_);

  setCentralWidget(central);
}

void MainWindow::BuildWindows() {
  // In the program's order: the parameter dialog, about, help, the overlay, settings.
  parameters_ = new ParameterDialog(boxes_, timeStyle_, this);
  about_ = new AboutDialog(this);
  help_ = new HelpDialog(this);
  // The overlay is a top-level window without a parent, so the unique_ptr owns it; the dialogs are
  // children of this window and are deleted with it.
  overlayWindow_ = std::make_unique<OverlayWindow>();
  settingsDialog_ = new SettingsDialog(boxes_, this);
  fontDialog_ = new SubtitleFontDialog(this);
  checkList_ = new CheckListDialog(this);
}

// Creates the controllers in the order in which they need each other: player, document, overlay,
// video, then the commands that use them. Callbacks may name members that are built further down,
// because they look them up through this only when they run. A reference passed to a constructor
// has no such freedom: its object must exist already.
void MainWindow::BuildControllers(const PlayerFactory& makePlayer) {
  // Created first so that callbacks can reach it, but its menus and tool bar are filled by Build
  // below, when all the targets exist.
  commands_ = new CommandSet(*this, boxes_);
  QList<QKeySequence> keys;
  for (const auto& [name, key] : TableShortcuts())
    keys << key;
  // The player gets the keys of the shortcut table and sends a pressed one back here, so that a
  // shortcut works while a window of the player has the keyboard.
  player_ = makePlayer(keys, [this](const QKeySequence& key) { commands_->RunShortcut(key); });

  document_ = std::make_unique<EditorDocument>(*editor_);
  overlay_ = std::make_unique<OverlayController>(*overlayWindow_, *document_, *player_, settings_,
                                                 [this] { editor_->setFocus(); });
  connect(overlay_.get(), &OverlayController::displayChanged, this,
          [this](bool on) { ShowDisplayState(on); });
  overlay_->SetPicturePlayer(player_.get());                      // "Napisy na obrazie"
  FitOverlayToDesktop(*overlayWindow_, *this, CurrentDesktop());  // Wayland: no focus, its place
  // The controller sees the window only as its VideoHost, the interface implemented at the end of
  // the file.
  VideoHost& host = *this;
  video_ = std::make_unique<VideoController>(*player_, *controls_, host, *overlay_);
  controls_->Connect(*video_);
  timeline_->Connect(*video_, *overlay_);
  // The rate is passed as a function, not a value, because it changes whenever a video opens or
  // closes.
  text_ = std::make_unique<TextCommands>(*document_, boxes_, *parameters_, *overlay_, timeStyle_,
                                         [this] { return video_->FrameRate(); });
  // Read again on each call, so that edited settings count for the next command.
  const auto syncSettings = [this] { return CurrentSyncSettings(); };
  sync_ = std::make_unique<FrameSyncCommands>(*document_, *player_, *video_, *parameters_,
                                              *overlay_, syncSettings);
  delay_ = std::make_unique<DelayCommands>(
      *document_, *player_, boxes_, *parameters_, *text_,
      [this](bool on) { commands_->SetEnabled("GeometryczneOp", on); }, syncSettings);
  delay_->SetMeasurementReport([this](const std::string& text) {
    measurementsLabel_->setText(QString::fromStdString(text));
  });

  // FileCommands reaches the video, the backup and the settings only through these hooks.
  FileCommands::Hooks hooks;
  hooks.timeToFrames = [this] { text_->TimeToFrames(); };
  // Both are needed: the setting alone shows nothing while no video is open.
  hooks.autoShowSubtitles = [this] { return settings_.AutoShowSubtitles && video_->VideoOpen(); };
  hooks.closeWindow = [this] { close(); };
  hooks.encodingChanged = [this](TextEncoding encoding) { overlay_->SetTextEncoding(encoding); };
  // An encoding key in the settings that is not recognised falls back to Windows-1250.
  hooks.newDocumentEncoding = [this] {
    return EncodingFromKey(settings_.NewFileEncoding.toStdString())
        .value_or(TextEncoding::Windows1250);
  };
  // autoBackup_ is null until the first show, and stays null when no recovery store was given,
  // while the editor can report changes at any time.
  hooks.documentChanged = [this] {
    if (autoBackup_)
      autoBackup_->DocumentChanged();
  };
  hooks.documentClean = [this] {
    if (autoBackup_)
      autoBackup_->DocumentClean();
  };
  hooks.askFrameRate = [this](TimeDirection direction) -> std::optional<FrameRate> {
    // The open video's rate, else the rate last typed. A rate line has none to offer: the rate
    // is asked only of a text without one.
    std::optional<FrameRate> preset;
    // Without an open video the preset stays empty and the dialog is asked without one.
    if (const std::optional<double> videoRate = video_->FrameRate())
      preset = FrameRate::Nearest(*videoRate);
    const std::optional<TimeConversionRequest> request =
        parameters_->AskTimeConversion(direction, preset);
    // A cancelled dialog gives no rate, which must stay distinct from any real rate.
    if (!request)
      return std::nullopt;
    return request->exactRate;
  };
  hooks.missingEndFrames = [this] { return settings_.ShowSubtitleFrames; };
  hooks.fileNamed = [this](const QString& path) { recentFiles_->Add(path); };
  hooks.videoFrameRate = [this]() -> std::optional<FrameRate> {
    const std::optional<double> rate = video_->FrameRate();
    return rate ? FrameRate::Nearest(*rate) : std::nullopt;
  };
  // The hooks are moved away here, so each one has to be set above this line.
  files_ = std::make_unique<FileCommands>(*document_, *fileNameLabel_, *caretLabel_,
                                          *encodingLabel_, *commands_, boxes_, fileDialogs_,
                                          *overlay_, timeStyle_, std::move(hooks));
  find_ = std::make_unique<FindController>(*editor_, boxes_, this);
  checks_ = std::make_unique<SubtitleCheckCommand>(
      *document_, *checkList_, [this](const LineList& lines) { return CurrentCheckLimits(lines); });
  // The personal word list lives beside the settings file.
  const QString wordList =
      QFileInfo(SettingsFilePath()).dir().filePath(QString::fromUtf8(kPersonalWordListName));
  spelling_ =
      new SpellingController(*editor_, boxes_, DictionaryFolders(), wordList.toStdString(), this);
  connect(spelling_, &SpellingController::enabledChanged, this, [this] { ShowSpellingState(); });
  // With the setting off the check gets an empty list, so it reports no spelling problems. The
  // setting is read at each check and is separate from the marking that ToggleSpelling switches.
  checks_->SetSpellingCheck([this](LineRange range) {
    return settings_.CheckSpelling ? spelling_->MisspeltWords(range)
                                   : std::vector<SubtitleProblem>();
  });
  replace_ = new ReplaceController(*editor_, boxes_, this);
  audioSync_ = std::make_unique<AudioSyncCommand>(
      *document_, boxes_, *this, [this]() -> std::optional<AudioSyncCommand::Video> {
        // Both an open video and a known frame rate are required; with either missing the command
        // gets no video at all.
        if (!video_->VideoOpen() || !video_->FrameRate())
          return std::nullopt;
        return AudioSyncCommand::Video{video_->player().FileName(), *video_->FrameRate()};
      });

  // Has to come after all the targets above and before the lines below, which look up menus by
  // name.
  commands_->Build(*menuBar(), *toolBar_,
                   CommandTargets{*this, *files_, *text_, *find_, *video_, *sync_, *delay_,
                                  *overlay_, *fontDialog_});
  commands_->GuardShortcutsOf(*editor_);
  FillSpellingLanguages();
  // A track of the video over the picture leaves no room for the editor's subtitle there too.
  trackMenu_ = new SubtitleTrackMenu(*commands_->Menu("Napisyzplikufilmu1"), *player_,
                                     [this] { settings_.SubtitlesOnPicture = false; });
  // The menu works on the list inside settings_, and a chosen entry comes back through
  // OpenRecentFile, which checks that the file still exists.
  recentFiles_ = new RecentFilesMenu(*commands_->Menu("Ostatniepliki1"), settings_.RecentFiles,
                                     [this](const QString& path) { OpenRecentFile(path); });
  // A file dropped where text or the picture is opens instead of landing as its name.
  auto* drops =
      new FileDropFilter(this, [this](const QStringList& paths) { OpenDroppedFiles(paths); });
  // Drops on a scrolling editor arrive at its viewport, so a filter on the editor itself would not
  // see them.
  editor_->viewport()->installEventFilter(drops);
  // A plain widget refuses drops until told otherwise.
  videoArea_->setAcceptDrops(true);
  videoArea_->installEventFilter(drops);
}

// Connects the editor's signals to the title strip and the file state. It must run after
// BuildControllers, because the lambdas use files_, document_ and video_ without checking them.
void MainWindow::ConnectEditor() {
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { files_->EditorTextChanged(); });
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this,
          [this] { files_->UpdateCaretLabel(); });
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateCaretTimes(); });
  // Typing can change the frames in the current line without the caret signal being enough, so the
  // times follow the text as well.
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { UpdateCaretTimes(); });
  connect(editor_, &SubtitleEditor::focusEntered, this, [this] { files_->UpdateCaretLabel(); });
  connect(editor_, &SubtitleEditor::keyReleased, this, [this] { files_->UpdateCaretLabel(); });
  connect(editor_, &SubtitleEditor::mouseReleased, this, [this] { files_->UpdateCaretLabel(); });
  connect(editor_->document(), &QTextDocument::modificationChanged, this,
          [this](bool modified) { files_->ModifiedChanged(modified); });
  connect(splitter_, &SplitterBar::moved, this, [this] { video_->FitPicture(); });
}

void MainWindow::EditSettings() {
  settingsDialog_->Edit(settings_, *this);
}

void MainWindow::CheckSubtitles() {
  checks_->Open();
}

// Stores the wish even when no video is open; the strip then appears with the next video.
void MainWindow::ToggleTimeline() {
  settings_.ShowTimeline = !settings_.ShowTimeline;
  ShowTimelineIfWanted();
}

// The menu tick shows what the user wants, while the strip also needs an open video: wanted
// without a video means ticked but hidden. It is called again after each thing that can change the
// answer: the toggle, the loaded settings, and a video opening or closing.
void MainWindow::ShowTimelineIfWanted() {
  commands_->SetChecked("Pokaoczasu1", settings_.ShowTimeline);
  const bool shown = settings_.ShowTimeline && video_->VideoOpen();
  timeline_->setVisible(shown);
  timelineSplitter_->setVisible(shown);
  if (shown)
    timeline_->VideoOpened();
}

void MainWindow::ToggleSpelling() {
  // The setting takes the state that SetEnabled returns, not the one asked for, so the menu and
  // the saved value agree with the checker.
  settings_.SpellCheck = spelling_->SetEnabled(!spelling_->Enabled(), true);
  ShowSpellingState();
}

void MainWindow::NextMisspeltWord() {
  spelling_->NextMisspeltWord();
}

void MainWindow::OpenReplaceDialog() {
  replace_->OpenReplaceDialog();
}

// Adds one checkable entry for each installed dictionary; the group lets one be ticked at a time.
// Without dictionaries the menu gets a single disabled line instead.
void MainWindow::FillSpellingLanguages() {
  QMenu* menu = commands_->Menu("Jzykpisowni1");
  auto* group = new QActionGroup(menu);
  const std::vector<std::string> languages = spelling_->InstalledLanguages();
  if (languages.empty())
    menu->addAction(QStringLiteral("(brak zainstalowanych słowników)"))->setEnabled(false);
  for (const std::string& language : languages) {
    const QString name = QString::fromStdString(language);
    QAction* action = menu->addAction(name);
    action->setObjectName("JzykPisowni_" + name);
    action->setCheckable(true);
    group->addAction(action);
    // The name is captured by value because the loop's variable is gone by the time the entry is
    // chosen.
    connect(action, &QAction::triggered, this, [this, name] {
      settings_.SpellLanguage = name;
      spelling_->SetLanguage(name.toStdString());
      ShowSpellingState();
    });
  }
  ShowSpellingState();
}

// Finds the current language by the entry's text, which FillSpellingLanguages sets to the language
// name. Entries that are not checkable, such as the line for no dictionaries, are passed over.
// setChecked does not emit triggered, so this does not set the language again.
void MainWindow::ShowSpellingState() {
  commands_->SetChecked("Sprawdzaniepisowni1", spelling_->Enabled());
  const QString language = QString::fromStdString(spelling_->Language());
  for (QAction* action : commands_->Menu("Jzykpisowni1")->actions()) {
    if (action->isCheckable())
      action->setChecked(action->text() == language);
  }
}

void MainWindow::SyncToAudio() {
  audioSync_->Start();
}

// Puts the limits together anew for each check, so edited settings and a newly opened video count
// at once. The settings are in milliseconds and the limits in seconds; dividing by 1000.0 keeps
// the fraction, so 1500 becomes 1.5.
CheckLimits MainWindow::CurrentCheckLimits(const LineList& lines) const {
  CheckLimits limits;
  limits.minimumSeconds = settings_.MinDisplayMs / 1000.0;
  limits.maximumSeconds = settings_.MaxDisplayMs / 1000.0;
  limits.charactersPerSecond = settings_.MaxCharsPerSecond;
  limits.frameRate = FrameRateForChecks(video_->FrameRate(), lines);
  return limits;
}

void MainWindow::ShowHelp() {
  help_->exec();
}

void MainWindow::ShowAbout() {
  about_->exec();
}

// Shows the state in three places: the menu tick, the coloured square in the title strip and the
// pair of tool buttons.
void MainWindow::ShowDisplayState(bool on) {
  commands_->SetChecked("Wywietlajnapisy1", on);
  QPalette palette = displayIndicator_->palette();
  // Only the Window role is changed, so the Button role still holds the neutral colour to go back
  // to.
  palette.setColor(QPalette::Window, on ? QColor(Qt::red) : palette.color(QPalette::Button));
  displayIndicator_->setPalette(palette);
  // One button stands for on and the other for off, so in either state one of the two is checked.
  commands_->SetChecked(on ? "SpeedButtonShowSubTit" : "SpeedButtonShowSubTit2", true);
}

// Shows the times of the subtitle in the caret's line, or nothing when the line is outside the
// document or holds only the rate.
void MainWindow::UpdateCaretTimes() {
  const int line = document_->CaretLine();
  // The rate line {1}{1}R is a rate, not a subtitle.
  if (line < 0 || line >= document_->Count() || IsRateHeaderLine(*document_, line)) {
    caretTimesLabel_->clear();
    return;
  }
  // The rate is chosen in steps, each overriding the last: the default FrameRate, the rate written
  // in the document, then the open video's rate if a matching FrameRate is found for it.
  FrameRate rate = DocumentFrameRate(*document_).value_or(FrameRate{});
  if (const std::optional<double> videoRate = video_->FrameRate()) {
    if (const std::optional<FrameRate> nearest = FrameRate::Nearest(*videoRate))
      rate = *nearest;
  }
  const std::string times = FrameLineTimes(document_->Get(line), rate);
  // The trailing space keeps the text off the next label; a line without times clears the label.
  caretTimesLabel_->setText(times.empty() ? QString() : QString::fromStdString(times + ' '));
}

// Leaves room for the controls and 18 pixels more, but none for a picture. The height is fixed, so
// the text area gets the rest.
void MainWindow::CollapseVideoArea() {
  videoArea_->setFixedHeight(kControlHeight + kTitleHeight + 4);
}

// Limits the picture to half of the screen's usable height and adds the room for the controls. On
// a screen with 1040 usable pixels a picture of 1080 gets 520, and the area becomes 520 +
// kControlHeight + 19.
void MainWindow::SetVideoAreaHeight(int pictureHeight) {
  // A tall video would push the window past the screen and leave no room for the text; the
  // splitter gives the picture more room when the user wants it.
  const QScreen* display = screen();
  if (display)
    pictureHeight = std::min(pictureHeight, display->availableGeometry().height() / 2);
  // The new height reaches the editor only when the layout runs, which is why the line count is
  // checked from a queued call.
  videoArea_->setFixedHeight(pictureHeight + kControlHeight + kTitleHeight + 5);
  // The picture must not squeeze the text away: the window grows once laid out again.
  QMetaObject::invokeMethod(
      this, [this] { FitEditorLines(); }, Qt::QueuedConnection);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window gets a show event each time it is shown again, but the settings and files are loaded
  // once. The flag is set before loading, since a message box shown there runs events of its own.
  if (shown_)
    return;
  shown_ = true;
  RunGuarded(boxes_, [this] { LoadSettingsOnFirstShow(); });
  // The files open once the window is on the screen, so their questions have it behind them.
  // The backups are offered after them: a file opened from the command line never replaces a
  // restored text.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The three steps run in this order, after the window has reached its size: files,
        // backups, then the editor's height.
        WhenPlaced([this] {
          ProcessCommandLine();
          OfferLeftOverBackups();
          if (!settingsFile_.HasKey("Window", "Height"))  // no size of the user's own yet
            FitEditorLines();
        });
      },
      Qt::QueuedConnection);
}

// Runs next at once, or puts it off while the window is marked maximised but has not grown yet.
// Not grown means narrower than three quarters of the screen: on 1920 pixels the limit is 1440, so
// a width of 578 waits and 1900 does not. The wait ends with the first real resize, or after one
// second if none comes.
void MainWindow::WhenPlaced(std::function<void()> next) {
  const QScreen* display = screen();
  const bool awaitingMaximised = (windowState() & Qt::WindowMaximized) && display &&
                                 width() < display->availableGeometry().width() * 3 / 4;
  if (!awaitingMaximised) {
    next();
    return;
  }
  afterPlaced_ = std::move(next);
  sizeBeforePlaced_ = size();
  QTimer::singleShot(1000, this, [this] {
    // The exchange empties afterPlaced_ before the call, so whichever of the timer and resizeEvent
    // comes second finds nothing to run.
    if (auto next = std::exchange(afterPlaced_, nullptr))
      next();
  });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A resize event that leaves the size as it was does not count as the awaited one.
  if (afterPlaced_ && size() != sizeBeforePlaced_) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Several resizes may each queue this call before the first one runs; only the first
          // finds the function still there.
          if (auto next = std::exchange(afterPlaced_, nullptr))
            next();
        },
        Qt::QueuedConnection);
  }
}

// Makes the window taller until the editor shows kEditorLines lines, as far as the screens allow;
// it never makes the editor smaller on purpose when there is room already.
void MainWindow::FitEditorLines() {
  // In these states the window's size is the desktop's business, and a resize would disturb it.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  // Brings pending layout changes into effect, or the viewport's height read below could be the
  // old one.
  if (QLayout* outer = layout())
    outer->activate();
  // With a line spacing of 17 and a document margin of 4 this is 20 * 17 + 8 = 348; a viewport of
  // 200 then lacks 148 pixels.
  const int wanted = kEditorLines * editor_->fontMetrics().lineSpacing() +
                     2 * static_cast<int>(editor_->document()->documentMargin());
  const int missing = wanted - editor_->viewport()->height();
  if (missing <= 0)
    return;
  QList<QRect> screens;
  for (const QScreen* each : QGuiApplication::screens())
    screens << each->availableGeometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect frame = frameGeometry();
  // The wanted growth is added to the frame's lower edge, and FitOnScreens turns that into a
  // rectangle for the available screens.
  const QRect placed = FitOnScreens(frame.adjusted(0, 0, 0, missing), screens,
                                    primary ? primary->availableGeometry() : QRect());
  // resize() takes the size without the frame, so the height of title bar and borders is taken
  // off: a placed height of 578 with 30 for the frame gives 548. The width stays as it is.
  resize(width(), placed.height() - (frame.height() - height()));
  // The window is moved only when the fitted rectangle starts somewhere else.
  if (placed.topLeft() != frame.topLeft()) {
    if (QWindow* handle = windowHandle())
      handle->setFramePosition(placed.topLeft());
  }
}

// Loads the settings and hands them out to the window, overlay, video, spelling and backup. It
// runs inside the first show event, after the base class has handled it. The settings must be read
// before any of the other steps, which all take their values from settings_.
void MainWindow::LoadSettingsOnFirstShow() {
  editor_->setFocus();
  settingsFile_.setPath(SettingsFilePath());
  QString unreadable;
  settingsFile_.Load(&unreadable);
  // A file that is there but cannot be read keeps the user's keys: it is never written over.
  settingsUnreadable_ = !unreadable.isEmpty();
  if (settingsUnreadable_)
    ShowStandardError(boxes_, unreadable.toStdString());
  settings_ = LoadSettings(settingsFile_, CurrentPlacement(), RunsOnNativeWayland());
  ApplySettings();
  overlayWindow_->ApplyOverlayFont(OverlayFontFromSettings(settings_.Fonts));
  // The dialog starts from the font the overlay really took on.
  fontDialog_->SetOverlayFont(overlayWindow_->CurrentFont());
  ApplyVideoPlacement(settings_.MovieInWindow);
  about_->SetVersion(VersionNumber, BuildNumber, BuildDate);
  // The dictionary loads on a thread of its own: the window does not wait for it.
  spelling_->SetLanguage(settings_.SpellLanguage.toStdString());
  spelling_->SetEnabled(settings_.SpellCheck, false);
  ShowSpellingState();
  // Backups are kept only if KeepBackupsIn was called before this point.
  if (recoveryStore_ && !autoBackup_) {
    // The schedule is made first because AutoBackup is built on it, and the timer last because its
    // handler uses both.
    backupSchedule_ = std::make_unique<recovery::BackupSchedule>(settings_.AutoSaveInterval);
    autoBackup_ = std::make_unique<recovery::AutoBackup>(*recoveryStore_, *backupSchedule_);
    backupTimer_ = new QTimer(this);
    backupTimer_->setObjectName("backupTimer");
    // The timer ticks once a second; the interval chosen by the user is held by the schedule.
    backupTimer_->setInterval(1000);
    connect(backupTimer_, &QTimer::timeout, this, [this] {
      // The text is copied here; its bytes are composed and written off the window's thread.
      autoBackup_->TickInBackground([this] { return files_->TakeBackupSnapshot(); });
      // Zero means there is nothing new to report. After a failure the timer goes on, so later
      // ticks try again.
      if (const int error = autoBackup_->TakeNewFailure()) {
        boxes_.Show("Uwaga",
                    "Nie można zapisać kopii niezapisanych zmian w katalogu\n" +
                        recoveryStore_->Folder() + "\n" + files::SystemReason(error) +
                        "\n\nProgram będzie próbował dalej. Zmiany są w oknie: zapisz plik, by "
                        "ich nie stracić.",
                    MessageIcon::Warning, MessageButtons::Ok);
      }
    });
    // Starts the timer, unless the saved interval is zero or less.
    SetBackupInterval(settings_.AutoSaveInterval);
  }
}

// Zero or a negative number of seconds stops the backup timer, and a positive one starts it if
// needed. A running timer is left alone so that its current second is not begun again. The timer
// is created together with the schedule, so the check of the schedule covers both.
void MainWindow::SetBackupInterval(int seconds) {
  if (!backupSchedule_)
    return;  // no backups kept by this window
  backupSchedule_->SetInterval(seconds);
  if (seconds <= 0)
    backupTimer_->stop();
  else if (!backupTimer_->isActive())
    backupTimer_->start();
}

// Must be called before the window is first shown, because the backup is set up there. Only the
// address is kept, so the store must outlive the window.
void MainWindow::KeepBackupsIn(recovery::RecoveryStore& store) {
  recoveryStore_ = &store;
}

// Writes the text as it is now without waiting for the timer; does nothing while no backup is set
// up.
void MainWindow::BackupNow() {
  if (autoBackup_)
    autoBackup_->WriteNow([this] { return files_->BackupSnapshot(); });
}

// An empty result means there is nothing to restore and leaves the text as it is. The guard keeps
// an exception from escaping into the event loop.
void MainWindow::OfferLeftOverBackups() {
  if (!recoveryStore_)
    return;
  RunGuarded(boxes_, [this] {
    if (const auto backup = recovery::OfferLeftOverBackups(*recoveryStore_, boxes_))
      files_->RestoreFromBackup(*backup);
  });
}

// Puts the loaded settings into effect on the window. Size and position are used only when both
// saved dimensions are positive; otherwise the window stays where it is.
void MainWindow::ApplySettings() {
  const WindowPlacement& w = settings_.Window;
  if (w.Width > 0 && w.Height > 0) {
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens())
      screens << each->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The frame counts where the platform knows it already (X tells it only once it is shown).
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Without a native window yet the margins are empty and this size is 0 by 0.
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect placed =
        FitOnScreens(QRect(QPoint(w.Left, w.Top), QSize(w.Width, w.Height) + frameSize), screens,
                     primary ? primary->availableGeometry() : QRect());
    // The fitting is done with the frame included, and the frame is taken off again here. Saved
    // 800x600 with borders of 8 by 34 is fitted as 808x634 and, if that fits, comes back as
    // 800x600.
    resize(placed.size() - frameSize);
    // The saved position is the frame's, so the title bar comes back where it was; a plain
    // move() of a window not yet on the screen would place the client area there instead.
    if (QWindow* handle = windowHandle())
      handle->setFramePosition(placed.topLeft());
    else
      move(placed.topLeft());
  }
  // The state comes after the size and position and is added to the flags already set, so these
  // are not lost.
  switch (NormalizeWindowState(w.WindowState)) {
    case kWindowMaximized:
      setWindowState(windowState() | Qt::WindowMaximized);
      break;
    case kWindowMinimized:
      setWindowState(windowState() | Qt::WindowMinimized);
      break;
    default:
      break;
  }
  SetToolBarVisible(settings_.ShowToolBar);
  timeline_->setFixedHeight(settings_.TimelineHeight);
  // The constructor decided this with default settings, so it has to be decided again with the
  // loaded ones.
  ShowTimelineIfWanted();
  if (settings_.EditorFontSize > 0)
    SetEditorFontSize(settings_.EditorFontSize);
}

void MainWindow::SetToolBarVisible(bool visible) {
  toolBar_->setVisible(visible);
}

// Changes the size alone; the font's family and style stay.
void MainWindow::SetEditorFontSize(int points) {
  QFont font = editor_->font();
  font.setPointSize(points);
  editor_->setFont(font);
}

// The position includes the window's frame but the size does not; ApplySettings counts on exactly
// this mix when it adds the margins. A window that is both maximised and minimised is recorded as
// maximised, since that is tested first.
WindowPlacement MainWindow::CurrentPlacement() const {
  WindowPlacement placement;
  placement.Left = pos().x();
  placement.Top = pos().y();
  placement.Height = height();
  placement.Width = width();
  placement.WindowState = isMaximized()   ? kWindowMaximized
                          : isMinimized() ? kWindowMinimized
                                          : kWindowNormal;
  return placement;
}

SyncSettings MainWindow::CurrentSyncSettings() const {
  // The values go in by position, so their order must match the fields of SyncSettings.
  return SyncSettings{settings_.ReactionSpeed, settings_.ReactionForEndFrameToo,
                      settings_.ReactionForDelayCheckToo, settings_.ShowSubtitleFrames};
}

// Opens the files at start-up without asking about unsaved changes, unlike the files dropped or
// chosen later.
void MainWindow::ProcessCommandLine() {
  for (const CommandLineFile& file : ChooseCommandLineFiles(arguments_)) {
    // Each file on its own: a video that cannot be opened does not keep the text from opening.
    RunGuarded(boxes_, [this, &file] {
      if (file.kind == CommandLineFile::Kind::Video)
        video_->OpenVideoFile(file.path.toStdString());
      else
        files_->OpenSubtitleFile(file.path);
    });
  }
}

// Opens the files that ChooseCommandLineFiles picks from the dropped ones, by the same rules as at
// start-up. If it picks none, the message names the first dropped path.
void MainWindow::OpenDroppedFiles(const QStringList& paths) {
  const std::vector<CommandLineFile> files = ChooseCommandLineFiles(paths);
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
    // Each file has its own guard, so one failure does not stop the next. Declining the save
    // question skips the subtitle file only; a video is still opened.
    RunGuarded(boxes_, [this, &file] {
      if (file.kind == CommandLineFile::Kind::Video)
        video_->OpenVideoFile(file.path.toStdString());
      else if (files_->QuerySaveChanges())
        files_->OpenSubtitleFile(file.path);
    });
  }
}

// An entry whose path is no longer a regular file is dropped from the list and reported. Otherwise
// the file opens after the question about unsaved changes, and a cancelled question leaves the
// text alone.
void MainWindow::OpenRecentFile(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    recentFiles_->Remove(path);
    boxes_.Show("Błąd",
                QStringLiteral("Nie ma już pliku:\n%1\n\nUsunięto go z listy ostatnich plików.")
                    .arg(path)
                    .toStdString(),
                MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  RunGuarded(boxes_, [this, &path] {
    if (files_->QuerySaveChanges())
      files_->OpenSubtitleFile(path);
  });
}

void MainWindow::ApplyVideoPlacement(bool inOwnWindow) {
  video_->ApplyVideoPlacement(inOwnWindow);
}

// Gathers the state that lives in the widgets into settings_ and writes the file. It runs after
// the user has agreed to close, when the widgets still exist. A failed write is reported but does
// not stop the closing.
void MainWindow::SaveSettingsOnClose() {
  // Closing with unsaved changes means they were dropped with "Nie".
  if (autoBackup_ && editor_->document()->isModified())
    autoBackup_->DocumentClean();
  settings_.Window = CurrentPlacement();
  // isHidden tells whether the bar itself was hidden; isVisible would also be false when only the
  // window is not showing.
  settings_.ShowToolBar = !toolBar_->isHidden();
  // The strip's height is a fixed one, so its maximum height holds the value even while the strip
  // is hidden and not laid out. The clamp keeps the saved number within the allowed range.
  settings_.TimelineHeight =
      std::clamp(timeline_->maximumHeight(), kMinTimelineHeight, kMaxTimelineHeight);
  // A font sized in pixels reports -1 here, which ApplySettings skips because it is not positive.
  settings_.EditorFontSize = editor_->font().pointSize();
  settings_.Fonts = OverlayFontToSettings(overlayWindow_->CurrentFont());
  if (settingsUnreadable_)
    return;
  SaveSettings(settingsFile_, settings_);
  QString error;
  if (!settingsFile_.Save(&error))
    ShowStandardError(boxes_, error.toStdString());
}

// Asks about unsaved changes first and saves the settings only once the answer allows closing.
void MainWindow::closeEvent(QCloseEvent* event) {
  bool close = false;
  // close starts as false, so an exception during the question keeps the window and its text open.
  RunGuarded(boxes_, [&] { close = files_->QuerySaveChanges(); });
  if (!close) {
    event->ignore();
    return;
  }
  RunGuarded(boxes_, [this] { SaveSettingsOnClose(); });
  event->accept();
}

// Watches the video panel for size changes and fits the picture to it. The event is then passed
// on, so the panel still handles it itself. The filter is installed after BuildControllers, as
// video_ must exist.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == videoPanel_ && event->type() == QEvent::Resize)
    video_->FitPicture();
  return QMainWindow::eventFilter(watched, event);
}

// VideoHost.

void MainWindow::EnableVideoCommands(bool on) {
  // These commands need a video, so they are switched on and off together when one opens or
  // closes.
  commands_->SetEnabled("Obraz1", on);
  commands_->SetEnabled("SpeedButtonShowSubTit", on);
  commands_->SetEnabled("Zamknijplikwideo1", on);
  UpdateCaretTimes();  // the video's rate comes or goes
  commands_->SetEnabled("Ustawliczbklateknasekundfilmu1", on);
  if (on)
    trackMenu_->VideoOpened();
  commands_->SetEnabled("DopasujDoDzwieku1", on);
}

// Brings the window to its state without a video: at construction, and for the controller through
// VideoHost. Whatever belonged to the last video is cleared here, so anything new that depends on
// a video needs its reset here too.
void MainWindow::LayOutWithoutVideo() {
  CollapseVideoArea();
  splitter_->hide();
  commands_->SetEnabled("Obraz1", false);
  // The strip left of the video area must not keep the last picture; the player shows its
  // surface again when it opens a video there.
  for (QWidget* picture : videoPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    picture->hide();
  // Nor does the slider stay where the closed video was.
  controls_->SetTrackBarMax(0);
  // The measurements were taken against the video that is gone and would be wrong for the next
  // one.
  delay_->ForgetMeasurements();
  timeline_->VideoClosed();
  ShowTimelineIfWanted();
}

// A height means the picture is shown inside this window; nullopt collapses the area to the
// controls and hides the splitter.
void MainWindow::ShowPictureArea(std::optional<int> pictureHeight) {
  // The video is being opened: its length in frames is known once the opening is done.
  QMetaObject::invokeMethod(
      this, [this] { ShowTimelineIfWanted(); }, Qt::QueuedConnection);
  splitter_->setVisible(pictureHeight.has_value());
  if (pictureHeight)
    SetVideoAreaHeight(*pictureHeight);
  else
    CollapseVideoArea();
}

// The splitter's own hidden flag serves as the record of the choice made in ShowPictureArea.
// isHidden is used so that the answer stays right while the window itself is not visible.
bool MainWindow::PictureAreaShown() const {
  return !splitter_->isHidden();
}

int MainWindow::VideoPanelWidth() const {
  return videoPanel_->width();
}

int MainWindow::VideoPanelHeight() const {
  return videoPanel_->height();
}

// Qt keeps override cursors on a stack, so each call with true needs one with false, or the wait
// cursor stays.
void MainWindow::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void MainWindow::RepaintWindow() {
  // Unlike update(), repaint() draws at once, without waiting for the event loop.
  repaint();
}

void MainWindow::FocusEditor() {
  editor_->setFocus();
}

// The file is checked first, so the user is not asked about unsaved changes for subtitles that are
// not there.
void MainWindow::OfferSubtitles(const std::string& path) {
  if (QFileInfo(QString::fromStdString(path)).isFile() && files_->QuerySaveChanges())
    files_->OpenSubtitleFile(QString::fromStdString(path));
}

// Turns the dialog's QString into the UTF-8 std::string used on the video side; a cancelled dialog
// stays nullopt.
std::optional<std::string> MainWindow::ChooseVideoFile() {
  const std::optional<QString> chosen = fileDialogs_.ChooseVideoFileToOpen();
  if (!chosen)
    return std::nullopt;
  return chosen->toStdString();
}

VideoOptions MainWindow::Options() const {
  // Filled by position, so the order must match VideoOptions; the values are those in force at the
  // moment of the call.
  return VideoOptions{settings_.MovieInWindow, settings_.AutoPlayMovie, settings_.RichEditFocus};
}

}  // namespace klatkarz
