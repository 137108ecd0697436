#pragma once

#include <string>

namespace klatkarz::testing {

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes `language`.aff and .dic into `folder`: a few Polish words ("kot" with its forms "kota",
// "koty", "żółw", "źdźbło", "np." and the like), in ISO-8859-2 like the system's Polish
// dictionary, or in UTF-8.
void WritePolishDictionary(const std::string& folder, const std::string& language, bool utf8);

}  // namespace klatkarz::testing
