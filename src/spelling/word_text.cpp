/*
 * Converts words between UTF-16 and UTF-8, joining surrogate pairs into one code point and
 * splitting code points above U+FFFF back into pairs.
 */
#include "spelling/word_text.h"

#include "model/utf8.h"

namespace klatkarz {

std::string WordToUtf8(std::u16string_view word) {
  std::string out;
  out.reserve(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    char32_t c = word[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < word.size() && word[i + 1] >= 0xDC00 &&
        word[i + 1] < 0xE000) {
      // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (word[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string WordFromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence s = ReadUtf8Sequence(text, i);
    if (s.length == 0) {
      out.push_back(u'\uFFFD');
      // Moves on by one byte only, so a valid sequence right after the bad byte is still read.
      ++i;
      continue;
    }
    if (s.codePoint >= 0x10000) {
      const char32_t v = s.codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(s.codePoint));
    }
    i += s.length;
  }
  return out;
}

}  // namespace klatkarz
