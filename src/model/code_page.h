#pragma once

#include <string>
#include <string_view>

namespace klatkarz {

// Windows-1250 bytes as UTF-8, for message texts that quote a document line. The five bytes that
// the code page leaves unassigned map to the C1 control of the same value, as Qt's decoder does.
std::string Windows1250ToUtf8(std::string_view bytes);

}  // namespace klatkarz
