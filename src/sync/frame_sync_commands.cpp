#include "sync/frame_sync_commands.h"

#include <string>

#include "model/frame_line.h"
#include "model/numbers.h"
#include "overlay/subtitle_scanner.h"

namespace klatkarz {

std::string FrameSyncCommands::CaretLineText(int k) const {
  return k >= 0 && k < editor_.Count() ? editor_.Get(k) : std::string();
}

void FrameSyncCommands::Przewidowybranejklatki1Click() {
  if (!dialog_.ShowGotoFrameDialog())
    return;
  transport_.ShowNotPlayingPattern();
  int32_t n = ReadInteger(dialog_.GotoFrameText());
  if (n > video_.Length())
    n = video_.Length();
  // The dialog offers the frame actually used next time.
  dialog_.SetGotoFrameText(std::to_string(n));
  // Frame Length is the end of the video, past its last picture: there the position timer
  // would stop and rewind to frame 0. The highest frame offered shows the last picture.
  const int32_t last = video_.Length() - 1;
  video_.SetPosition(n > last && last >= 0 ? last : n);
  overlay_.RequestResync();
  editor_.FocusEditor();
}

void FrameSyncCommands::Wstawklatkfilmudolinii1Click() {
  const int32_t s = WrapSub(video_.Position(), settings_().ReactionSpeed);
  const int k = editor_.CaretLine();
  const std::string t = CaretLineText(k);
  if (!t.empty() && IsFrameLine(t)) {
    const FrameParts parts = SplitFrameLine(t);
    editor_.ReplaceLine(k, MakeFrameLine(s, parts.end, parts.text));
  } else {
    editor_.ReplaceLine(k, MakeFrameLine(s, 0, t));
  }
  overlay_.RequestResync();
}

void FrameSyncCommands::Wstawjakokocowklatkfilmudoliniijako1Click() {
  const SyncSettings settings = settings_();
  int32_t e = video_.Position();
  if (settings.ReactionForEndFrameToo)
    e = WrapSub(e, settings.ReactionSpeed);
  const int k = editor_.CaretLine();
  const std::string t = CaretLineText(k);
  if (!t.empty() && IsFrameLine(t)) {
    const FrameParts parts = SplitFrameLine(t);
    editor_.ReplaceLine(k, MakeFrameLine(parts.start, e, parts.text));
  } else {
    editor_.ReplaceLine(k, MakeFrameLine(0, e, t));
  }
  overlay_.RequestResync();
}

void FrameSyncCommands::Skokdoklatkizaktualnejlinii1Click() {
  const std::string t = CaretLineText(editor_.CaretLine());
  if (t.empty() || !IsFrameLine(t))
    return;
  const int32_t s = ReadInteger(GetStartFrame(t));
  if (s > video_.Length())
    return;
  video_.SetPosition(s);
  transport_.SBPlayClick();
  overlay_.RequestResync();  // the play command asks for it too; a seek must never miss it
}

void FrameSyncCommands::Skokdoliniizaktualnklatkfilmu1Click() {
  int k;
  if (overlay_.IsOn() && !overlay_.ResyncPending()) {
    // The overlay follows the video: the line before the one of its next subtitle.
    k = overlay_.ScanIndex() - 2;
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
