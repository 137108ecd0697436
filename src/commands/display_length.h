#pragma once

#include <cstdint>
#include <string_view>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

struct DisplayLengthOptions {
  int32_t frames = 150;
  bool overwrite = false;
  bool byLength = false;
  bool cap = true;
};

// The end frame a fresh computation gives for a start frame and a text of `textLength` characters.
int32_t ComputedEndFrame(int32_t start, int32_t frames, bool byLength, std::size_t textLength);

// `encoding` is the document's: a text's length counts its characters, so the same subtitle gets
// the same end frame whatever encoding its file is in, and the per-line prompt quotes a line in it.
void SetDisplayLength(LineList& lines, MessageBoxes& boxes, const DisplayLengthOptions& options,
                      LineRange range, TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
