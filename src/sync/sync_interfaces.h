#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/line_list.h"
#include "model/line_range.h"
#include "overlay/line_source.h"

namespace klatkarz {

// The editor as the sync and delay commands use it. Lines are Windows-1250 bytes; the caret line
// may be Count() when the caret stands in the empty last line after a final line break.
class SyncEditor : public LineSource {
 public:
  // The line that holds the caret.
  virtual int CaretLine() const = 0;
  // Replaces line i (making it a line when i is Count()) as one undo step; the caret ends at
  // the end of the line.
  virtual void ReplaceLine(int i, const std::string& text) = 0;
  // Puts the caret at the end of line i and brings it into view; the text does not change.
  virtual void MoveCaretToLineEnd(int i) = 0;
  // Gives the editor the keyboard focus.
  virtual void FocusEditor() = 0;
};

// The transport buttons under the video.
class TransportButtons {
 public:
  virtual ~TransportButtons() = default;
  // Plays from the current frame: the playing pattern, Play, and a resync of the overlay.
  virtual void SBPlayClick() = 0;
  // SBPlay enabled, SBPause and SBStop disabled.
  virtual void ShowNotPlayingPattern() = 0;
};

// The fields of the parameter dialog these commands read and write.
class ParameterFields {
 public:
  virtual ~ParameterFields() = default;
  // ShowParameterDialog in its mode "Skok do klatki filmu"; true when closed with OK.
  virtual bool ShowGotoFrameDialog() = 0;
  virtual std::string GotoFrameText() const = 0;  // EditGotoFrm
  virtual void SetGotoFrameText(const std::string& text) = 0;
  virtual void SetShiftText(const std::string& text) = 0;  // EditFrm
};

// Steps two to eight of the text command frame, after the question: the display off, the line
// range from the selection, the operation on the document's lines, the changed lines written
// back as one undo step, the focus to the editor, a resync if asked, the display on again.
class TextCommandFrame {
 public:
  using RangeOperation = std::function<void(LineList&, LineRange)>;
  virtual ~TextCommandFrame() = default;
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
