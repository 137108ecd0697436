/*
 * Keeps one moment, the start of the wait for a backup, and compares its age with the interval; no
 * moment means nothing is waiting.
 */
#include "recovery/backup_schedule.h"

namespace klatkarz::recovery {

BackupSchedule::BackupSchedule(int32_t intervalSeconds, SteadyClock clock)
    : interval_(intervalSeconds), clock_(std::move(clock)) {}

void BackupSchedule::SetInterval(int32_t intervalSeconds) {
  interval_ = std::chrono::seconds(intervalSeconds);
  if (interval_.count() <= 0)
    pendingSince_.reset();
}

void BackupSchedule::DocumentChanged() {
  // Later changes leave the start alone, or steady typing would put the backup off forever.
  if (interval_.count() > 0 && !pendingSince_)
    pendingSince_ = clock_();
}

void BackupSchedule::DocumentClean() {
  pendingSince_.reset();
}

bool BackupSchedule::BackupDue() const {
  return interval_.count() > 0 && pendingSince_ && clock_() - *pendingSince_ >= interval_;
}

void BackupSchedule::BackupTried(bool written) {
  if (written) {
    pendingSince_.reset();
  } else if (pendingSince_) {
    // With an interval of 60, a failure at second 75 makes the next try due at 135.
    pendingSince_ = clock_();
  }
}

}  // namespace klatkarz::recovery
