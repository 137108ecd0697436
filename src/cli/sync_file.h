#pragma once

#include <ostream>
#include <string>

#include "cli/batch_commands.h"
#include "cli/options.h"
#include "sync/alignment.h"

namespace klatkarz::cli {

PreparedCommand PrepareSync(const CommandOptions& options);

// Reads the subtitles, the video's speech and, when they match, writes the subtitles moved onto
// the speech; one line on `messages` says what was found. The cache of speech profiles is
// `cacheDir` (empty: the user's cache folder).
int RunSync(const BatchOptions& options, const SyncRequest& request, std::ostream& messages,
            const std::string& cacheDir = {});

}  // namespace klatkarz::cli
