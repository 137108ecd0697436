/*
 * Exercises RecoveryStore and LeftOverBackup on real files, locks and processes. A store writes
 * one file named after its instance and keeps it locked while it lives; another store's
 * FindLeftOver returns the files nobody holds, and each returned object keeps its file locked in
 * turn until it is deleted, adopted or destroyed. Many tests therefore depend on object lifetimes:
 * an inner block or a temporary ends a store to turn its backup into a left-over one. Tests that
 * could hang or need a process limit do their work in a forked child.
 */
#include "recovery/recovery_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "recovery_fixture.h"

namespace klatkarz::recovery {
namespace {

using files::LineBreak;
using testing::RecoveryFolderTest;

class RecoveryStoreTest : public RecoveryFolderTest {
 protected:
  // Stores made here share the test's clock, so after time_.Advance they stamp their next backup
  // with the later time.
  RecoveryStore Store(const std::string& name) {
    return RecoveryStore(folder_, time_.WallClock(), name);
  }
  // The result of mkdir is ignored because the folder may exist from an earlier call. Mode 0700
  // matters: a folder others can write to is refused.
  void PutFile(const std::string& name, const std::string& bytes) {
    ::mkdir(folder_.c_str(), 0700);
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }
  // Returns names only. The backups found are destroyed before this returns, so their locks are
  // free again and a later call can find the same files.
  std::vector<std::string> LeftOverPaths(const RecoveryStore& store) {
    std::vector<std::string> paths;
    for (const LeftOverBackup& b : store.FindLeftOver())
      paths.push_back(b.FilePath());
    return paths;
  }
};

TEST_F(RecoveryStoreTest, WriteCreatesThePrivateFolderAndOneCompleteFile) {
  RecoveryStore store = Store("one");
  EXPECT_FALSE(store.HasBackup());
  ASSERT_EQ(store.Write("/n/a.txt", "windows-1250", LineBreak::Lf, "{1}{2}a\n"), 0);
  EXPECT_TRUE(store.HasBackup());
  EXPECT_EQ(store.FilePath(), folder_ + "/one.recovery");
  EXPECT_EQ(Names(), std::vector<std::string>{"one.recovery"}) << "no temporary file is left";

  const DecodedRecovery read = DecodeRecovery(ReadFile(store.FilePath()));
  ASSERT_TRUE(read.contents.has_value()) << read.problem;
  EXPECT_EQ(*read.contents,
            (RecoveryContents{"/n/a.txt", "windows-1250", LineBreak::Lf, time_.wall, "{1}{2}a\n"}));

  // Masking with 0777 drops the file type bits and leaves the permissions to compare.
  struct stat info {};
  ASSERT_EQ(::stat(folder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "the user's text is nobody else's business";
  ASSERT_EQ(::stat(store.FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RecoveryStoreTest, AnotherWriteReplacesTheBackup) {
  RecoveryStore store = Store("one");
  ASSERT_EQ(store.Write("a.txt", "windows-1250", LineBreak::CrLf, "old"), 0);
  // Moves the clock so that the time in the file shows which of the two writes it came from.
  time_.Advance(std::chrono::seconds(60));
  ASSERT_EQ(store.Write("b.txt", "utf-8", LineBreak::Cr, "new"), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"one.recovery"});
  const DecodedRecovery read = DecodeRecovery(ReadFile(store.FilePath()));
  ASSERT_TRUE(read.contents.has_value());
  EXPECT_EQ(*read.contents, (RecoveryContents{"b.txt", "utf-8", LineBreak::Cr, time_.wall, "new"}));
}

TEST_F(RecoveryStoreTest, AFailedWriteKeepsThePreviousBackup) {
  // A copy of the real calls with just write replaced. The first call goes through and later ones
  // report a full disk, so the first backup has to fit into a single write; the ASSERT on it would
  // fail if it did not.
  files::SystemCalls failing = files::PosixCalls();
  int writes = 0;
  failing.write = [&](int fd, const void* data, size_t size) -> ssize_t {
    if (++writes > 1) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size);
  };
  RecoveryStore store(folder_, time_.WallClock(), "one", failing);
  ASSERT_EQ(store.Write("a.txt", "windows-1250", LineBreak::CrLf, "kept"), 0);
  const std::string before = ReadFile(store.FilePath());

  // The error number comes back as the result. The new bytes went to a temporary file, so the
  // finished backup keeps its content.
  EXPECT_EQ(store.Write("a.txt", "windows-1250", LineBreak::CrLf, "lost"), ENOSPC);
  EXPECT_EQ(ReadFile(store.FilePath()), before);
  EXPECT_EQ(Names(), std::vector<std::string>{"one.recovery"}) << "the temporary file is gone";
  EXPECT_TRUE(store.HasBackup());

  // Still this instance's own: another one does not offer it.
  EXPECT_TRUE(LeftOverPaths(Store("two")).empty());
}

TEST_F(RecoveryStoreTest, AnUnwritableFolderIsReportedNotThrown) {
  // Here x is a regular file, so no folder can be made below it and the system answers ENOTDIR.
  PutFile("x", "");
  RecoveryStore store(folder_ + "/x/deeper", time_.WallClock(), "one");
  EXPECT_EQ(store.Write("a.txt", "windows-1250", LineBreak::CrLf, "t"), ENOTDIR);
  EXPECT_FALSE(store.HasBackup());
}

TEST_F(RecoveryStoreTest, RemoveDeletesOnlyThisInstancesBackup) {
  const std::string usersFile = root_ + "/a.txt";
  std::ofstream(usersFile, std::ios::binary) << "{1}{2}as saved\r\n";
  RecoveryStore mine = Store("mine");
  RecoveryStore other = Store("other");
  ASSERT_EQ(mine.Write(usersFile, "windows-1250", LineBreak::CrLf, "a"), 0);
  ASSERT_EQ(other.Write("b.txt", "windows-1250", LineBreak::CrLf, "b"), 0);
  mine.Remove();
  EXPECT_FALSE(mine.HasBackup());
  EXPECT_EQ(Names(), std::vector<std::string>{"other.recovery"});
  mine.Remove();  // nothing left to remove
  EXPECT_EQ(Names(), std::vector<std::string>{"other.recovery"});
  EXPECT_EQ(ReadFile(usersFile), "{1}{2}as saved\r\n") << "the user's own file is never touched";
}

TEST_F(RecoveryStoreTest, ARunningInstancesBackupIsNotOffered) {
  // Held by pointer so that the test can end this instance at a chosen moment while the second one
  // lives on.
  auto first = std::make_unique<RecoveryStore>(folder_, time_.WallClock(), "first");
  ASSERT_EQ(first->Write("a.txt", "windows-1250", LineBreak::CrLf, "v1"), 0);
  RecoveryStore second = Store("second");
  EXPECT_TRUE(LeftOverPaths(second).empty());

  // Also after the first one replaced its file: the lock moves with the name.
  ASSERT_EQ(first->Write("a.txt", "windows-1250", LineBreak::CrLf, "v2"), 0);
  EXPECT_TRUE(LeftOverPaths(second).empty());

  first.reset();  // the program ends without saving: the file stays, unlocked
  // Kept in a variable because the contents are read from these objects below.
  const std::vector<LeftOverBackup> found = second.FindLeftOver();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].FilePath(), folder_ + "/first.recovery");
  ASSERT_TRUE(found[0].Contents().has_value());
  EXPECT_EQ(found[0].Contents()->text, "v2");
}

TEST_F(RecoveryStoreTest, ABackupOfAKilledProcessIsOfferedAndOneOfARunningProcessIsNot) {
  // The child sends one byte through this pipe once its backup is written, so the parent does not
  // look too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves by _exit or by the signal. Returning would run the rest of the test and the
  // fixture's destructor, which deletes the folder the parent still uses.
  if (child == 0) {
    ::close(ready[0]);
    RecoveryStore store(folder_, time_.WallClock(), "child");
    const char ok = store.Write("c.txt", "windows-1250", LineBreak::CrLf, "child") == 0 ? 1 : 0;
    if (::write(ready[1], &ok, 1) != 1)
      ::_exit(1);
    // Stays alive with the store open until it is killed. No destructor runs then, so the lock can
    // go only because the system closes the files of a dead process.
    while (true)
      ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  // Blocks until the byte arrives. The parent has closed its own write end, so a child that dies
  // early makes this return 0 and fail instead of waiting forever.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, 1);

  RecoveryStore parent = Store("parent");
  const std::vector<std::string> whileRunning = LeftOverPaths(parent);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(whileRunning.empty());
  // waitpid has returned by now, so the child is gone and its lock with it.
  EXPECT_EQ(LeftOverPaths(parent), std::vector<std::string>{folder_ + "/child.recovery"});
}

TEST_F(RecoveryStoreTest, ALeftOverBackupIsOfferedToOneInstanceAtATime) {
  { Store("gone").Write("a.txt", "windows-1250", LineBreak::CrLf, "a"); }
  RecoveryStore b = Store("b");
  RecoveryStore c = Store("c");
  {
    // b's lock lasts as long as this vector. The end of the block releases it without deleting the
    // file, and c can then find it.
    std::vector<LeftOverBackup> heldByB = b.FindLeftOver();
    ASSERT_EQ(heldByB.size(), 1u);
    EXPECT_TRUE(c.FindLeftOver().empty()) << "b is asking about it";
  }
  EXPECT_EQ(c.FindLeftOver().size(), 1u) << "let go of: kept for the next start";
  EXPECT_EQ(Names(), std::vector<std::string>{"gone.recovery"});
}

TEST_F(RecoveryStoreTest, DeleteAndAdopt) {
  { Store("x").Write("x.txt", "windows-1250", LineBreak::CrLf, "x"); }
  { Store("y").Write("y.txt", "windows-1250", LineBreak::CrLf, "y"); }
  RecoveryStore store = Store("me");
  std::vector<LeftOverBackup> found = store.FindLeftOver();
  ASSERT_EQ(found.size(), 2u);
  // Both backups carry the same time, so the test picks them out by path and does not rely on
  // their order.
  LeftOverBackup& x = found[0].FilePath() == folder_ + "/x.recovery" ? found[0] : found[1];
  LeftOverBackup& y = &x == &found[0] ? found[1] : found[0];

  EXPECT_EQ(x.Delete(), 0);
  // Adopting moves the lock along with the object, so there is no moment in which another instance
  // could claim the file.
  store.Adopt(std::move(y));
  EXPECT_EQ(Names(), std::vector<std::string>{"y.recovery"});
  EXPECT_TRUE(store.HasBackup());
  EXPECT_EQ(store.FilePath(), folder_ + "/y.recovery");
  EXPECT_TRUE(LeftOverPaths(Store("other")).empty()) << "adopted: locked by its new owner";

  // After adoption the store keeps using the adopted name: this write goes to y.recovery, and no
  // me.recovery appears.
  ASSERT_EQ(store.Write("y.txt", "windows-1250", LineBreak::CrLf, "y2"), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"y.recovery"}) << "the next write replaces it";
  store.Remove();
  EXPECT_TRUE(Names().empty());
}

TEST_F(RecoveryStoreTest, UnreadableFilesAreFoundWithTheirProblemAndKept) {
  PutFile("broken.recovery", "KLATKARZ RECOVERY 1\nsaved 17");
  const std::string path = folder_ + "/broken.recovery";
  RecoveryStore store = Store("me");
  {
    const std::vector<LeftOverBackup> found = store.FindLeftOver();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].Contents().has_value());
    EXPECT_EQ(found[0].Problem(), "plik kopii jest niepełny lub uszkodzony");
  }
  // Looking at a broken file and letting go of it must not change it; deleting is left to the
  // user's answer.
  EXPECT_EQ(ReadFile(path), "KLATKARZ RECOVERY 1\nsaved 17");
}

