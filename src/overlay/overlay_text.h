#pragma once

#include <string>
#include <string_view>

namespace klatkarz {

// The two rows of the overlay: the text before the first "|" and everything after it, each with
// a space before and after; a text without "|" gives one row and an empty second one.
struct OverlayRows {
  std::string first;
  std::string second;
  bool operator==(const OverlayRows&) const = default;
};
OverlayRows SplitOverlayText(std::string_view text);

// The sample shown while the subtitle font is chosen, Windows-1250 bytes:
// "Próbny tekst napisu... 0123456|A tutaj polskie krzaki: ĄąĆćĘęŁłŻż".
inline constexpr const char* kSampleSubtitle =
    "Pr\xF3"
    "bny tekst napisu... 0123456|A tutaj polskie krzaki: "
    "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xAF\xBF";

}  // namespace klatkarz
