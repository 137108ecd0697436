#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commands/message_boxes.h"
#include "model/frame_line.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

// The loop the frame-line operations share: every non-empty frame line of the range is taken
// apart and replaced by what `rewrite` composes for it (it gets the line's index too; nothing
// leaves the line as it is); empty lines are passed over; any other line brings the per-line
// prompt, whose No ends the loop. Returns the index at which the loop ended. `encoding` is the
// document's, for the prompt's quote of the line.
int RewriteFrameLines(
    LineList& lines, MessageBoxes& boxes, LineRange range,
    const std::function<std::optional<std::string>(const FrameParts&, int index)>& rewrite,
    TextEncoding encoding = TextEncoding::Windows1250);

// The same loop for the operations that move subtitles in time. The rate header ({1}{1}R on the
// first line) is a rate, not a subtitle: moved, players would show it, so it is left as it is.
int RetimeFrameLines(
    LineList& lines, MessageBoxes& boxes, LineRange range,
    const std::function<std::optional<std::string>(const FrameParts&, int index)>& rewrite,
    TextEncoding encoding = TextEncoding::Windows1250);

// Retimes every frame of the range through `retime` (an end frame of 0 means none and stays 0),
// leaving the rate header alone; when any result is negative, the negative-value notice follows.
void RetimeEachFrame(LineList& lines, MessageBoxes& boxes, LineRange range,
                     const std::function<int32_t(int32_t frame)>& retime,
                     TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
