#pragma once

#include <string>

namespace klatkarz::files {

// Why a file operation failed, in Polish, for an errno value: the program's own words for the
// errors a user meets with files, the system's text (strerror) for the rest.
std::string SystemReason(int error);

}  // namespace klatkarz::files
