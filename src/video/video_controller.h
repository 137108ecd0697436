#pragma once

#include <string>

#include "video/player.h"
#include "video/video_view.h"

namespace klatkarz {

// The video file, the player's state and the transport: the handlers of the video commands and
// the program-wide video state. One instance lives as long as the main window.
class VideoController {
 public:
  // Puts the player's picture into the window's video panel.
  VideoController(Player& player, VideoView& view);

  // The program-wide video state.
  bool VideoOpen() const { return video_open_; }
  int VideoWidth() const { return video_width_; }
  int VideoHeight() const { return video_height_; }
  int VideoLengthMs() const { return video_length_ms_; }
  Player& player() { return player_; }

  // Opens a video and sets everything up. A file the player cannot open leaves the no-video
  // state and throws the player's std::runtime_error for the caller to show.
  void OpenVideoFile(const std::string& path);
  void ResetVideoState();
  void EnableVideoControls(bool on);

  // "Plik" / "Otwórz plik wideo" (Shift+Ctrl+O), also SpeedButtonOpenVideo.
  void Otwrzplikwideo1Click();
  // "Plik" / "Zamknij plik wideo" (Shift+Ctrl+W).
  void Zamknijplikwideo1Click();

  // Transport buttons.
  void SBPlayClick();
  void SBPauseClick();
  void SBStopClick();
  void SBStepClick();
  void SBBackClick();
  // Change event of TrackBarPosition with the slider's new position.
  void TrackBarPositionChange(int position);
  // Tick of Timer (500 ms).
  void TimerTimer();

  // Menu "&Obraz".
  void ZatrzymajOdtwarzaj1Click() { SBPauseClick(); }           // Ctrl+L
  void Odtwarzajodaktualnegomiejsca1Click() { SBPlayClick(); }  // Shift+Ctrl+P
  void Zatrzymaj1Click() { SBStopClick(); }                     // Ctrl+M
  void DoPrzodu1Click();                                        // Ctrl+]
  void Wsteczo501Click();                                       // Ctrl+[

  // Moves an open video into a window of its own (true) or into the video panel (false).
  void ApplyVideoPlacement(bool in_own_window);
  // Fits the picture into the video panel; bound to the window's resize and the splitter.
  void SplitterMoved();

 private:
  void ShowNotPlaying();
  void JumpAndPlay(int frames);
  void ReopenAtSamePlace();

  Player& player_;
  VideoView& view_;
  bool video_open_ = false;
  int video_width_ = 0;
  int video_height_ = 0;
  int video_length_ms_ = 0;
  bool track_bar_updating_ = false;
};

}  // namespace klatkarz
