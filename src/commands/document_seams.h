#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

// The editor's document as the sync and delay commands use it. Lines are in the document's
// encoding (see TextEncoding); the caret line may be Count() when the caret stands in the empty
// last line after a final line break. The window's SubtitleDocument is the implementation; tests
// use a vector of lines.
class SyncEditor : public LineSource {
 public:
  // The line that holds the caret: the line of the selection's end.
  virtual int CaretLine() const = 0;
  // Replaces line i (making it a line when i is Count()) as one undo step; the caret ends at
  // the end of the line.
  virtual void ReplaceLine(int i, const std::string& text) = 0;
  // Puts the caret at the end of line i and brings it into view; the text does not change.
  virtual void MoveCaretToLineEnd(int i) = 0;
  // Gives the editor the keyboard focus.
  virtual void Focus() = 0;
};

// Runs a range operation over the selected lines as a text command does: the display off, the
// line range from the selection, the operation on the document's lines, the changed lines
// written back as one undo step, the focus to the editor, a resync if asked, the display on
// again. The operation gets the document's encoding. The window's text commands are the
// implementation.
class RangeRunner {
 public:
  using RangeOperation = std::function<void(LineList&, LineRange, TextEncoding)>;
  virtual ~RangeRunner() = default;
  virtual void RunRangeOperation(const RangeOperation& operation, bool resync) = 0;
};

// The settings these commands read, taken afresh at each command.
struct SyncSettings {
  int32_t ReactionSpeed = 8;
  bool ReactionForEndFrameToo = false;
  bool ReactionForDelayCheckToo = false;
  int32_t ShowSubtitleFrames = 200;
};
using SyncSettingsSource = std::function<SyncSettings()>;

}  // namespace klatkarz
