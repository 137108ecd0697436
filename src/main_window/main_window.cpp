/*
 * Builds the main window as one column, from the video area down to the subtitle editor, and keeps
 * their sizes in balance. The video area has a fixed height and the text area takes what is left,
 * so a taller picture squeezes the editor until a queued fit makes the window grow. That growth
 * and the restoring of saved bounds both pass through FitOnScreens. Work that must wait for the
 * maximised size is held until a resize or a timer releases it. The first showing and changes of
 * the picture's size go out as signals, and closing first asks a callback.
 */
#include "main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "editor/subtitle_editor.h"
#include "main_window/screen_fit.h"
#include "main_window/splitter_bar.h"
#include "main_window/title_strip.h"
#include "main_window/tool_icons.h"
#include "timeline/timeline_widget.h"
#include "video/video_controls.h"

namespace klatkarz {

namespace {

constexpr int kControlHeight = VideoControls::kHeight;
constexpr int kTitleHeight = TitleStrip::kHeight;
constexpr int kSplitterHeight = 8;
constexpr int kSplitterMinimum = 4;
// The editor lines a new window, or one that makes room for a video, shows at least.
constexpr int kEditorLines = 20;

// A plain child widget does not paint its own palette's background unless auto-fill is on; without
// it the colour set here would not show.
QWidget* Panel(const char* name, QWidget* parent, const QColor& colour) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  return panel;
}

// Uses the available geometry, which leaves out task bars and docks, so a window fitted to these
// rectangles is not placed under them.
QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  for (const QScreen* each : QGuiApplication::screens())
    screens << each->availableGeometry();
  return screens;
}

// With no screen connected this is a null rectangle, which FitOnScreens then receives.
QRect PrimaryScreen() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->availableGeometry() : QRect();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Klatkarz"));
  resize(578, 397);
  // Has to come first: the event filter, the connection and the layout call below all use widgets
  // created here.
  BuildWidgets();
  // The picture follows the panel: a resized window and a moved splitter both resize it.
  videoPanel_->installEventFilter(this);
  connect(splitter_, &SplitterBar::moved, this, &MainWindow::videoPanelResized);
  LayOutWithoutVideo();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildWidgets() {
  toolBar_ = addToolBar(QStringLiteral("Pasek narzędzi"));
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  // This action would let the user toggle the tool bar; disabled, it leaves SetToolBarVisible as
  // the way to do it.
  toolBar_->toggleViewAction()->setEnabled(false);

  auto* central = new QWidget(this);
  central->setObjectName("Central");
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  videoArea_ = Panel("PanelMain", central, palette().color(QPalette::Window));
  auto* mainColumn = new QVBoxLayout(videoArea_);
  mainColumn->setContentsMargins(0, 0, 0, 0);
  mainColumn->setSpacing(0);
  videoPanel_ = Panel("PanelVideo", videoArea_, Qt::black);
  // The stretch of 1 gives the picture all the height of the video area that the controls do not
  // take.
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

  splitter_ = new SplitterBar(*videoArea_, kSplitterMinimum, central);
  splitter_->setObjectName("Splitter");
  splitter_->setFixedHeight(kSplitterHeight);
  column->addWidget(splitter_);

  textArea_ = new QWidget(central);
  textArea_->setObjectName("PanelText");
  auto* textColumn = new QVBoxLayout(textArea_);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(0);
  titleStrip_ = new klatkarz::TitleStrip(textArea_);
  textSplitter_ = new QSplitter(Qt::Horizontal, textArea_);
  textSplitter_->setObjectName("TextSplitter");
  textSplitter_->setChildrenCollapsible(false);
  editor_ = new SubtitleEditor(textSplitter_);
  textSplitter_->addWidget(editor_);
  textColumn->addWidget(titleStrip_);
  textColumn->addWidget(textSplitter_, 1);
  // The only stretched item of the column: the video area, the timeline and the bars have set
  // heights, so a change in any of them is taken from or given to the text.
  column->addWidget(textArea_, 1);

  // The strip under the video, sized by a bar of its own; hidden until a video opens.
  timeline_ = new TimelineWidget(*editor_, central);
  timeline_->setFixedHeight(Settings{}.TimelineHeight);
  timeline_->hide();
  timelineSplitter_ = new SplitterBar(*timeline_, kMinTimelineHeight, central);
  timelineSplitter_->setObjectName("TimelineSplitter");
  timelineSplitter_->setFixedHeight(kSplitterHeight);
  timelineSplitter_->hide();
  // The timeline needs the editor, so it is created after the text area and then slotted in above
  // it. From the top the column reads: video area, its bar, timeline, timeline bar, text area.
  column->insertWidget(column->indexOf(splitter_) + 1, timeline_);
  column->insertWidget(column->indexOf(timeline_) + 1, timelineSplitter_);

  setCentralWidget(central);
}

