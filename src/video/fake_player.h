#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "video/player.h"

namespace klatkarz {

// A player without video for the tests of the transport, sync and overlay logic. Files exist
// only when added; time moves only when the test advances the clock.
class FakePlayer : public Player {
 public:
  struct Video {
    int length_frames = 250;
    int length_ms = 10000;
    int width = 320;
    int height = 240;
    std::vector<SubtitleTrack> subtitles = {};
    // 0: the two lengths' quotient.
    double frames_per_second = 0;
    bool variable_rate = false;
  };

  void AddVideo(const std::string& path, const Video& video) { videos_[path] = video; }
  // Opening a file that was not added fails with this text.
  void SetOpenError(const std::string& text) { open_error_ = text; }

  // Moves the clock on; while playing the position follows it and stops at the end.
  void AdvanceClock(int ms);
  // Puts the position on a frame without recording a call (the video "got there" by itself).
  void SetCurrentFrame(int frame);

  // Every operation called, in order: "Open", "Seek 150", "Play", "TimeFormat frames"...
  // Reads (Position, Length, Mode, DisplayRect) are counted, not recorded.
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  int OpenCount() const { return open_count_; }
  bool IsOpen() const { return open_; }
  int CurrentFrame() const;

  void SetFileName(const std::string& path) override;
  const std::string& FileName() const override { return file_name_; }
  void Open() override;
  void Close() override;
  void SetTimeFormat(TimeUnit unit) override;
  TimeUnit TimeFormat() const override { return unit_; }
  double FramesPerSecond() const override;
  bool VariableFrameRate() const override { return open_ && video_.variable_rate; }
  int Length() const override;
  int Position() const override;
  void SetPosition(int position) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Step() override;
  void Back() override;
  PlayerMode Mode() const override;
  void SetDisplay(QWidget* panel) override;
  QWidget* Display() const override { return display_; }
  VideoRect DisplayRect() const override { return rect_; }
  void SetDisplayRect(const VideoRect& rect) override;
  // Recorded as "OnScreenText <event>", or "OnScreenText -" when taken away.
  void SetOnScreenText(const std::string& assEvent) override;
  const std::string& OnScreenText() const { return on_screen_text_; }
  std::vector<SubtitleTrack> SubtitleTracks() const override;
  // Recorded as "SubtitleTrack <id>", or "SubtitleTrack -" for none.
  void ShowSubtitleTrack(std::optional<int> id) override;
  std::optional<int> ShownSubtitleTrack() const { return subtitle_track_; }

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  int64_t MsOfFrame(int frame) const;
  void MoveToMs(int64_t ms);

  std::map<std::string, Video> videos_;
  std::string open_error_ = "Nie można otworzyć pliku.";
  std::string file_name_;
  bool open_ = false;
  Video video_;
  TimeUnit unit_ = TimeUnit::Milliseconds;
  int64_t position_ms_ = 0;
  PlayerMode mode_ = PlayerMode::NotReady;
  QWidget* display_ = nullptr;
  VideoRect rect_;
  std::string on_screen_text_;
  std::optional<int> subtitle_track_;
  int open_count_ = 0;
  std::vector<std::string> calls_;
};

}  // namespace klatkarz
