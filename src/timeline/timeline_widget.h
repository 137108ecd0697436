#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "audio/waveform_summary.h"
#include "timeline/span_drag.h"
#include "timeline/subtitle_spans.h"
#include "timeline/timeline_view.h"

class QPlainTextEdit;
class QTimer;

namespace klatkarz {

class SubtitleDisplay;
class VideoController;
class WaveformLoader;

// The strip under the video: the waveform of the video's audio, the document's subtitles as
// boxes at their frames, the video's position and a ruler of times and frames. A click on the
// ground seeks there; a click on a box puts the caret on its line; dragging a box's edge or middle
// rewrites its line's frames as it goes, the whole drag one undo step.
class TimelineWidget : public QWidget {
  Q_OBJECT

 public:
  // The span a newly opened video shows: enough to time a few subtitles by.
  static constexpr double kFirstViewSeconds = 30;
  // The most of a wide view read ahead of the whole file: the rest comes with the whole file.
  static constexpr double kLongestSpanSeconds = 120;

  TimelineWidget(QPlainTextEdit& editor, QWidget* parent = nullptr);
  ~TimelineWidget() override;

  // The video the strip follows and the subtitle display its edits and seeks resync.
  void Connect(VideoController& video, SubtitleDisplay& display);
  // A video is open, perhaps a new one: the strip takes its length and rate and starts reading
  // its audio (`cacheDir` empty: the user's cache folder).
  void VideoOpened(const std::string& cacheDir = {});
  // No video: the reading stops.
  void VideoClosed();

  TimelineView& View() { return view_; }
  const SubtitleSpans& Spans();
  WaveformLoader& Loader() { return *loader_; }
  // The position line's frame; none without a video.
  std::optional<int32_t> ShownPosition() const { return position_; }
  // Reads the video's position now, as the strip's timer does.
  void FollowPosition();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A hidden strip does not read the video's position.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void TextChanged(int position, int removed, int added);
  void EnsureSpans();
  void StartDrag(const BoxHit& hit, double x);
  void DragTo(double x);
  void ApplyFrames(const SpanFrames& frames);
  void PutCaretOnLine(int line);
  void SeekTo(int32_t frame);
  void ViewMoved();
  void ShowHoverCursor(double x);

  QPlainTextEdit& editor_;
  VideoController* video_ = nullptr;
  SubtitleDisplay* display_ = nullptr;
  WaveformLoader* loader_ = nullptr;
  QTimer* positionTimer_ = nullptr;

  TimelineView view_;
  SubtitleSpans spans_;
  bool spansStale_ = true;
  int spansBlockCount_ = 0;    // the editor's blocks when the spans were built
  bool applyingDrag_ = false;  // the drag's own edits do not make the spans stale
  std::string loadedPath_;
  std::optional<int32_t> position_;

  struct Drag {
    SpanDrag drag;
    double pressFrame;
    SpanFrames shown;
    bool edited = false;
  };
  std::optional<Drag> drag_;

  std::vector<audio::Peak> peaks_;
  std::vector<bool> known_;
  std::vector<float> speech_;
};

}  // namespace klatkarz
