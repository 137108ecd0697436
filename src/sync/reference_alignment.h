#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sync/alignment.h"

namespace klatkarz::audio {

// Step of the track the reference's subtitles are turned into.
inline constexpr int kReferenceStepMs = 10;

// The reference's subtitles (in time order, not overlapping) as a speech track: speech where a
// viewer of the reference would hear it, a little after each subtitle appears and a while before
// it goes, so that the gaps between subtitles stay silent even where they follow closely.
std::vector<uint8_t> ReferenceSpeech(std::span<const SubtitleSpan> reference);

// The subtitles fitted to the reference's timing by the same alignment as the fit to speech
// (rate ratios, offset, cuts, confidence, refusal, already fitting); each stretch's offset is
// then set by the reference's own subtitle starts, which say where a line begins exactly, where
// speech only hints at it.
AlignmentResult AlignToReference(std::span<const SubtitleSpan> spans,
                                 std::span<const SubtitleSpan> reference,
                                 const AlignmentOptions& options = {});

}  // namespace klatkarz::audio
