/*
 * Decodes the overlay's two built-in Windows-1250 texts and compares them with the expected
 * Polish, including the bar that separates their lines.
 */
#include "overlay/overlay_text.h"

#include <gtest/gtest.h>

#include "model/code_page.h"
#include "overlay/subtitle_scanner.h"

namespace klatkarz {
namespace {

TEST(OverlayTexts, PolishLettersInTheCodePage) {
  EXPECT_EQ(Windows1250ToUtf8(kSampleSubtitle),
            "Próbny tekst napisu... 0123456|A tutaj polskie krzaki: ĄąĆćĘęŁłŻż");
  EXPECT_EQ(Windows1250ToUtf8(kNoMoreSubtitlesText), "TEN TEKST NIE POWINIEN|SIĘ WYŚWIETLIĆ");
}

}  // namespace
}  // namespace klatkarz
