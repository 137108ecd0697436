#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klatkarz {

inline constexpr const char* kDefaultSpellingLanguage = "pl_PL";

// The folders hunspell dictionaries are looked for in, first to last: those of the DICPATH
// variable (separated by ':'), then the system's (/usr/share/hunspell, /usr/share/myspell and
// its dicts folder).
std::vector<std::string> DictionaryFolders();

struct DictionaryFiles {
  std::string aff;
  std::string dic;
};

// The .aff and .dic of `language` ("pl_PL") in the first folder that has both.
std::optional<DictionaryFiles> FindDictionary(const std::vector<std::string>& folders,
                                              const std::string& language);

// The languages with both files in one of the folders, sorted, each once.
std::vector<std::string> InstalledLanguages(const std::vector<std::string>& folders);

}  // namespace klatkarz
