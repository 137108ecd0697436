#pragma once

#include <string>

namespace klatkarz {

inline constexpr const char* VersionNumber = "1.0";
inline constexpr const char* BuildNumber = "643";
inline constexpr const char* BuildDate = "2000-10-23";

// The about window's two version labels: "v.1.0  build 643" and "2000-07-14  -  2000-10-23".
inline std::string VersionLabelText() {
  return std::string("v.") + VersionNumber + "  build " + BuildNumber;
}
inline std::string DateLabelText() {
  return std::string("2000-07-14  -  ") + BuildDate;
}

}  // namespace klatkarz
