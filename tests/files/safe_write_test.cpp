/*
 * Runs file saves against real temporary folders and checks the bytes, names, inodes, owners and
 * modes they leave behind. WriteFileSafely takes its system calls as a parameter, so the tests can
 * pass in calls that fail, write only a few bytes or end the process. Two ways of saving are
 * covered: a new file that replaces the old one, and writing into the file itself after copying
 * its old text. A second hard link is how many tests force the in-place way. Saves that need
 * another user or a kill run in a forked child, whose exit status carries the result back.
 */
#include "files/safe_write.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "folder_names.h"

namespace klatkarz::files {
namespace {

// A missing file reads as an empty string, just like an empty one, so a test that cares about
// existence has to check it separately.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Truncating an existing file keeps its inode, mode and links, so a test can refill a file without
// changing what it is.
void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Uses lstat, so a symbolic link is reported as itself and not as its target. A failure is
// recorded but does not stop the test, and the zeroed struct is returned.
struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The list has to include names that start with a dot, because temporary files are named like
// .napisy.txt.new-a1b2c3 and would otherwise go unnoticed.
std::vector<std::string> Names(const std::string& folder) {
  return klatkarz::testing::FolderNames(folder);
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "safe_write_XXXXXX";
    // mkdtemp writes the chosen letters over the X's in `pattern` itself, so the string holds the
    // real path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

// System calls that write at most a few bytes at a time and fail the chosen call of a kind.
struct FailingCalls {
  int failWrite = 0;  // the n-th write call fails (and every one after it when `keepFailing`)
  int failFsync = 0;
  int failClose = 0;
  bool keepFailing = false;
  // Used for failed writes only; a failed fsync or close reports EIO whatever is set here.
  int error = ENOSPC;

  // The counters run on for the life of the object and are never reset, so each save needs its own
  // FailingCalls.
  int writes = 0;
  int fsyncs = 0;
  int closes = 0;

  // Counts the call even when it succeeds, so `chosen` is a position starting at 1 and 0 means no
  // failure. With chosen = 5, calls 1 to 4 pass and call 5 fails; call 6 passes again unless
  // `keepFailing` is set.
  bool Fails(int& counter, int chosen) {
    ++counter;
    return chosen != 0 && (counter == chosen || (keepFailing && counter > chosen));
  }

  // The lambdas hold `this`, so the FailingCalls object must outlive the SystemCalls made from it,
  // and copies of those calls share its counters.
  SystemCalls Calls() {
    return {
        [this](int fd, const void* data, size_t size) -> ssize_t {
          if (Fails(writes, failWrite)) {
            errno = error;
            return -1;
          }
          // Three bytes at most per call makes every longer text need several writes, so the
          // caller must carry on after a short write and a failure can land in the middle of a
          // text.
          return ::write(fd, data, std::min<size_t>(size, 3));
        },
        [this](int fd) {
          if (Fails(fsyncs, failFsync)) {
            errno = EIO;
            return -1;
          }
          return ::fsync(fd);
        },
        [this](int fd) {
          // The descriptor is really closed before the failure is reported; otherwise each
          // injected failure would leave it open.
          const int result = ::close(fd);
          if (Fails(closes, failClose)) {
            errno = EIO;
            return -1;
          }
          return result;
        },
        [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); },
    };
  }
};

// 38 bytes long, which takes 13 writes of at most three bytes. The tests that write in place use
// this count to aim past the copy of the old text.
const std::string kOld = "{1}{2}stary tekst\r\n{3}{4}druga linia\r\n";
const std::string kNew = "{10}{20}nowy, dłuższy tekst\r\n{30}{40}i jeszcze jedna linia\r\n";

struct FailureCase {
  const char* name;
  FailingCalls calls;
  int expectedError;
};

// The call numbers count from the start of a save. Failing write 5 leaves 4 * 3 = 12 bytes
// written, and failing write 4 leaves 9, both well inside either text.
std::vector<FailureCase> FailureCases() {
  std::vector<FailureCase> cases;
  FailingCalls first;
  first.failWrite = 1;
  cases.push_back({"FirstWrite", first, ENOSPC});
  FailingCalls later;
  later.failWrite = 5;  // some bytes are already written
  cases.push_back({"WriteHalfWay", later, ENOSPC});
  FailingCalls quota;
  quota.failWrite = 4;
  quota.error = EDQUOT;
  cases.push_back({"QuotaHalfWay", quota, EDQUOT});
  FailingCalls flush;
  flush.failFsync = 1;
  cases.push_back({"Flush", flush, EIO});
  FailingCalls close;
  close.failClose = 1;
  cases.push_back({"Close", close, EIO});
  return cases;
}

class InjectedFailure : public TempFolder, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InjectedFailure, ReplacingLeavesTheFileAsItWasAndNoTemporaryFile) {
  PutFile(Path("napisy.txt"), kOld);
  // A copy is needed because the parameter is const and the counters change during the save.
  FailingCalls calls = GetParam().calls;
  const WriteOutcome outcome = WriteFileSafely(Path("napisy.txt"), kNew, calls.Calls());
  EXPECT_EQ(outcome.error, GetParam().expectedError);
  EXPECT_TRUE(outcome.backupPath.empty());
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kOld);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"napisy.txt"});
}

