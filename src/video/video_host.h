#pragma once

#include <optional>
#include <string>

class QWidget;

namespace klatkarz {

// The settings the video commands read, taken afresh at each use.
struct VideoOptions {
  bool movieInWindow = false;         // MovieInWindow: the picture in a window of its own
  bool autoPlay = false;              // AutoPlayMovie: playback starts when a video opens
  bool focusEditorAfterSeek = false;  // RichEditFocus
};

// The program as opening, placing and closing a video reach it. Tests record the calls.
class VideoHost {
 public:
  virtual ~VideoHost() = default;

  // A video was opened or closed: the commands that need one follow.
  virtual void VideoOpenChanged(bool on) = 0;
  // No video: the area holds only its controls, the splitter hides, the last picture goes, and
  // whatever was measured against the video is forgotten.
  virtual void LayOutWithoutVideo() = 0;
  // The picture in the window with the given height above the controls, the splitter shown; or,
  // with no height (a window of its own), only the controls and no splitter.
  virtual void ShowPictureArea(std::optional<int> pictureHeight) = 0;
  virtual bool PictureAreaShown() const = 0;
  // The player's display surface in the window, and its size now.
  virtual QWidget* VideoPanel() = 0;
  virtual int VideoPanelWidth() const = 0;
  virtual int VideoPanelHeight() const = 0;

  virtual void SetBusyCursor(bool busy) = 0;
  virtual void RepaintWindow() = 0;
  virtual void FocusEditor() = 0;

  // The subtitle file of the video's name: opened if it exists and the unsaved-changes prompt
  // agrees.
  virtual void OfferSubtitles(const std::string& path) = 0;
  // Something the user should know of the video just opened, in an information box.
  virtual void TellAboutVideo(const std::string& text) = 0;
  // The video file dialog; nothing when the user cancels.
  virtual std::optional<std::string> ChooseVideoFile() = 0;
  virtual VideoOptions Options() const = 0;
};

}  // namespace klatkarz
