#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/frame_rate.h"
#include "model/line_list.h"

namespace klatkarz {

// The frame-rate header {1}{1}R: the first line of a frame document, both groups reading 1 and
// the text a decimal rate such as 23.976 or 25. Players take it as the rate, not as a subtitle.

// The rate of a line in that form, wherever it stands; a UTF-8 byte-order mark before it is
// allowed.
std::optional<FrameRate> ReadRateHeader(std::string_view line);
// The document's rate from its first line.
std::optional<FrameRate> DocumentFrameRate(const LineSource& lines);
// Whether line `index` is the document's rate header, which retiming leaves as it is.
bool IsRateHeaderLine(const LineSource& lines, int index);
std::string MakeRateHeader(FrameRate rate);

// The UTF-8 byte-order mark at the start of a line, or nothing.
std::string_view WithoutByteOrderMark(std::string_view line);

}  // namespace klatkarz
