#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/command_line.h"
#include "app/command_set.h"
#include "app/error_guard.h"
#include "app/file_commands.h"
#include "app/parameter_source.h"
#include "app/platform_choice.h"
#include "app/screen_fit.h"
#include "app/splitter_bar.h"
#include "app/subtitle_editor.h"
#include "app/text_commands.h"
#include "app/tool_icons.h"
#include "app/version.h"
#include "app/video_wiring.h"
#include "dialogs/standard_error.h"
#include "video/video_controls.h"
#include "windows/find_controller.h"
#include "windows/form_informacje.h"
#include "windows/form_pomoc.h"
#include "windows/form_ustawienia.h"

namespace klatkarz {

// Hands the text commands the parameter dialog once it exists; before that they are cancelled.
class TForm1::ParameterForwarder : public ParameterSource {
 public:
  ParameterSource* target = nullptr;

  bool ShowParameterDialog(int mode) override {
    return target && target->ShowParameterDialog(mode);
  }
  QString FrameRateText() const override { return target ? target->FrameRateText() : ""; }
  QString ShiftText() const override { return target ? target->ShiftText() : ""; }
  bool ShiftStart() const override { return target && target->ShiftStart(); }
  bool ShiftEnd() const override { return target && target->ShiftEnd(); }
  QString DisplayLengthText() const override { return target ? target->DisplayLengthText() : ""; }
  void SetDisplayLengthText(const QString& text) override {
    if (target)
      target->SetDisplayLengthText(text);
  }
  bool Overwrite() const override { return target && target->Overwrite(); }
  bool ByLength() const override { return target && target->ByLength(); }
  bool Cap() const override { return target && target->Cap(); }
};

namespace {

constexpr int kControlHeight = VideoControls::kHeight;
constexpr int kTitleHeight = 14;
constexpr int kSplitterHeight = 8;
constexpr int kSplitterMinimum = 4;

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
  font.setPixelSize(11);
  label->setFont(font);
  return label;
}

QHBoxLayout* Row(QWidget* panel, int left = 2, int spacing = 6) {
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(left, 0, 2, 0);
  row->setSpacing(spacing);
  return row;
}

}  // namespace

TForm1::TForm1(MessageBoxes& boxes, FileDialogs& fileDialogs, TimeStyle& timeStyle,
               const PlayerFactory& makePlayer, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes),
      fileDialogs_(fileDialogs),
      timeStyle_(timeStyle),
      arguments_(std::move(arguments)),
      parameters_(std::make_unique<ParameterForwarder>()) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Klatkarz"));
  resize(578, 397);
  BuildWidgets();
  commands_ = new CommandSet(*this, boxes_);
  commands_->Build(*menuBar(), *ToolBar1);
  commands_->GuardShortcutsOf(*RichEdit);

  player_ = makePlayer();
  video_ = std::make_unique<VideoWiring>(*this, *player_, boxes_, fileDialogs_, settings_);
  SubtitleDisplay& display = video_->Display();
  text_ = std::make_unique<TextCommands>(*RichEdit, boxes_, *parameters_, display, timeStyle_);
  FileCommands::Hooks hooks;
  hooks.timeToFrames = [this] { text_->Dodajklatki1Click(); };
  hooks.autoShowSubtitles = [this] { return settings_.AutoShowSubtitles && VideoOpen(); };
  hooks.closeWindow = [this] { close(); };
  files_ =
      std::make_unique<FileCommands>(*RichEdit, *LabelFileName, *LabelCursorPos, *commands_, boxes_,
                                     fileDialogs_, display, timeStyle_, std::move(hooks));
  find_ = std::make_unique<FindController>(*RichEdit, boxes_, this);
  RegisterHandlers();

  connect(RichEdit, &QPlainTextEdit::textChanged, this, [this] { files_->RichEditChange(); });
  connect(RichEdit, &QPlainTextEdit::cursorPositionChanged, this,
          [this] { files_->RichEditEnter(); });
  connect(RichEdit, &SubtitleEditor::focusEntered, this, [this] { files_->RichEditEnter(); });
  connect(RichEdit, &SubtitleEditor::keyReleased, this, [this] { files_->RichEditEnter(); });
  connect(RichEdit, &SubtitleEditor::mouseReleased, this, [this] { files_->RichEditEnter(); });
  connect(RichEdit->document(), &QTextDocument::modificationChanged, this,
          [this](bool modified) { files_->ModifiedChanged(modified); });
  connect(Splitter, &SplitterBar::moved, this, [this] { SplitterMoved(); });
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::AttachParameterDialog(ParameterSource& parameters, VideoDialogFields& videoFields) {
  parameters_->target = &parameters;
  video_->AttachDialogFields(videoFields);
}

