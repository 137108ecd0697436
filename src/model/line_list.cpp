/*
 * Keeps the lines in one vector with a movable gap of unused slots, `gapStart_` up to `gapEnd_`.
 * Line i sits at slot i before the gap and at i plus the gap's length after it. `Insert` and
 * `Delete` first bring the gap to the line concerned, then take a slot from it or add one to it.
 */
#include "model/line_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace klatkarz {

// `buffer_` is declared before the two gap fields and so is initialised first; they read its size
// after the lines have moved in.
VectorLineList::VectorLineList(std::vector<std::string> lines)
    : buffer_(std::move(lines)), gapStart_(buffer_.size()), gapEnd_(buffer_.size()) {}

int VectorLineList::Count() const {
  return static_cast<int>(buffer_.size() - (gapEnd_ - gapStart_));
}

std::size_t VectorLineList::Slot(int i) const {
  if (i < 0 || i >= Count())
    throw std::out_of_range("line index out of range");
  const auto index = static_cast<std::size_t>(i);
  return index < gapStart_ ? index : index + (gapEnd_ - gapStart_);
}

std::string VectorLineList::Get(int i) const {
  return buffer_[Slot(i)];
}

// The reference points into the buffer, so an `Insert`, `Delete` or `Lines` call can move another
// text, or nothing, into its place.
const std::string& VectorLineList::At(int i) const {
  return buffer_[Slot(i)];
}

void VectorLineList::Put(int i, std::string text) {
  buffer_[Slot(i)] = std::move(text);
}

void VectorLineList::MoveGapTo(std::size_t pos) {
  if (gapStart_ == gapEnd_) {
    // An empty gap moves for free; moving lines onto themselves would empty them.
    gapStart_ = gapEnd_ = pos;
  } else if (pos < gapStart_) {
    const std::size_t n = gapStart_ - pos;
    // Source and target may overlap, so lines moving right go last one first. With the gap at 3..5
    // and pos 1, slots 1 and 2 move to 3 and 4, and the gap becomes 1..3.
    std::move_backward(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
    gapStart_ -= n;
    gapEnd_ -= n;
  } else if (pos > gapStart_) {
    const std::size_t n = pos - gapStart_;
    // Lines moving left go first one first, for the same reason.
    std::move(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + n),
              buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    gapStart_ += n;
    gapEnd_ += n;
  }
}

void VectorLineList::Grow() {
  // The minimum of 16 gives an empty list room, as doubling 0 would not.
  const std::size_t capacity = std::max<std::size_t>(16, buffer_.size() * 2);
  std::vector<std::string> grown(capacity);
  std::move(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
            grown.begin());
  // The lines behind the gap go to the far end of the new vector, so all the added room lies in
  // the gap and `gapStart_` stays valid.
  const std::size_t tail = buffer_.size() - gapEnd_;
  std::move(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), buffer_.end(),
            grown.end() - static_cast<std::ptrdiff_t>(tail));
  buffer_ = std::move(grown);
  gapEnd_ = capacity - tail;
}

void VectorLineList::Insert(int i, std::string text) {
  if (i < 0 || i > Count())
    throw std::out_of_range("line index out of range");
  MoveGapTo(static_cast<std::size_t>(i));
  if (gapStart_ == gapEnd_)
    Grow();
  buffer_[gapStart_++] = std::move(text);
}

void VectorLineList::Delete(int i) {
  if (i < 0 || i >= Count())
    throw std::out_of_range("line index out of range");
  MoveGapTo(static_cast<std::size_t>(i));
  // Frees the deleted text now instead of when the slot is next filled.
  buffer_[gapEnd_] = std::string();
  ++gapEnd_;
}

const std::vector<std::string>& VectorLineList::Lines() {
  const auto count = static_cast<std::size_t>(Count());
  // With the gap behind the last line, the resize below cuts off unused slots only.
  MoveGapTo(count);
  buffer_.resize(count);
  gapStart_ = gapEnd_ = count;
  return buffer_;
}

std::vector<std::string> VectorLineList::TakeLines() {
  Lines();
  std::vector<std::string> out = std::move(buffer_);
  // A moved-from vector has no promised content, so it is emptied to match the zero gap and the
  // list stays usable.
  buffer_.clear();
  gapStart_ = gapEnd_ = 0;
  return out;
}

}  // namespace klatkarz
