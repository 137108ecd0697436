#include "video/video_controller.h"

#include "video/time_strip.h"
#include "video/video_files.h"
#include "video/video_placement.h"
#include "video/video_texts.h"

namespace klatkarz {

namespace {

constexpr int kJumpFrames = 50;

// Busy cursor for the length of a scope, also when it is left by an error.
class BusyCursor {
 public:
  explicit BusyCursor(VideoView& view) : view_(view) { view_.SetBusyCursor(true); }
  ~BusyCursor() { view_.SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  VideoView& view_;
};

}  // namespace

VideoController::VideoController(Player& player, VideoView& view) : player_(player), view_(view) {
  player_.SetDisplay(view_.VideoPanel());
}

void VideoController::OpenVideoFile(const std::string& path) {
  ResetVideoState();
  player_.SetFileName(path);
  // Open where the picture will be shown, so that the file is not opened twice.
  player_.SetDisplay(view_.MovieInWindow() ? nullptr : view_.VideoPanel());
  view_.RepaintWindow();
  player_.Open();
  video_open_ = true;
  view_.SetMovieNameText(path);
  const VideoRect native = player_.DisplayRect();
  video_width_ = native.width;
  video_height_ = native.height;
  player_.SetTimeFormat(TimeUnit::Milliseconds);
  video_length_ms_ = player_.Length();
  view_.SetAllTimeText(FormatSeconds(static_cast<float>(video_length_ms_ / 1000)));
  EnableVideoControls(true);
  ApplyVideoPlacement(view_.MovieInWindow());
  player_.SetTimeFormat(TimeUnit::Frames);
  SplitterMoved();
  const int length = player_.Length();
  view_.SetTrackBarMax(length);
  view_.SetMaxFrameText(std::to_string(length));
  const std::optional<std::string> subtitles = SubtitleNameForVideo(path);
  if (subtitles && view_.FileExists(*subtitles) && view_.QuerySaveChanges()) {
    view_.OpenSubtitleFile(*subtitles);
  }
  if (view_.AutoPlayMovie()) {
    SBPlayClick();
  }
}

void VideoController::ResetVideoState() {
  view_.HideOverlay();
  if (view_.SubtitleDisplayOn()) {
    view_.ToggleSubtitleDisplay();
  }
  video_open_ = false;
  {
    BusyCursor busy(view_);
    view_.LayOutWithoutVideo();
    view_.SetMovieNameText(kNoMovieName);
    view_.SetPositionText(kNoVideoPosition);
    view_.SetAllTimeText(kNoVideoAllTime);
    view_.SetTimeText(kNoVideoTime);
    EnableVideoControls(false);
    video_width_ = 0;
    video_height_ = 0;
  }
  view_.ForgetMeasurements();
}

void VideoController::EnableVideoControls(bool on) {
  view_.SetPositionTimerRunning(on);
  view_.SetTrackBarEnabled(on);
  view_.SetVideoMenuEnabled(on);
  view_.SetShowSubtitlesButtonEnabled(on);
  view_.SetSplitterVisible(false);
  view_.SetButtonEnabled(TransportButton::Play, on);
  view_.SetButtonEnabled(TransportButton::Pause, false);
  view_.SetButtonEnabled(TransportButton::Stop, false);
  view_.SetButtonEnabled(TransportButton::Step, on);
  view_.SetButtonEnabled(TransportButton::Back, on);
  view_.SetCloseVideoEnabled(on);
}

void VideoController::Otwrzplikwideo1Click() {
  const std::optional<std::string> chosen = view_.ChooseVideoFile();
  if (chosen) {
    OpenVideoFile(*chosen);
  }
}

void VideoController::Zamknijplikwideo1Click() {
  ResetVideoState();
  player_.Close();
}

void VideoController::ShowNotPlaying() {
  view_.SetButtonEnabled(TransportButton::Stop, false);
  view_.SetButtonEnabled(TransportButton::Pause, false);
  view_.SetButtonEnabled(TransportButton::Play, true);
}

// Every handler below is reachable only while a video is open (its controls are disabled
// otherwise); the checks keep a late timer tick or a stray event away from a closed player.

void VideoController::SBPlayClick() {
  if (!video_open_) {
    return;
  }
  view_.SetButtonEnabled(TransportButton::Stop, true);
  view_.SetButtonEnabled(TransportButton::Pause, true);
  view_.SetButtonEnabled(TransportButton::Play, false);
  player_.Play();
  view_.SetOverlayResync();
}

void VideoController::SBPauseClick() {
  if (!video_open_) {
    return;
  }
  const PlayerMode mode = player_.Mode();
  view_.SetButtonEnabled(TransportButton::Play, mode != PlayerMode::Paused);
  player_.Pause();
}

void VideoController::SBStopClick() {
  if (!video_open_) {
    return;
  }
  view_.SetOverlayResync();
  ShowNotPlaying();
  player_.Stop();
  player_.SetPosition(0);
}

void VideoController::SBStepClick() {
  if (!video_open_) {
    return;
  }
  ShowNotPlaying();
  // The overlay catches up with a forward move by itself.
  player_.Step();
}

void VideoController::SBBackClick() {
  if (!video_open_) {
    return;
  }
  ShowNotPlaying();
  player_.Back();
  view_.SetOverlayResync();
}

void VideoController::TrackBarPositionChange(int position) {
  // The timer's own moves of the slider must not seek (the video would stutter).
  if (track_bar_updating_ || !video_open_) {
    return;
  }
  ShowNotPlaying();
  player_.SetPosition(position);
  view_.SetOverlayResync();
  if (view_.RichEditFocus()) {
    view_.FocusEditor();
  }
}

void VideoController::TimerTimer() {
  if (!video_open_) {
    return;
  }
  const int position = player_.Position();
  const int length = player_.Length();
  view_.SetPositionText(PositionLabelText(position, length));
  track_bar_updating_ = true;
  try {
    view_.SetTrackBarPosition(position);
  } catch (...) {
    track_bar_updating_ = false;
    throw;
  }
  track_bar_updating_ = false;
  view_.SetTimeText(FormatSeconds(PlayingSeconds(video_length_ms_, length, position)));
  if (position >= length) {
    SBStopClick();
  }
}

void VideoController::JumpAndPlay(int frames) {
  if (!video_open_) {
    return;
  }
  // The player keeps a target before the start or past the end within the video.
  player_.SetPosition(player_.Position() + frames);
  SBPlayClick();
}

void VideoController::DoPrzodu1Click() {
  JumpAndPlay(kJumpFrames);
}

void VideoController::Wsteczo501Click() {
  JumpAndPlay(-kJumpFrames);
}

void VideoController::ReopenAtSamePlace() {
  const int position = player_.Position();
  const PlayerMode mode = player_.Mode();
  try {
    player_.Open();
  } catch (...) {
    // The file has gone meanwhile: nothing is open any more.
    ResetVideoState();
    throw;
  }
  player_.SetPosition(position);
  switch (mode) {
    case PlayerMode::Stopped:
      player_.Stop();
      break;
    case PlayerMode::Paused:
      // After the seek the player is stopped, and Pause would leave it so.
      player_.Play();
      player_.Pause();
      break;
    default:
      player_.Play();
      break;
  }
}

void VideoController::ApplyVideoPlacement(bool in_own_window) {
  if (!video_open_) {
    return;
  }
  BusyCursor busy(view_);
  const bool shown_in_own_window = player_.Display() == nullptr;
  if (in_own_window) {
    view_.SetSplitterVisible(false);
    view_.CollapseVideoArea();
    view_.RepaintWindow();
    if (!shown_in_own_window) {
      player_.SetDisplay(nullptr);
      ReopenAtSamePlace();
    }
    return;
  }
  view_.SetSplitterVisible(true);
  view_.SetVideoAreaHeight(player_.DisplayRect().height);
  player_.SetDisplay(view_.VideoPanel());
  if (shown_in_own_window) {
    // The player's own window cannot be moved into the panel; it opens the file there anew.
    ReopenAtSamePlace();
  }
  SplitterMoved();
}

void VideoController::SplitterMoved() {
  if (video_width_ == 0 || video_height_ == 0 || !view_.SplitterVisible()) {
    return;
  }
  player_.SetDisplayRect(
      FitVideoRect(view_.VideoPanelWidth(), view_.VideoPanelHeight(), video_width_, video_height_));
}

}  // namespace klatkarz