void TForm1::AttachWindows(TFormInformacje& about, TFormPomoc& help,
                           TFormUstawienia& settingsDialog) {
  about_ = &about;
  help_ = &help;
  settingsDialog_ = &settingsDialog;
}

void TForm1::BuildWidgets() {
  ToolBar1 = addToolBar(QStringLiteral("Pasek narzędzi"));
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  ToolBar1->toggleViewAction()->setEnabled(false);

  auto* central = new QWidget(this);
  central->setObjectName("Central");
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  PanelMain = Panel("PanelMain", central, palette().color(QPalette::Window), 0);
  auto* mainColumn = new QVBoxLayout(PanelMain);
  mainColumn->setContentsMargins(0, 0, 0, 0);
  mainColumn->setSpacing(0);
  PanelVideo = Panel("PanelVideo", PanelMain, Qt::black, 0);
  mainColumn->addWidget(PanelVideo, 1);

  PanelControl = new VideoControls(PanelMain);
  const std::pair<TransportButton, const char*> kTransport[] = {{TransportButton::Play, "play"},
                                                                {TransportButton::Pause, "pause"},
                                                                {TransportButton::Stop, "stop"},
                                                                {TransportButton::Step, "step"},
                                                                {TransportButton::Back, "back"}};
  for (const auto& [button, picture] : kTransport)
    PanelControl->Button(button)->setIcon(TransportIcon(picture, style()));
  mainColumn->addWidget(PanelControl);
  column->addWidget(PanelMain);

  Splitter = new SplitterBar(*PanelMain, kSplitterMinimum, central);
  Splitter->setObjectName("Splitter");
  Splitter->setFixedHeight(kSplitterHeight);
  column->addWidget(Splitter);

  PanelText = new QWidget(central);
  PanelText->setObjectName("PanelText");
  auto* textColumn = new QVBoxLayout(PanelText);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(0);
  PanelTitle = Panel("PanelTitle", PanelText, QColor(0, 0, 128), kTitleHeight);
  PanelShowSubStatus = new QFrame(PanelTitle);
  PanelShowSubStatus->setObjectName("PanelShowSubStatus");
  PanelShowSubStatus->setFixedSize(10, 10);
  PanelShowSubStatus->setToolTip(QStringLiteral("Wskaźnik włączenia wyświetlania napisów"));
  LabelFileName = StripLabel("LabelFileName", FileCommands::UntitledName, PanelTitle);
  // A long path is cut at the window's edge instead of widening the window.
  LabelFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  LabelCursorPos = StripLabel("LabelCursorPos", "0:0 ", PanelTitle);
  LabelCursorPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QHBoxLayout* titleRow = Row(PanelTitle);
  titleRow->addWidget(PanelShowSubStatus);
  titleRow->addWidget(LabelFileName, 1);
  titleRow->addWidget(LabelCursorPos);
  RichEdit = new SubtitleEditor(PanelText);
  textColumn->addWidget(PanelTitle);
  textColumn->addWidget(RichEdit, 1);
  column->addWidget(PanelText, 1);

  setCentralWidget(central);
}

