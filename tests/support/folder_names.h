#pragma once

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

namespace klatkarz::testing {

// The names in `folder` without "." and "..", sorted; none when the folder cannot be read.
inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..")
        names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace klatkarz::testing
