#include "spelling/personal_word_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "files/safe_write.h"
#include "files/system_reason.h"
#include "spelling/word_text.h"

namespace klatkarz {

namespace {

constexpr const char* kNotAFile = "To nie jest zwykły plik.";

struct FileText {
  std::string bytes;
  std::string problem;  // in Polish; empty when read, or when there is no file at all
};

// The bytes of the file, which must be a regular one: a named pipe or a device at the name would
// hold the program waiting for a writer, so it is opened without blocking and refused.
FileText ReadAll(const std::string& path) {
  FileText text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT)
      text.problem = files::SystemReason(errno);
    return text;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    text.problem = S_ISDIR(info.st_mode) ? files::SystemReason(EISDIR) : kNotAFile;
    ::close(fd);
    return text;
  }
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      text.problem = files::SystemReason(errno);
    if (n <= 0)
      break;
    text.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "Nie można zapisać słownika użytkownika " + path + ": " + reason;
}

}  // namespace

std::vector<std::u16string> PersonalWordList::Load() const {
  std::string text = ReadAll(path_).bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    text.erase(0, 3);
  std::vector<std::u16string> words;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      words.push_back(WordFromUtf8(line));
  }
  return words;
}

std::string PersonalWordList::Add(const std::u16string& word) const {
  std::vector<std::u16string> words = Load();
  if (std::find(words.begin(), words.end(), word) != words.end())
    return {};
  FileText file = ReadAll(path_);
  if (!file.problem.empty())
    return CannotWrite(path_, file.problem);
  std::string& text = file.bytes;
  if (!text.empty() && text.back() != '\n')
    text.push_back('\n');
  text += WordToUtf8(word) + "\n";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  const files::WriteOutcome outcome = files::WriteFileSafely(path_, text);
  if (outcome.ok())
    return {};
  return CannotWrite(path_, files::SystemReason(outcome.error));
}

}  // namespace klatkarz
