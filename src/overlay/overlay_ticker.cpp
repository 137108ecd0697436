#include "overlay/overlay_ticker.h"

namespace klatkarz {

void OverlayTicker::TimerNapisyTimer(int32_t frame, int32_t length) {
  if (OverlayResync) {
    scanner_.FindLineForFrame(frame, showSubtitleFrames_, CurrentSubtitle, NextSubtitle);
    // The subtitle after the found one again, so that ScanIndex stands just past its line.
    scanner_.ReadNextSubtitle(NextSubtitle);
    OverlayResync = false;
    HideOverlay();
  }
  if (OverlayShown && (frame > CurrentSubtitle.end || frame >= length)) {
    HideOverlay();
    CurrentSubtitle = std::move(NextSubtitle);
    scanner_.ReadNextSubtitle(NextSubtitle);
  }
  // The record for "no subtitle left" holds a marker text that must never reach the screen,
  // however long the video.
  if (!OverlayShown && frame >= CurrentSubtitle.start && CurrentSubtitle.start != NoMoreSubtitles) {
    ShowOverlayText(CurrentSubtitle.text);
    EffectiveEndFrame(CurrentSubtitle, NextSubtitle, showSubtitleFrames_);
  }
}

void OverlayTicker::ShowOverlayText(std::string_view text) {
  OverlayShown = true;
  view_.ShowText(text);
}

void OverlayTicker::HideOverlay() {
  OverlayShown = false;
  view_.Hide();
}

}  // namespace klatkarz
