#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/converted_document.h"
#include "formats/format_detection.h"
#include "model/frame_rate.h"

namespace klatkarz {

// The formats that count time rather than frames, read into and written from a frame document.

// Whether `format` is one of them (SubRip, MPL2).
bool IsTimedFormat(SubtitleFormat format);

// A SubRip or MPL2 file's lines read at `rate`, led by the rate header {1}{1}R, so the rate
// travels with the frame document.
ConvertedDocument ReadTimedSubtitles(SubtitleFormat format, const std::vector<std::string>& lines,
                                     FrameRate rate);

// A frame document written as SubRip or MPL2 (the rate header left out). A SubRip subtitle
// without an end frame lasts `missingEndFrames`.
std::vector<std::string> WriteTimedSubtitles(SubtitleFormat format,
                                             const std::vector<std::string>& frameLines,
                                             FrameRate rate, int32_t missingEndFrames);

// The one message that lists where the parts kept as text begin (the first few of them).
std::string KeptAsTextMessage(const std::vector<int>& lineNumbers);

// The numbers of the frame lines with a negative start or end (counted from `firstNumber`):
// written as times, players misread them.
std::vector<int> NegativeTimeLines(std::span<const std::string_view> frameLines, int firstNumber);
// Names such lines (the first few of them).
std::string NegativeTimesMessage(const std::vector<int>& lineNumbers);

}  // namespace klatkarz
