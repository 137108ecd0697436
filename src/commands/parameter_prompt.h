#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "commands/display_length.h"
#include "commands/parameter_checks.h"

namespace klatkarz {

// What the time conversions need: the frame rate and the style of the time lines (1, 2 or 3).
struct TimeConversionRequest {
  float frameRate = 25.0f;
  int style = 2;
};

// What the frame shift needs: the amount and which frames move.
struct ShiftRequest {
  int32_t frames = 1;
  bool shiftStart = true;
  bool shiftEnd = true;
};

// A request read from the texts a user typed, or the refusal of the parameter dialog's OK.
template <typename Request>
struct ParsedRequest {
  ParameterCheck check;
  Request request{};
  bool accepted() const { return check.accepted(); }
};

// The one reading of each typed parameter: the window's dialog and the batch tool both build
// their requests here, so one text gives one value everywhere ("$10" is 16 in both).
ParsedRequest<TimeConversionRequest> ReadTimeConversion(std::string_view frameRateText, int style);
ParsedRequest<ShiftRequest> ReadShift(std::string_view framesText, bool shiftStart, bool shiftEnd);
ParsedRequest<DisplayLengthOptions> ReadDisplayLength(std::string_view framesText, bool overwrite,
                                                      bool byLength, bool cap);
ParsedRequest<int32_t> ReadGoToFrame(std::string_view frameText);

enum class TimeDirection { ToFrames, ToTime };

// Asks the user for the parameters of a command. Each question answers a typed request, or
// nothing when the user cancelled. The window's parameter dialog is the implementation; tests
// answer from a script.
class ParameterPrompt {
 public:
  virtual ~ParameterPrompt() = default;
  virtual std::optional<TimeConversionRequest> AskTimeConversion(TimeDirection direction) = 0;
  virtual std::optional<ShiftRequest> AskShift() = 0;
  virtual std::optional<DisplayLengthOptions> AskDisplayLength() = 0;
  // The frame to go to, at most `maximum` (the last frame of the video).
  virtual std::optional<int32_t> AskGoToFrame(int32_t maximum) = 0;
  // A measured delay: the next shift question offers it.
  virtual void OfferShift(int32_t frames) = 0;
};

}  // namespace klatkarz
