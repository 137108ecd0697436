#include "files/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace klatkarz::files {

int WriteAll(const SystemCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    if (n == 0)
      return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The start of the hidden names beside a file: "." and the file's name, cut so that the whole
// name with its kind and six random characters fits the system's limit of a name.
constexpr std::string_view kNewKind = "new-";
constexpr std::string_view kOldKind = "old-";
constexpr std::size_t kRandomLength = 6;

std::string HiddenPrefix(const std::string& path) {
  std::string name = NameOf(path);
  const std::size_t room = NAME_MAX - 2 - kNewKind.size() - kRandomLength;
  if (name.size() > room)
    name.resize(room);
  return "." + name + ".";
}

// A hidden name beside the target for mkstemp: "new-" for the text being written, "old-" for the
// copy of the old text an in-place write keeps.
std::string TemporaryPattern(const std::string& path, std::string_view kind = kNewKind) {
  return FolderOf(path) + "/" + HiddenPrefix(path) + std::string(kind) +
         std::string(kRandomLength, 'X');
}

// The user's own regular files beside `path` of the given kind, as mkstemp named them.
std::vector<std::string> HiddenFiles(const std::string& path, std::string_view kind) {
  std::vector<std::string> found;
  const std::string folder = FolderOf(path);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr)
    return found;
  const std::string start = HiddenPrefix(path) + std::string(kind);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != start.size() + kRandomLength || !name.starts_with(start))
      continue;
    const std::string full = folder + "/" + std::string(name);
    struct stat info;
    if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
      found.push_back(full);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int FlushAndClose(const SystemCalls& calls, int fd) {
  int error = calls.fsync(fd) == 0 ? 0 : errno;
  // The descriptor is gone after close whatever it reports, so close runs in every case.
  if (calls.close(fd) != 0 && error == 0)
    error = errno;
  return error;
}

int ReadWhole(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  off_t offset = 0;
  while (true) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    if (n == 0)
      return 0;
    bytes.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

// Makes the file hold exactly `bytes` from its start.
int Overwrite(const SystemCalls& calls, int fd, std::string_view bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0)
    return errno;
  if (int error = WriteAll(calls, fd, bytes))
    return error;
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
    return errno;
  return calls.fsync(fd) == 0 ? 0 : errno;
}

void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Whether the file has extended attributes of its own (ACLs, user attributes). A security label
// is given to every new file by the system, so it does not count.
bool HasOwnAttributes(const std::string& path) {
  const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
  if (size <= 0)
    return false;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
  if (got <= 0)
    return got < 0;  // they changed meanwhile: keep them to be safe
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
    const std::string_view name(names.c_str() + at);
    if (!name.starts_with("security."))
      return true;
    at += name.size() + 1;
  }
  return false;
}

// Removes the hidden files of new text beside `target` that no running save holds locked.
void RemoveUnheldTemporaries(const std::string& target) {
  for (const std::string& left : HiddenFiles(target, kNewKind)) {
    const int fd = ::open(left.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
      continue;
    struct stat held;
    struct stat named;
    // Unlinked only while locked here, and only when the name still leads to the file locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::lstat(left.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      ::unlink(left.c_str());
    ::close(fd);
  }
}

// Writes a finished temporary file and renames it over the target.
int WriteAndRename(const SystemCalls& calls, int fd, const std::string& temporary,
                   const std::string& target, std::string_view bytes, mode_t mode) {
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0)
    error = WriteAll(calls, fd, bytes);
  if (error == 0) {
    error = FlushAndClose(calls, fd);
  } else {
    calls.close(fd);
  }
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(target);
  return 0;
}

// WriteAndRename, with the file locked until it has its name: opening the target meanwhile (here
// or in another program) must not take it for what a killed save left behind.
int CompleteReplacement(const SystemCalls& calls, int fd, const std::string& temporary,
                        const std::string& target, std::string_view bytes, mode_t mode) {
  const int hold = ::dup(fd);  // the lock outlives the close of `fd` below
  if (hold >= 0)
    ::flock(hold, LOCK_EX | LOCK_NB);
  const int error = WriteAndRename(calls, fd, temporary, target, bytes, mode);
  if (hold >= 0)
    ::close(hold);
  return error;
}

int WriteNewFile(const SystemCalls& calls, const std::string& target, std::string_view bytes) {
  std::string temporary = TemporaryPattern(target);
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return errno;
  return CompleteReplacement(calls, fd, temporary, target, bytes, DefaultMode());
}

// The old text in a copy beside the file, so that a crash half-way loses nothing. Fails,
// touching nothing, when the copy cannot be written completely.
int WriteBackup(const SystemCalls& calls, const std::string& target, std::string_view old,
                std::string& backupPath) {
  std::string pattern = TemporaryPattern(target, kOldKind);
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0)
    return errno;
  ::fchmod(fd, 0600);
  int error = WriteAll(calls, fd, old);
  if (error == 0) {
    error = FlushAndClose(calls, fd);
  } else {
    calls.close(fd);
  }
  if (error != 0) {
    ::unlink(pattern.c_str());
    return error;
  }
  backupPath = pattern;
  return 0;
}

