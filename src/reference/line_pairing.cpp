#include "reference/line_pairing.h"

#include <algorithm>

namespace klatkarz::reference {

PairRange PairLine(TimeSpan line, std::span<const TimeSpan> reference) {
  if (line.endMs <= line.startMs)
    return {};
  // The first reference line ending after this one starts, and the first starting at or after
  // this one ends.
  const auto first =
      std::upper_bound(reference.begin(), reference.end(), line.startMs,
                       [](int64_t start, const TimeSpan& ref) { return start < ref.endMs; });
  const auto last =
      std::lower_bound(first, reference.end(), line.endMs,
                       [](const TimeSpan& ref, int64_t end) { return ref.startMs < end; });
  if (first >= last)
    return {};
  return {static_cast<uint32_t>(first - reference.begin()),
          static_cast<uint32_t>(last - reference.begin())};
}

std::vector<uint8_t> PairedReferenceLines(std::span<const PairRange> editor,
                                          size_t referenceCount) {
  // +1 where a paired range begins, -1 past its end: the running sum marks the paired lines.
  std::vector<int32_t> marks(referenceCount + 1, 0);
  for (const PairRange& range : editor) {
    if (!range.Paired() || range.last > referenceCount)
      continue;
    ++marks[range.first];
    --marks[range.last];
  }
  std::vector<uint8_t> paired(referenceCount);
  int32_t open = 0;
  for (size_t k = 0; k < referenceCount; ++k) {
    open += marks[k];
    paired[k] = open > 0 ? 1 : 0;
  }
  return paired;
}

LinePairs PairLines(std::span<const TimeSpan> editor, std::span<const TimeSpan> reference) {
  LinePairs pairs;
  pairs.editor.reserve(editor.size());
  for (const TimeSpan& line : editor)
    pairs.editor.push_back(PairLine(line, reference));
  pairs.referencePaired = PairedReferenceLines(pairs.editor, reference.size());
  return pairs;
}

}  // namespace klatkarz::reference
