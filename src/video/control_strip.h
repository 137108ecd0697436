#pragma once

#include <string>

namespace klatkarz {

enum class TransportButton { Play, Pause, Stop, Step, Back };

// The strip under the picture as the video commands drive it: the time labels, the position
// timer, the slider and the transport buttons. The window's VideoControls is the
// implementation; tests record the calls. Texts are UTF-8.
class ControlStrip {
 public:
  virtual ~ControlStrip() = default;
  virtual void SetMovieNameText(const std::string& text) = 0;
  virtual void SetPositionText(const std::string& text) = 0;
  virtual void SetTimeText(const std::string& text) = 0;
  virtual void SetAllTimeText(const std::string& text) = 0;
  // The position timer (500 ms), which runs exactly while a video is open.
  virtual void SetPositionTimerRunning(bool running) = 0;
  virtual void SetTrackBarEnabled(bool enabled) = 0;
  virtual void SetTrackBarMax(int max) = 0;
  // Must raise the slider's change event at once, as QSlider::setValue does
  // (→ VideoController::SeekFromSlider).
  virtual void SetTrackBarPosition(int position) = 0;
  virtual void SetButtonEnabled(TransportButton button, bool enabled) = 0;
};

}  // namespace klatkarz
