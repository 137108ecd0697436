#pragma once

#include <cstdint>
#include <string_view>

#include "model/line_list.h"
#include "overlay/overlay_view.h"
#include "overlay/subtitle_scanner.h"

namespace klatkarz {

// The subtitle display's state and its tick. A tick compares the frame with the two subtitles it
// holds and reads at most one further subtitle from the document; only a resync reads from the
// first line, and only as far as the subtitle for the frame.
class OverlayTicker {
 public:
  // `showSubtitleFrames` is the setting of that name, read at every use so a change applies at
  // once.
  OverlayTicker(const LineSource& lines, OverlayView& view, const int32_t& showSubtitleFrames)
      : scanner_(lines), view_(view), showSubtitleFrames_(showSubtitleFrames) {}

  // One tick of the display timer: `frame` is the player's position, `length` its length.
  void Tick(int32_t frame, int32_t length);

  // Shows a text and marks the overlay as showing; hides it and marks it as not showing.
  void ShowOverlayText(std::string_view text);
  void HideOverlay();

  // Look the subtitle up again from the first line at the next tick.
  void RequestResync() { resync_ = true; }
  bool ResyncPending() const { return resync_; }
  bool Shown() const { return shown_; }
  const Subtitle& Current() const { return current_; }
  const Subtitle& Next() const { return next_; }
  int ScanIndex() const { return scanner_.ScanIndex; }

 private:
  SubtitleScanner scanner_;
  OverlayView& view_;
  const int32_t& showSubtitleFrames_;
  bool resync_ = true;
  bool shown_ = false;
  Subtitle current_;
  Subtitle next_;
};

}  // namespace klatkarz
