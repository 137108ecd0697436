#pragma once

namespace klatkarz {

// The sample shown while the subtitle font is chosen, Windows-1250 bytes:
// "Próbny tekst napisu... 0123456|A tutaj polskie krzaki: ĄąĆćĘęŁłŻż".
inline constexpr const char* kSampleSubtitle =
    "Pr\xF3"
    "bny tekst napisu... 0123456|A tutaj polskie krzaki: "
    "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xAF\xBF";

}  // namespace klatkarz