TEST_P(InjectedFailure, WritingInPlaceGivesTheFileItsOldTextBackAndRemovesTheCopy) {
  // A second hard link makes the file be written in place.
  PutFile(Path("napisy.txt"), kOld);
  ASSERT_EQ(::link(Path("napisy.txt").c_str(), Path("link.txt").c_str()), 0);
  FailingCalls calls = GetParam().calls;
  // The old text's copy is written first; shift the failure past it to hit the file itself.
  if (calls.failWrite != 0)
    calls.failWrite += static_cast<int>((kOld.size() + 2) / 3);
  // The copy is expected to use one fsync and one close of its own, so adding one moves the
  // failure to the file. Only that single call fails, which lets the later writes put the old text
  // back.
  if (calls.failFsync != 0)
    calls.failFsync += 1;
  if (calls.failClose != 0)
    calls.failClose += 1;
  const WriteOutcome outcome = WriteFileSafely(Path("napisy.txt"), kNew, calls.Calls());
  EXPECT_EQ(outcome.error, GetParam().expectedError);
  EXPECT_TRUE(outcome.backupPath.empty());
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kOld);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_ino, StatOf(Path("link.txt")).st_ino);
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"link.txt", "napisy.txt"}));
}

// Here the call numbers are not shifted, so the failure hits the copy while the file is still
// whole. Reading link.txt checks the file too, as both names share one inode.
TEST_P(InjectedFailure, AFailedCopyOfTheOldTextStopsBeforeTheFileIsTouched) {
  PutFile(Path("napisy.txt"), kOld);
  ASSERT_EQ(::link(Path("napisy.txt").c_str(), Path("link.txt").c_str()), 0);
  FailingCalls calls = GetParam().calls;
  const WriteOutcome outcome = WriteFileSafely(Path("napisy.txt"), kNew, calls.Calls());
  EXPECT_EQ(outcome.error, GetParam().expectedError);
  EXPECT_EQ(ReadFile(Path("link.txt")), kOld);
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"link.txt", "napisy.txt"}));
}