void TForm1::RegisterHandlers() {
  CommandSet& c = *commands_;
  FileCommands& f = *files_;
  TextCommands& t = *text_;
  c.Register("Nowy1Click", [&f] { f.Nowy1Click(); });
  c.Register("Open1Click", [&f] { f.Open1Click(); });
  c.Register("Zamknijpliktekstowy1Click", [&f] { f.Zamknijpliktekstowy1Click(); });
  c.Register("Zapisz1Click", [&f] { f.Zapisz1Click(); });
  c.Register("ZapiszJako1Click", [&f] { f.ZapiszJako1Click(); });
  c.Register("Exit1Click", [&f] { f.Exit1Click(); });
  c.Register("Kopiuj1Click", [&f] { f.Kopiuj1Click(); });
  c.Register("Wklej1Click", [&f] { f.Wklej1Click(); });
  c.Register("ZnajdzTekst1Click", [this] { find_->ZnajdzTekst1Click(); });
  c.Register("Znajdramk1Click", [this] { find_->Znajdramk1Click(); });
  c.Register("Ustawieniaprogramu1Click", [this] {
    if (settingsDialog_)
      settingsDialog_->Edit(settings_, *this);
  });
  c.Register("Pomoc2Click", [this] {
    if (help_)
      help_->exec();
  });
  c.Register("Informacjeoprogramie1Click", [this] {
    if (about_)
      about_->exec();
  });

  c.Register("Dodajklatki1Click", [&t] { t.Dodajklatki1Click(); });
  c.Register("KlatkaCzas1Click", [&t] { t.KlatkaCzas1Click(); });
  c.Register("Dodajklatki2Click", [&t] { t.Dodajklatki2Click(); });
  c.Register("Zmieczaswywietlaniatekstu1Click", [&t] { t.Zmieczaswywietlaniatekstu1Click(); });
  c.Register("Przesuni1Click", [&t] { t.Przesuni1Click(); });
  c.Register("Przesunicietekstuo5klatekdotyu1Click",
             [&t] { t.Przesunicietekstuo5klatekdotyu1Click(); });
  c.Register("Posortujnapisyrosnco1Click", [&t] { t.Posortujnapisyrosnco1Click(); });
  c.Register("Wyczypustelinieentery1Click", [&t] { t.Wyczypustelinieentery1Click(); });
  c.Register("WyczyscLinieBezTekstuFClick", [&t] { t.WyczyscLinieBezTekstuFClick(); });
  c.Register("Wyczyinformacjeokolorze1Click", [&t] { t.Wyczyinformacjeokolorze1Click(); });
  c.Register("Usupodwjnespacje1Click", [&t] { t.Usupodwjnespacje1Click(); });
  c.Register("Ususpacjemi1Click", [&t] { t.Ususpacjemi1Click(); });
  c.Register("Ususpacjezaiprzed1Click", [&t] { t.Ususpacjezaiprzed1Click(); });
  c.Register("Usuzbspacjenakoculinii1Click", [&t] { t.Usuzbspacjenakoculinii1Click(); });

  video_->RegisterHandlers(c);
}

void TForm1::FormCreate() {
  CollapseVideoArea();
  Splitter->hide();
  commands_->SetEnabled("Obraz1", false);
}

void TForm1::CollapseVideoArea() {
  PanelMain->setFixedHeight(kControlHeight + kTitleHeight + 4);
}

void TForm1::SetVideoAreaHeight(int pictureHeight) {
  // A tall video would push the window past the screen and leave no room for the text; the
  // splitter gives the picture more room when the user wants it.
  const QScreen* display = screen();
  if (display)
    pictureHeight = std::min(pictureHeight, display->availableGeometry().height() / 2);
  PanelMain->setFixedHeight(pictureHeight + kControlHeight + kTitleHeight + 5);
}

bool TForm1::VideoOpen() const {
  return video_->Video().VideoOpen();
}

int TForm1::VideoWidth() const {
  return video_->Video().VideoWidth();
}

