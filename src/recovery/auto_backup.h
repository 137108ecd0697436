#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
  // Finishes the work sent to the background first.
  ~AutoBackup();
  AutoBackup(const AutoBackup&) = delete;
  AutoBackup& operator=(const AutoBackup&) = delete;

  // The text changed and the document has unsaved changes.
  void DocumentChanged() { schedule_.DocumentChanged(); }

  // Writes a backup when one is due. Returns 0, or the errno of a write that failed (the
  // previous backup stays; the next try comes one interval later).
  int Tick(const std::function<DocumentSnapshot()>& snapshot);
  // The same for a large document: when a backup is due, `take` runs on the calling thread and
  // should only copy the document; the function it returns composes the bytes, and they are
  // written, on a thread of this object's own. From the first call on every use of the store
  // goes through that thread, in order. A failure shows at a later call (TakeNewFailure), and
  // the next try comes one interval later.
  void TickInBackground(const std::function<std::function<DocumentSnapshot()>()>& take);
  // Until the work sent to the background is done.
  void Wait();
  // Writes a backup at once when changes are waiting, due or not (the program is being ended).
  int WriteNow(const std::function<DocumentSnapshot()>& snapshot);

  // The document has no unsaved changes any more (saved, New, changes dropped with "Nie"): its
  // backup is deleted.
  void DocumentClean();

  // The errno of the first write that failed after one that worked (or after the start), once:
  // the window says so once per run of failures while the backups go on being tried. 0 when
  // there is nothing new to say.
  int TakeNewFailure() {
    CollectResults();
    return std::exchange(newFailure_, 0);
  }

 private:
  // Runs the job on the background thread once it runs, else at once.
  void Run(std::function<void()> job);
  void Work();
  // Takes in what the background writes gave.
  void CollectResults();
  void Tried(int error);

  bool failing_ = false;
  int newFailure_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::vector<int> results_;  // errno of each background write, 0 for success
  std::thread worker_;

  RecoveryStore& store_;
  BackupSchedule& schedule_;
};

}  // namespace klatkarz::recovery
