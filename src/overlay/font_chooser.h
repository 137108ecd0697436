#pragma once

#include <functional>
#include <optional>

#include "overlay/overlay_font.h"

namespace klatkarz {

// The font dialog as the font command uses it: it starts from the font it chose last, runs
// modally, hands every press of its Apply button to `apply` and gives the chosen font on OK.
class FontChooser {
 public:
  virtual ~FontChooser() = default;
  virtual std::optional<OverlayFont> ChooseFont(
      const std::function<void(const OverlayFont&)>& apply) = 0;
};

}  // namespace klatkarz
