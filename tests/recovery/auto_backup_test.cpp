/*
 * Tests when a changed document is due for a backup and how the backup is written, replaced and
 * deleted. The schedule alone decides about time: changes start a wait, and a finished attempt or
 * a clean document ends it. The automatic backup asks the schedule on each tick, takes a snapshot
 * only when one is due, and passes it to the store, either directly or on another thread. The
 * tests move a fake clock by hand, so no real time passes and the second at which a backup falls
 * due can be checked exactly.
 */
#include "recovery/auto_backup.h"

#include <cerrno>
#include <thread>

#include "recovery_fixture.h"

namespace klatkarz::recovery {
namespace {

using files::LineBreak;
using std::chrono::seconds;
using testing::FakeTime;
using testing::RecoveryFolderTest;

TEST(BackupScheduleTest, DueOneIntervalAfterTheFirstChangeNoBackupHolds) {
  FakeTime time;
  BackupSchedule schedule(60, time.SteadyClock());
  EXPECT_FALSE(schedule.BackupDue()) << "nothing changed";

  schedule.DocumentChanged();
  // Typing on: later changes do not put the backup off.
  for (int second = 1; second < 60; ++second) {
    // The changes at seconds 1 to 59 must not restart the wait that began at second 0, so the
    // backup falls due at 60 even though the typing never paused.
    time.Advance(seconds(1));
    schedule.DocumentChanged();
    EXPECT_FALSE(schedule.BackupDue()) << second;
  }
  time.Advance(seconds(1));
  EXPECT_TRUE(schedule.BackupDue());

  // A successful attempt ends the wait, and only the next change begins another. Without that rule
  // an idle document would be written again every minute.
  schedule.BackupTried(true);
  EXPECT_FALSE(schedule.BackupDue());
  time.Advance(seconds(3600));
  EXPECT_FALSE(schedule.BackupDue()) << "an untouched document is not written again";

  schedule.DocumentChanged();
  time.Advance(seconds(59));
  EXPECT_FALSE(schedule.BackupDue()) << "the interval counts from the change";
  time.Advance(seconds(1));
  EXPECT_TRUE(schedule.BackupDue());
}

TEST(BackupScheduleTest, IntervalZeroOrLessTurnsBackupsOff) {
  for (const int32_t interval : {0, -1, -60}) {
    FakeTime time;
    BackupSchedule schedule(interval, time.SteadyClock());
    schedule.DocumentChanged();
    for (int i = 0; i < 3; ++i) {
      // A whole day passes at each step, far more than any wait could last, so a zero or negative
      // interval cannot be taken for a very short one.
      time.Advance(seconds(86400));
      EXPECT_FALSE(schedule.BackupDue()) << interval;
    }
  }
}

TEST(BackupScheduleTest, CleanDocumentIsNotDue) {
  FakeTime time;
  BackupSchedule schedule(60, time.SteadyClock());
  schedule.DocumentChanged();
  time.Advance(seconds(30));
  // Cleaning at second 30 drops the wait. If those 30 seconds still counted, the next change would
  // be due after 30 more and the check at 59 would fail.
  schedule.DocumentClean();
  time.Advance(seconds(600));
  EXPECT_FALSE(schedule.BackupDue());

  schedule.DocumentChanged();
  time.Advance(seconds(59));
  EXPECT_FALSE(schedule.BackupDue()) << "the wait starts again at the next change";
}

TEST(BackupScheduleTest, AFailedBackupIsTriedAgainOneIntervalLater) {
  FakeTime time;
  BackupSchedule schedule(10, time.SteadyClock());
  schedule.DocumentChanged();
  time.Advance(seconds(10));
  ASSERT_TRUE(schedule.BackupDue());
  // The failure at second 10 keeps the change waiting but counts a new interval from the attempt,
  // so the next try comes at second 20.
  schedule.BackupTried(false);
  EXPECT_FALSE(schedule.BackupDue()) << "not on every timer tick";
  time.Advance(seconds(9));
  EXPECT_FALSE(schedule.BackupDue());
  time.Advance(seconds(1));
  EXPECT_TRUE(schedule.BackupDue());
}

// One case of changing the interval during a wait. The due time is the change plus the new
// interval, but not earlier than the moment of the switch: 60 to 40 after 30 s is due at 40, while
// 60 to 20 after 30 s is already late and due at once, at 30.
struct IntervalChange {
  int32_t before;
  int32_t elapsed;  // seconds since the change when the interval changes
  int32_t after;
  int32_t dueAt;  // seconds since the change
};

// A change waiting for its backup keeps its start under the new interval.
TEST(BackupScheduleTest, ANewIntervalCountsFromTheWaitingChange) {
  for (const IntervalChange c : {IntervalChange{60, 30, 40, 40}, IntervalChange{60, 30, 20, 30},
                                 IntervalChange{60, 59, 120, 120}, IntervalChange{10, 0, 60, 60}}) {
    SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.after << " after " << c.elapsed);
    FakeTime time;
    BackupSchedule schedule(c.before, time.SteadyClock());
    schedule.DocumentChanged();
    time.Advance(seconds(c.elapsed));
    schedule.SetInterval(c.after);
    // When the new interval has already run out, elapsed equals dueAt, the loop has no passes and
    // the backup has to be due straight away.
    for (int32_t second = c.elapsed; second < c.dueAt; ++second) {
      EXPECT_FALSE(schedule.BackupDue()) << second;
      time.Advance(seconds(1));
    }
    EXPECT_TRUE(schedule.BackupDue()) << c.dueAt;
  }
}

TEST(BackupScheduleTest, TurningBackupsOffForgetsTheWaitingChange) {
  FakeTime time;
  BackupSchedule schedule(60, time.SteadyClock());
  schedule.DocumentChanged();
  time.Advance(seconds(30));
  // Interval 0 does more than pause: it discards the waiting change. Otherwise the hour after
  // turning backups on again would make the old change due.
  schedule.SetInterval(0);
  EXPECT_FALSE(schedule.BackupDue());
  schedule.SetInterval(60);
  time.Advance(seconds(3600));
  EXPECT_FALSE(schedule.BackupDue()) << "the change before backups were off is forgotten";

  schedule.DocumentChanged();
  time.Advance(seconds(59));
  EXPECT_FALSE(schedule.BackupDue());
  time.Advance(seconds(1));
  EXPECT_TRUE(schedule.BackupDue());
}

TEST(BackupScheduleTest, ChangesWhileOffAreNotBackedUpWhenTurnedOn) {
  for (const int32_t off : {0, -5}) {
    FakeTime time;
    BackupSchedule schedule(off, time.SteadyClock());
    schedule.DocumentChanged();
    time.Advance(seconds(600));
    // A change made while backups are off is not remembered, so turning them on starts no wait.
    // Only a change made afterwards does, and it is due 60 s later.
    schedule.SetInterval(60);
    EXPECT_FALSE(schedule.BackupDue()) << off << ": no backup of an old change at once";
    time.Advance(seconds(3600));
    EXPECT_FALSE(schedule.BackupDue()) << off;

    schedule.DocumentChanged();
    time.Advance(seconds(60));
    EXPECT_TRUE(schedule.BackupDue()) << off << ": the next change is backed up";
  }
}

class AutoBackupTest : public RecoveryFolderTest {
 protected:
  // The store uses the wall clock and the schedule the steady clock of the same fake time, so one
  // Advance moves both.
  AutoBackupTest() : store_(folder_, time_.WallClock(), "me"), schedule_(60, time_.SteadyClock()) {}