QFrame* MainWindow::DisplayIndicator() const {
  return titleStrip_->DisplayIndicator();
}
QLabel* MainWindow::FileNameLabel() const {
  return titleStrip_->FileNameLabel();
}
QLabel* MainWindow::CaretLabel() const {
  return titleStrip_->CaretLabel();
}
QLabel* MainWindow::EncodingStripLabel() const {
  return titleStrip_->EncodingLabel();
}
QLabel* MainWindow::CaretTimesLabel() const {
  return titleStrip_->CaretTimesLabel();
}
QLabel* MainWindow::MeasurementsLabel() const {
  return titleStrip_->MeasurementsLabel();
}

void MainWindow::CollapseVideoArea() {
  videoArea_->setFixedHeight(kControlHeight + kTitleHeight + 4);
}

// The picture gets at most half of the screen's available height: on 1040 pixels a picture of 720
// is cut to 520.
void MainWindow::SetVideoAreaHeight(int pictureHeight) {
  // A tall video would push the window past the screen and leave no room for the text; the
  // splitter gives the picture more room when the user wants it.
  const QScreen* display = screen();
  if (display)
    pictureHeight = std::min(pictureHeight, display->availableGeometry().height() / 2);
  videoArea_->setFixedHeight(pictureHeight + kControlHeight + kTitleHeight + 5);
  // The picture must not squeeze the text away: the window grows once laid out again.
  QMetaObject::invokeMethod(
      this, [this] { FitEditorLines(); }, Qt::QueuedConnection);
}

void MainWindow::ShowPictureArea(std::optional<int> pictureHeight) {
  // The bar's visibility is also the record of whether a picture area is shown; PictureAreaShown
  // reads it back.
  splitter_->setVisible(pictureHeight.has_value());
  if (pictureHeight)
    SetVideoAreaHeight(*pictureHeight);
  else
    CollapseVideoArea();
}

bool MainWindow::PictureAreaShown() const {
  // isHidden() tells the bar's own state. isVisible() would also be false while the window itself
  // is not on the screen yet.
  return !splitter_->isHidden();
}

void MainWindow::LayOutWithoutVideo() {
  CollapseVideoArea();
  splitter_->hide();
  // The strip left of the video area must not keep the last picture; the player shows its
  // surface again when it opens a video there.
  for (QWidget* picture : videoPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    picture->hide();
  // Nor does the slider stay where the closed video was.
  controls_->SetTrackBarMax(0);
}

void MainWindow::ShowTimeline(bool shown) {
  timeline_->setVisible(shown);
  timelineSplitter_->setVisible(shown);
}

void MainWindow::SetToolBarVisible(bool visible) {
  toolBar_->setVisible(visible);
}

void MainWindow::SetEditorFontSize(int points) {
  // Starts from the editor's present font, so that only the size changes. The window is not
  // refitted here, although FitEditorLines depends on the line spacing.
  QFont font = editor_->font();
  font.setPointSize(points);
  editor_->setFont(font);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window gets further show events each time it is hidden and shown again. The flag is set
  // before the signal, so a slot that causes another one cannot trigger a second signal.
  if (shown_)
    return;
  shown_ = true;
  emit firstShown();
}

void MainWindow::WhenPlaced(std::function<void()> next) {
  const QScreen* display = screen();
  // A window still narrower than three quarters of the screen is taken as not maximised yet. On a
  // screen 1920 wide the limit is 1440: a width of 578 waits, while 1600 runs the callback at
  // once.
  const bool awaitingMaximised = (windowState() & Qt::WindowMaximized) && display &&
                                 width() < display->availableGeometry().width() * 3 / 4;
  if (!awaitingMaximised) {
    next();
    return;
  }
  // There is one slot, so a second call made during the wait replaces the callback of the first.
  afterPlaced_ = std::move(next);
  sizeBeforePlaced_ = size();
  // The fallback for when no resize comes. Whichever of the timer and resizeEvent is first empties
  // the slot by the exchange, so the other finds nothing and the callback runs once.
  QTimer::singleShot(1000, this, [this] {
    if (auto next = std::exchange(afterPlaced_, nullptr))
      next();
  });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Only a size other than the one noted at the start of the wait counts. The call is queued so
  // that the callback, which may resize the window itself, runs after this event is done; if
  // several resizes queue calls, the first takes the callback.
  if (afterPlaced_ && size() != sizeBeforePlaced_) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (auto next = std::exchange(afterPlaced_, nullptr))
            next();
        },
        Qt::QueuedConnection);
  }
}