INSTANTIATE_TEST_SUITE_P(SafeWrite, InjectedFailure, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempFolder, WhenTheOldTextCannotBePutBackItsCopyStaysAndIsNamed) {
  PutFile(Path("napisy.txt"), kOld);
  ASSERT_EQ(::link(Path("napisy.txt").c_str(), Path("link.txt").c_str()), 0);
  FailingCalls calls;
  // The copy takes writes 1 to 13, write 14 puts three new bytes into the file, and write 15
  // fails. As every later write fails too, the old text cannot be restored and the copy is the
  // only full one left.
  calls.failWrite = static_cast<int>((kOld.size() + 2) / 3) + 2;
  calls.keepFailing = true;
  const WriteOutcome outcome = WriteFileSafely(Path("napisy.txt"), kNew, calls.Calls());
  EXPECT_EQ(outcome.error, ENOSPC);
  ASSERT_FALSE(outcome.backupPath.empty());
  EXPECT_EQ(ReadFile(outcome.backupPath), kOld);
}

TEST_F(TempFolder, AWrittenFileKeepsItsModeAndItsHardLinks) {
  PutFile(Path("napisy.txt"), kOld);
  ASSERT_EQ(::chmod(Path("napisy.txt").c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileSafely(Path("napisy.txt"), kNew).ok());
  // st_mode also holds the file type, so the mask keeps just the permission, set-id and sticky
  // bits.
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kNew);

  ASSERT_EQ(::link(Path("napisy.txt").c_str(), Path("link.txt").c_str()), 0);
  // With two links the save must go into the shared inode. Replacing link.txt by a new file would
  // leave napisy.txt with the other text and a link count of one.
  ASSERT_TRUE(WriteFileSafely(Path("link.txt"), kOld).ok());
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kOld);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_ino, StatOf(Path("link.txt")).st_ino);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_nlink, 2u);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_mode & 07777, 0640u);
  // A shorter text leaves nothing of the longer one behind.
  ASSERT_TRUE(WriteFileSafely(Path("link.txt"), "x").ok());
  EXPECT_EQ(ReadFile(Path("napisy.txt")), "x");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"link.txt", "napisy.txt"}));
}

TEST_F(TempFolder, AFileOfAnotherUserKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user needs root";
  const uid_t nobody = 65534;
  const gid_t nogroup = 65534;
  PutFile(Path("napisy.txt"), kOld);
  ASSERT_EQ(::chown(Path("napisy.txt").c_str(), nobody, nogroup), 0);
  ASSERT_EQ(::chmod(Path("napisy.txt").c_str(), 0660), 0);
  ASSERT_TRUE(WriteFileSafely(Path("napisy.txt"), kNew).ok());
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kNew);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_uid, nobody);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_gid, nogroup);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_mode & 07777, 0660u);

  // Where the owner cannot be given to a new file (a user saving a file of their group), the
  // text goes into the file itself.
  const ino_t inode = StatOf(Path("napisy.txt")).st_ino;
  SystemCalls refusing = PosixCalls();
  refusing.fchown = [](int, uid_t, gid_t) {
    errno = EPERM;
    return -1;
  };
  ASSERT_TRUE(WriteFileSafely(Path("napisy.txt"), kOld, refusing).ok());
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kOld);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_ino, inode);
  EXPECT_EQ(StatOf(Path("napisy.txt")).st_uid, nobody);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"napisy.txt"});
}

TEST_F(TempFolder, ALinkStaysALinkAndADanglingLinkGetsItsTarget) {
  PutFile(Path("cel.txt"), kOld);
  ASSERT_EQ(::symlink("cel.txt", Path("link.txt").c_str()), 0);
  ASSERT_TRUE(WriteFileSafely(Path("link.txt"), kNew).ok());
  EXPECT_TRUE(S_ISLNK(StatOf(Path("link.txt")).st_mode));
  EXPECT_EQ(ReadFile(Path("cel.txt")), kNew);

  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
  // The target is relative to the folder that holds the link, not to the working directory. The
  // folder sub exists but the file does not, so the save has to create it there.
  ASSERT_EQ(::symlink("sub/nowy.txt", Path("dangling.txt").c_str()), 0);
  ASSERT_TRUE(WriteFileSafely(Path("dangling.txt"), kNew).ok());
  EXPECT_TRUE(S_ISLNK(StatOf(Path("dangling.txt")).st_mode));
  EXPECT_EQ(ReadFile(Path("sub/nowy.txt")), kNew);
}

