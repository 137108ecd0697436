#include "video/video_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "video/time_strip.h"
#include "video/video_files.h"
#include "video/video_placement.h"
#include "video/video_texts.h"

namespace klatkarz {

namespace {

constexpr int kJumpFrames = 50;

// A rate with at most three decimals, as the rate lists write it: "29.97", "25".
std::string RateText(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", rate);
  std::string out = text;
  while (out.back() == '0')
    out.pop_back();
  if (out.back() == '.')
    out.pop_back();
  return out;
}

// Busy cursor for the length of a scope, also when it is left by an error.
class BusyCursor {
 public:
  explicit BusyCursor(VideoHost& host) : host_(host) { host_.SetBusyCursor(true); }
  ~BusyCursor() { host_.SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  VideoHost& host_;
};

}  // namespace

VideoController::VideoController(Player& player, ControlStrip& strip, VideoHost& host,
                                 SubtitleDisplay& display)
    : player_(player), strip_(strip), host_(host), display_(display) {
  player_.SetDisplay(host_.VideoPanel());
}

void VideoController::OpenVideoFile(const std::string& path) {
  ResetVideoState();
  const VideoOptions options = host_.Options();
  player_.SetFileName(path);
  // Open where the picture will be shown, so that the file is not opened twice.
  player_.SetDisplay(options.movieInWindow ? nullptr : host_.VideoPanel());
  host_.RepaintWindow();
  player_.Open();
  videoOpen_ = true;
  strip_.SetMovieNameText(path);
  const VideoRect native = player_.DisplayRect();
  videoWidth_ = native.width;
  videoHeight_ = native.height;
  player_.SetTimeFormat(TimeUnit::Milliseconds);
  videoLengthMs_ = player_.Length();
  strip_.SetAllTimeText(FormatSeconds(static_cast<float>(videoLengthMs_ / 1000)));
  EnableVideoControls(true);
  ApplyVideoPlacement(options.movieInWindow);
  player_.SetTimeFormat(TimeUnit::Frames);
  FitPicture();
  strip_.SetTrackBarMax(player_.Length());
  if (player_.VariableFrameRate())
    host_.TellAboutVideo(VariableFrameRateNotice(RateText(player_.FramesPerSecond())));
  const std::optional<std::string> subtitles = SubtitleNameForVideo(path);
  if (subtitles)
    host_.OfferSubtitles(*subtitles);
  if (host_.Options().autoPlay)
    Play();
}

void VideoController::ResetVideoState() {
  display_.SwitchOff();
  videoOpen_ = false;
  {
    BusyCursor busy(host_);
    host_.LayOutWithoutVideo();
    strip_.SetMovieNameText(kNoMovieName);
    strip_.SetPositionText(kNoVideoPosition);
    strip_.SetAllTimeText(kNoVideoAllTime);
    strip_.SetTimeText(kNoVideoTime);
    EnableVideoControls(false);
    videoWidth_ = 0;
    videoHeight_ = 0;
  }
}

void VideoController::EnableVideoControls(bool on) {
  strip_.SetPositionTimerRunning(on);
  strip_.SetTrackBarEnabled(on);
  host_.VideoOpenChanged(on);
  strip_.SetButtonEnabled(TransportButton::Play, on);
  strip_.SetButtonEnabled(TransportButton::Pause, false);
  strip_.SetButtonEnabled(TransportButton::Stop, false);
  strip_.SetButtonEnabled(TransportButton::Step, on);
  strip_.SetButtonEnabled(TransportButton::Back, on);
}

void VideoController::OpenVideo() {
  if (const std::optional<std::string> chosen = host_.ChooseVideoFile())
    OpenVideoFile(*chosen);
}

void VideoController::CloseVideo() {
  ResetVideoState();
  player_.Close();
}

void VideoController::ShowNotPlaying() {
  strip_.SetButtonEnabled(TransportButton::Stop, false);
  strip_.SetButtonEnabled(TransportButton::Pause, false);
  strip_.SetButtonEnabled(TransportButton::Play, true);
}

// Every command below is reachable only while a video is open (its controls are disabled
// otherwise); the checks keep a late timer tick or a stray event away from a closed player.

void VideoController::Play() {
  if (!videoOpen_)
    return;
  strip_.SetButtonEnabled(TransportButton::Stop, true);
  strip_.SetButtonEnabled(TransportButton::Pause, true);
  strip_.SetButtonEnabled(TransportButton::Play, false);
  player_.Play();
  display_.RequestResync();
}

void VideoController::TogglePause() {
  if (!videoOpen_)
    return;
  const PlayerMode mode = player_.Mode();
  strip_.SetButtonEnabled(TransportButton::Play, mode != PlayerMode::Paused);
  player_.Pause();
}

void VideoController::Stop() {
  if (!videoOpen_)
    return;
  display_.RequestResync();
  ShowNotPlaying();
  player_.Stop();
  player_.SetPosition(0);
}

void VideoController::Step() {
  if (!videoOpen_)
    return;
  ShowNotPlaying();
  // The overlay catches up with a forward move by itself.
  player_.Step();
}

void VideoController::StepBack() {
  if (!videoOpen_)
    return;
  ShowNotPlaying();
  player_.Back();
  display_.RequestResync();
}

void VideoController::SeekFromSlider(int position) {
  // The timer's own moves of the slider must not seek (the video would stutter).
  if (trackBarUpdating_ || !videoOpen_)
    return;
  ShowNotPlaying();
  player_.SetPosition(position);
  display_.RequestResync();
  if (host_.Options().focusEditorAfterSeek)
    host_.FocusEditor();
}

void VideoController::ShowPosition() {
  if (!videoOpen_)
    return;
  const int position = player_.Position();
  const int length = player_.Length();
  ShowPositionOf(position, length);
  if (position >= length)
    Stop();
}

void VideoController::ShowPositionOf(int position, int length) {
  strip_.SetPositionText(PositionLabelText(position, length));
  trackBarUpdating_ = true;
  try {
    strip_.SetTrackBarPosition(position);
  } catch (...) {
    trackBarUpdating_ = false;
    throw;
  }
  trackBarUpdating_ = false;
  strip_.SetTimeText(FormatSeconds(PlayingSeconds(videoLengthMs_, length, position)));
}

void VideoController::JumpAndPlay(int frames) {
  if (!videoOpen_)
    return;
  // The player keeps a target before the start or past the end within the video.
  player_.SetPosition(player_.Position() + frames);
  Play();
}

void VideoController::JumpForward() {
  JumpAndPlay(kJumpFrames);
}

void VideoController::JumpBack() {
  JumpAndPlay(-kJumpFrames);
}

std::optional<double> VideoController::FrameRate() const {
  if (!videoOpen_ || !(player_.FramesPerSecond() > 0))
    return std::nullopt;
  return player_.FramesPerSecond();
}

int VideoController::FramesPerSecond() const {
  const std::optional<double> rate = FrameRate();
  return rate ? std::max(1, static_cast<int>(std::lround(*rate))) : 25;
}

void VideoController::MoveFramesAndHold(int frames) {
  if (!videoOpen_)
    return;
  const int length = player_.Length();
  // The last frame, not the end: a position at the length would stop and rewind at the next tick.
  const int target = std::clamp(player_.Position() + frames, 0, std::max(0, length - 1));
  ShowNotPlaying();
  player_.SetPosition(target);
  display_.RequestResync();
  // The player may not report the new place until its seek is done; the target is known.
  ShowPositionOf(target, length);
}

void VideoController::FrameForward() {
  MoveFramesAndHold(1);
}

void VideoController::FrameBack() {
  MoveFramesAndHold(-1);
}

void VideoController::SecondForward() {
  MoveFramesAndHold(FramesPerSecond());
}

void VideoController::SecondBack() {
  MoveFramesAndHold(-FramesPerSecond());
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

void VideoController::ApplyVideoPlacement(bool inOwnWindow) {
  if (!videoOpen_)
    return;
  BusyCursor busy(host_);
  const bool shownInOwnWindow = player_.Display() == nullptr;
  if (inOwnWindow) {
    host_.ShowPictureArea(std::nullopt);
    host_.RepaintWindow();
    if (!shownInOwnWindow) {
      player_.SetDisplay(nullptr);
      ReopenAtSamePlace();
    }
    return;
  }
  host_.ShowPictureArea(player_.DisplayRect().height);
  player_.SetDisplay(host_.VideoPanel());
  if (shownInOwnWindow) {
    // The player's own window cannot be moved into the panel; it opens the file there anew.
    ReopenAtSamePlace();
  }
  FitPicture();
}

void VideoController::FitPicture() {
  if (videoWidth_ == 0 || videoHeight_ == 0 || !host_.PictureAreaShown())
    return;
  player_.SetDisplayRect(
      FitVideoRect(host_.VideoPanelWidth(), host_.VideoPanelHeight(), videoWidth_, videoHeight_));
}

}  // namespace klatkarz
