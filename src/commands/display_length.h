#pragma once

#include <cstdint>
#include <string_view>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"

namespace klatkarz {

struct DisplayLengthOptions {
  int32_t frames = 150;
  bool overwrite = false;
  bool byLength = false;
  bool cap = true;
};

// The end frame a fresh computation gives for a start frame and a text of `textLength` bytes.
int32_t ComputedEndFrame(int32_t start, int32_t frames, bool byLength, std::size_t textLength);

void SetDisplayLength(LineList& lines, MessageBoxes& boxes, const DisplayLengthOptions& options,
                      LineRange range);

}  // namespace klatkarz