// Runs `body` in a child process as another user (the real, effective and saved ids all changed,
// so no root privilege remains) and returns what it returned.
int RunAs(uid_t user, gid_t group, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: groups and group id must change while the process may still do so,
    // because giving up the user id takes that right away. Exit status 100 marks a failed change,
    // and 101 a child that did not exit normally.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
        ::setresuid(user, user, user) != 0)
      ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Another user's link planted in a shared sticky folder (the temporary folder every user writes)
// must not lead a save to the victim's own file, as the kernel refuses to follow such a link.
TEST_F(TempFolder, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "two users are needed";
  const uid_t attacker = 1500;
  const uid_t victim = 1600;
  // mkdtemp creates the folder with mode 0700, which would keep the other users from reaching
  // anything inside it.
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("shared").c_str(), 01777), 0);
  // The mode given to mkdir is cut down by the umask, so chmod sets the sticky and world-writable
  // bits for certain.
  ASSERT_EQ(::chmod(Path("shared").c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(Path("home").c_str(), 0755), 0);
  ASSERT_EQ(::chown(Path("home").c_str(), victim, victim), 0);
  PutFile(Path("home/.bashrc"), "alias ls='ls -F'\n");
  ASSERT_EQ(::chown(Path("home/.bashrc").c_str(), victim, victim), 0);
  struct Planted {
    const char* link;
    const char* target;
  };
  // The first target exists and the second does not, so both overwriting a file through the link
  // and creating one are covered.
  for (const Planted& planted :
       {Planted{"film-out.sub", "../home/.bashrc"}, Planted{"nowy.sub", "../home/.profile"}}) {
    SCOPED_TRACE(planted.link);
    const std::string link = Path("shared/") + planted.link;
    ASSERT_EQ(::symlink(planted.target, link.c_str()), 0);
    // lchown changes the link itself, not its target. The link then belongs neither to the user
    // who saves nor to root, who owns the folder; Linux follows links in such a folder only for
    // those two owners.
    ASSERT_EQ(::lchown(link.c_str(), attacker, attacker), 0);
    const int error =
        RunAs(victim, victim, [&] { return WriteFileSafely(link, "{1}{25}napis\r\n").error; });
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(ReadFile(Path("home/.bashrc")), "alias ls='ls -F'\n");
    EXPECT_NE(::access(Path("home/.profile").c_str(), F_OK), 0);
    EXPECT_EQ(Names(Path("home")), std::vector<std::string>{".bashrc"});
  }
  // The victim's own link in the same folder still leads to the file.
  const std::string own = Path("shared/own.sub");
  ASSERT_EQ(::symlink("../home/.bashrc", own.c_str()), 0);
  ASSERT_EQ(::lchown(own.c_str(), victim, victim), 0);
  EXPECT_EQ(RunAs(victim, victim, [&] { return WriteFileSafely(own, "nowe\n").error; }), 0);
  EXPECT_EQ(ReadFile(Path("home/.bashrc")), "nowe\n");
}

// Calls that end the process the way a kill does, after `allowed` bytes have gone out.
SystemCalls KilledAfter(std::size_t allowed) {
  // The count is shared through a pointer, so copies of the callable keep adding to the same
  // total.
  auto written = std::make_shared<std::size_t>(0);
  SystemCalls calls = PosixCalls();
  calls.write = [written, allowed](int fd, const void* data, size_t size) -> ssize_t {
    // The process ends on the first write call after the limit is reached. With a limit of 10, the
    // first call writes ten bytes and the next one exits with status 9, which the tests look for.
    if (*written >= allowed)
      ::_exit(9);
    const size_t n = std::min(size, allowed - *written);
    *written += n;
    return ::write(fd, data, n);
  };
  return calls;
}

