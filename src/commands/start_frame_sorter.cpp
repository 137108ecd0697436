#include "commands/start_frame_sorter.h"

#include <algorithm>
#include <string>
#include <utility>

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
  const auto n = static_cast<std::size_t>(std::max(0, range.end - range.first));
  keyOf_.resize(n);
  positionOf_.resize(n);
  lineAt_.resize(n);
  for (std::size_t p = 0; p < n; ++p) {
    positionOf_[p] = lineAt_[p] = static_cast<int>(p);
    const std::string line = lines.Get(range.first + static_cast<int>(p));
    int32_t key = kKeyOfLineWithoutFrame;
    if (!IsFrameLine(line)) {
      notFrameLines_.push_back(static_cast<int>(p));
    } else if (!line.empty()) {
      key = ReadInteger(GetStartFrame(line));
    }
    keyOf_[p] = key;
  }
}

// The first pass scans every line of the range before it moves any, so each line stands where
// the user sees it and is asked about under its own number.
bool StartFrameSorter::AskAboutLinesWithoutFrames(MessageBoxes& boxes, TextEncoding encoding) {
  for (const int p : notFrameLines_) {
    const int index = range_.first + p;
    if (LineErrorPrompt(boxes, index, lines_.Get(index), kContinueSorting, encoding) ==
        LineErrorAnswer::Stop) {
      return false;
    }
  }
  return true;
}

// Swaps the line at `placed` (the position the current pass fills) with the one at `other`.
void StartFrameSorter::Swap(int placed, int other) {
  const int a = lineAt_[static_cast<std::size_t>(placed)];
  const int b = lineAt_[static_cast<std::size_t>(other)];
  lineAt_[static_cast<std::size_t>(placed)] = b;
  lineAt_[static_cast<std::size_t>(other)] = a;
  positionOf_[static_cast<std::size_t>(a)] = other;
  positionOf_[static_cast<std::size_t>(b)] = placed;
}

void StartFrameSorter::Run(MessageBoxes& boxes, TextEncoding encoding) {
  if (!AskAboutLinesWithoutFrames(boxes, encoding))
    return;
  std::vector<int> ranked;
  ranked.reserve(keyOf_.size());
  for (std::size_t e = 0; e < keyOf_.size(); ++e) {
    if (keyOf_[e] < kKeyBound)
      ranked.push_back(static_cast<int>(e));
  }
  std::sort(ranked.begin(), ranked.end(), [this](int a, int b) {
    return keyOf_[static_cast<std::size_t>(a)] < keyOf_[static_cast<std::size_t>(b)];
  });

  int pass = 0;
  for (auto group = ranked.begin(); group != ranked.end();) {
    const int32_t key = keyOf_[static_cast<std::size_t>(*group)];
    auto groupEnd = std::find_if(group, ranked.end(), [this, key](int e) {
      return keyOf_[static_cast<std::size_t>(e)] != key;
    });
    std::sort(group, groupEnd, [this](int a, int b) {
      return positionOf_[static_cast<std::size_t>(a)] < positionOf_[static_cast<std::size_t>(b)];
    });
    for (; group != groupEnd; ++group, ++pass) {
      const int at = positionOf_[static_cast<std::size_t>(*group)];
      if (at != pass)
        Swap(pass, at);
    }
  }
  // The passes after the last key below the bound move nothing.
  WriteBack();
}

// Moves the lines along the cycles of the permutation: each position takes the line that belongs
// there while that line still stands where it was; the first line of a cycle is held aside.
void StartFrameSorter::WriteBack() {
  const int first = range_.first;
  std::vector<int>& order = lineAt_;
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] < 0 || order[start] == static_cast<int>(start))
      continue;
    std::string held = lines_.Get(first + static_cast<int>(start));
    std::size_t p = start;
    while (true) {
      const auto from = static_cast<std::size_t>(order[p]);
      order[p] = -1;
      if (from == start) {
        lines_.Put(first + static_cast<int>(p), std::move(held));
        break;
      }
      lines_.Put(first + static_cast<int>(p), lines_.Get(first + static_cast<int>(from)));
      p = from;
    }
  }
}

}  // namespace klatkarz
