/*
 * Shows a film as a strip of ruler, waveform and subtitle boxes beside the text of an editor, and
 * edits frames by dragging. The document is the source: spans_ is a cache that TextChanged updates
 * or marks stale and EnsureSpans rebuilds. Mouse and wheel events change the view, the caret, the
 * video position or the drag, and a drag writes its frames back into the document. A timer polls
 * the player to move the position line and to stop at playUntil_. While loadedPath_ is empty no
 * video is loaded, and presses and the wheel do nothing.
 */
#include "timeline/timeline_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "commands/subtitle_display.h"
#include "timeline/timeline_painter.h"
#include "timeline/waveform_loader.h"
#include "video/video_controller.h"

namespace klatkarz {

namespace {

// Each notch of the wheel: zoom by this factor, or scroll by this part of the width.
constexpr double kZoomStep = 1.25;
constexpr double kScrollStep = 0.1;
constexpr int kPositionTickMs = 40;

}  // namespace

TimelineWidget::TimelineWidget(QPlainTextEdit& editor, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      loader_(new WaveformLoader(this)),
      positionTimer_(new QTimer(this)) {
  setObjectName("Timeline");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumHeight(kRulerHeight + 16);
  setFocusPolicy(Qt::NoFocus);
  positionTimer_->setInterval(kPositionTickMs);
  connect(positionTimer_, &QTimer::timeout, this, &TimelineWidget::FollowPosition);
  connect(loader_, &WaveformLoader::changed, this, qOverload<>(&QWidget::update));
  connect(editor_.document(), &QTextDocument::contentsChange, this, &TimelineWidget::TextChanged);
  connect(&editor_, &QPlainTextEdit::cursorPositionChanged, this, &TimelineWidget::CaretMoved);
}

void TimelineWidget::CaretMoved() {
  const int line = editor_.textCursor().blockNumber();
  // A box's own drag and a press on it leave the view where the user works.
  if (line != caretLine_ && !drag_ && !loadedPath_.empty()) {
    EnsureSpans();
    const int span = spans_.SpanOfLine(line);
    if (span >= 0) {
      const SubtitleSpan& s = spans_[span];
      if (view_.Reveal(s.start, s.hasEnd ? s.end : s.start))
        ViewMoved();
    }
  }
  caretLine_ = line;
  update();
}

void TimelineWidget::SetGain(double gain) {
  gain_ = std::clamp(gain, 1.0, kMostGain);
  update();
}

void TimelineWidget::PlayCaretLine() {
  EnsureSpans();
  const int span = spans_.SpanOfLine(editor_.textCursor().blockNumber());
  if (span < 0)
    return;
  const SubtitleSpan& s = spans_[span];
  // A line without an end plays for about one second of frames.
  PlaySpan(s.start, s.hasEnd ? s.end : s.start + static_cast<int32_t>(std::lround(view_.Rate())));
}

void TimelineWidget::PlayBeforeCaretLine() {
  EnsureSpans();
  const int span = spans_.SpanOfLine(editor_.textCursor().blockNumber());
  if (span < 0)
    return;
  const int32_t start = spans_[span].start;
  // The start may fall below 0 here; SeekTo brings it back to frame 0.
  PlaySpan(start - static_cast<int32_t>(std::lround(kLeadSeconds * view_.Rate())), start);
}

void TimelineWidget::PlayAfterCaretLine() {
  EnsureSpans();
  const int span = spans_.SpanOfLine(editor_.textCursor().blockNumber());
  if (span < 0 || !spans_[span].hasEnd)
    return;
  const int32_t end = spans_[span].end;
  PlaySpan(end, end + static_cast<int32_t>(std::lround(kLeadSeconds * view_.Rate())));
}

void TimelineWidget::PlaySpan(int32_t from, int32_t to) {
  if (!video_ || !video_->VideoOpen())
    return;
  SeekTo(from);
  // FollowPosition stops the video here. The stop lies at least one frame after from, even for a
  // span whose end equals its start.
  playUntil_ = std::max(to, from + 1);
  video_->Play();
}

TimelineWidget::~TimelineWidget() = default;

// Only pointers are kept, so both objects must outlive their use here. The other methods test them
// for null first, which lets the strip show the text before this call.
void TimelineWidget::Connect(VideoController& video, SubtitleDisplay& display) {
  video_ = &video;
  display_ = &display;
}

void TimelineWidget::VideoOpened(const std::string& cacheDir) {
  if (!video_ || !video_->VideoOpen())
    return;
  Player& player = video_->player();
  const std::optional<double> rate = video_->FrameRate();
  const std::string& path = player.FileName();
  if (path == loadedPath_ && loader_->CurrentState() != WaveformLoader::State::Idle)
    return;
  loadedPath_ = path;
  // The width comes first, because SetFilm spreads the film over it.
  view_.SetWidth(std::max(width(), 1));
  view_.SetFilm(player.Length(), rate.value_or(25.0));
  // The factor is the frames now visible over the frames wanted, so the window shrinks to
  // kFirstViewSeconds; a shorter film gives a factor below 1 and stays whole.
  view_.ZoomAround(0, view_.VisibleFrames() / (kFirstViewSeconds * view_.Rate()));
  position_ = player.Position();
  view_.Follow(*position_);
  loader_->Start(path, view_.StartSeconds(),
                 std::min(view_.VisibleFrames() / view_.Rate(), kLongestSpanSeconds), cacheDir);
  positionTimer_->start();
  update();
}

void TimelineWidget::VideoClosed() {
  positionTimer_->stop();
  loader_->Stop();
  // An empty path is what paintEvent and the input handlers take as no video.
  loadedPath_.clear();
  position_.reset();
  drag_.reset();
  update();
}

const SubtitleSpans& TimelineWidget::Spans() {
  EnsureSpans();
  return spans_;
}

void TimelineWidget::TextChanged(int position, int, int added) {
  // ApplyFrames changes the spans itself. Going on here would reset drag_ while it is in use.
  if (applyingDrag_)
    return;
  // Typing within lines updates their spans; anything else builds them again at the next paint.
  const QTextDocument& doc = *editor_.document();
  if (!spansStale_ && doc.blockCount() == spansBlockCount_) {
    // An edit can touch several lines while their count stays the same, a paste over a selection
    // for one, so each line from position to the end of the added text is read again.
    const QTextBlock last = doc.findBlock(position + added);
    for (QTextBlock block = doc.findBlock(position); block.isValid() && !spansStale_;
         block = block.next()) {
      spansStale_ = !spans_.UpdateLine(block.blockNumber(), block.text().toStdString());
      if (block == last)
        break;
    }
  } else {
    spansStale_ = true;
  }
  // Any other edit (an undo of a drag, frames typed) may move a subtitle: the subtitle window
  // looks its subtitle up again.
  if (display_ && video_ && video_->VideoOpen())
    display_->RequestResync();
  // A change of the text under a drag (an undo by key, a command) ends the drag: its box is gone.
  drag_.reset();
  update();
}

// Rebuilding waits until the spans are needed, so several edits in a row cost one pass. Call this
// before looking up a span by line or column; a running drag can do without, since any other edit
// ends it.
void TimelineWidget::EnsureSpans() {
  if (!spansStale_)
    return;
  std::vector<std::string> lines;
  const QTextDocument& doc = *editor_.document();
  lines.reserve(static_cast<std::size_t>(doc.blockCount()));
  // The frame groups are ASCII in every encoding; the text head is for showing, so UTF-8 serves.
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    lines.push_back(block.text().toStdString());
  spans_.Rebuild(lines);
  spansStale_ = false;
  spansBlockCount_ = doc.blockCount();
}

void TimelineWidget::FollowPosition() {
  if (!video_ || !video_->VideoOpen())
    return;
  const int32_t now = video_->player().Position();
  if (playUntil_ && now >= *playUntil_) {
    // The end reached: the video holds on the end frame.
    const int32_t until = *playUntil_;
    playUntil_.reset();
    // A video no longer playing is left where it stands. Otherwise it is paused and set back,
    // since a tick can come late: with the stop at 200 and 202 read, it returns to 200.
    if (video_->player().Mode() == PlayerMode::Playing) {
      video_->TogglePause();
      SeekTo(until);
      return;
    }
  }
  if (position_ == now)
    return;
  position_ = now;
  // The view turns over as the video plays or is moved elsewhere, but not under a drag.
  if (!drag_ && view_.Follow(now))
    ViewMoved();
  update();
}

void TimelineWidget::paintEvent(QPaintEvent*) {
  EnsureSpans();
  QPainter painter(this);
  TimelineScene scene;
  scene.view = &view_;
  scene.spans = &spans_;
  scene.caretSpan = spans_.SpanOfLine(editor_.textCursor().blockNumber());
  scene.position = position_;
  scene.gain = gain_;
  if (loadedPath_.empty()) {
    PaintTimeline(painter, width(), height(), scene);
    return;
  }
  const WaveformLoader::State state = loader_->CurrentState();
  if (state != WaveformLoader::State::NoAudio) {
    loader_->PeaksForColumns(view_.StartSeconds(), view_.SecondsPerColumn(), width(), peaks_,
                             known_);
    scene.peaks = &peaks_;
    scene.known = &known_;
    loader_->SpeechForColumns(view_.StartSeconds(), view_.SecondsPerColumn(), width(), speech_);
    scene.speech = &speech_;
  }
  if (state == WaveformLoader::State::Working) {
    scene.status = QStringLiteral("Odczyt dźwięku: %1%")
                       .arg(static_cast<int>(std::floor(loader_->Progress() * 100)));
  }
  PaintTimeline(painter, width(), height(), scene);
}

void TimelineWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.SetWidth(std::max(width(), 1));
}

void TimelineWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!loadedPath_.empty())
    positionTimer_->start();
}

void TimelineWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  positionTimer_->stop();
}

void TimelineWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || loadedPath_.empty())
    return;
  EnsureSpans();
  const double x = event->position().x();
  const BoxHit hit = HitTest(spans_, view_, x);
  // Only a box's middle depends on the height of the press; an edge is taken at any height.
  const bool inLabelBand = event->position().y() >= kRulerHeight &&
                           event->position().y() < kRulerHeight + kLabelBandHeight;
  // Under a box's body lies the speech it times: a press there seeks like one on the ground.
  if (hit.part == BoxPart::None || (hit.part == BoxPart::Middle && !inLabelBand)) {
    playUntil_.reset();
    SeekTo(view_.WholeFrameAt(x));
    return;
  }
  PutCaretOnLine(spans_[hit.span].line);
  StartDrag(hit, x);
}

void TimelineWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || loadedPath_.empty())
    return;
  EnsureSpans();
  const BoxHit hit = HitTest(spans_, view_, event->position().x());
  if (hit.part != BoxPart::None)
    PutCaretOnLine(spans_[hit.span].line);
}

void TimelineWidget::mouseMoveEvent(QMouseEvent* event) {
  const double x = event->position().x();
  if (drag_ && (event->buttons() & Qt::LeftButton))
    DragTo(x);
  else
    ShowHoverCursor(x, event->position().y());
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !drag_)
    return;
  // The release may lie beyond the last move reported, so its place is applied before the drag
  // ends.
  DragTo(event->position().x());
  drag_.reset();
}

