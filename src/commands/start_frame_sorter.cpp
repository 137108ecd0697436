#include "commands/start_frame_sorter.h"

#include <algorithm>
#include <limits>

#include "commands/line_error_prompt.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {
namespace {

// Empty lines and accepted non-frame lines sort before every frame line.
constexpr int32_t kKeyOfLineWithoutFrame = -1;

}  // namespace

StartFrameSorter::StartFrameSorter(LineList& lines, LineRange range)
    : lines_(lines), range_(range) {
  const int n = std::max(0, range.end - range.first);
  texts_.reserve(static_cast<std::size_t>(n));
  changed_.assign(static_cast<std::size_t>(n), false);
  while (leaves_ < n)
    leaves_ *= 2;
  tree_.assign(static_cast<std::size_t>(2 * leaves_),
               Entry{std::numeric_limits<int32_t>::max(), std::numeric_limits<int>::max()});
  for (int p = 0; p < n; ++p) {
    texts_.push_back(lines.Get(range.first + p));
    const std::string& t = texts_.back();
    int32_t key = kKeyOfLineWithoutFrame;
    if (!IsFrameLine(t)) {
      notFrameLines_.insert(p);
    } else if (!t.empty()) {
      key = ReadInteger(GetStartFrame(t));
    }
    tree_[static_cast<std::size_t>(leaves_ + p)] = {key, p};
  }
  for (int node = leaves_ - 1; node >= 1; --node) {
    tree_[static_cast<std::size_t>(node)] = std::min(tree_[static_cast<std::size_t>(2 * node)],
                                                     tree_[static_cast<std::size_t>(2 * node + 1)]);
  }
}

void StartFrameSorter::SetKey(int pos, int32_t key) {
  std::size_t node = static_cast<std::size_t>(leaves_ + pos);
  tree_[node] = {key, pos};
  for (node /= 2; node >= 1; node /= 2) {
    tree_[node] = std::min(tree_[2 * node], tree_[2 * node + 1]);
  }
}

StartFrameSorter::Entry StartFrameSorter::MinFrom(int pos) const {
  Entry best{std::numeric_limits<int32_t>::max(), std::numeric_limits<int>::max()};
  std::size_t lo = static_cast<std::size_t>(leaves_ + pos);
  std::size_t hi = static_cast<std::size_t>(2 * leaves_);
  while (lo < hi) {
    if (lo & 1)
      best = std::min(best, tree_[lo++]);
    if (hi & 1)
      best = std::min(best, tree_[--hi]);
    lo /= 2;
    hi /= 2;
  }
  return best;
}

void StartFrameSorter::Swap(int a, int b) {
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  std::swap(texts_[ua], texts_[ub]);
  changed_[ua] = changed_[ub] = true;
  const int32_t keyA = tree_[static_cast<std::size_t>(leaves_ + a)].first;
  const int32_t keyB = tree_[static_cast<std::size_t>(leaves_ + b)].first;
  SetKey(a, keyB);
  SetKey(b, keyA);
  const bool aOutside = notFrameLines_.erase(a) > 0;
  const bool bOutside = notFrameLines_.erase(b) > 0;
  if (aOutside)
    notFrameLines_.insert(b);
  if (bOutside)
    notFrameLines_.insert(a);
}

void StartFrameSorter::Run(MessageBoxes& boxes) {
  const int n = static_cast<int>(texts_.size());
  for (int p = 0; p < n; ++p) {
    // The scan of this pass meets every remaining non-frame line and asks about it again.
    for (auto it = notFrameLines_.lower_bound(p); it != notFrameLines_.end(); ++it) {
      const auto j = static_cast<std::size_t>(*it);
      if (LineErrorPrompt(boxes, range_.first + *it, texts_[j], kContinueSorting) ==
          LineErrorAnswer::Stop) {
        WriteBack();
        return;
      }
    }
    const Entry smallest = MinFrom(p);
    if (smallest.first < kKeyBound && smallest.second != p)
      Swap(p, smallest.second);
  }
  WriteBack();
}

void StartFrameSorter::WriteBack() {
  for (std::size_t p = 0; p < texts_.size(); ++p) {
    if (!changed_[p])
      continue;
    const int i = range_.first + static_cast<int>(p);
    lines_.Delete(i);
    lines_.Insert(i, std::move(texts_[p]));
  }
}

}  // namespace klatkarz
