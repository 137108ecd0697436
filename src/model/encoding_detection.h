#pragma once

#include <string_view>

#include "model/text_encoding.h"

namespace klatkarz {

// The encoding a subtitle file's bytes are most likely in, from one pass over them:
// 1. a byte-order mark decides (UTF-8, UTF-16 little or big endian);
// 2. otherwise well-formed UTF-8 with at least one sequence beyond ASCII is UTF-8, unless most
//    of its characters are two-byte sequences no subtitle holds whose bytes are Polish letters
//    in a code page (a short Windows-1250 text such as "Ćś" reads as U+019C); a handful of
//    Cyrillic letters whose two bytes are both Polish letters in a code page ("Ńś" reads as
//    U+045C ќ) count as such chance sequences too, unless the rest of the file writes Cyrillic;
// 3. otherwise the bytes on which Windows-1250 and ISO-8859-2 disagree vote: a byte that is a
//    Polish letter in one code page and a rare symbol or a control in the other counts for the
//    first (ą ś ź Ą Ś Ź and the whole 0x80..0x9F row for Windows-1250, ą ś ź Ą Ś Ź for
//    ISO-8859-2), and the larger count wins;
// 4. pure ASCII, empty input and a tie are Windows-1250.
TextEncoding DetectEncoding(std::string_view bytes);

}  // namespace klatkarz
