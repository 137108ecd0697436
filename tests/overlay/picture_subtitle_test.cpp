#include "overlay/picture_subtitle.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

// The override block the default font gives: bottom centre, Arial 29 px bold, white, outlined.
constexpr const char* kDefaultStyle =
    "{\\an2\\fnArial\\fs29\\b1\\i0\\u0\\s0\\1c&HFFFFFF&\\3c&H000000&\\bord2\\shad0}";

TEST(PictureSubtitleEvent, RowsAndEscapes) {
  const struct {
    const char* text;  // Windows-1250 bytes
    const char* body;  // what follows the style block, UTF-8
  } cases[] = {
      {"Ala|ma kota", "Ala\\Nma kota"},
      {"jeden wiersz", "jeden wiersz"},
      {"a|b|c", "a\\Nb|c"},
      {"przed|", "przed\\N"},
      {"{y:i}kursywa", "\\{y:i\\}kursywa"},
      {"a}b", "a\\}b"},
      {"C:\\Napisy\\nowe", "C:\\\xE2\x81\xA0Napisy\\\xE2\x81\xA0nowe"},
      {"\\{", "\\\xE2\x81\xA0\\{"},
      {"Za\xBF\xF3\xB3\xE6 g\xEA\x9C"
       "l\xB9|\xA3\xF3"
       "d\x9F",
       "Zażółć gęślą\\NŁódź"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureSubtitleEvent(c.text, PictureFont{}), std::string(kDefaultStyle) + c.body)
        << c.text;
}

TEST(PictureSubtitleEvent, EmptyTextDrawsNothing) {
  EXPECT_EQ(PictureSubtitleEvent("", PictureFont{}), "");
}

TEST(PictureSubtitleEvent, TakesTheSubtitleFont) {
  const struct {
    PictureFont font;
    const char* style;
  } cases[] = {
      {{"Times New Roman", 40, 0x0000FF, false, true, false, false},
       "{\\an2\\fnTimes New Roman\\fs40\\b0\\i1\\u0\\s0\\1c&H0000FF&\\3c&H000000&\\bord2\\shad0}"},
      {{"DejaVu Sans", 12, 0x00A1B2C3, true, false, true, true},
       "{\\an2\\fnDejaVu Sans\\fs12\\b1\\i0\\u1\\s1\\1c&HA1B2C3&\\3c&H000000&\\bord2\\shad0}"},
      // A name must not end the block early; only the colour's low 24 bits count.
      {{"Zła{czcionka}\\", 8, 0xFF102030, false, false, false, false},
       "{\\an2\\fnZłaczcionka\\fs8\\b0\\i0\\u0\\s0\\1c&H102030&\\3c&H000000&\\bord2\\shad0}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureSubtitleEvent("x", c.font), std::string(c.style) + "x") << c.style;
}

}  // namespace
}  // namespace klatkarz
