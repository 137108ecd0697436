#pragma once

#include <string>
#include <string_view>

namespace klatkarz {

// ISO-8859-2 bytes as UTF-8, for message texts that quote a document line. The bytes 0x80..0x9F
// are the C1 controls of the same value.
std::string Iso88592ToUtf8(std::string_view bytes);

}  // namespace klatkarz