TEST_F(TempFolder, AKilledSaveLeavesNoTemporaryFileAfterTheNextSave) {
  PutFile(Path("napisy.txt"), kOld);
  const std::string path = Path("napisy.txt");
  ASSERT_EQ(RunAs(::geteuid(), ::getegid(),
                  [&] { return WriteFileSafely(path, kNew, KilledAfter(10)).error; }),
            9);
  // The file and the unfinished temporary one. The lock on the latter went away with the process,
  // so the next save can tell that nobody is using it.
  ASSERT_EQ(Names(folder_).size(), 2u);
  EXPECT_TRUE(InterruptedSaveCopies(path).empty());  // the file itself was never touched
  ASSERT_TRUE(WriteFileSafely(path, kNew).ok());
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"napisy.txt"});
}

// Another program saving the same file at the same moment holds its temporary file locked until
// the file has it: neither a save nor an opening here takes it for a killed save's.
TEST_F(TempFolder, ATemporaryFileOfASaveInProgressIsLeftAlone) {
  const std::string path = Path("napisy.txt");
  PutFile(path, kOld);
  const std::string busy = Path(".napisy.txt.new-a1b2c3");
  const std::string left = Path(".napisy.txt.new-d4e5f6");
  PutFile(busy, kNew);
  PutFile(left, kNew);
  const int held = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
  // A flock lock belongs to one opening of the file, so it also holds against other openings made
  // by this same process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RemoveUnfinishedSaves(path);
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{".napisy.txt.new-a1b2c3", "napisy.txt"}));
  // Put back because the sweep above removed it; this time the save itself has to clear it away
  // while leaving the locked one.
  PutFile(left, kNew);
  ASSERT_TRUE(WriteFileSafely(path, kNew).ok());
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{".napisy.txt.new-a1b2c3", "napisy.txt"}));
  ::close(held);
  RemoveUnfinishedSaves(path);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"napisy.txt"});
}

TEST_F(TempFolder, AKilledSaveInPlaceLeavesACopyOfTheOldTextThatIsFound) {
  PutFile(Path("napisy.txt"), kOld);
  ASSERT_EQ(::link(Path("napisy.txt").c_str(), Path("link.txt").c_str()), 0);
  const std::string path = Path("napisy.txt");
  // The copy of the old text goes out first, then ten bytes of the new text.
  ASSERT_EQ(RunAs(::geteuid(), ::getegid(),
                  [&] { return WriteFileSafely(path, kNew, KilledAfter(kOld.size() + 10)).error; }),
            9);
  // The new text goes over the old from the start, and the file is not emptied first. It now
  // begins "{10}{20}no" followed by "y tekst", the rest of the old first line.
  EXPECT_EQ(ReadFile(path), kNew.substr(0, 10) + kOld.substr(10));
  const std::vector<std::string> copies = InterruptedSaveCopies(path);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0]), kOld);
  EXPECT_TRUE(InterruptedSaveCopies(Path("inny.txt")).empty());
}

TEST_F(TempFolder, ALongNameLeavesRoomForTheTemporaryName) {
  // 255 bytes is the usual limit for a file name on Linux. A temporary name like those above adds
  // 12 characters, so 200 still fits as 212, while 250 would come to 262 and has to be shortened.
  for (const std::size_t length : {200u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".txt";
    SCOPED_TRACE(length);
    PutFile(Path(name), kOld);
    ASSERT_EQ(ReadFile(Path(name)), kOld);
    EXPECT_EQ(WriteFileSafely(Path(name), kNew).error, 0);
    EXPECT_EQ(ReadFile(Path(name)), kNew);
    EXPECT_EQ(Names(folder_), std::vector<std::string>{name});
    ::unlink(Path(name).c_str());
  }
}

// A file the user may write in a folder the user may not: the text goes into the file itself.
TEST_F(TempFolder, AWritableFileInAFolderTheUserCannotWriteIsWrittenInPlace) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "another user is needed";
  const uid_t user = 1600;
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("ro").c_str(), 0755), 0);
  PutFile(Path("ro/napisy.txt"), kOld);
  ASSERT_EQ(::chown(Path("ro/napisy.txt").c_str(), user, user), 0);
  const std::string path = Path("ro/napisy.txt");
  // The folder belongs to root with mode 0755, so this user cannot create a temporary file in it.
  // The save has to run as that user, since root passes such permission checks.
  EXPECT_EQ(RunAs(user, user, [&] { return WriteFileSafely(path, kNew).error; }), 0);
  EXPECT_EQ(ReadFile(path), kNew);
  EXPECT_EQ(Names(Path("ro")), std::vector<std::string>{"napisy.txt"});
  // A file the user may not write stays as it is.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(RunAs(user, user, [&] { return WriteFileSafely(path, kOld).error; }), EACCES);
  EXPECT_EQ(ReadFile(path), kNew);
}

