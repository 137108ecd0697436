#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/frame_rate.h"
#include "sync/alignment.h"

namespace klatkarz::audio {

// The frame lines of a document as spans to align, and the end frames as they were read.
struct FrameLineSpans {
  std::vector<SubtitleSpan> spans;  // `line` is the index in the document
  std::vector<int32_t> endFrames;   // 0 for a line without an end frame
};

// A subtitle without an end frame is taken to last this long while matching.
inline constexpr int64_t kMissingEndMs = 2000;

// Frame lines counted at `rate`; a rate header on the first line is not a subtitle.
FrameLineSpans ReadFrameLineSpans(const std::vector<std::string>& lines, FrameRate rate);

// The lines with the aligned times written as frames at `rate`; texts, other lines and missing
// end frames stay. A rate header on the first line says `rate` afterwards.
std::vector<std::string> MoveFrameLines(std::vector<std::string> lines, const FrameLineSpans& read,
                                        const AlignmentResult& result, FrameRate rate);

// Why the subtitles were not moved, in Polish, starting with a small letter and without a full
// stop: what was heard and what kept the fit back.
std::string DescribeRefusal(const AlignmentResult& result, size_t lines);

// What to try instead, in Polish, as a sentence; empty when nothing else would help.
std::string RefusalAdvice(const AlignmentResult& result);

// What was found, in one Polish line: the offset, the rate change, the cuts and the confidence.
std::string DescribeAlignment(const AlignmentResult& result);

}  // namespace klatkarz::audio
