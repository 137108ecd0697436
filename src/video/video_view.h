#pragma once

#include <optional>
#include <string>

class QWidget;

namespace klatkarz {

enum class TransportButton { Play, Pause, Stop, Step, Back };

// What the video commands need of the main window and of the rest of the program. The main
// window implements it; tests record the calls. Texts are UTF-8.
//
// Wiring in the main window: one MpvPlayer (parented to the window) and one VideoController
// over it and this view, both living as long as the window. The command table's video handlers
// call the controller's handlers of the same names; the position timer (500 ms) calls
// TimerTimer, the slider's valueChanged calls TrackBarPositionChange, the transport buttons
// call SBPlayClick ... SBBackClick (VideoControls does these three for its own widgets), the
// window's resize and the end of a splitter drag call SplitterMoved, and the settings dialog's
// OK calls ApplyVideoPlacement(MovieInWindow). Errors thrown by OpenVideoFile go to the
// standard error box.
class VideoView {
 public:
  virtual ~VideoView() = default;

  // The time strip.
  virtual void SetMovieNameText(const std::string& text) = 0;  // LabelMovieName
  virtual void SetPositionText(const std::string& text) = 0;   // LabelPosition
  virtual void SetTimeText(const std::string& text) = 0;       // LabelTime
  virtual void SetAllTimeText(const std::string& text) = 0;    // LabelAllTime

  // The controls that exist only while a video is open.
  virtual void SetPositionTimerRunning(bool running) = 0;  // Timer, 500 ms, ticks TimerTimer
  virtual void SetTrackBarEnabled(bool enabled) = 0;       // TrackBarPosition
  virtual void SetTrackBarMax(int max) = 0;
  // Must raise the slider's change event at once, as QSlider::setValue does
  // (→ VideoController::TrackBarPositionChange).
  virtual void SetTrackBarPosition(int position) = 0;
  virtual void SetVideoMenuEnabled(bool enabled) = 0;            // Obraz1
  virtual void SetShowSubtitlesButtonEnabled(bool enabled) = 0;  // SpeedButtonShowSubTit
  virtual void SetCloseVideoEnabled(bool enabled) = 0;           // Zamknijplikwideo1
  virtual void SetButtonEnabled(TransportButton button, bool enabled) = 0;

  // The video area.
  virtual void LayOutWithoutVideo() = 0;  // FormCreate
  virtual void SetSplitterVisible(bool visible) = 0;
  virtual bool SplitterVisible() const = 0;
  virtual void CollapseVideoArea() = 0;  // PanelMain := PanelControl + PanelTitle + 4
  // PanelMain := picture_height + PanelControl + PanelTitle + 5.
  virtual void SetVideoAreaHeight(int picture_height) = 0;
  virtual QWidget* VideoPanel() = 0;  // PanelVideo, the player's display surface
  virtual int VideoPanelWidth() const = 0;
  virtual int VideoPanelHeight() const = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual void RepaintWindow() = 0;
  virtual void FocusEditor() = 0;  // RichEdit

  // The rest of the program.
  virtual void HideOverlay() = 0;              // HideOverlay, and TFormNapisy hidden
  virtual bool SubtitleDisplayOn() const = 0;  // check mark of Wywietlajnapisy1
  virtual void ToggleSubtitleDisplay() = 0;    // Wywietlajnapisy1Click
  virtual void SetOverlayResync() = 0;         // OverlayResync := true
  virtual void ForgetMeasurements() = 0;       // GeometryczneOp off, both measures cleared
  virtual void SetMaxFrameText(const std::string& text) = 0;  // LabelMaxFrm
  virtual bool QuerySaveChanges() = 0;
  virtual void OpenSubtitleFile(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) const = 0;
  // The dialog OpenVideo; nothing when the user cancels.
  virtual std::optional<std::string> ChooseVideoFile() = 0;

  // Settings.
  virtual bool MovieInWindow() const = 0;
  virtual bool AutoPlayMovie() const = 0;
  virtual bool RichEditFocus() const = 0;
};

}  // namespace klatkarz
