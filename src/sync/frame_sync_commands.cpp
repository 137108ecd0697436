#include "sync/frame_sync_commands.h"

#include <string>

#include "model/frame_line.h"
#include "model/numbers.h"
#include "model/rate_header.h"
#include "overlay/subtitle_scanner.h"

namespace klatkarz {

std::string FrameSyncCommands::CaretLineText(int k) const {
  return k >= 0 && k < editor_.Count() ? editor_.Get(k) : std::string();
}

void FrameSyncCommands::GoToFrame() {
  const std::optional<int32_t> frame = prompt_.AskGoToFrame(video_.Length());
  if (!frame)
    return;
  transport_.ShowNotPlaying();
  // Frame Length is the end of the video, past its last picture: there the position timer
  // would stop and rewind to frame 0. The highest frame offered shows the last picture.
  const int32_t last = video_.Length() - 1;
  video_.SetPosition(*frame > last && last >= 0 ? last : *frame);
  display_.RequestResync();
  editor_.Focus();
}

int32_t FrameSyncCommands::LessReaction(int32_t frame, int32_t reaction) const {
  // The allowance is for the moment between seeing a subtitle begin and pressing the key; on a
  // standing video the frame shown is the one meant.
  return video_.Mode() == PlayerMode::Playing ? WrapSub(frame, reaction) : frame;
}

void FrameSyncCommands::SetStartFromVideo() {
  const int k = editor_.CaretLine();
  if (IsRateHeaderLine(editor_, k))
    return;  // a frame written there would turn the rate into a subtitle
  const int32_t s = LessReaction(video_.Position(), settings_().ReactionSpeed);
  const std::string t = CaretLineText(k);
  if (!t.empty() && IsFrameLine(t)) {
    const FrameParts parts = SplitFrameLine(t);
    editor_.ReplaceLine(k, MakeFrameLine(s, parts.end, parts.text));
  } else {
    editor_.ReplaceLine(k, MakeFrameLine(s, 0, t));
  }
  display_.RequestResync();
}

void FrameSyncCommands::SetEndFromVideo() {
  const int k = editor_.CaretLine();
  if (IsRateHeaderLine(editor_, k))
    return;
  const SyncSettings settings = settings_();
  int32_t e = video_.Position();
  if (settings.ReactionForEndFrameToo)
    e = LessReaction(e, settings.ReactionSpeed);
  const std::string t = CaretLineText(k);
  if (!t.empty() && IsFrameLine(t)) {
    const FrameParts parts = SplitFrameLine(t);
    editor_.ReplaceLine(k, MakeFrameLine(parts.start, e, parts.text));
  } else {
    editor_.ReplaceLine(k, MakeFrameLine(0, e, t));
  }
  display_.RequestResync();
}

void FrameSyncCommands::PlayFromCaretLine() {
  const std::string t = CaretLineText(editor_.CaretLine());
  if (t.empty() || !IsFrameLine(t))
    return;
  const int32_t s = ReadInteger(GetStartFrame(t));
  if (s > video_.Length())
    return;
  video_.SetPosition(s);
  transport_.Play();
  display_.RequestResync();  // the play command asks for it too; a seek must never miss it
}

void FrameSyncCommands::CaretToVideoFrame() {
  int k;
  if (display_.IsOn() && !display_.ResyncPending()) {
    // The overlay follows the video: the line before the one of its next subtitle.
    k = display_.ScanIndex() - 2;
  } else {
    // A scan of its own, so the overlay's state stays as it is. Also while the overlay has not
    // yet looked its subtitle up after a seek or an edit: its position would be stale.
    SubtitleScanner scanner(editor_);
    Subtitle current, next;
    k = scanner.FindLineForFrame(video_.Position(), settings_().ShowSubtitleFrames, current, next);
  }
  if (k < 0 || k >= editor_.Count())
    return;
  editor_.MoveCaretToLineEnd(k);
}

}  // namespace klatkarz
