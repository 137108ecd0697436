/*
 * Moves whole files between disk or the standard streams and memory, using POSIX calls and
 * reporting failures as ready-made messages. Input is either copied into a string or, through
 * MappedInput, viewed in place with a fallback to the copying read. Mapping also installs a
 * process-wide SIGBUS handler, whose message has to be prepared beforehand. Output to a file goes
 * through files::WriteFileSafely, output to a stream through a plain write loop.
 */
#include "cli/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "files/safe_write.h"
#include "files/system_reason.h"

namespace klatkarz::cli {

namespace {

constexpr const char* kProgram = "klatkarz-batch: ";

IoResult Failure(const std::string& what, int error) {
  return {false, kProgram + what + ": " + files::SystemReason(error)};
}

// write may take only part of the bytes: if it takes 4 of 10, the loop goes on with the other 6.
// On failure errno is left for the caller's message.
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
  // A file's size known up front saves growing the string again and again on a large file.
  struct stat info {};
  // The size is only a hint for the reservation: a pipe skips it, and the loop below reads until
  // read gives 0, so a file that has grown since is still read to its end.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    bytes.reserve(static_cast<std::size_t>(info.st_size));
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

// What a bus error says: the mapped input shrank under the tool (another process cut it short),
// so the bytes it still had to read are gone. Written by the signal handler, so made up front.
char busErrorMessage[PATH_MAX + 160];
std::size_t busErrorLength = 0;

// A signal handler may call only async-signal-safe functions, which write and _exit are and string
// building is not. It must not return either, since the failed memory access would then be run
// again.
void OnBusError(int) {
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, busErrorMessage, busErrorLength);
  ::_exit(1);
}

void ReportBusErrorsFor(const std::string& path) {
  // The parentheses make a std::string first; two character pointers cannot be added.
  const std::string message = kProgram + ("plik " + path) +
                              " zmienił się w trakcie odczytu (inny program go skrócił); "
                              "nic nie zostało zapisane\n";
  // The text is cut to fit the buffer and has no closing zero, so the length goes with it. Both
  // are set before the handler is installed.
  busErrorLength = std::min(message.size(), sizeof busErrorMessage);
  std::memcpy(busErrorMessage, message.data(), busErrorLength);
  struct sigaction action {};
  action.sa_handler = OnBusError;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, nullptr);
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
  // Saved before close, which may change errno.
  int error = errno;
  ::close(fd);
  if (!ok)
    return Failure("nie można odczytać pliku " + path, error);
  return {};
}

IoResult MappedInput::Load(const std::string& path) {
  Release();
  if (path != "-") {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return Failure("nie można odczytać pliku " + path, errno);
    struct stat info {};
    // mmap refuses a length of zero, so an empty file takes the reading path below, as do pipes
    // and files that fail to map.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      const auto size = static_cast<std::size_t>(info.st_size);
      void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      // The mapping stays valid after its descriptor is closed.
      if (map != MAP_FAILED) {
        ::close(fd);
        ReportBusErrorsFor(path);
        map_ = map;
        mapped_ = size;
        view_ = std::string_view(static_cast<const char*>(map), size);
        return {};
      }
    }
    ::close(fd);
  }
  IoResult read = ReadAll(path, read_);
  // The view points into `read_`, which must stay unchanged until Release.
  view_ = read_;
  return read;
}

// The fields are reset so that a second call, such as the destructor's after an explicit Release,
// does not unmap again.
void MappedInput::Release() {
  if (map_ != nullptr)
    ::munmap(map_, mapped_);
  map_ = nullptr;
  mapped_ = 0;
  read_ = std::string();
  view_ = {};
}

IoResult WriteAll(const std::string& path, std::string_view bytes) {
  if (path.empty() || path == "-") {
    if (!WriteFd(STDOUT_FILENO, bytes)) {
      return Failure("nie można zapisać na standardowe wyjście", errno);
    }
    return {};
  }
  const files::WriteOutcome outcome = files::WriteFileSafely(path, bytes);
  if (!outcome.ok()) {
    IoResult failure = Failure("nie można zapisać pliku " + path, outcome.error);
    // Tells the user where the earlier content is when the failed write left a backup.
    if (!outcome.backupPath.empty())
      failure.error += " (poprzednia treść jest w pliku " + outcome.backupPath + ")";
    return failure;
  }
  return {};
}

}  // namespace klatkarz::cli
