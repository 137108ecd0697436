#pragma once

#include <optional>
#include <string>

#include "commands/subtitle_display.h"
#include "video/control_strip.h"
#include "video/player.h"
#include "video/transport.h"
#include "video/video_host.h"

namespace klatkarz {

// The video file, the player's state and the transport: the video commands and the program-wide
// video state. One instance lives as long as the main window.
class VideoController : public Transport {
 public:
  // Puts the player's picture into the window's video panel.
  VideoController(Player& player, ControlStrip& strip, VideoHost& host, SubtitleDisplay& display);

  // The program-wide video state.
  bool VideoOpen() const { return videoOpen_; }
  int VideoWidth() const { return videoWidth_; }
  int VideoHeight() const { return videoHeight_; }
  int VideoLengthMs() const { return videoLengthMs_; }
  Player& player() { return player_; }
  // Frames per second of the open video; none without one.
  std::optional<double> FrameRate() const;

  // Opens a video and sets everything up. A file the player cannot open leaves the no-video
  // state and throws the player's std::runtime_error for the caller to show.
  void OpenVideoFile(const std::string& path);
  void ResetVideoState();
  void EnableVideoControls(bool on);

  // "Otwórz plik wideo": the file dialog, then OpenVideoFile.
  void OpenVideo();
  // "Zamknij plik wideo".
  void CloseVideo();

  // The transport: buttons under the picture and the entries of the video menu.
  void Play() override;
  void TogglePause();
  void Stop();
  void Step();
  void StepBack();
  void JumpForward();  // 50 frames on, then play
  void JumpBack();     // 50 frames back, then play
  // Frame-exact moves: the video holds still on the frame reached (also when it was playing),
  // never past the first or the last frame, and the strip and the subtitle window follow at once.
  void FrameForward();
  void FrameBack();
  void SecondForward();  // as many frames as the video shows in a second
  void SecondBack();
  void ShowNotPlaying() override;

  // The slider was moved to `position` (by the user; the position timer's own moves are ignored).
  void SeekFromSlider(int position);
  // One tick of the position timer: the labels, the slider, and a stop at the end.
  void ShowPosition();

  // Moves an open video into a window of its own (true) or into the video panel (false).
  void ApplyVideoPlacement(bool inOwnWindow);
  // Fits the picture into the video panel; bound to the panel's resize and the splitter.
  void FitPicture();

 private:
  void JumpAndPlay(int frames);
  void MoveFramesAndHold(int frames);
  int FramesPerSecond() const;
  void ShowPositionOf(int position, int length);
  void ReopenAtSamePlace();

  Player& player_;
  ControlStrip& strip_;
  VideoHost& host_;
  SubtitleDisplay& display_;
  bool videoOpen_ = false;
  int videoWidth_ = 0;
  int videoHeight_ = 0;
  int videoLengthMs_ = 0;
  bool trackBarUpdating_ = false;
};

}  // namespace klatkarz
