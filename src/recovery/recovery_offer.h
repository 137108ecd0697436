#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "commands/message_boxes.h"
#include "recovery/recovery_format.h"
#include "recovery/recovery_store.h"

namespace klatkarz::recovery {

enum class RecoveryAnswer {
  Restore,  // open the backup's text as a modified document
  Discard,  // delete the backup
  Keep,     // leave it for the next start
};

// The backup's time as the question names it, in local time: "15.12.2026, 08:42:10".
std::string FormatBackupTime(std::chrono::system_clock::time_point time);

// Asks whether to restore the unsaved changes of the backup's document.
RecoveryAnswer AskAboutBackup(MessageBoxes& boxes, const RecoveryContents& backup);

// Tells that the backup file at `backupPath` cannot be read and asks whether to delete it:
// true for Yes; otherwise it stays where it is.
bool ReportUnreadableBackup(MessageBoxes& boxes, const std::string& backupPath,
                            const std::string& problem);

// At start: refuses, with a message, a folder another user could write in (see
// RecoveryStore::FolderTrusted); deletes what unfinished writes left behind, reports every
// left-over backup that cannot be read (deleted when the user says so), then asks about the
// readable ones, newest first. No deletes a backup and goes on to the next; Cancel keeps it and the
// rest for the next start; Yes makes the backup this instance's own and returns its contents, for
// the window to open as a modified document under the original path (the rest are kept). Nothing to
// restore gives nothing.
std::optional<RecoveryContents> OfferLeftOverBackups(RecoveryStore& store, MessageBoxes& boxes);

}  // namespace klatkarz::recovery
