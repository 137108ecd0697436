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

// Writes the bytes to standard output ("-" or empty path) or to a file. A regular file (or a
// new one) is written to a temporary file in the same folder and renamed over the target, so a
// failure never leaves half a file; the target keeps its permissions. Anything else that
// exists there (a terminal, a pipe) is written directly.
IoResult WriteAll(const std::string& path, std::string_view bytes);

}  // namespace klatkarz::cli
