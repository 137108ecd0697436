#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/text_encoding.h"

namespace klatkarz {

// The characters of a text the core holds in `encoding`: one per byte in a single-byte encoding;
// otherwise one per UTF-8 sequence (an unpaired UTF-16 surrogate counted as one) and one for each
// byte that starts none.
std::size_t CountCharacters(std::string_view text, TextEncoding encoding);

// A text the core holds in `encoding`, as UTF-8 for a message that quotes it. In the Unicode
// encodings each byte that starts no sequence, and each unpaired surrogate, shows as U+FFFD: the
// message only, the document keeps its bytes.
std::string QuoteAsUtf8(std::string_view text, TextEncoding encoding);

}  // namespace klatkarz
