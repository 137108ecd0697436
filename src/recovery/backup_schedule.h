#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace klatkarz::recovery {

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// When the unsaved document is due for a backup: `intervalSeconds` after the first change that
// no backup holds yet, so while the user keeps editing there is a backup at least that often, and
// an untouched document is not written again. An interval of 0 or less turns backups off.
class BackupSchedule {
 public:
  explicit BackupSchedule(int32_t intervalSeconds,
                          SteadyClock clock = std::chrono::steady_clock::now);

  // A new interval from now on. A change already waiting keeps its start, so a shorter interval
  // may make it due at once; 0 or less turns backups off and forgets it.
  void SetInterval(int32_t intervalSeconds);

  // The text changed and the document has unsaved changes. Nothing is recorded while backups are
  // off.
  void DocumentChanged();
  // The document has no unsaved changes any more (saved, new, closed, changes dropped).
  void DocumentClean();

  bool BackupDue() const;
  // Changes no backup holds yet are waiting (due or not).
  bool ChangesWaiting() const { return pendingSince_.has_value(); }
  // A backup was just tried: after a success nothing is due until the next change; after a
  // failure the next try comes one interval later.
  void BackupTried(bool written);

 private:
  std::chrono::seconds interval_;
  SteadyClock clock_;
  std::optional<std::chrono::steady_clock::time_point> pendingSince_;
};

}  // namespace klatkarz::recovery
