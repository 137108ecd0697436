#include "recovery/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "files/system_reason.h"

namespace klatkarz::recovery {

namespace {

constexpr std::string_view kSuffix = ".recovery";
constexpr int kTries = 3;  // for a backup replaced while it is being opened

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the folder and the ones above it, for this user only.
int MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return errno;
    if (slash == std::string::npos)
      return 0;
  }
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The bytes at `offset`, as many as there are up to `size`.
std::string ReadAt(int fd, off_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

DecodedRecovery ReadBackup(int fd) {
  // A file that is no backup is told by its ends, before a large one is read whole.
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::size_t tailSize = std::min(size, kFramingBytes);
    const std::string problem = FramingProblem(
        ReadAt(fd, 0, kFramingBytes), ReadAt(fd, static_cast<off_t>(size - tailSize), tailSize));
    if (!problem.empty())
      return {std::nullopt, problem};
  }
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return {std::nullopt, files::SystemReason(errno)};
    }
    if (n == 0)
      break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return DecodeRecovery(bytes);
}

struct Opened {
  int fd = -1;    // open and locked
  int error = 0;  // why a file that is there could not be opened
};

// Opens and locks the backup at `path` when no running program holds it, making sure the lock is
// on the file the name still leads to (its owner may have replaced it meanwhile). Gives neither a
// descriptor nor an error for a file in use, gone, or not a regular file.
Opened OpenLeftOver(const std::string& path) {
  // Without O_NONBLOCK a named pipe under a backup's name would wait for a writer for ever.
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
      return {-1, errno == ENOENT ? 0 : errno};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);  // in use by a running program
      return {};
    }
    struct stat held {};
    struct stat named {};
    // Only the user's own regular files: another user's file is no backup of this user's.
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid() ||
        ::stat(path.c_str(), &named) != 0) {
      ::close(fd);
      return {};
    }
    if (held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return {fd, 0};
    ::close(fd);
  }
  return {};
}

}  // namespace

std::string RecoveryFolderFor(const char* xdgStateHome, const char* home) {
  std::string base;
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
    base = xdgStateHome;
  } else {
    base = std::string(home != nullptr ? home : "") + "/.local/state";
  }
  if (!base.empty() && base.back() != '/')
    base.push_back('/');
  return base + "klatkarz";
}

std::string DefaultRecoveryFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  return RecoveryFolderFor(std::getenv("XDG_STATE_HOME"), home);
}

LeftOverBackup::LeftOverBackup(std::string path, int fd, DecodedRecovery read)
    : path_(std::move(path)), fd_(fd), read_(std::move(read)) {}

LeftOverBackup::LeftOverBackup(LeftOverBackup&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), read_(std::move(other.read_)) {
  other.fd_ = -1;
}

LeftOverBackup& LeftOverBackup::operator=(LeftOverBackup&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    read_ = std::move(other.read_);
    other.fd_ = -1;
  }
  return *this;
}

LeftOverBackup::~LeftOverBackup() {
  if (fd_ >= 0)
    ::close(fd_);
}

int LeftOverBackup::Delete() {
  // Unlinked while still locked, so nobody finds the name unlocked in between.
  const int error = ::unlink(path_.c_str()) == 0 ? 0 : errno;
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  return error;
}

int LeftOverBackup::ReleaseDescriptor() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

RecoveryStore::RecoveryStore(std::string folder, WallClock clock, std::string instanceName,
                             const files::SystemCalls& calls)
    : folder_(std::move(folder)),
      clock_(std::move(clock)),
      path_(folder_ + "/" + instanceName + std::string(kSuffix)),
      calls_(calls) {}

RecoveryStore::~RecoveryStore() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::string RecoveryStore::UniqueInstanceName() {
  std::random_device device;
  const unsigned long long random =
      (static_cast<unsigned long long>(device()) << 32) | static_cast<unsigned long long>(device());
  char name[64];
  std::snprintf(name, sizeof name, "%ld-%016llx", static_cast<long>(::getpid()), random);
  return name;
}

bool RecoveryStore::FolderTrusted() const {
  struct stat info {};
  if (::lstat(folder_.c_str(), &info) != 0)
    return errno == ENOENT;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
}

int RecoveryStore::Write(const std::string& path, const std::string& encoding,
                         files::LineBreak lineBreak, std::string_view text) {
  if (int error = MakeFolders(folder_))
    return error;
  if (!FolderTrusted())
    return EPERM;
  const RecoveryContents contents{path, encoding, lineBreak,
                                  std::chrono::floor<std::chrono::seconds>(clock_()),
                                  std::string(text)};
  const std::string bytes = EncodeRecovery(contents);

  std::string temporary = folder_ + "/." + NameOf(path_) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    return errno;
  // Locked before it gets the name, so the name never leads to an unlocked backup of ours.
  int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  if (error == 0)
    error = files::WriteAll(calls_, fd, bytes);
  if (error == 0 && calls_.fsync(fd) != 0)
    error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    ::close(fd);
    return error;
  }
  SyncFolder(folder_);
  if (fd_ >= 0)
    ::close(fd_);  // the replaced file, no longer reachable by its name
  fd_ = fd;
  return 0;
}

void RecoveryStore::Remove() {
  if (fd_ < 0)
    return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

std::vector<LeftOverBackup> RecoveryStore::FindLeftOver() const {
  std::vector<LeftOverBackup> found;
  if (!FolderTrusted())
    return found;
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr)
    return found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Hidden names are temporary files of a write in progress or one that never finished.
    if (name.empty() || name.front() == '.' || !EndsWith(name, kSuffix))
      continue;
    const std::string path = folder_ + "/" + name;
    if (path == path_)
      continue;
    const Opened opened = OpenLeftOver(path);
    if (opened.fd >= 0) {
      found.emplace_back(path, opened.fd, ReadBackup(opened.fd));
    } else if (opened.error != 0) {
      found.emplace_back(path, -1,
                         DecodedRecovery{std::nullopt, files::SystemReason(opened.error)});
    }
  }
  ::closedir(dir);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.Contents().has_value() != b.Contents().has_value())
      return a.Contents().has_value();
    if (a.Contents() && a.Contents()->savedAt != b.Contents()->savedAt)
      return a.Contents()->savedAt > b.Contents()->savedAt;
    return a.FilePath() < b.FilePath();
  });
  return found;
}

void RecoveryStore::RemoveUnfinishedWrites() const {
  if (!FolderTrusted())
    return;
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr)
    return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // ".<instance>.recovery.XXXXXX", as Write names them.
    if (name.size() < 2 || name.front() != '.' ||
        name.find(std::string(kSuffix) + ".") == std::string_view::npos)
      continue;
    const std::string path = folder_ + "/" + std::string(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
      continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

void RecoveryStore::Adopt(LeftOverBackup&& backup) {
  Remove();
  path_ = backup.path_;
  fd_ = backup.ReleaseDescriptor();
}

}  // namespace klatkarz::recovery
