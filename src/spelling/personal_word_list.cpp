#include "spelling/personal_word_list.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/safe_write.h"
#include "spelling/word_text.h"

namespace klatkarz {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::vector<std::u16string> PersonalWordList::Load() const {
  std::string text = ReadAll(path_);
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
  std::string text = ReadAll(path_);
  if (!text.empty() && text.back() != '\n')
    text.push_back('\n');
  text += WordToUtf8(word) + "\n";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  const files::WriteOutcome outcome = files::WriteFileSafely(path_, text);
  if (outcome.ok())
    return {};
  return "Nie można zapisać słownika użytkownika " + path_ + ": " + std::strerror(outcome.error);
}

}  // namespace klatkarz
