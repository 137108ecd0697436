/*
 * Writes backups of the document when the schedule says so, on the calling thread or on a worker.
 * The worker starts with the first due TickInBackground; from then on Run queues the store's jobs,
 * which Work does one at a time in order. Errors of background writes wait in `results_` until the
 * caller's thread collects them, so the schedule and the failure flags are touched on that thread
 * alone. `mutex_` guards the queue, the results and the two worker flags.
 */
#include "recovery/auto_backup.h"

namespace klatkarz::recovery {

AutoBackup::~AutoBackup() {
  if (!worker_.joinable())
    return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void AutoBackup::Tried(int error) {
  schedule_.BackupTried(error == 0);
  if (error != 0 && !failing_)
    newFailure_ = error;
  failing_ = error != 0;
}

int AutoBackup::Tick(const std::function<DocumentSnapshot()>& snapshot) {
  CollectResults();
  if (!schedule_.BackupDue())
    return 0;
  const DocumentSnapshot document = snapshot();
  const int error =
      store_.Write(document.path, document.encoding, document.lineBreak, document.text);
  Tried(error);
  return error;
}

void AutoBackup::TickInBackground(const std::function<std::function<DocumentSnapshot()>()>& take) {
  CollectResults();
  if (!schedule_.BackupDue())
    return;
  // Nothing is due until the next change; a failure, taken in later, makes it due again.
  schedule_.BackupTried(true);
  if (!worker_.joinable())
    worker_ = std::thread([this] { Work(); });
  // `take()` runs here, while the closure is built; `compose()` runs later, on the worker.
  Run([this, compose = take()] {
    const DocumentSnapshot document = compose();
    const int error =
        store_.Write(document.path, document.encoding, document.lineBreak, document.text);
    std::lock_guard lock(mutex_);
    results_.push_back(error);
  });
}

void AutoBackup::CollectResults() {
  std::vector<int> results;
  {
    std::lock_guard lock(mutex_);
    results.swap(results_);
  }
  for (const int error : results) {
    if (error != 0) {
      // The changes are still waiting: tried again one interval from now.
      schedule_.DocumentChanged();
      // The call above starts the wait only if none was running; this one moves its start to now
      // in either case.
      schedule_.BackupTried(false);
    }
    if (error != 0 && !failing_)
      newFailure_ = error;
    failing_ = error != 0;
  }
}

int AutoBackup::WriteNow(const std::function<DocumentSnapshot()>& snapshot) {
  CollectResults();
  if (!schedule_.ChangesWaiting())
    return 0;
  const DocumentSnapshot document = snapshot();
  int error = 0;
  // Capturing locals by reference works because Wait returns only after the job has run.
  Run([&] {
    error = store_.Write(document.path, document.encoding, document.lineBreak, document.text);
  });
  Wait();
  Tried(error);
  return error;
}

void AutoBackup::DocumentClean() {
  schedule_.DocumentClean();
  // Queued behind writes already sent, so a late one cannot bring the deleted backup back.
  Run([this] { store_.Remove(); });
}

void AutoBackup::Run(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (!worker_.joinable()) {
    lock.unlock();
    job();
    return;
  }
  jobs_.push_back(std::move(job));
  lock.unlock();
  wake_.notify_one();
}

void AutoBackup::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AutoBackup::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    // Checked instead of `stop_`, so jobs still queued at destruction are done first.
    if (jobs_.empty())
      return;  // stopped, with everything done
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // The job runs unlocked: a background write takes `mutex_` itself to store its result.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty())
      idle_.notify_all();
  }
}

}  // namespace klatkarz::recovery