TEST_F(RecoveryStoreTest, AFileThatCannotBeOpenedIsFoundAsUnreadable) {
  { Store("real").Write("a.txt", "windows-1250", LineBreak::CrLf, "a"); }
  // The target is relative to the folder of the link, so it leads to a valid backup. Following it
  // would succeed, which shows that the link itself is what gets refused.
  ASSERT_EQ(::symlink("real.recovery", (folder_ + "/link.recovery").c_str()), 0);
  const std::vector<LeftOverBackup> found = Store("me").FindLeftOver();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].FilePath(), folder_ + "/real.recovery");
  EXPECT_EQ(found[1].FilePath(), folder_ + "/link.recovery");
  EXPECT_FALSE(found[1].Contents().has_value());
  EXPECT_EQ(found[1].Problem(),
            "Za dużo dowiązań symbolicznych lub dowiązanie niedozwolone w tym miejscu.")
      << "a link is not a backup of ours";
}

TEST_F(RecoveryStoreTest, OnlyFinishedBackupsCountAndTheNewestComesFirst) {
  {
    RecoveryStore old = Store("old");
    old.Write("o.txt", "windows-1250", LineBreak::CrLf, "o");
    time_.Advance(std::chrono::seconds(3600));
    RecoveryStore recent = Store("recent");
    recent.Write("r.txt", "windows-1250", LineBreak::CrLf, "r");
  }
  // Its name would come first alphabetically and it has no time that can be read, yet it is
  // expected after the readable backups.
  PutFile("aaa-broken.recovery", "garbage");
  PutFile(".recent.recovery.Ab12Cd", "a write that never finished");
  PutFile("notes.txt", "not ours");
  EXPECT_EQ(LeftOverPaths(Store("me")),
            (std::vector<std::string>{folder_ + "/recent.recovery", folder_ + "/old.recovery",
                                      folder_ + "/aaa-broken.recovery"}));
}

