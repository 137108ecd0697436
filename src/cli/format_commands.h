#pragma once

#include "cli/batch_commands.h"

namespace klatkarz::cli {

// change-fps --from A --to B: the frame-rate change over the range.
PreparedCommand PrepareChangeFrameRate(const CommandOptions& options);

// convert --to microdvd|srt|mpl2 [--fps R]: the whole file into another format.
PreparedCommand PrepareConvert(const CommandOptions& options);

}  // namespace klatkarz::cli
