/*
 * Works out where a dragged box may land. The constructor fixes the limits once from the
 * neighbouring spans, and Moved derives the frames afresh from the original ones for each
 * distance, so repeated calls never add up.
 */
#include "timeline/span_drag.h"

#include <algorithm>
#include <limits>

namespace klatkarz {

SpanDrag::SpanDrag(const SubtitleSpans& spans, int span, BoxPart part, int32_t filmFrames)
    : span_(span), part_(part) {
  const SubtitleSpan& s = spans[span];
  hasEnd_ = s.hasEnd;
  original_ = {s.start, s.hasEnd ? s.end : 0};
  lower_ = span > 0 ? std::min(spans[span - 1].end, s.start) : 0;
  const int32_t last =
      filmFrames > 0 ? std::max(filmFrames, s.end) : std::numeric_limits<int32_t>::max();
  upper_ = span + 1 < spans.Count() ? std::max(spans[span + 1].start, s.end) : last;
}

SpanFrames SpanDrag::Moved(int32_t delta) const {
  const int32_t start = original_.start;
  const int32_t end = hasEnd_ ? original_.end : start;
  // 64-bit sums: a far drag near the largest frame numbers must not wrap.
  const auto clamp = [](int64_t value, int64_t low, int64_t high) {
    // std::clamp needs low <= high; a box of no length right after its neighbour crosses them, and
    // then low wins.
    return static_cast<int32_t>(std::clamp(value, low, std::max(low, high)));
  };
  switch (part_) {
    case BoxPart::StartEdge: {
      const int64_t latest = hasEnd_ ? int64_t{end} - 1 : upper_;
      return {clamp(int64_t{start} + delta, lower_, latest), original_.end};
    }
    case BoxPart::EndEdge:
      return {start, clamp(int64_t{end} + delta, int64_t{start} + 1, upper_)};
    case BoxPart::Middle: {
      // The shift is limited, not the two ends: for 120 to 150 between 100 and 160 it stays within
      // -20 and +10.
      const int32_t moved = clamp(delta, int64_t{lower_} - start, int64_t{upper_} - end);
      return {start + moved, hasEnd_ ? end + moved : 0};
    }
    case BoxPart::None:
      break;
  }
  return original_;
}

}  // namespace klatkarz
