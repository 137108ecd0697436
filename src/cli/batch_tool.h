#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace klatkarz::cli {

// Exit statuses of klatkarz-batch.
inline constexpr int kExitRan = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;

// Runs one command line (the arguments after the program name): reads the document, runs the
// command's range operation with its message boxes written to `messages`, and writes the result.
// `help` receives the --help text.
int RunBatchTool(const std::vector<std::string>& args, std::ostream& help, std::ostream& messages);

}  // namespace klatkarz::cli
