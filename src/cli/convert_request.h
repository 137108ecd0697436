#pragma once

#include <optional>

#include "model/frame_rate.h"

namespace klatkarz::cli {

enum class OutputFormat { FrameLines, SubRip, Mpl2 };

// What `convert` was asked for: the output's format and, when given, the rate that ties frames
// to times (otherwise the input's rate header gives it).
struct ConvertRequest {
  OutputFormat to = OutputFormat::FrameLines;
  std::optional<FrameRate> fps;
  // Write negative times into SubRip or MPL2 instead of refusing them.
  bool keepNegative = false;
};

}  // namespace klatkarz::cli
