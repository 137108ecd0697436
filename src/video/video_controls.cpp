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
  strip->setAutoFillBackground(true);
  QPalette palette = strip->palette();
  palette.setColor(QPalette::Window, QColor(colour));
  palette.setColor(QPalette::WindowText, Qt::white);
  strip->setPalette(palette);
  return strip;
}

QLabel* StripLabel(QWidget* strip, const char* name, const char* caption, const char* hint) {
  auto* label = new QLabel(QString::fromUtf8(caption), strip);
  label->setObjectName(name);
  label->setToolTip(QString::fromUtf8(hint));
  QFont font = label->font();
  font.setPixelSize(11);
  label->setFont(font);
  return label;
}

}  // namespace

VideoControls::VideoControls(QWidget* parent) : QWidget(parent) {
  setObjectName("PanelControl");
  setFixedHeight(kHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QWidget* time_strip = Strip(this, 14, "PanelTime", "#808080");
  auto* time_row = new QHBoxLayout(time_strip);
  time_row->setContentsMargins(2, 0, 2, 0);
  time_row->setSpacing(6);
  movie_name_ = StripLabel(time_strip, "LabelMovieName", kNoMovieName, kHintMovieName);
  position_ = StripLabel(time_strip, "LabelPosition", kNoVideoPosition, kHintPosition);
  time_ = StripLabel(time_strip, "LabelTime", kNoVideoTime, kHintTime);
  all_time_ = StripLabel(time_strip, "LabelAllTime", kNoVideoAllTime, kHintAllTime);
  // A long path gives way to the numbers on the right.
  movie_name_->setMinimumWidth(0);
  movie_name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  time_row->addWidget(movie_name_, 1);
  time_row->addWidget(position_);
  time_row->addWidget(time_);
  time_row->addWidget(all_time_);
  column->addWidget(time_strip);

  QWidget* buttons = Strip(this, 21, "PanelPrzyciskow", "#000000");
  auto* button_row = new QHBoxLayout(buttons);
  button_row->setContentsMargins(2, 0, 2, 0);
  button_row->setSpacing(1);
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
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    buttons_[b.button] = button;
    button_row->addWidget(button);
  }
  button_row->addStretch(1);
  column->addWidget(buttons);

  QWidget* track_strip = Strip(this, 20, "PanelTrackBar", "#c0c0c0");
  auto* track_row = new QHBoxLayout(track_strip);
  track_row->setContentsMargins(0, 0, 0, 0);
  track_bar_ = new QSlider(Qt::Horizontal, track_strip);
  track_bar_->setObjectName("TrackBarPosition");
  track_bar_->setTickPosition(QSlider::NoTicks);
  track_bar_->setRange(0, 0);
  track_bar_->setFocusPolicy(Qt::ClickFocus);  // not reached by Tab
  track_bar_->setEnabled(false);
  track_row->addWidget(track_bar_);
  column->addWidget(track_strip);

  timer_.setInterval(kTimerIntervalMs);
}

void VideoControls::Connect(VideoController& controller) {
  VideoController* c = &controller;
  const std::pair<TransportButton, void (VideoController::*)()> handlers[] = {
      {TransportButton::Play, &VideoController::SBPlayClick},
      {TransportButton::Pause, &VideoController::SBPauseClick},
      {TransportButton::Stop, &VideoController::SBStopClick},
      {TransportButton::Step, &VideoController::SBStepClick},
      {TransportButton::Back, &VideoController::SBBackClick},
  };
  for (const auto& [button, handler] : handlers) {
    connect(buttons_.at(button), &QToolButton::clicked, this, [c, h = handler] { (c->*h)(); });
  }
  connect(track_bar_, &QSlider::valueChanged, this,
          [c](int position) { c->TrackBarPositionChange(position); });
  connect(&timer_, &QTimer::timeout, this, [c] { c->TimerTimer(); });
}

void VideoControls::SetMovieNameText(const std::string& text) {
  movie_name_->setText(QString::fromStdString(text));
}

void VideoControls::SetPositionText(const std::string& text) {
  position_->setText(QString::fromStdString(text));
}

void VideoControls::SetTimeText(const std::string& text) {
  time_->setText(QString::fromStdString(text));
}

void VideoControls::SetAllTimeText(const std::string& text) {
  all_time_->setText(QString::fromStdString(text));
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
