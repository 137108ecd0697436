/*
 * Builds the video control panel from three stacked strips: time labels, transport buttons and a
 * position slider. The constructor leaves it in the no-video state, with buttons and slider
 * disabled and the timer not started. Connect then routes clicks, slider moves and timer ticks to
 * the VideoController, while the setters bring texts, button states and the timer's run state back
 * to the widgets. Playback decisions stay in the controller.
 */
#include "video/video_controls.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "video/video_controller.h"
#include "video/video_texts.h"

namespace klatkarz {

namespace {

QWidget* Strip(QWidget* parent, int height, const char* name, const char* colour) {
  auto* strip = new QWidget(parent);
  strip->setObjectName(name);
  strip->setFixedHeight(height);
  // A plain child widget paints its palette's Window colour only with this set; otherwise the
  // parent's background would show through.
  strip->setAutoFillBackground(true);
  QPalette palette = strip->palette();
  palette.setColor(QPalette::Window, QColor(colour));
  // Labels created as children of the strip inherit this text colour.
  palette.setColor(QPalette::WindowText, Qt::white);
  strip->setPalette(palette);
  return strip;
}

QLabel* StripLabel(QWidget* strip, const char* name, const char* caption, const char* hint) {
  auto* label = new QLabel(QString::fromUtf8(caption), strip);
  label->setObjectName(name);
  label->setToolTip(QString::fromUtf8(hint));
  QFont font = label->font();
  // A size in pixels, not points, keeps the text within the 14-pixel time strip whatever the
  // screen's DPI setting.
  font.setPixelSize(11);
  label->setFont(font);
  return label;
}

}  // namespace

VideoControls::VideoControls(QWidget* parent) : QWidget(parent) {
  setObjectName("PanelControl");
  // The strips below take 14 + 21 + 20 = 55 pixels with no margins or spacing, so a change to one
  // of them has to be matched in kHeight.
  setFixedHeight(kHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QWidget* timeStrip = Strip(this, 14, "PanelTime", "#808080");
  auto* timeRow = new QHBoxLayout(timeStrip);
  timeRow->setContentsMargins(2, 0, 2, 0);
  timeRow->setSpacing(6);
  movieName_ = StripLabel(timeStrip, "LabelMovieName", kNoMovieName, kHintMovieName);
  position_ = StripLabel(timeStrip, "LabelPosition", kNoVideoPosition, kHintPosition);
  time_ = StripLabel(timeStrip, "LabelTime", kNoVideoTime, kHintTime);
  allTime_ = StripLabel(timeStrip, "LabelAllTime", kNoVideoAllTime, kHintAllTime);
  // A long path gives way to the numbers on the right.
  movieName_->setMinimumWidth(0);
  // Ignored takes the text's own width out of the layout; the stretch of 1 then hands this label
  // whatever width the other three leave.
  movieName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  timeRow->addWidget(movieName_, 1);
  timeRow->addWidget(position_);
  timeRow->addWidget(time_);
  timeRow->addWidget(allTime_);
  column->addWidget(timeStrip);

  QWidget* buttons = Strip(this, 21, "PanelPrzyciskow", "#000000");
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(2, 0, 2, 0);
  buttonRow->setSpacing(1);
  const struct {
    TransportButton button;
    const char* name;
    const char* hint;
    QStyle::StandardPixmap picture;
  } kButtons[] = {
      {TransportButton::Play, "SBPlay", kHintPlay, QStyle::SP_MediaPlay},
      {TransportButton::Pause, "SBPause", kHintPause, QStyle::SP_MediaPause},
      {TransportButton::Stop, "SBStop", kHintStop, QStyle::SP_MediaStop},
      {TransportButton::Step, "SBStep", kHintStep, QStyle::SP_MediaSeekForward},
      {TransportButton::Back, "SBBack", kHintBack, QStyle::SP_MediaSeekBackward},
  };
  for (const auto& b : kButtons) {
    auto* button = new QToolButton(buttons);
    button->setObjectName(b.name);
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setIcon(style()->standardIcon(b.picture));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(24, 21);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // A click on a button leaves the keyboard focus where it was, for example in a text being
    // edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    // Connect and SetButtonEnabled look buttons up with at(), which throws for a missing key, so a
    // TransportButton they use must have an entry in kButtons.
    buttons_[b.button] = button;
    buttonRow->addWidget(button);
  }
  buttonRow->addStretch(1);
  column->addWidget(buttons);

  QWidget* trackStrip = Strip(this, 20, "PanelTrackBar", "#c0c0c0");
  auto* trackRow = new QHBoxLayout(trackStrip);
  trackRow->setContentsMargins(0, 0, 0, 0);
  trackBar_ = new QSlider(Qt::Horizontal, trackStrip);
  trackBar_->setObjectName("TrackBarPosition");
  trackBar_->setTickPosition(QSlider::NoTicks);
  trackBar_->setRange(0, 0);
  trackBar_->setFocusPolicy(Qt::ClickFocus);  // not reached by Tab
  trackBar_->setEnabled(false);
  trackRow->addWidget(trackBar_);
  column->addWidget(trackStrip);

  timer_.setInterval(kTimerIntervalMs);
}

// Call it once: a second call would add second connections, and one click on Pause would toggle
// twice. The lambdas keep a bare pointer, so the controller must stay alive as long as these
// widgets can send signals.
void VideoControls::Connect(VideoController& controller) {
  VideoController* c = &controller;
  const std::pair<TransportButton, void (VideoController::*)()> handlers[] = {
      {TransportButton::Play, &VideoController::Play},
      {TransportButton::Pause, &VideoController::TogglePause},
      {TransportButton::Stop, &VideoController::Stop},
      {TransportButton::Step, &VideoController::Step},
      {TransportButton::Back, &VideoController::StepBack},
  };
  for (const auto& [button, handler] : handlers) {
    // The member pointer is copied into the lambda because the handlers array is gone when Connect
    // returns.
    connect(buttons_.at(button), &QToolButton::clicked, this, [c, h = handler] { (c->*h)(); });
  }
  // valueChanged also fires when code moves the slider, as on each timer tick; SeekFromSlider
  // drops those moves by its trackBarUpdating_ flag.
  connect(trackBar_, &QSlider::valueChanged, this,
          [c](int position) { c->SeekFromSlider(position); });
  connect(&timer_, &QTimer::timeout, this, [c] { c->ShowPosition(); });
}

void VideoControls::SetMovieNameText(const std::string& text) {
  movieName_->setText(QString::fromStdString(text));
}

void VideoControls::SetPositionText(const std::string& text) {
  position_->setText(QString::fromStdString(text));
}

void VideoControls::SetTimeText(const std::string& text) {
  time_->setText(QString::fromStdString(text));
}

void VideoControls::SetAllTimeText(const std::string& text) {
  allTime_->setText(QString::fromStdString(text));
}

void VideoControls::SetPositionTimerRunning(bool running) {
  if (running) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void VideoControls::SetButtonEnabled(TransportButton button, bool enabled) {
  buttons_.at(button)->setEnabled(enabled);
}

}  // namespace klatkarz