TEST_F(RecoveryStoreTest, OnlyTheTemporaryFilesOfDeadWritersAreCleanedUp) {
  PutFile(".gone.recovery.Ab12Cd", "a write that never finished");
  PutFile(".hidden-notes", "not ours");
  PutFile("broken.recovery", "garbage");
  ::mkdir((folder_ + "/.sub.recovery.Ef34Gh").c_str(), 0700);
  // Looks just like a dead writer's temporary file; the lock taken below is the only sign that it
  // is in use. The folder made above has a fitting name too, but is not a file.
  const std::string busy = folder_ + "/.busy.recovery.Ij56Kl";
  PutFile(".busy.recovery.Ij56Kl", "a write in progress");
  const int writer = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  Store("me").RemoveUnfinishedWrites();
  ::close(writer);
  EXPECT_EQ(Names(), (std::vector<std::string>{".busy.recovery.Ij56Kl", ".hidden-notes",
                                               ".sub.recovery.Ef34Gh", "broken.recovery"}));
}

// Named pipes where backups are looked for: start-up must not wait for a writer that never comes.
TEST_F(RecoveryStoreTest, NamedPipesInTheFolderAreSkippedWithoutWaiting) {
  ::mkdir(folder_.c_str(), 0700);
  // Opening a pipe for reading normally blocks until somebody opens it for writing. The first name
  // is one FindLeftOver looks for, the second one RemoveUnfinishedWrites looks for.
  for (const char* name : {"123-abc.recovery", ".123-abc.recovery.Ab12Cd"})
    ASSERT_EQ(::mkfifo((folder_ + "/" + name).c_str(), 0600), 0) << name;
  // A blocked open would hang the whole test run, so it happens in a child whose alarm kills it
  // after 5 seconds.
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    RecoveryStore store = Store("me");
    store.RemoveUnfinishedWrites();
    ::_exit(store.FindLeftOver().empty() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by its alarm fails here, while exit code 1 would mean that a pipe was returned
  // as a backup.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RecoveryStoreTest, ABackupOfAnotherUserIsNeverOffered) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user needs root";
  { Store("theirs").Write("a.txt", "windows-1250", LineBreak::CrLf, "a"); }
  // The folder still belongs to the current user and only the file changes hands, so the owner of
  // each file has to be checked as well.
  ASSERT_EQ(::chown((folder_ + "/theirs.recovery").c_str(), 1500, 1500), 0);
  EXPECT_TRUE(LeftOverPaths(Store("me")).empty());
}

// A huge file that is no backup is refused from its first and last bytes, not read whole: with
// little memory to spare, reading it would fail.
TEST_F(RecoveryStoreTest, AHugeBrokenBackupIsRefusedWithoutReadingItWhole) {
#ifdef KLATKARZ_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#endif
  PutFile("huge.recovery", "KLATKARZ RECOVERY 1\n");
  // Extends the file to 300 MiB with zero bytes, so it starts like a backup but has no closing
  // line. The added part normally takes no disk space.
  ASSERT_EQ(::truncate((folder_ + "/huge.recovery").c_str(), 300 << 20), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // 200 MiB of address space cannot hold the 300 MiB file. The limit is set in the child because
    // an ordinary process cannot raise its hard limit again.
    const rlimit limit{200 << 20, 200 << 20};
    ::setrlimit(RLIMIT_AS, &limit);
    const std::vector<LeftOverBackup> found = Store("me").FindLeftOver();
    ::_exit(found.size() == 1 && !found[0].Contents() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RecoveryStoreTest, NoFolderMeansNothingLeftOver) {
  // The fixture names this folder but does not create it, as at the very first start of the
  // program.
  EXPECT_TRUE(Store("me").FindLeftOver().empty());
}

TEST(RecoveryFolderTest, StateFolderOfTheUser) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // The first path counts only if it is absolute. Unset, empty and relative values fall back to
  // .local/state under the home folder, and a trailing slash must not be doubled.
  const Case cases[] = {
      {"/s", "/home/ala", "/s/klatkarz"},
      {"/s/", "/home/ala", "/s/klatkarz"},
      {nullptr, "/home/ala", "/home/ala/.local/state/klatkarz"},
      {"", "/home/ala", "/home/ala/.local/state/klatkarz"},
      {"relative/state", "/home/ala", "/home/ala/.local/state/klatkarz"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecoveryFolderFor(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
}

TEST(RecoveryInstanceNameTest, EveryStoreGetsItsOwnName) {
  // Both names are made in one process, so the process number alone would not tell them apart.
  EXPECT_NE(RecoveryStore::UniqueInstanceName(), RecoveryStore::UniqueInstanceName());
}

}  // namespace
}  // namespace klatkarz::recovery