void TimelineWidget::wheelEvent(QWheelEvent* event) {
  if (loadedPath_.empty())
    return;
  const QPoint angle = event->angleDelta();
  // Qt counts 120 to a notch: 240 gives 2 notches and a zoom of 1.25 squared, about 1.56. Finer
  // devices give fractions. The horizontal angle serves when there is no vertical one.
  const double notches = (angle.y() != 0 ? angle.y() : angle.x()) / 120.0;
  const Qt::KeyboardModifiers keys = event->modifiers();
  if ((keys & Qt::ControlModifier) && (keys & Qt::ShiftModifier)) {
    SetGain(gain_ * std::pow(kZoomStep, notches));
    event->accept();
    return;
  }
  if (keys & Qt::ControlModifier)
    view_.ZoomAround(event->position().x(), std::pow(kZoomStep, notches));
  else
    view_.ScrollBy(-notches * kScrollStep * width());
  ViewMoved();
  update();
  event->accept();
}

void TimelineWidget::StartDrag(const BoxHit& hit, double x) {
  const SubtitleSpan& span = spans_[hit.span];
  // The limits are taken from the neighbours once, at the press; TextChanged ends the drag when
  // the text changes otherwise, so they stay true.
  SpanDrag drag(spans_, hit.span, hit.part, view_.FilmFrames());
  // The press is kept as a frame, not a column, so the drag stays right when the wheel moves the
  // view under it. The span's present frames count as already shown, so DragTo writes only on a
  // change.
  drag_.emplace(Drag{drag, view_.FrameAt(x), SpanFrames{span.start, span.hasEnd ? span.end : 0}});
}

