#pragma once

#include <ostream>
#include <string>
#include <variant>

#include "cli/batch_commands.h"
#include "cli/encoded_document.h"
#include "cli/options.h"
#include "sync/alignment.h"

namespace klatkarz::cli {

PreparedCommand PrepareSync(const CommandOptions& options);

// The subtitle file a sync moves: its bytes as read (written back when the lines already fit)
// and the document they make.
struct SyncInput {
  std::string original;
  EncodedDocument document;
};

// Reads the file of `options`; an unreadable or empty file gives its Polish reason instead.
std::variant<SyncInput, std::string> ReadSyncInput(const BatchOptions& options);

// Reads the subtitles, the video's speech and, when they match, writes the subtitles moved onto
// the speech; one line on `messages` says what was found. The cache of speech profiles is
// `cacheDir` (empty: the user's cache folder).
int RunSync(const BatchOptions& options, const SyncRequest& request, std::ostream& messages,
            const std::string& cacheDir = {});

}  // namespace klatkarz::cli
