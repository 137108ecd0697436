#pragma once

#include "model/line_list.h"

namespace klatkarz {

// Lines first .. end-1.
struct LineRange {
  int first = 0;
  int end = 0;
};

// Offsets count every line as its length plus `breakWidth`: 2 for CR LF offsets, 1 for an editor
// that counts a line break as one character.
int LineOfOffset(const LineList& lines, long long offset, int breakWidth);
int LineOfEndOffset(const LineList& lines, long long offset, int breakWidth);

// The lines a selection takes in (a selection that ends at the very start of a line does not
// take that line in), or the whole document without a selection.
LineRange SelectionLineRange(const LineList& lines, long long selStart, long long selLength,
                             int breakWidth);

}  // namespace klatkarz
