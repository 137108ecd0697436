/*
 * Finds hunspell dictionaries on disk. The folder list puts DICPATH entries before the system
 * folders, and FindDictionary stops at the first full pair, so a DICPATH dictionary wins over a
 * system one of the same language. InstalledLanguages goes through the same kind of list but
 * merges what all folders hold. Folders that cannot be read count as empty.
 */
#include "spelling/dictionaries.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace klatkarz {

namespace fs = std::filesystem;

std::vector<std::string> DictionaryFolders() {
  std::vector<std::string> folders;
  if (const char* extra = std::getenv("DICPATH")) {
    std::string_view rest = extra;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view one = rest.substr(0, colon);
      if (!one.empty())
        folders.emplace_back(one);
      // npos + 1 would wrap to 0 and read the same text again, so the last entry ends the loop
      // with an empty view.
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* system :
       {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"})
    folders.emplace_back(system);
  return folders;
}

namespace {

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::optional<DictionaryFiles> FindDictionary(const std::vector<std::string>& folders,
                                              const std::string& language) {
  // The language becomes part of a file name; a slash would lead into another folder.
  if (language.empty() || language.find('/') != std::string::npos)
    return std::nullopt;
  for (const std::string& folder : folders) {
    const fs::path aff = fs::path(folder) / (language + ".aff");
    const fs::path dic = fs::path(folder) / (language + ".dic");
    if (IsFile(aff) && IsFile(dic))
      return DictionaryFiles{aff.string(), dic.string()};
  }
  return std::nullopt;
}

std::vector<std::string> InstalledLanguages(const std::vector<std::string>& folders) {
  std::vector<std::string> languages;
  for (const std::string& folder : folders) {
    std::error_code error;
    // The error_code forms end the listing of a bad folder instead of throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() != ".dic")
        continue;
      // Hyphenation patterns (hyph_pl_PL.dic) share the suffix but have no .aff.
      if (IsFile(fs::path(path).replace_extension(".aff")))
        languages.push_back(path.stem().string());
    }
  }
  std::sort(languages.begin(), languages.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
  return languages;
}

}  // namespace klatkarz
