#pragma once

#include <string>
#include <vector>

#include "formats/converted_document.h"
#include "model/frame_rate.h"

namespace klatkarz {

// MPL2 lines "[start][end]text", times in tenths of a second (an empty end group is no end, as
// in frame lines), to a frame document line for line. Empty lines stay empty lines; a line in
// another form, or with its end before its start, is kept as text.
ConvertedDocument ReadMpl2(const std::vector<std::string>& lines, FrameRate rate);

// A frame document to MPL2, line for line; the rate header is left out, empty lines and lines
// that are not frame lines are written as they are.
std::vector<std::string> WriteMpl2(const std::vector<std::string>& frameLines, FrameRate rate);

}  // namespace klatkarz
