#pragma once

#include <string_view>

namespace klatkarz {

// What the overlay logic asks of the window that shows the subtitles.
class OverlayView {
 public:
  virtual ~OverlayView() = default;
  // Puts the text (in the document's encoding, rows joined by "|") on screen.
  virtual void ShowText(std::string_view text) = 0;
  virtual void Hide() = 0;
};

}  // namespace klatkarz
