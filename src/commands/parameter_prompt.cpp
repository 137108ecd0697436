/*
 * Turns the texts typed for each command's parameters into ready requests. Each reader runs the
 * matching check first and converts the text only once that check has accepted it. After a refusal
 * the request keeps its default values and `check` carries the message, so callers must look at
 * accepted() before using the request.
 */
#include "commands/parameter_prompt.h"

#include "commands/frame_rate.h"
#include "commands/time_conversion.h"

namespace klatkarz {

FrameRate ExactFrameRate(std::string_view text) {
  if (const std::optional<FrameRate> typed = FrameRate::Parse(text))
    return *typed;
  // Text that is no plain decimal goes through the lenient reading; should Nearest find no rate
  // for it, a default FrameRate stands in.
  return FrameRate::Nearest(FrameRateFromText(text)).value_or(FrameRate{});
}

ParsedRequest<TimeConversionRequest> ReadTimeConversion(std::string_view frameRateText, int style) {
  ParsedRequest<TimeConversionRequest> parsed{CheckFrameRate(frameRateText)};
  if (parsed.accepted())
    parsed.request = {FrameRateFromText(frameRateText), style, ExactFrameRate(frameRateText)};
  return parsed;
}

ParsedRequest<FrameRateChange> ReadFrameRateChange(std::string_view fromText,
                                                   std::string_view toText) {
  ParsedRequest<FrameRateChange> parsed{CheckFrameRate(fromText)};
  // The second text is checked only after the first has passed, so a refusal of `fromText` is not
  // overwritten.
  if (parsed.accepted())
    parsed.check = CheckFrameRate(toText);
  if (parsed.accepted())
    parsed.request = {ExactFrameRate(fromText), ExactFrameRate(toText)};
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
  // Dereferencing is valid only because the check has accepted the text as a whole number.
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
