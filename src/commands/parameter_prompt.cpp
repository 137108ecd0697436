#include "commands/parameter_prompt.h"

#include "commands/time_conversion.h"

namespace klatkarz {

ParsedRequest<TimeConversionRequest> ReadTimeConversion(std::string_view frameRateText, int style) {
  ParsedRequest<TimeConversionRequest> parsed{CheckFrameRate(frameRateText)};
  if (parsed.accepted())
    parsed.request = {FrameRateFromText(frameRateText), style};
  return parsed;
}

// The strict reading the checks accepted is the value: a lenient second reading would turn an
// accepted "$10" into 0.
ParsedRequest<ShiftRequest> ReadShift(std::string_view framesText, bool shiftStart, bool shiftEnd) {
  ParsedRequest<ShiftRequest> parsed{CheckShift(framesText, shiftStart, shiftEnd)};
  if (parsed.accepted())
    parsed.request = {*StrictToInt(framesText), shiftStart, shiftEnd};
  return parsed;
}

ParsedRequest<DisplayLengthOptions> ReadDisplayLength(std::string_view framesText, bool overwrite,
                                                      bool byLength, bool cap) {
  ParsedRequest<DisplayLengthOptions> parsed{CheckDisplayLength(framesText)};
  if (parsed.accepted())
    parsed.request = {*StrictToInt(framesText), overwrite, byLength, cap};
  return parsed;
}

ParsedRequest<int32_t> ReadGoToFrame(std::string_view frameText) {
  ParsedRequest<int32_t> parsed{CheckGotoFrame(frameText)};
  if (parsed.accepted())
    parsed.request = *StrictToInt(frameText);
  return parsed;
}

}  // namespace klatkarz
