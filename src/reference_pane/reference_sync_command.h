#pragma once

#include <functional>
#include <optional>

#include "model/frame_rate.h"

namespace klatkarz {

class MessageBoxes;
class ReferenceController;
class SubtitleDocument;

// "Dopasuj napisy do napisów wzorcowych…": the text fitted to the reference's timing by the
// alignment of the sync to speech; what it found is offered with Tak/Nie, and Tak moves the whole
// text as one undo step. Without a reference open, the reference is asked for first.
class ReferenceSyncCommand {
 public:
  // `askTextRate`: the editor's rate (the video's, else the rate line's, else asked).
  ReferenceSyncCommand(SubtitleDocument& document, MessageBoxes& boxes,
                       ReferenceController& reference,
                       std::function<std::optional<FrameRate>()> askTextRate);

  void Start();

 private:
  SubtitleDocument& document_;
  MessageBoxes& boxes_;
  ReferenceController& reference_;
  std::function<std::optional<FrameRate>()> askTextRate_;
};

}  // namespace klatkarz
