/*
 * Encodes single code points as UTF-8 and decodes single sequences with strict checks. The encoder
 * writes surrogate values without complaint, while the decoder takes them only on request, so text
 * that may hold them must be read with that flag set.
 */
#include "model/utf8.h"

#include <cstdint>

namespace klatkarz {

void AppendUtf8(std::string& out, char32_t codePoint) {
  const auto cp = static_cast<uint32_t>(codePoint);
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t pos, bool surrogates) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return {1, lead};
  std::size_t length = 0;
  // The range the second byte must lie in; it is what rules out overlong forms, surrogates and
  // values past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0;
    else if (lead == 0xED && !surrogates)
      high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90;
    else if (lead == 0xF4)
      high = 0x8F;
  } else {
    return {};
  }
  // Has to come before the second byte is read. The subtraction cannot wrap because pos lies
  // inside the text.
  if (text.size() - pos < length)
    return {};
  if (byte(1) < low || byte(1) > high)
    return {};
  // The mask drops the length bits of the lead byte. For C4 85 it is 0x1F, which leaves 4; the
  // loop then makes (4 << 6) | 5 = U+0105.
  char32_t cp = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return {};
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  return {length, cp};
}

}  // namespace klatkarz
