#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klatkarz {

// The strict whole-number conversion of the dialog's edit fields: optional leading blanks, one
// sign, decimal digits (or hex after "$" or "0x"), nothing else, within 32 bits.
std::optional<int32_t> StrictToInt(std::string_view text);
// "'TEXT' is not a valid integer value", the error a failed strict conversion raises.
std::string NotAnIntegerMessage(std::string_view text);

inline constexpr const char* kWarningCaption = "Ostrzeżenie";

// What the parameter dialog's OK makes of one page. A refusal carries the text of the box:
// shown under kWarningCaption, or for a failed integer conversion in the standard error box.
struct ParameterCheck {
  enum class Result { Accepted, NotAnInteger, Refused };
  Result result = Result::Accepted;
  std::string message;
  bool accepted() const { return result == Result::Accepted; }
};

ParameterCheck CheckFrameRate(std::string_view fpsText);
ParameterCheck CheckShift(std::string_view shiftText, bool shiftStart, bool shiftEnd);
ParameterCheck CheckDisplayLength(std::string_view framesText);
ParameterCheck CheckGotoFrame(std::string_view frameText);

}  // namespace klatkarz
