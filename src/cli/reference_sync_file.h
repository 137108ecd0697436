#pragma once

#include <ostream>

#include "cli/batch_commands.h"
#include "cli/options.h"

namespace klatkarz::cli {

// Reads the subtitles and the reference file and, when they match, writes the subtitles moved
// onto the reference's timing in their own form and rate; the reference is only read. One line
// on `messages` says what was found.
int RunReferenceSync(const BatchOptions& options, const SyncRequest& request,
                     std::ostream& messages);

}  // namespace klatkarz::cli
