#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klatkarz::files {

// The system calls a save goes through, so that a test can make any of them fail.
struct SystemCalls {
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(int fd)> close;
  std::function<int(int fd, uid_t owner, gid_t group)> fchown;
};

// The calls of the operating system.
const SystemCalls& PosixCalls();

// Writes all of `bytes` to `fd`, going on after short writes and interruptions. Returns 0, or
// the errno of the write that failed.
int WriteAll(const SystemCalls& calls, int fd, std::string_view bytes);

struct WriteOutcome {
  int error = 0;  // errno of the step that failed; 0 when the file holds the new bytes
  // Non-empty when the file could not be given back its old text after a failed write in place:
  // the old text is in this copy.
  std::string backupPath;
  bool ok() const { return error == 0; }
};

// Replaces the contents of the file at `path` with `bytes` so that a failure never loses the old
// text: every write, flush and close is checked, and on failure the file is left as it was.
// A symbolic link is followed (also a dangling one: its target is created and the link stays)
// where the kernel would follow it (see FollowLinks). Temporary files are created exclusively.
// A regular file keeps its owner, group, mode, hard links and extended attributes (ACLs): it is
// replaced by a temporary file and a rename when the new file can have the same owner and group,
// is its only link and has no extended attributes;
// otherwise the bytes go into the file itself, with the old text kept in a copy beside it until
// the write is complete. A device or pipe is written directly; a new file is created with the
// mode the umask allows.
WriteOutcome WriteFileSafely(const std::string& path, std::string_view bytes,
                             const SystemCalls& calls = PosixCalls());

// Sets `target` to the path a write to `path` reaches after following symbolic links, also when
// the last one names a file that does not exist yet. Returns 0, or EACCES for a link the kernel
// would not follow (another user's link in a sticky folder others may write), ELOOP for a chain
// too long.
int FollowLinks(const std::string& path, std::string& target);

// The copies of the old text that in-place saves of the file at `path` kept and never removed:
// such a save was ended half-way (the process killed, the machine stopped), so the file may hold
// new text followed by old. Only the user's own copies, oldest name first.
std::vector<std::string> InterruptedSaveCopies(const std::string& path);

// Removes what saves of the file at `path` that were killed half-way left behind: the user's own
// hidden files of new text that no running save holds. The copies of the old text stay (see
// InterruptedSaveCopies): they are the user's to decide on.
void RemoveUnfinishedSaves(const std::string& path);

}  // namespace klatkarz::files
