#pragma once

#include <string>
#include <vector>

namespace klatkarz {

inline constexpr const char* kPersonalWordListName = "slownik.txt";

// The user's own words, kept in a UTF-8 file of one word per line ("slownik.txt" beside the
// settings). Empty lines and a byte-order mark are passed over; CR LF lines are read too.
class PersonalWordList {
 public:
  explicit PersonalWordList(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // The words in the file; none when it is missing or unreadable.
  std::vector<std::u16string> Load() const;
  // Adds the word to the file (made with its folder when missing), once. Returns an empty text,
  // or what went wrong in Polish.
  std::string Add(const std::u16string& word) const;

 private:
  std::string path_;
};

}  // namespace klatkarz
