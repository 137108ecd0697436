#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <deque>
#include <string>

#include "commands/message_boxes.h"

namespace klatkarz::fuzz {

// Bounds that keep every input quick: no operation may take long because an input is large.
inline constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
inline constexpr std::size_t kMaxAnswers = 64;
inline constexpr int kMaxBoxes = 10000;

// Message boxes answered from the fuzz input; once the scripted answers run out, or after
// kMaxBoxes boxes, every question is cancelled so a loop that keeps asking still ends.
class ScriptedBoxes : public MessageBoxes {
 public:
  explicit ScriptedBoxes(std::deque<MessageAnswer> answers) : answers_(std::move(answers)) {}

  MessageAnswer Show(const std::string&, const std::string&, MessageIcon,
                     MessageButtons buttons) override {
    ++shown_;
    if (buttons == MessageButtons::Ok)
      return MessageAnswer::Ok;
    if (answers_.empty() || shown_ > kMaxBoxes)
      return MessageAnswer::Cancel;
    MessageAnswer answer = answers_.front();
    answers_.pop_front();
    if (buttons == MessageButtons::YesNo && answer == MessageAnswer::Cancel)
      return MessageAnswer::No;
    return answer;
  }

 private:
  std::deque<MessageAnswer> answers_;
  int shown_ = 0;
};

inline std::deque<MessageAnswer> ConsumeAnswers(FuzzedDataProvider& data) {
  std::deque<MessageAnswer> answers;
  std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, kMaxAnswers);
  for (std::size_t i = 0; i < count; ++i)
    answers.push_back(data.PickValueInArray(
        {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Ok}));
  return answers;
}

}  // namespace klatkarz::fuzz
