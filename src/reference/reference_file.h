#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/format_detection.h"
#include "model/frame_rate.h"
#include "model/text_encoding.h"

namespace klatkarz::reference {

// One subtitle of the reference file, in milliseconds of its own timing.
struct ReferenceLine {
  int64_t startMs = 0;
  int64_t endMs = 0;
  std::string text;  // UTF-8, rows joined by '|'
};

enum class ReadStatus { Ok, Empty, UnknownEncoding, NoTiming, NeedsRate, Unsorted, Overlapping };

struct ReferenceFile {
  ReadStatus status = ReadStatus::Ok;
  // Why the file cannot serve as a reference, in Polish; empty when it can.
  std::string message;
  TextEncoding encoding = TextEncoding::Windows1250;
  SubtitleFormat format = SubtitleFormat::Unknown;
  std::vector<ReferenceLine> lines;
};

// A subtitle without an end lasts this long, but never past the next one.
inline constexpr int64_t kReferenceMissingEndMs = 2000;

// The bytes of a subtitle file in any form the program reads (frame lines, time lines, SubRip,
// MPL2), in its own encoding as detected. Frame lines count at their rate line, else at `rate`;
// without either the status is NeedsRate. The subtitles must be in time order and must not
// overlap: the pairing and the sync rely on it.
ReferenceFile ReadReferenceFile(std::string_view bytes, std::string_view fileName,
                                std::optional<FrameRate> rate);

}  // namespace klatkarz::reference
