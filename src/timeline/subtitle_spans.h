#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "timeline/timeline_view.h"

namespace klatkarz {

// A subtitle as the strip shows it: its line, its frames and the start of its text.
struct SubtitleSpan {
  int line = 0;
  int32_t start = 0;
  int32_t end = 0;     // the end frame; equal to start when the line has none
  bool hasEnd = true;  // false: the end group is empty (or 0)
  std::string text;    // the head of the text, bytes as the line holds them
};

// The frame lines of a document as spans, in the order of their lines. The rate header on the
// first line, empty lines and lines that are not frame lines have none. Built once per change of
// the text, never per paint.
class SubtitleSpans {
 public:
  // How many bytes of each text the spans keep: more than a box can ever show.
  static constexpr std::size_t kTextHead = 96;

  void Rebuild(const std::vector<std::string>& lines);
  const std::vector<SubtitleSpan>& All() const { return spans_; }
  int Count() const { return static_cast<int>(spans_.size()); }
  const SubtitleSpan& operator[](int i) const { return spans_[static_cast<std::size_t>(i)]; }
  // The span of a line, or -1.
  int SpanOfLine(int line) const;
  // The span's frames changed (a drag moved it); its line's text is rewritten by the caller.
  void SetFrames(int span, int32_t start, int32_t end);
  // Line `line` now reads `text`, the other lines and their number unchanged (typing within a
  // line). False when that changes which lines have spans: then the spans are to be rebuilt.
  bool UpdateLine(int line, std::string_view text);

 private:
  std::vector<SubtitleSpan> spans_;
};

// The span of a frame line, if it is one (not the rate header: the caller knows the line's place).
bool ReadSpan(std::string_view line, SubtitleSpan& out);

// The part of a box the pointer is over.
enum class BoxPart { None, StartEdge, EndEdge, Middle };
struct BoxHit {
  int span = -1;
  BoxPart part = BoxPart::None;
};

// What lies under column position x: an edge of a box (within `grab` columns, less for a narrow
// box so its middle stays reachable), its middle, or empty ground. Where boxes overlap or touch,
// the nearest edge wins.
BoxHit HitTest(const SubtitleSpans& spans, const TimelineView& view, double x, double grab = 4);

// The frame groups "{start}{end}" of a frame line rewritten, the rest kept byte for byte; an end
// of 0 is written as an empty group.
std::string WithFrames(std::string_view line, int32_t start, int32_t end);
// The length in bytes of the frame groups at the head of a frame line.
std::size_t FrameGroupsLength(std::string_view line);

}  // namespace klatkarz
