#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace klatkarz {

// Read access to the document one line at a time, lines without their line breaks. The overlay
// reads a line or two per tick, so an implementation must answer Count and Get without copying or
// walking the whole text.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual int Count() const = 0;
  // Line i as the document's bytes; 0 <= i < Count().
  virtual std::string Get(int i) const = 0;
};

// The document as the range operations see it: a list of lines they read and rewrite.
class LineList : public LineSource {
 public:
  virtual void Delete(int i) = 0;
  virtual void Insert(int i, std::string text) = 0;
  virtual void Put(int i, std::string text) = 0;
};

// Vector-backed lines kept as a gap buffer: the range operations walk forward and replace or
// delete one line at a time, so every Delete and Insert near the previous one is O(1) instead of
// a shift of the whole tail.
class VectorLineList : public LineList {
 public:
  VectorLineList() = default;
  explicit VectorLineList(std::vector<std::string> lines);

  int Count() const override;
  std::string Get(int i) const override;
  const std::string& At(int i) const;
  void Delete(int i) override;
  void Insert(int i, std::string text) override;
  void Put(int i, std::string text) override;

  // The lines in order; closes the gap.
  const std::vector<std::string>& Lines();
  std::vector<std::string> TakeLines();

 private:
  std::size_t Slot(int i) const;
  void MoveGapTo(std::size_t pos);
  void Grow();

  std::vector<std::string> buffer_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;  // exclusive
};

}  // namespace klatkarz
