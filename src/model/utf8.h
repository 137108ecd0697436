#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace klatkarz {

// Appends the UTF-8 form of a code point up to U+10FFFF. A surrogate value gets the three-byte
// form of its number, which is how an unpaired UTF-16 surrogate is kept in the core.
void AppendUtf8(std::string& out, char32_t codePoint);

struct Utf8Sequence {
  // 0 when the byte at the position starts no well-formed sequence.
  std::size_t length = 0;
  char32_t codePoint = 0;
};

// The well-formed UTF-8 sequence that starts at `pos` (which must lie inside `text`). Stray
// continuation bytes, overlong forms, cut-off sequences and values past U+10FFFF start none; so do
// the three-byte forms of surrogates unless `surrogates` allows them.
Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t pos, bool surrogates = false);

}  // namespace klatkarz
