#pragma once

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <string>

#include "video/control_strip.h"

namespace klatkarz {

class VideoController;

// The strip under the picture: the time labels, the transport buttons on their black strip, the
// position slider and the position timer. The main window places it; the video controller
// drives it.
class VideoControls : public QWidget, public ControlStrip {
  Q_OBJECT

 public:
  static constexpr int kHeight = 55;
  static constexpr int kTimerIntervalMs = 500;

  explicit VideoControls(QWidget* parent = nullptr);

  // Buttons, slider and timer run the controller's handlers from now on.
  void Connect(VideoController& controller);

  void SetMovieNameText(const std::string& text) override;
  void SetPositionText(const std::string& text) override;
  void SetTimeText(const std::string& text) override;
  void SetAllTimeText(const std::string& text) override;
  void SetPositionTimerRunning(bool running) override;
  void SetTrackBarEnabled(bool enabled) override { trackBar_->setEnabled(enabled); }
  void SetTrackBarMax(int max) override { trackBar_->setMaximum(max); }
  void SetTrackBarPosition(int position) override { trackBar_->setValue(position); }
  void SetButtonEnabled(TransportButton button, bool enabled) override;

  QLabel* LabelMovieName() const { return movieName_; }
  QLabel* LabelPosition() const { return position_; }
  QLabel* LabelTime() const { return time_; }
  QLabel* LabelAllTime() const { return allTime_; }
  QSlider* TrackBarPosition() const { return trackBar_; }
  QToolButton* Button(TransportButton button) const { return buttons_.at(button); }
  QTimer* Timer() { return &timer_; }

 private:
  QLabel* movieName_;
  QLabel* position_;
  QLabel* time_;
  QLabel* allTime_;
  QSlider* trackBar_;
  std::map<TransportButton, QToolButton*> buttons_;
  QTimer timer_;
};

}  // namespace klatkarz
