#pragma once

#include <string>

#include "model/line_list.h"

namespace klatkarz {

// Read access to the document one line at a time. The overlay reads a line or two per tick, so
// an implementation must answer Count and Get without copying or walking the whole text.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual int Count() const = 0;
  // Line i as Windows-1250 bytes, without its line break; 0 <= i < Count().
  virtual std::string Get(int i) const = 0;
};

// A LineList read through the LineSource interface.
class LineListSource final : public LineSource {
 public:
  explicit LineListSource(const LineList& lines) : lines_(lines) {}
  int Count() const override { return lines_.Count(); }
  std::string Get(int i) const override { return lines_.Get(i); }

 private:
  const LineList& lines_;
};

}  // namespace klatkarz