// Extended attributes (ACLs among them) belong to the file: a save keeps them, as file managers
// and editors do.
TEST_F(TempFolder, AFileWithExtendedAttributesKeepsThem) {
  PutFile(Path("napisy.txt"), kOld);
  const std::string path = Path("napisy.txt");
  if (::setxattr(path.c_str(), "user.klatkarz", "film", 4, 0) != 0)
    GTEST_SKIP() << "no extended attributes on this file system";
  ASSERT_TRUE(WriteFileSafely(path, kNew).ok());
  EXPECT_EQ(ReadFile(path), kNew);
  // The stored value is four bytes without a closing null. The zeroed buffer supplies it for the
  // string comparison below.
  char value[16] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.klatkarz", value, sizeof value), 4);
  EXPECT_STREQ(value, "film");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"napisy.txt"});
}

TEST_F(TempFolder, AFolderOrAMissingFolderIsAnError) {
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
  EXPECT_EQ(WriteFileSafely(Path("sub"), kNew).error, EISDIR);
  EXPECT_EQ(WriteFileSafely(Path("brak/napisy.txt"), kNew).error, ENOENT);
}

// A real file system with no space left: the few-KB save that once emptied the file.
class FullFileSystem : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a small file system here";
    // Set only once the mount worked. TearDown runs after a skip as well, and must not unmount
    // what was never mounted.
    mounted_ = true;
    PutFile(Path("napisy.txt"), kOld);
    // Fill what is left.
    std::ofstream filler(Path("filler"), std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing after each block makes a lack of space show up in the stream's state, which ends
    // the loop at the next write. napisy.txt is written earlier so that it has its room.
    while (filler.write(block.data(), block.size()))
      filler.flush();
  }
  void TearDown() override {
    // The unmount comes first because a folder cannot be removed while something is mounted on it.
    if (mounted_)
      ::umount(folder_.c_str());
    TempFolder::TearDown();
  }
  bool mounted_ = false;
};

TEST_F(FullFileSystem, ASaveThatDoesNotFitLeavesTheFileAsItWas) {
  // The 200 lines come to 4090 bytes: 18 for each line plus 490 digits in all.
  std::string big;
  for (int i = 0; i < 200; ++i)
    big.append("{").append(std::to_string(i)).append("}{}linia napisu\r\n");
  const WriteOutcome outcome = WriteFileSafely(Path("napisy.txt"), big);
  EXPECT_EQ(outcome.error, ENOSPC);
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kOld);

  ASSERT_EQ(::link(Path("napisy.txt").c_str(), Path("link.txt").c_str()), 0);
  // With 4096-byte pages the new text would fit in the page the file already has, so it is the
  // copy of the old text that finds no room. The names below show that no part of that copy stays.
  EXPECT_EQ(WriteFileSafely(Path("napisy.txt"), big).error, ENOSPC);
  EXPECT_EQ(ReadFile(Path("napisy.txt")), kOld);
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"filler", "link.txt", "napisy.txt"}));
}

}  // namespace
}  // namespace klatkarz::files
