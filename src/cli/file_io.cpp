#include "cli/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace klatkarz::cli {

namespace {

constexpr const char* kProgram = "klatkarz-batch: ";

IoResult Failure(const std::string& what, int error) {
  return {false, kProgram + what + ": " + std::strerror(error)};
}

bool WriteFd(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ReadFd(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (n == 0)
      return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is followed, so that the file it names is replaced and the link stays.
std::string ResolveLink(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
    return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr)
    return path;
  return resolved;
}

mode_t DefaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

IoResult WriteThroughTemporary(const std::string& path, std::string_view bytes, mode_t mode) {
  std::string temporary = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return Failure("nie można zapisać pliku " + path, errno);
  bool ok = WriteFd(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Failure("nie można zapisać pliku " + path, error);
  }
  return {};
}

}  // namespace

IoResult ReadAll(const std::string& path, std::string& bytes) {
  if (path == "-") {
    if (!ReadFd(STDIN_FILENO, bytes)) {
      return Failure("nie można odczytać standardowego wejścia", errno);
    }
    return {};
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return Failure("nie można odczytać pliku " + path, errno);
  bool ok = ReadFd(fd, bytes);
  int error = errno;
  ::close(fd);
  if (!ok)
    return Failure("nie można odczytać pliku " + path, error);
  return {};
}

IoResult WriteAll(const std::string& path, std::string_view bytes) {
  if (path.empty() || path == "-") {
    if (!WriteFd(STDOUT_FILENO, bytes)) {
      return Failure("nie można zapisać na standardowe wyjście", errno);
    }
    return {};
  }
  std::string target = ResolveLink(path);
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) {
      // A file the user may not write stays as it is, although the folder would allow a rename.
      if (::access(target.c_str(), W_OK) != 0) {
        return Failure("nie można zapisać pliku " + path, errno);
      }
      return WriteThroughTemporary(target, bytes, info.st_mode & 07777);
    }
    if (S_ISDIR(info.st_mode))
      return Failure("nie można zapisać pliku " + path, EISDIR);
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
      return Failure("nie można zapisać pliku " + path, errno);
    bool ok = WriteFd(fd, bytes);
    int error = errno;
    ::close(fd);
    if (!ok)
      return Failure("nie można zapisać pliku " + path, error);
    return {};
  }
  if (errno != ENOENT)
    return Failure("nie można zapisać pliku " + path, errno);
  return WriteThroughTemporary(target, bytes, DefaultMode());
}

}  // namespace klatkarz::cli
