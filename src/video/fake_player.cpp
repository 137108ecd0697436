/*
 * Imitates a player with a position in milliseconds as its only clock; frames are worked out from
 * it by the ratio of the video's two lengths. Operations are recorded before their effect is
 * decided, so a call made with no video open still shows in the list. Open must find the file name
 * among the added videos before playing or seeking does anything. The time unit changes only how
 * lengths and positions are passed in and out.
 */
#include "video/fake_player.h"

#include <algorithm>
#include <stdexcept>

namespace klatkarz {

// Rounds down: with 250 frames in 10000 ms, 5999 ms is frame 149 and 6000 ms is frame 150.
int FakePlayer::CurrentFrame() const {
  if (!open_ || video_.length_ms <= 0) {
    return 0;
  }
  return static_cast<int>(position_ms_ * video_.length_frames / video_.length_ms);
}

int64_t FakePlayer::MsOfFrame(int frame) const {
  if (video_.length_frames <= 0) {
    return 0;
  }
  // Rounded up, so that the frame of the result is the frame asked for.
  const int64_t frames = video_.length_frames;
  // With 300 frames in 10000 ms, frame 100 becomes 3334 ms, which reads back as 100; 3333 ms would
  // read back as 99.
  return (static_cast<int64_t>(frame) * video_.length_ms + frames - 1) / frames;
}

void FakePlayer::MoveToMs(int64_t ms) {
  position_ms_ = std::clamp<int64_t>(ms, 0, video_.length_ms);
}

void FakePlayer::AdvanceClock(int ms) {
  if (!open_ || mode_ != PlayerMode::Playing) {
    return;
  }
  MoveToMs(position_ms_ + ms);
  if (position_ms_ >= video_.length_ms) {
    mode_ = PlayerMode::Stopped;
  }
}

// Leaves the mode alone, unlike SetPosition, so a playing video plays on from the new frame.
void FakePlayer::SetCurrentFrame(int frame) {
  MoveToMs(MsOfFrame(frame));
}

void FakePlayer::SetFileName(const std::string& path) {
  Record("FileName " + path);
  file_name_ = path;
}

void FakePlayer::Open() {
  Record("Open");
  ++open_count_;
  // Closed before the lookup, so a failed open leaves no earlier video open. The attempt is
  // counted all the same.
  open_ = false;
  mode_ = PlayerMode::NotReady;
  const auto found = videos_.find(file_name_);
  if (found == videos_.end()) {
    throw std::runtime_error(open_error_);
  }
  // A copy: adding the same path again does not change the video already open.
  video_ = found->second;
  subtitle_track_.reset();  // as mpv: no track of the file is shown by itself
  open_ = true;
  position_ms_ = 0;
  mode_ = PlayerMode::Stopped;
  rect_ = VideoRect{0, 0, video_.width, video_.height};
}

void FakePlayer::Close() {
  Record("Close");
  open_ = false;
  mode_ = PlayerMode::NotReady;
}

void FakePlayer::SetTimeFormat(TimeUnit unit) {
  Record(unit == TimeUnit::Frames ? "TimeFormat frames" : "TimeFormat ms");
  unit_ = unit;
}

int FakePlayer::Length() const {
  if (!open_) {
    return 0;
  }
  return unit_ == TimeUnit::Frames ? video_.length_frames : video_.length_ms;
}

double FakePlayer::FramesPerSecond() const {
  if (!open_ || video_.length_ms <= 0) {
    return 0.0;
  }
  // A rate given with the video wins; otherwise 250 frames in 10000 ms make 25.
  return video_.frames_per_second > 0 ? video_.frames_per_second
                                      : video_.length_frames * 1000.0 / video_.length_ms;
}

int FakePlayer::Position() const {
  if (!open_) {
    return 0;
  }
  return unit_ == TimeUnit::Frames ? CurrentFrame() : static_cast<int>(position_ms_);
}

void FakePlayer::SetPosition(int position) {
  Record("Seek " + std::to_string(position));
  if (!open_) {
    return;
  }
  MoveToMs(unit_ == TimeUnit::Frames ? MsOfFrame(position) : position);
  // A seek ends playback, so a caller that wants it to go on must call Play again.
  mode_ = PlayerMode::Stopped;
}

void FakePlayer::Play() {
  Record("Play");
  if (open_) {
    mode_ = PlayerMode::Playing;
  }
}

// A toggle between playing and paused; in the other modes it is recorded but changes nothing.
void FakePlayer::Pause() {
  Record("Pause");
  if (mode_ == PlayerMode::Playing) {
    mode_ = PlayerMode::Paused;
  } else if (mode_ == PlayerMode::Paused) {
    mode_ = PlayerMode::Playing;
  }
}

void FakePlayer::Stop() {
  Record("Stop");
  if (open_) {
    mode_ = PlayerMode::Stopped;
  }
}

void FakePlayer::Step() {
  Record("Step");
  if (open_) {
    // A step is a tenth of the video, not one frame: 1000 ms of 10000, held within the video's
    // ends.
    MoveToMs(position_ms_ + video_.length_ms / 10);
    mode_ = PlayerMode::Stopped;
  }
}

void FakePlayer::Back() {
  Record("Back");
  if (open_) {
    MoveToMs(position_ms_ - video_.length_ms / 10);
    mode_ = PlayerMode::Stopped;
  }
}

PlayerMode FakePlayer::Mode() const {
  return mode_;
}

void FakePlayer::SetDisplay(QWidget* panel) {
  Record(panel ? "Display panel" : "Display none");
  display_ = panel;
}

void FakePlayer::SetDisplayRect(const VideoRect& rect) {
  Record("DisplayRect " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.width) + "," + std::to_string(rect.height));
  rect_ = rect;
}

void FakePlayer::SetOnScreenText(const std::string& assEvent) {
  Record("OnScreenText " + (assEvent.empty() ? std::string("-") : assEvent));
  on_screen_text_ = assEvent;
}

std::vector<SubtitleTrack> FakePlayer::SubtitleTracks() const {
  return open_ ? video_.subtitles : std::vector<SubtitleTrack>{};
}

void FakePlayer::ShowSubtitleTrack(std::optional<int> id) {
  Record(id ? "SubtitleTrack " + std::to_string(*id) : std::string("SubtitleTrack -"));
  // Kept without checking that the video has such a track; the next successful Open clears it.
  subtitle_track_ = id;
}

}  // namespace klatkarz
