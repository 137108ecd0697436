#include "model/line_range.h"

namespace klatkarz {
namespace {

// The walk shared by both offset functions: the first line whose end (break included) passes the
// offset, strictly or not.
template <typename Reached>
int WalkToOffset(const LineList& lines, long long offset, int breakWidth, Reached reached) {
  long long sum = 0;
  const int count = lines.Count();
  for (int i = 0; i < count; ++i) {
    sum += static_cast<long long>(lines.Get(i).size()) + breakWidth;
    if (reached(sum, offset))
      return i;
  }
  return count;
}

}  // namespace

int LineOfOffset(const LineList& lines, long long offset, int breakWidth) {
  return WalkToOffset(lines, offset, breakWidth, [](long long s, long long o) { return s > o; });
}

int LineOfEndOffset(const LineList& lines, long long offset, int breakWidth) {
  return WalkToOffset(lines, offset, breakWidth, [](long long s, long long o) { return s >= o; });
}

LineRange SelectionLineRange(const LineList& lines, long long selStart, long long selLength,
                             int breakWidth) {
  const int count = lines.Count();
  if (selLength > 0) {
    // A selection that reaches past the text must not yield lines that do not exist.
    const int first = LineOfOffset(lines, selStart, breakWidth);
    const int end = LineOfEndOffset(lines, selStart + selLength, breakWidth) + 1;
    return {first < count ? first : count, end < count ? end : count};
  }
  return {0, count};
}

}  // namespace klatkarz
