#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/waveform_summary.h"
#include "timeline/subtitle_spans.h"
#include "timeline/timeline_view.h"

class QPainter;

namespace klatkarz {

// What one paint of the strip shows.
struct TimelineScene {
  const TimelineView* view = nullptr;
  const SubtitleSpans* spans = nullptr;
  int caretSpan = -1;               // the caret line's subtitle, highlighted
  std::optional<int32_t> position;  // the video's frame
  // One peak per column, and whether each is known; empty: no audio to show.
  const std::vector<audio::Peak>* peaks = nullptr;
  const std::vector<bool>* known = nullptr;
  // The share of each column heard as speech, drawn as a lane along the bottom; empty: none.
  const std::vector<float>* speech = nullptr;
  QString status;  // the reading's progress, at the right of the ruler; empty: none
  double gain = 1;  // the waveform's vertical zoom
};

// The height of the ruler with the time and frame marks along the top.
inline constexpr int kRulerHeight = 26;
// The band at the top of each subtitle box that holds its label: a press there takes the box,
// anywhere else over the waveform seeks.
inline constexpr int kLabelBandHeight = 16;

// The height of the lane along the bottom that shows where speech was heard.
inline constexpr int kSpeechLaneHeight = 5;

// Paints the strip into a painter `width` × `height` pixels.
void PaintTimeline(QPainter& painter, int width, int height, const TimelineScene& scene);

}  // namespace klatkarz
