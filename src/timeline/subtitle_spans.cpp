/*
 * Turns the lines of a document into spans sorted by line, and finds the span under the pointer.
 * Rebuild goes through all lines; UpdateLine replaces one span in place, or returns false when the
 * caller must rebuild; SetFrames changes frames without reading text. SpanOfLine searches by
 * halves and so depends on the sorted order. HitTest reads the spans against a view and changes
 * nothing.
 */
#include "timeline/subtitle_spans.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/frame_line.h"
#include "model/numbers.h"
#include "model/rate_header.h"

namespace klatkarz {

bool ReadSpan(std::string_view line, SubtitleSpan& out) {
  if (line.empty() || !IsFrameLine(line))
    return false;
  const std::size_t groups = FrameGroupsLength(line);
  const std::string endText = GetEndFrame(line);
  out.start = ReadInteger(GetStartFrame(line));
  const int32_t end = ReadInteger(endText);
  out.hasEnd = end > 0;
  // An end before the start is kept as a box of no length: {200}{150} gives end 200, still with
  // hasEnd set.
  out.end = out.hasEnd ? std::max(end, out.start) : out.start;
  const std::string_view text = line.substr(groups);
  out.text.assign(text.substr(0, SubtitleSpans::kTextHead));
  return true;
}

void SubtitleSpans::Rebuild(const std::vector<std::string>& lines) {
  spans_.clear();
  spans_.reserve(lines.size());
  SubtitleSpan span;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && ReadRateHeader(lines[0]))
      continue;
    if (ReadSpan(lines[i], span)) {
      span.line = static_cast<int>(i);
      spans_.push_back(span);
    }
  }
}

int SubtitleSpans::SpanOfLine(int line) const {
  const auto it = std::lower_bound(spans_.begin(), spans_.end(), line,
                                   [](const SubtitleSpan& s, int l) { return s.line < l; });
  // lower_bound gives the first span at or after the line, so a line without a span lands on a
  // later one and must be refused.
  return it != spans_.end() && it->line == line ? static_cast<int>(it - spans_.begin()) : -1;
}

void SubtitleSpans::SetFrames(int span, int32_t start, int32_t end) {
  SubtitleSpan& s = spans_[static_cast<std::size_t>(span)];
  s.start = start;
  s.hasEnd = end > 0;
  s.end = s.hasEnd ? end : start;
}

bool SubtitleSpans::UpdateLine(int line, std::string_view text) {
  const int index = SpanOfLine(line);
  if (line == 0)
    return false;  // the rate header comes and goes with the first line
  SubtitleSpan span;
  const bool isSpan = ReadSpan(text, span);
  if (isSpan != (index >= 0))
    return false;
  if (isSpan) {
    span.line = line;
    spans_[static_cast<std::size_t>(index)] = std::move(span);
  }
  return true;
}

BoxHit HitTest(const SubtitleSpans& spans, const TimelineView& view, double x, double grab) {
  // Every middle counts as farther than any edge in reach; an edge seen from outside its box a
  // little farther than one seen from inside, so of two touching boxes the one under the pointer
  // wins.
  const double middle = grab + 1;
  BoxHit best;
  double bestDistance = std::numeric_limits<double>::max();
  const double low = view.FrameAt(x - grab);
  const double high = view.FrameAt(x + grab);
  for (int i = 0; i < spans.Count(); ++i) {
    const SubtitleSpan& s = spans[i];
    if (s.end < low || s.start > high)
      continue;
    const double x0 = view.XOf(s.start);
    const double x1 = view.XOf(s.end);
    // An edge takes at most a third of a narrow box: six columns leave a reach of 2 and a middle
    // of 2.
    const double reach = std::min(grab, (x1 - x0) / 3);
    const double toStart = std::abs(x - x0);
    const double toEnd = std::abs(x - x1);
    BoxHit hit{i, BoxPart::None};
    double distance = 0;
    if (s.hasEnd && toEnd <= reach && toEnd <= toStart) {
      hit.part = BoxPart::EndEdge;
      // Two boxes meet at column 100 and the pointer is at 101: the first one's end scores 1.5,
      // the second one's start 1, so the second wins.
      distance = toEnd + (x > x1 ? 0.5 : 0);
    } else if (toStart <= (s.hasEnd ? reach : grab)) {
      // An open-ended box is only its start.
      hit.part = BoxPart::StartEdge;
      distance = toStart + (x < x0 ? 0.5 : 0);
    } else if (x > x0 && x < x1) {
      hit.part = BoxPart::Middle;
      distance = middle;
    }
    // Strictly less, so of two equal hits the earlier span in the document stays.
    if (hit.part != BoxPart::None && distance < bestDistance) {
      best = hit;
      bestDistance = distance;
    }
  }
  return best;
}

std::size_t FrameGroupsLength(std::string_view line) {
  // Starts past the opening brace. The second closing brace ends the groups, so "{10}{50}Hi" gives
  // 8; with either brace missing the result is 0, and WithFrames then keeps the whole line behind
  // the new groups.
  const std::size_t first = line.find('}', 1);
  if (first == std::string_view::npos)
    return 0;
  const std::size_t second = line.find('}', first + 1);
  return second == std::string_view::npos ? 0 : second + 1;
}

std::string WithFrames(std::string_view line, int32_t start, int32_t end) {
  return MakeFrameLine(start, end, line.substr(FrameGroupsLength(line)));
}

}  // namespace klatkarz
