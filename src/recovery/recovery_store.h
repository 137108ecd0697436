#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "recovery/recovery_format.h"

namespace klatkarz::recovery {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// "$XDG_STATE_HOME/klatkarz" when that variable holds an absolute path, else
// "~/.local/state/klatkarz".
std::string DefaultRecoveryFolder();
std::string RecoveryFolderFor(const char* xdgStateHome, const char* home);

// A backup left by a program that no longer runs. Holds the backup's lock, so no other instance
// offers it at the same time; letting go of it (destruction) keeps the file for a later start.
class LeftOverBackup {
 public:
  LeftOverBackup(std::string path, int fd, DecodedRecovery read);
  LeftOverBackup(LeftOverBackup&& other) noexcept;
  LeftOverBackup& operator=(LeftOverBackup&& other) noexcept;
  LeftOverBackup(const LeftOverBackup&) = delete;
  LeftOverBackup& operator=(const LeftOverBackup&) = delete;
  ~LeftOverBackup();

  const std::string& FilePath() const { return path_; }
  // Empty when the file could not be read; Problem() then says why.
  const std::optional<RecoveryContents>& Contents() const { return read_.contents; }
  const std::string& Problem() const { return read_.problem; }

  // Deletes the file; 0 or errno.
  int Delete();

 private:
  friend class RecoveryStore;
  int ReleaseDescriptor();

  std::string path_;
  int fd_ = -1;
  DecodedRecovery read_;
};

// The backup file of this running program in a folder shared by every instance. Each instance
// writes one file of its own, named "<instance>.recovery", and holds an exclusive flock on it
// for as long as it runs; a file whose lock is free was left by a program that ended without
// saving. A backup is written to a locked temporary file that is then renamed over the previous
// one, so the file at the name is always complete and always locked while the owner lives.
class RecoveryStore {
 public:
  // `instanceName` names this instance's file; `calls` lets a test make writes fail.
  explicit RecoveryStore(std::string folder, WallClock clock = std::chrono::system_clock::now,
                         std::string instanceName = UniqueInstanceName(),
                         const files::SystemCalls& calls = files::PosixCalls());
  ~RecoveryStore();  // lets go of the lock and keeps the file
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // Writes a backup of the document, stamped with the clock's time, in place of the previous
  // one. Returns 0, or the errno of the step that failed; the previous backup then stays.
  int Write(const std::string& path, const std::string& encoding, files::LineBreak lineBreak,
            std::string_view text);

  // Deletes this instance's backup, when there is one.
  void Remove();

  bool HasBackup() const { return fd_ >= 0; }

  // Whether the folder may hold this user's backups: it does not exist yet (it is then made for
  // this user only), or it is the user's own and nobody else may write in it. Backups are neither
  // written to nor read from any other folder: another user could plant or take them there.
  bool FolderTrusted() const;
  const std::string& Folder() const { return folder_; }
  // The backup's path (also before the first write: where it will be).
  const std::string& FilePath() const { return path_; }

  // The backups in the folder that no running program holds, newest first; unreadable ones
  // last. Each is locked until it is let go of, deleted or adopted (one that cannot even be
  // opened is listed unlocked, as unreadable).
  std::vector<LeftOverBackup> FindLeftOver() const;

  // Deletes the temporary files of writes that never finished (their writer is gone); a write in
  // progress holds its temporary file's lock and is left alone.
  void RemoveUnfinishedWrites() const;

  // Takes a left-over backup as this instance's own (the document restored from it): the next
  // write replaces it, Remove deletes it. Any backup of this instance is deleted first.
  void Adopt(LeftOverBackup&& backup);

  static std::string UniqueInstanceName();

 private:
  std::string folder_;
  WallClock clock_;
  std::string path_;
  const files::SystemCalls& calls_;
  int fd_ = -1;  // open on the current backup, holding its lock
};

}  // namespace klatkarz::recovery
