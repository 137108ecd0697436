#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"

namespace klatkarz {

// Sorting by start frame with the outcome and the prompts of a selection sort by swapping (pass
// p takes the first smallest key from p on and swaps it into place), without its n² reads.
//
// The passes take the keys in rising order, so the lines are ranked by key once. Among lines of
// equal key, each pass takes the one that stands furthest left; none of them moves while their
// key is being placed (a swap only moves the line at p, whose key is larger, or which would have
// been taken itself), so their order is read once when their key comes up. Only lines that are
// not frame lines are visited in every pass, because each of them is asked about again. The
// swaps move indices; the lines themselves are moved once, at the end.
class StartFrameSorter {
 public:
  // Keys of this size and above never count as a minimum.
  static constexpr int32_t kKeyBound = 99999999;

  StartFrameSorter(LineList& lines, LineRange range);
  void Run(MessageBoxes& boxes);

 private:
  bool AskAboutLinesWithoutFrames(MessageBoxes& boxes, int pass);
  void Swap(int placed, int other);
  void WriteBack();

  LineList& lines_;
  LineRange range_;
  // Lines are named by their offset in the range before the sort.
  std::vector<int32_t> keyOf_;
  std::vector<int> positionOf_;
  std::vector<int> lineAt_;
  std::set<int> notFrameLines_;  // positions
};

}  // namespace klatkarz
