#pragma once

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <string>

#include "video/video_view.h"

namespace klatkarz {

class VideoController;

// PanelControl, the strip under the picture: the time strip PanelTime (LabelMovieName,
// LabelPosition, LabelTime, LabelAllTime), the transport buttons on PanelPrzyciskow, the slider
// TrackBarPosition on PanelTrackBar, and the position timer Timer. The main window places it
// and forwards the matching VideoView calls here.
class VideoControls : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 55;
  static constexpr int kTimerIntervalMs = 500;

  explicit VideoControls(QWidget* parent = nullptr);

  // Buttons, slider and timer run the controller's handlers from now on.
  void Connect(VideoController& controller);

  void SetMovieNameText(const std::string& text);
  void SetPositionText(const std::string& text);
  void SetTimeText(const std::string& text);
  void SetAllTimeText(const std::string& text);
  void SetPositionTimerRunning(bool running);
  void SetTrackBarEnabled(bool enabled) { track_bar_->setEnabled(enabled); }
  void SetTrackBarMax(int max) { track_bar_->setMaximum(max); }
  void SetTrackBarPosition(int position) { track_bar_->setValue(position); }
  void SetButtonEnabled(TransportButton button, bool enabled);

  QLabel* LabelMovieName() const { return movie_name_; }
  QLabel* LabelPosition() const { return position_; }
  QLabel* LabelTime() const { return time_; }
  QLabel* LabelAllTime() const { return all_time_; }
  QSlider* TrackBarPosition() const { return track_bar_; }
  QToolButton* Button(TransportButton button) const { return buttons_.at(button); }
  QTimer* Timer() { return &timer_; }

 private:
  QLabel* movie_name_;
  QLabel* position_;
  QLabel* time_;
  QLabel* all_time_;
  QSlider* track_bar_;
  std::map<TransportButton, QToolButton*> buttons_;
  QTimer timer_;
};

}  // namespace klatkarz
