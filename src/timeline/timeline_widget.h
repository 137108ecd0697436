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
// boxes at their frames, the video's position and a ruler of times and frames. A click seeks
// there, over a box too (the speech under it is reached so); a press on a box's label band or a
// double click puts the caret on its line; dragging a box's edge or label band rewrites its
// line's frames as it goes, the whole drag one undo step. The view follows the video's position
// and the caret: the caret line's box is brought into view when the caret moves to another line.
class TimelineWidget : public QWidget {
  Q_OBJECT

 public:
  // The span a newly opened video shows: enough to time a few subtitles by.
  static constexpr double kFirstViewSeconds = 20;
  // The waveform's vertical zoom: from the samples as they are to 32 times larger.
  static constexpr double kMostGain = 32;
  // What the play keys play around the caret line's subtitle.
  static constexpr double kLeadSeconds = 0.5;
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

  // The waveform's vertical zoom (Ctrl+Shift+wheel), from 1 to kMostGain.
  double Gain() const { return gain_; }
  void SetGain(double gain);

  // Play the caret line's subtitle from its start to its end, the half second before its start,
  // or the half second after its end, and hold there.
  void PlayCaretLine();
  void PlayBeforeCaretLine();
  void PlayAfterCaretLine();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A hidden strip does not read the video's position.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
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
  void ShowHoverCursor(double x, double y);
  void CaretMoved();
  void PlaySpan(int32_t from, int32_t to);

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
  int caretLine_ = -1;
  double gain_ = 1;
  // A play key's end: the video holds once it is reached.
  std::optional<int32_t> playUntil_;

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
