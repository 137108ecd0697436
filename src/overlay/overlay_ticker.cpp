#include "overlay/overlay_ticker.h"

namespace klatkarz {

void OverlayTicker::Tick(int32_t frame, int32_t length) {
  if (resync_) {
    scanner_.FindLineForFrame(frame, showSubtitleFrames_, current_, next_);
    // The subtitle after the found one again, so that ScanIndex stands just past its line.
    scanner_.ReadNextSubtitle(next_);
    resync_ = false;
    HideOverlay();
  }
  if (shown_ && (frame > current_.end || frame >= length)) {
    HideOverlay();
    current_ = std::move(next_);
    scanner_.ReadNextSubtitle(next_);
  }
  // The record for "no subtitle left" holds a marker text that must never reach the screen,
  // however long the video.
  if (!shown_ && frame >= current_.start && current_.start != NoMoreSubtitles) {
    ShowOverlayText(current_.text);
    EffectiveEndFrame(current_, next_, showSubtitleFrames_);
  }
}

void OverlayTicker::ShowOverlayText(std::string_view text) {
  shown_ = true;
  view_.ShowText(text);
}

void OverlayTicker::HideOverlay() {
  shown_ = false;
  view_.Hide();
}

}  // namespace klatkarz
