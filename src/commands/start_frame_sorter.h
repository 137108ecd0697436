#pragma once

#include <cstdint>
#include <vector>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

// Sorting by start frame with the outcome of a selection sort by swapping (pass p takes the first
// smallest key from p on and swaps it into place), without its n² reads.
//
// The passes take the keys in rising order, so the lines are ranked by key once. Among lines of
// equal key, each pass takes the one that stands furthest left; none of them moves while their
// key is being placed (a swap only moves the line at p, whose key is larger, or which would have
// been taken itself), so their order is read once when their key comes up. The swaps move
// indices; the lines themselves are moved once, at the end.
//
// A line that is not a frame line is asked about once per sort, when the first pass meets it:
// Yes or Cancel let it sort before every frame line for the rest of the sort, No ends the sort
// before anything has moved.
class StartFrameSorter {
 public:
  // Keys of this size and above never count as a minimum.
  static constexpr int32_t kKeyBound = 99999999;

  StartFrameSorter(LineList& lines, LineRange range);
  // `encoding` is the document's, for the prompt's quote of a line.
  void Run(MessageBoxes& boxes, TextEncoding encoding = TextEncoding::Windows1250);

 private:
  bool AskAboutLinesWithoutFrames(MessageBoxes& boxes, TextEncoding encoding);
  void Swap(int placed, int other);
  void WriteBack();

  LineList& lines_;
  LineRange range_;
  // Lines are named by their offset in the range before the sort.
  std::vector<int32_t> keyOf_;
  std::vector<int> positionOf_;
  std::vector<int> lineAt_;
  std::vector<int> notFrameLines_;  // in document order
};

}  // namespace klatkarz
