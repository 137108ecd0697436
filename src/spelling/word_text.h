#pragma once

#include <string>
#include <string_view>

namespace klatkarz {

// UTF-16 words to UTF-8 and back, for the dictionaries and the personal word list. A byte that
// starts no UTF-8 sequence becomes U+FFFD.
std::string WordToUtf8(std::u16string_view word);
std::u16string WordFromUtf8(std::string_view text);

}  // namespace klatkarz
