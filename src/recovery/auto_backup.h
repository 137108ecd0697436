#pragma once

#include <functional>
#include <string>
#include <utility>

#include "files/line_breaks.h"
#include "recovery/backup_schedule.h"
#include "recovery/recovery_store.h"

namespace klatkarz::recovery {

// The document as a backup takes it.
struct DocumentSnapshot {
  std::string path;      // the file name the window shows (UTF-8)
  std::string encoding;  // the name of the text's encoding
  files::LineBreak lineBreak = files::LineBreak::CrLf;
  std::string text;  // the bytes a save would write
};

// Keeps a backup of the unsaved document: the window reports changes and clean states and calls
// Tick from a timer; the snapshot is taken only when a backup is due.
class AutoBackup {
 public:
  AutoBackup(RecoveryStore& store, BackupSchedule& schedule) : store_(store), schedule_(schedule) {}

  // The text changed and the document has unsaved changes.
  void DocumentChanged() { schedule_.DocumentChanged(); }

  // Writes a backup when one is due. Returns 0, or the errno of a write that failed (the
  // previous backup stays; the next try comes one interval later).
  int Tick(const std::function<DocumentSnapshot()>& snapshot);
  // Writes a backup at once when changes are waiting, due or not (the program is being ended).
  int WriteNow(const std::function<DocumentSnapshot()>& snapshot);

  // The document has no unsaved changes any more (saved, New, changes dropped with "Nie"): its
  // backup is deleted.
  void DocumentClean();

  // The errno of the first write that failed after one that worked (or after the start), once:
  // the window says so once per run of failures while the backups go on being tried. 0 when
  // there is nothing new to say.
  int TakeNewFailure() { return std::exchange(newFailure_, 0); }

 private:
  bool failing_ = false;
  int newFailure_ = 0;
  RecoveryStore& store_;
  BackupSchedule& schedule_;
};

}  // namespace klatkarz::recovery
