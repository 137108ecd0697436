#pragma once

#include <cstdint>

#include "timeline/subtitle_spans.h"

namespace klatkarz {

// Frames of a box being dragged.
struct SpanFrames {
  int32_t start = 0;
  int32_t end = 0;  // 0: the line has no end frame
  bool operator==(const SpanFrames&) const = default;
};

// A drag of a box's edge or middle by whole frames. The box never passes its neighbours in the
// document: its start stays at or after the previous subtitle's end, its end at or before the next
// one's start (a box that already overlaps one may move away from it, not further in). A moved
// middle keeps the length; an edge keeps the box at least one frame long.
class SpanDrag {
 public:
  // `filmFrames` bounds the last box (0: no bound but the frame numbers').
  SpanDrag(const SubtitleSpans& spans, int span, BoxPart part, int32_t filmFrames);

  int Span() const { return span_; }
  BoxPart Part() const { return part_; }
  SpanFrames Original() const { return original_; }
  // The box's frames with the pointer moved `delta` frames from where the drag began.
  SpanFrames Moved(int32_t delta) const;

 private:
  int span_;
  BoxPart part_;
  SpanFrames original_;
  bool hasEnd_;
  int32_t lower_;  // the earliest start
  int32_t upper_;  // the latest end (or start, without an end)
};

}  // namespace klatkarz
