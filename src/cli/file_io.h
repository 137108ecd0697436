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

// Writes the bytes to standard output ("-" or empty path) or to a file, which a failure leaves
// as it was and which keeps its owner, mode and links (files::WriteFileSafely).
IoResult WriteAll(const std::string& path, std::string_view bytes);

}  // namespace klatkarz::cli