void TimelineWidget::DragTo(double x) {
  // Measured from the press each time, so rounding does not build up: pressed at 100.4 and now at
  // 103.0 gives 2.6, so 3 frames.
  const auto delta = static_cast<int32_t>(std::lround(view_.FrameAt(x) - drag_->pressFrame));
  const SpanFrames frames = drag_->drag.Moved(delta);
  if (frames == drag_->shown)
    return;
  ApplyFrames(frames);
}

void TimelineWidget::ApplyFrames(const SpanFrames& frames) {
  const int span = drag_->drag.Span();
  QTextBlock block = editor_.document()->findBlockByNumber(spans_[span].line);
  if (!block.isValid())
    return;
  const QString text = block.text();
  // The same search as FrameGroupsLength, but on the QString, because cursor positions count
  // UTF-16 units and not bytes. A missing second brace gives -1 + 1, so 0, and the line is left
  // alone.
  const qsizetype first = text.indexOf(QLatin1Char('}'), 1);
  const qsizetype groups = first < 0 ? -1 : text.indexOf(QLatin1Char('}'), first + 1) + 1;
  if (groups <= 0)
    return;
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + groups, QTextCursor::KeepAnchor);
  // The first change of a drag opens its undo step, every later one joins it: one drag, one
  // step, while the editor shows each frame as the box moves.
  applyingDrag_ = true;
  if (drag_->edited)
    cursor.joinPreviousEditBlock();
  else
    cursor.beginEditBlock();
  // Given an empty line, WithFrames returns the groups alone; they replace the selected ones and
  // leave the text behind them untouched.
  cursor.insertText(
      QString::fromStdString(WithFrames(std::string_view(), frames.start, frames.end)));
  // The document reports the change when the edit block closes, so applyingDrag_ is dropped only
  // after this.
  cursor.endEditBlock();
  applyingDrag_ = false;
  drag_->edited = true;
  drag_->shown = frames;
  spans_.SetFrames(span, frames.start, frames.end);
  if (display_)
    display_->RequestResync();
  update();
}

void TimelineWidget::PutCaretOnLine(int line) {
  const QTextBlock block = editor_.document()->findBlockByNumber(line);
  if (!block.isValid())
    return;
  editor_.setTextCursor(QTextCursor(block));
  editor_.ensureCursorVisible();
}

void TimelineWidget::SeekTo(int32_t frame) {
  if (!video_ || !video_->VideoOpen())
    return;
  Player& player = video_->player();
  // The last frame at most: a position at the length is the end, where the video rewinds.
  frame = std::clamp<int32_t>(frame, 0, std::max(0, player.Length() - 1));
  video_->ShowNotPlaying();
  player.SetPosition(frame);
  if (display_)
    display_->RequestResync();
  // Set at once, so a tick that reads the same frame finds nothing new and the seek itself does
  // not turn the view over.
  position_ = frame;
  update();
}

void TimelineWidget::ViewMoved() {
  if (loader_->CurrentState() != WaveformLoader::State::Working)
    return;
  // Ground not read yet comes first, ahead of the whole file.
  loader_->PeaksForColumns(view_.StartSeconds(), view_.SecondsPerColumn(), width(), peaks_, known_);
  // known_ has just been filled for this view: one column not read yet is enough to ask for the
  // span, capped at kLongestSpanSeconds.
  if (std::find(known_.begin(), known_.end(), false) != known_.end())
    loader_->WantSpan(view_.StartSeconds(),
                      std::min(view_.VisibleFrames() / view_.Rate(), kLongestSpanSeconds));
}

void TimelineWidget::ShowHoverCursor(double x, double y) {
  if (loadedPath_.empty()) {
    unsetCursor();
    return;
  }
  EnsureSpans();
  // Mirrors the choice in mousePressEvent, so the cursor shows what a press would do; change both
  // together.
  switch (HitTest(spans_, view_, x).part) {
    case BoxPart::StartEdge:
    case BoxPart::EndEdge:
      setCursor(Qt::SizeHorCursor);
      break;
    case BoxPart::Middle:
      if (y >= kRulerHeight && y < kRulerHeight + kLabelBandHeight)
        setCursor(Qt::SizeAllCursor);
      else
        unsetCursor();
      break;
    case BoxPart::None:
      unsetCursor();
      break;
  }
}

}  // namespace klatkarz
