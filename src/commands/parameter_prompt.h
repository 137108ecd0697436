#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "commands/display_length.h"
#include "commands/parameter_checks.h"
#include "model/frame_rate.h"

namespace klatkarz {

// What the time conversions need: the frame rate and the style of the time lines (1, 2 or 3).
// `exactRate` is the same rate as typed, for the work that keeps rates exact (the rate header,
// the subtitle formats).
struct TimeConversionRequest {
  float frameRate = 25.0f;
  int style = 2;
  FrameRate exactRate;
};

// What the frame-rate change needs: the rate the frames are at and the one they go to.
struct FrameRateChange {
  FrameRate from;
  FrameRate to;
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
// Both rates checked as the time conversions check theirs, the first refusal answered.
ParsedRequest<FrameRateChange> ReadFrameRateChange(std::string_view fromText,
                                                   std::string_view toText);
// A rate the lenient check accepted, exactly: as typed when it is a plain decimal, otherwise
// its lenient value ("25fps" is 25) to three decimals.
FrameRate ExactFrameRate(std::string_view text);

// ToFileTimes: frames written as the times of a SubRip or MPL2 file, whose form is the format's
// own: only the rate is asked.
enum class TimeDirection { ToFrames, ToTime, ToFileTimes };

// Asks the user for the parameters of a command. Each question answers a typed request, or
// nothing when the user cancelled. The window's parameter dialog is the implementation; tests
// answer from a script.
class ParameterPrompt {
 public:
  virtual ~ParameterPrompt() = default;
  // A preset rate replaces the last one in the question; without one the last one stays.
  virtual std::optional<TimeConversionRequest> AskTimeConversion(
      TimeDirection direction, std::optional<FrameRate> preset) = 0;
  // The rate the frames are at and the one they go to; each preset replaces the last rate
  // given for it.
  virtual std::optional<FrameRateChange> AskFrameRateChange(std::optional<FrameRate> from,
                                                            std::optional<FrameRate> to) = 0;
  virtual std::optional<ShiftRequest> AskShift() = 0;
  virtual std::optional<DisplayLengthOptions> AskDisplayLength() = 0;
  // The frame to go to, at most `maximum` (the last frame of the video).
  virtual std::optional<int32_t> AskGoToFrame(int32_t maximum) = 0;
  // A measured delay: the next shift question offers it.
  virtual void OfferShift(int32_t frames) = 0;
};

}  // namespace klatkarz
