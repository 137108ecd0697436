#include "reference/line_pairing.h"

#include <algorithm>

namespace klatkarz::reference {

LinePairs PairLines(std::span<const TimeSpan> editor, std::span<const TimeSpan> reference) {
  LinePairs pairs;
  pairs.editor.resize(editor.size());
  // +1 where a paired range begins, -1 past its end: the running sum marks the paired lines.
  std::vector<int32_t> marks(reference.size() + 1, 0);
  for (size_t i = 0; i < editor.size(); ++i) {
    const TimeSpan line = editor[i];
    if (line.endMs <= line.startMs)
      continue;
    // The first reference line ending after this one starts, and the first starting at or after
    // this one ends.
    const auto first =
        std::upper_bound(reference.begin(), reference.end(), line.startMs,
                         [](int64_t start, const TimeSpan& ref) { return start < ref.endMs; });
    const auto last =
        std::lower_bound(first, reference.end(), line.endMs,
                         [](const TimeSpan& ref, int64_t end) { return ref.startMs < end; });
    if (first >= last)
      continue;
    const auto from = static_cast<uint32_t>(first - reference.begin());
    const auto to = static_cast<uint32_t>(last - reference.begin());
    pairs.editor[i] = {from, to};
    ++marks[from];
    --marks[to];
  }
  pairs.referencePaired.resize(reference.size());
  int32_t open = 0;
  for (size_t k = 0; k < reference.size(); ++k) {
    open += marks[k];
    pairs.referencePaired[k] = open > 0 ? 1 : 0;
  }
  return pairs;
}

}  // namespace klatkarz::reference