void MainWindow::FitEditorLines() {
  // In these states the size belongs to the window system, and resizing could end them.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  // Applies pending layout changes now; otherwise the viewport height read below could date from
  // before the video area changed.
  if (QLayout* outer = layout())
    outer->activate();
  // With a line spacing of 17 and a document margin of 4 this is 20 * 17 + 2 * 4 = 348 pixels; a
  // viewport of 200 then lacks 148.
  const int wanted = kEditorLines * editor_->fontMetrics().lineSpacing() +
                     2 * static_cast<int>(editor_->document()->documentMargin());
  const int missing = wanted - editor_->viewport()->height();
  // The window only grows here; an editor with room to spare keeps its size.
  if (missing <= 0)
    return;
  const QRect frame = frameGeometry();
  const QRect placed =
      FitOnScreens(frame.adjusted(0, 0, 0, missing), AvailableScreens(), PrimaryScreen());
  // The fitted rectangle includes the frame, while resize() takes the size without it. With a
  // frame height of 430 around a client height of 397, the 33 pixels between them are taken off
  // again. The width stays as it was.
  resize(width(), placed.height() - (frame.height() - height()));
  // The window is moved only if the fit had to shift it to make room for the added height.
  if (placed.topLeft() != frame.topLeft()) {
    if (QWindow* handle = windowHandle())
      handle->setFramePosition(placed.topLeft());
  }
}

void MainWindow::ApplyPlacement(const WindowPlacement& w) {
  // Without a usable size the bounds are skipped and the window keeps the ones it has; the saved
  // state is still applied.
  if (w.Width > 0 && w.Height > 0) {
    // The frame counts where the platform knows it already (X tells it only once it is shown).
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect placed =
        FitOnScreens(QRect(QPoint(w.Left, w.Top), QSize(w.Width, w.Height) + frameSize),
                     AvailableScreens(), PrimaryScreen());
    // The frame was added for the fit, so that the title bar and borders stay on the screen too,
    // and is taken off again here.
    resize(placed.size() - frameSize);
    // The saved position is the frame's, so the title bar comes back where it was; a plain
    // move() of a window not yet on the screen would place the client area there instead.
    if (QWindow* handle = windowHandle())
      handle->setFramePosition(placed.topLeft());
    else
      move(placed.topLeft());
  }
  // The state follows the bounds, because resizing a window that is already maximised could end
  // the maximising. The other state flags are kept, and a normal state changes nothing.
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
}

WindowPlacement MainWindow::CurrentPlacement() const {
  WindowPlacement placement;
  // pos() includes the frame but width() and height() do not. ApplyPlacement expects this mix: it
  // adds the frame to the size and sets the position as the frame's.
  placement.Left = pos().x();
  placement.Top = pos().y();
  placement.Height = height();
  placement.Width = width();
  // A window that is both maximised and minimised is saved as maximised, since that is tested
  // first.
  placement.WindowState = isMaximized()   ? kWindowMaximized
                          : isMinimized() ? kWindowMinimized
                                          : kWindowNormal;
  return placement;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // With no check set the window simply closes. Ignoring the event is what keeps it open.
  if (mayClose_ && !mayClose_()) {
    event->ignore();
    return;
  }
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and goes on to the panel. Dragging the bar also sends this signal
  // through the constructor's connection, so slots must cope with repeated signals for one change.
  if (watched == videoPanel_ && event->type() == QEvent::Resize)
    emit videoPanelResized();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace klatkarz