WriteOutcome WriteInPlace(const SystemCalls& calls, const std::string& target,
                          std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return {errno, {}};
  std::string old;
  std::string backupPath;
  int error = ReadWhole(fd, old);
  if (error == 0) {
    error = WriteBackup(calls, target, old, backupPath);
    // A folder the user may not write has no room for the copy; the old text is still kept in
    // memory to be put back on a failed write, only a killed save is then not recoverable.
    if (error == EACCES || error == EPERM || error == EROFS)
      error = 0;
  }
  if (error != 0) {
    ::close(fd);
    return {error, {}};
  }
  error = Overwrite(calls, fd, bytes);
  int restored = error == 0 ? 0 : Overwrite(calls, fd, old);
  const int closed = calls.close(fd) == 0 ? 0 : errno;
  if (error == 0 && closed != 0) {
    // The data may not have reached the disk: put the old text back through a new descriptor.
    error = closed;
    const int again = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    restored = again < 0 ? errno : Overwrite(calls, again, old);
    if (again >= 0 && calls.close(again) != 0 && restored == 0)
      restored = errno;
  }
  if (error == 0 || restored == 0 || backupPath.empty()) {
    if (!backupPath.empty())
      ::unlink(backupPath.c_str());
    return {error, {}};
  }
  return {error, backupPath};
}

}  // namespace

const SystemCalls& PosixCalls() {
  static const SystemCalls calls{
      [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); },
  };
  return calls;
}

int FollowLinks(const std::string& path, std::string& target) {
  std::string current = path;
  // The system's own limit of links in a row.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      target = current;
      return 0;
    }
    // As the kernel does (fs.protected_symlinks): a link in a sticky folder that others may
    // write leads nowhere unless it is the user's own or the folder owner's, so that another
    // user cannot plant one there that points at the user's files.
    struct stat folder;
    if (::stat(FolderOf(current).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
        (folder.st_mode & S_IWOTH) && info.st_uid != ::geteuid() && info.st_uid != folder.st_uid)
      return EACCES;
    char next[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), next, sizeof next - 1);
    if (n < 0)
      return errno;
    const std::string link(next, static_cast<std::size_t>(n));
    current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
  }
  return ELOOP;
}

WriteOutcome WriteFileSafely(const std::string& path, std::string_view bytes,
                             const SystemCalls& calls) {
  std::string target;
  if (const int error = FollowLinks(path, target))
    return {error, {}};
  // What an earlier save of this file that was killed half-way left behind.
  RemoveUnheldTemporaries(target);
  struct stat info;
  if (::lstat(target.c_str(), &info) != 0) {
    if (errno != ENOENT)
      return {errno, {}};
    return {WriteNewFile(calls, target, bytes), {}};
  }
  if (S_ISDIR(info.st_mode))
    return {EISDIR, {}};
  if (S_ISLNK(info.st_mode))
    return {ELOOP, {}};
  if (!S_ISREG(info.st_mode)) {
    // A terminal, a pipe or a device takes the bytes as they come.
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
      return {errno, {}};
    int error = WriteAll(calls, fd, bytes);
    if (calls.close(fd) != 0 && error == 0)
      error = errno;
    return {error, {}};
  }
  // A file the user may not write stays as it is, although the folder would allow a rename.
  if (::access(target.c_str(), W_OK) != 0)
    return {errno, {}};

  // Extended attributes (ACLs among them) stay with the file only when the file itself gets the
  // text; a new file would start without them.
  const bool hasAttributes = HasOwnAttributes(target);
  if (info.st_nlink == 1 && !hasAttributes) {
    std::string temporary = TemporaryPattern(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd >= 0) {
      struct stat fresh;
      const bool sameOwner =
          ::fstat(fd, &fresh) == 0 && fresh.st_uid == info.st_uid && fresh.st_gid == info.st_gid;
      if (sameOwner || calls.fchown(fd, info.st_uid, info.st_gid) == 0) {
        return {CompleteReplacement(calls, fd, temporary, target, bytes, info.st_mode & 07777), {}};
      }
      ::close(fd);
      ::unlink(temporary.c_str());
    }
  }
  // Another link shares the file, it has extended attributes, or its owner cannot be given to a
  // new file: only the file itself can receive the text.
  return WriteInPlace(calls, target, bytes);
}

void RemoveUnfinishedSaves(const std::string& path) {
  std::string target;
  if (FollowLinks(path, target) == 0)
    RemoveUnheldTemporaries(target);
}

std::vector<std::string> InterruptedSaveCopies(const std::string& path) {
  std::string target;
  if (FollowLinks(path, target) != 0)
    return {};
  return HiddenFiles(target, kOldKind);
}

}  // namespace klatkarz::files
