#pragma once

#include <string>

namespace klatkarz::cli {

// What --help prints: the commands with their options, and the options every command takes.
std::string HelpText();

// The line that follows a usage error.
std::string UsageHint();

}  // namespace klatkarz::cli
