#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"

namespace klatkarz {

// Sorting by start frame with the outcome and the prompts of a selection sort by swapping (pass
// i takes the first smallest key from i on and swaps it into place), without its n² reads: the
// smallest key of each pass comes from a segment tree, and only lines that are not frame lines
// are visited in every pass, because each of them is asked about again.
class StartFrameSorter {
 public:
  // Keys of this size and above never count as a minimum.
  static constexpr int32_t kKeyBound = 99999999;

  StartFrameSorter(LineList& lines, LineRange range);
  void Run(MessageBoxes& boxes);

 private:
  using Entry = std::pair<int32_t, int>;  // key, position: the smaller pair is the leftmost minimum

  void SetKey(int pos, int32_t key);
  Entry MinFrom(int pos) const;
  void Swap(int a, int b);
  void WriteBack();

  LineList& lines_;
  LineRange range_;
  std::vector<std::string> texts_;
  std::vector<bool> changed_;
  std::set<int> notFrameLines_;
  int leaves_ = 1;
  std::vector<Entry> tree_;
};

}  // namespace klatkarz
