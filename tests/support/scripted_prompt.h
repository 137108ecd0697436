#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/parameter_prompt.h"

namespace klatkarz::testing {

// The parameter questions answered from a script: each question takes the next answer of its
// kind (none left: cancelled) and is recorded by name.
class ScriptedPrompt : public ParameterPrompt {
 public:
  std::deque<TimeConversionRequest> timeConversions;
  std::deque<ShiftRequest> shifts;
  std::deque<DisplayLengthOptions> displayLengths;
  std::deque<int32_t> goToFrames;
  std::deque<FrameRateChange> rateChanges;

  std::vector<std::string> asked;
  std::vector<int32_t> maximums;  // of the go-to questions
  // The presets the time conversions and the rate changes were asked with, in order.
  std::vector<std::optional<FrameRate>> conversionPresets;
  std::vector<std::pair<std::optional<FrameRate>, std::optional<FrameRate>>> rateChangePresets;
  std::optional<int32_t> offeredShift;

  std::optional<TimeConversionRequest> AskTimeConversion(TimeDirection direction,
                                                         std::optional<FrameRate> preset) override {
    asked.push_back(direction == TimeDirection::ToFrames ? "time to frames" : "frames to time");
    conversionPresets.push_back(preset);
    return Next(timeConversions);
  }
  std::optional<FrameRateChange> AskFrameRateChange(std::optional<FrameRate> from,
                                                    std::optional<FrameRate> to) override {
    asked.push_back("frame rate change");
    rateChangePresets.emplace_back(from, to);
    return Next(rateChanges);
  }
  std::optional<ShiftRequest> AskShift() override {
    asked.push_back("shift");
    return Next(shifts);
  }
  std::optional<DisplayLengthOptions> AskDisplayLength() override {
    asked.push_back("display length");
    return Next(displayLengths);
  }
  std::optional<int32_t> AskGoToFrame(int32_t maximum) override {
    asked.push_back("go to frame");
    maximums.push_back(maximum);
    return Next(goToFrames);
  }
  void OfferShift(int32_t frames) override { offeredShift = frames; }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<T>& answers) {
    if (answers.empty())
      return std::nullopt;
    T a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace klatkarz::testing
