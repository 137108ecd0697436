#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace klatkarz {

// Unit of Length, Position and seek targets.
enum class TimeUnit { Milliseconds, Frames };

// What the transport logic tests; a closed player is NotReady.
enum class PlayerMode { NotReady, Stopped, Playing, Paused };

// Rectangle of the picture on its display surface, in pixels.
struct VideoRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const VideoRect&) const = default;
};

// A subtitle track inside the video file.
struct SubtitleTrack {
  int id = 0;         // the player's number of the track
  std::string title;  // what the file says of it (title, language), maybe empty
  bool operator==(const SubtitleTrack&) const = default;
};

// The rate of a video's pictures as read from its file.
struct VideoStreamRate {
  double framesPerSecond = 0;  // a standard rate exactly, or the average of a variable rate
  bool variable = false;       // the pictures come at several rates
};
// Reads it from a file; nothing when it cannot be read.
using VideoRateReader = std::function<std::optional<VideoStreamRate>(const std::string& path)>;

// The media player as the video commands use it. Frames count from 0; after Open the
// unit is milliseconds until SetTimeFormat says otherwise. Frame N starts at N / the rate on
// the player's clock and a picture's frame is the last one started at its time (FrameClock).
class Player {
 public:
  virtual ~Player() = default;

  virtual void SetFileName(const std::string& path) = 0;
  virtual const std::string& FileName() const = 0;
  // Opens FileName, closing whatever was open before. On failure throws std::runtime_error
  // with a text for the user; no file is open afterwards.
  virtual void Open() = 0;
  virtual void Close() = 0;

  virtual void SetTimeFormat(TimeUnit unit) = 0;
  virtual TimeUnit TimeFormat() const = 0;

  // The one rate the open video's frames are counted at; 0 with no video open.
  virtual double FramesPerSecond() const = 0;
  // Whether its pictures come at several rates, FramesPerSecond being their average.
  virtual bool VariableFrameRate() const = 0;

  // Total length in the current unit; positions run from 0 to Length, and a position at
  // Length is the end of the video.
  virtual int Length() const = 0;
  // The current position, also while playing.
  virtual int Position() const = 0;
  // A seek; the target is kept within 0..Length. Afterwards the player is stopped, on the first
  // picture at or after the target frame's start.
  virtual void SetPosition(int position) = 0;

  virtual void Play() = 0;
  // Pauses a playing player, plays on a paused one, does nothing otherwise.
  virtual void Pause() = 0;
  // Stops where it is; the position stays.
  virtual void Stop() = 0;
  // Move forward or backward by one tenth of the length; afterwards the player is stopped.
  virtual void Step() = 0;
  virtual void Back() = 0;
  virtual PlayerMode Mode() const = 0;

  // The surface the picture is drawn on; nullptr: a window the player opens itself.
  virtual void SetDisplay(QWidget* panel) = 0;
  virtual QWidget* Display() const = 0;
  // Read right after Open it gives the video's native size at (0, 0).
  virtual VideoRect DisplayRect() const = 0;
  virtual void SetDisplayRect(const VideoRect& rect) = 0;

  // Text drawn over the picture by the player itself, as one line of ASS event text (override
  // tags and all), until the next call; an empty text takes it away.
  virtual void SetOnScreenText(const std::string& assEvent) = 0;

  // The open video's own subtitle tracks; none is shown until one is chosen, and no subtitle
  // file from beside the video is ever loaded: the picture shows the editor's subtitles only.
  virtual std::vector<SubtitleTrack> SubtitleTracks() const = 0;
  // Shows the track of that id over the picture; nothing: none.
  virtual void ShowSubtitleTrack(std::optional<int> id) = 0;
};

}  // namespace klatkarz