  std::function<DocumentSnapshot()> Snapshot() {
    // The text is read when the function is called, not when Snapshot makes it, and snapshots_
    // counts those calls. A test can therefore tell whether the text was composed at all.
    return [this] {
      ++snapshots_;
      return DocumentSnapshot{"/n/a.txt", "windows-1250", LineBreak::CrLf, text_};
    };
  }
  std::string BackupText() {
    const DecodedRecovery read = DecodeRecovery(ReadFile(store_.FilePath()));
    // A backup that cannot be decoded gives its problem in parentheses, so a failed comparison
    // shows the reason.
    return read.contents ? read.contents->text : "(" + read.problem + ")";
  }

  RecoveryStore store_;
  BackupSchedule schedule_;
  // Holds references to the two members above, which have to be declared first so that they are
  // built before it and destroyed after it.
  AutoBackup backup_{store_, schedule_};
  std::string text_ = "{1}{2}a\r\n";
  int snapshots_ = 0;
};

TEST_F(AutoBackupTest, TicksWriteTheTextOnlyWhenDue) {
  backup_.DocumentChanged();
  time_.Advance(seconds(59));
  // Tick gives 0 both when nothing is due and when a backup was written, so the snapshot count and
  // the store have to show which of the two happened.
  EXPECT_EQ(backup_.Tick(Snapshot()), 0);
  EXPECT_EQ(snapshots_, 0) << "the text is not composed before a backup is due";
  EXPECT_FALSE(store_.HasBackup());

  time_.Advance(seconds(1));
  EXPECT_EQ(backup_.Tick(Snapshot()), 0);
  EXPECT_EQ(snapshots_, 1);
  EXPECT_EQ(BackupText(), "{1}{2}a\r\n");

  text_ = "{1}{2}b\r\n";
  backup_.DocumentChanged();
  time_.Advance(seconds(60));
  backup_.Tick(Snapshot());
  EXPECT_EQ(BackupText(), "{1}{2}b\r\n");
  backup_.Tick(Snapshot());
  EXPECT_EQ(snapshots_, 2);
}

TEST_F(AutoBackupTest, SaveNoAndNewEachDeleteTheBackup) {
  // The window reports each of these as a document without unsaved changes.
  for (const char* event : {"saved", "changes dropped with Nie", "New"}) {
    // The event names only label failures. Each pass takes the same steps, and repeating them also
    // shows that backups work again after a deletion.
    backup_.DocumentChanged();
    time_.Advance(seconds(60));
    backup_.Tick(Snapshot());
    ASSERT_TRUE(store_.HasBackup()) << event;

    backup_.DocumentClean();
    EXPECT_FALSE(store_.HasBackup()) << event;
    EXPECT_TRUE(Names().empty()) << event;
    time_.Advance(seconds(600));
    backup_.Tick(Snapshot());
    EXPECT_TRUE(Names().empty()) << event << ": nothing is written for a clean document";
  }
}

TEST_F(AutoBackupTest, IntervalZeroWritesNothing) {
  BackupSchedule off(0, time_.SteadyClock());
  AutoBackup backup(store_, off);
  backup.DocumentChanged();
  time_.Advance(seconds(86400));
  EXPECT_EQ(backup.Tick(Snapshot()), 0);
  EXPECT_EQ(snapshots_, 0);
  EXPECT_TRUE(Names().empty());
}

// A large document's bytes are composed and written off the window's thread; the store's uses
// keep their order, so a document cleaned while a backup is on its way keeps no backup.
TEST_F(AutoBackupTest, InTheBackgroundTheBytesAreComposedAndWrittenOffTheCallersThread) {
  std::thread::id composedOn;
  const auto take = [&] {
    // Taking and composing are separate steps: take returns a function, and calling that function
    // composes the text and notes the thread it runs on.
    return std::function<DocumentSnapshot()>([&, snapshot = Snapshot()] {
      composedOn = std::this_thread::get_id();
      return snapshot();
    });
  };
  backup_.DocumentChanged();
  time_.Advance(seconds(60));
  backup_.TickInBackground(take);
  // The background work reads text_ and sets composedOn and snapshots_, so a test has to wait here
  // before it reads or changes them.
  backup_.Wait();
  EXPECT_NE(composedOn, std::this_thread::get_id());
  EXPECT_EQ(BackupText(), "{1}{2}a\r\n");

  text_ = "{1}{2}b\r\n";
  backup_.DocumentChanged();
  time_.Advance(seconds(60));
  backup_.TickInBackground(take);
  // The document is cleaned while the write may still be under way. The deletion has to take
  // effect after that write, or the backup would come back for a clean document.
  backup_.DocumentClean();
  backup_.Wait();
  EXPECT_TRUE(Names().empty());
}

TEST_F(AutoBackupTest, ABackgroundWriteThatFailsIsSaidOnceAndTriedAgain) {
  // Starts from the real system calls and replaces write alone, so the store works in the real
  // folder and fails with a full disk only when it writes.
  files::SystemCalls failing = files::PosixCalls();
  failing.write = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  RecoveryStore full(folder_, time_.WallClock(), "full", failing);
  AutoBackup backup(full, schedule_);
  const auto take = [this] { return Snapshot(); };
  backup.DocumentChanged();
  time_.Advance(seconds(60));
  backup.TickInBackground(take);
  backup.Wait();
  // The first failed write at second 60 is reported once. The tick at 119 does nothing, and the
  // one at 120 composes the text again and fails again, but stays silent because no success came
  // between the two.
  EXPECT_EQ(backup.TakeNewFailure(), ENOSPC);
  EXPECT_EQ(backup.TakeNewFailure(), 0) << "said once";
  time_.Advance(seconds(59));
  backup.TickInBackground(take);
  backup.Wait();
  EXPECT_EQ(snapshots_, 1) << "tried again one interval after the failure";
  time_.Advance(seconds(1));
  backup.TickInBackground(take);
  backup.Wait();
  EXPECT_EQ(snapshots_, 2);
  EXPECT_EQ(backup.TakeNewFailure(), 0) << "the same run of failures";
}

}  // namespace
}  // namespace klatkarz::recovery