int TForm1::VideoHeight() const {
  return video_->Video().VideoHeight();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_)
    return;
  shown_ = true;
  RunGuarded(boxes_, [this] { FormShow(); });
  // The files open once the window is on the screen, so their questions have it behind them.
  QMetaObject::invokeMethod(
      this, [this] { ProcessCommandLine(); }, Qt::QueuedConnection);
}

void TForm1::FormShow() {
  RichEdit->setFocus();
  SettingsFile.setPath(SettingsFilePath());
  QString unreadable;
  SettingsFile.Load(&unreadable);
  // A file that is there but cannot be read keeps the user's keys: it is never written over.
  settingsUnreadable_ = !unreadable.isEmpty();
  if (settingsUnreadable_)
    ShowStandardError(boxes_, unreadable.toStdString());
  settings_ = LoadSettings(SettingsFile, CurrentPlacement(), RunsOnNativeWayland());
  ApplySettings();
  video_->ApplyFontSettings(settings_.Fonts);
  ApplyVideoPlacement(settings_.MovieInWindow);
  if (about_)
    about_->SetVersion(VersionNumber, BuildNumber, BuildDate);
}

void TForm1::ApplySettings() {
  const WindowPlacement& w = settings_.Window;
  if (w.Width > 0 && w.Height > 0) {
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens())
      screens << each->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The frame counts where the platform knows it already (X tells it only once it is shown).
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect placed =
        FitOnScreens(QRect(QPoint(w.Left, w.Top), QSize(w.Width, w.Height) + frameSize), screens,
                     primary ? primary->availableGeometry() : QRect());
    resize(placed.size() - frameSize);
    // The saved position is the frame's, so the title bar comes back where it was; a plain
    // move() of a window not yet on the screen would place the client area there instead.
    if (QWindow* handle = windowHandle())
      handle->setFramePosition(placed.topLeft());
    else
      move(placed.topLeft());
  }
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
  if (settings_.EditorFontSize > 0)
    SetEditorFontSize(settings_.EditorFontSize);
}

void TForm1::SetToolBarVisible(bool visible) {
  ToolBar1->setVisible(visible);
}

void TForm1::SetEditorFontSize(int points) {
  QFont font = RichEdit->font();
  font.setPointSize(points);
  RichEdit->setFont(font);
}

WindowPlacement TForm1::CurrentPlacement() const {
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

void TForm1::ProcessCommandLine() {
  for (const CommandLineFile& file : ChooseCommandLineFiles(arguments_)) {
    // Each file on its own: a video that cannot be opened does not keep the text from opening.
    RunGuarded(boxes_, [this, &file] {
      if (file.kind == CommandLineFile::Kind::Video)
        video_->Video().OpenVideoFile(file.path.toStdString());
      else
        files_->OpenSubtitleFile(file.path);
    });
  }
}

void TForm1::ApplyVideoPlacement(bool inOwnWindow) {
  video_->Video().ApplyVideoPlacement(inOwnWindow);
}

void TForm1::SplitterMoved() {
  video_->Video().SplitterMoved();
}

bool TForm1::FormCloseQuery() {
  return files_->QuerySaveChanges();
}

void TForm1::FormClose() {
  settings_.Window = CurrentPlacement();
  settings_.ShowToolBar = !ToolBar1->isHidden();
  settings_.EditorFontSize = RichEdit->font().pointSize();
  settings_.Fonts = video_->FontSettingsNow();
  if (settingsUnreadable_)
    return;
  SaveSettings(SettingsFile, settings_);
  QString error;
  if (!SettingsFile.Save(&error))
    ShowStandardError(boxes_, error.toStdString());
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool close = false;
  RunGuarded(boxes_, [&] { close = FormCloseQuery(); });
  if (!close) {
    event->ignore();
    return;
  }
  RunGuarded(boxes_, [this] { FormClose(); });
  event->accept();
}

}  // namespace klatkarz
