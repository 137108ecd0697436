#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace klatkarz::reference {

// A stretch of time in milliseconds; `end` after `start` (an empty span pairs with nothing).
struct TimeSpan {
  int64_t startMs = 0;
  int64_t endMs = 0;
};

// The reference lines [first, last) overlapping one editor line; first == last: no pair.
struct PairRange {
  uint32_t first = 0;
  uint32_t last = 0;
  bool Paired() const { return last > first; }
};

struct LinePairs {
  // One per editor line given, in the order given.
  std::vector<PairRange> editor;
  // One per reference line: whether some editor line overlaps it.
  std::vector<uint8_t> referencePaired;
};

// Pairs each editor line with the reference lines whose time overlaps its own. Editor lines may
// come in any order and overlap each other; the reference is in time order without overlaps (as
// ReadReferenceFile gives it), so its starts and ends both ascend and a binary search finds each
// range.
LinePairs PairLines(std::span<const TimeSpan> editor, std::span<const TimeSpan> reference);

// The pair of one editor line, as PairLines finds it: an edit of one line re-pairs only it.
PairRange PairLine(TimeSpan line, std::span<const TimeSpan> reference);
// Which of `referenceCount` lines some range of `editor` takes in.
std::vector<uint8_t> PairedReferenceLines(std::span<const PairRange> editor,
                                          size_t referenceCount);

}  // namespace klatkarz::reference
