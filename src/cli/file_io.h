#pragma once

#include <string>
#include <string_view>

namespace klatkarz::cli {

// What a read or write gave: on failure, `error` says what went wrong and with which file.
struct IoResult {
  bool ok = true;
  std::string error;
};

// The whole file as bytes; "-" reads standard input.
IoResult ReadAll(const std::string& path, std::string& bytes);

// A whole input file's bytes without a copy: a regular file is mapped into memory (a large file
// is then neither copied nor faulted in page by page); anything else is read. Release it before
// the same file is written. Should another process cut a mapped file short, the tool ends with
// status 1 and a message instead of a bus error.
class MappedInput {
 public:
  MappedInput() = default;
  MappedInput(const MappedInput&) = delete;
  MappedInput& operator=(const MappedInput&) = delete;
  ~MappedInput() { Release(); }

  // "-" reads standard input.
  IoResult Load(const std::string& path);
  std::string_view Bytes() const { return view_; }
  void Release();

 private:
  void* map_ = nullptr;
  std::size_t mapped_ = 0;
  std::string read_;
  std::string_view view_;
};

// Writes the bytes to standard output ("-" or empty path) or to a file, which a failure leaves
// as it was and which keeps its owner, mode and links (files::WriteFileSafely).
IoResult WriteAll(const std::string& path, std::string_view bytes);

}  // namespace klatkarz::cli
