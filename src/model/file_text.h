#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_encoding.h"

namespace klatkarz {

// A file's text as the core holds it: without the byte-order mark, UTF-16 as UTF-8.
struct CoreText {
  std::string text;
  // Bytes after the last whole UTF-16 code unit; written back after the text.
  std::string tail;
};

// The bytes of a file read in `encoding`. The encoding's mark is taken off when the bytes start
// with it; single-byte and UTF-8 bytes are kept as they are, valid or not.
CoreText FileToCoreText(std::string_view bytes, TextEncoding encoding);

struct FileBytes {
  std::string bytes;
  // Offsets into the core text of bytes that UTF-16 cannot hold (see `Utf8ToUtf16`); a caller
  // tells the user about them before it writes anything.
  std::vector<std::size_t> unwritable;
};

// The bytes a file in `encoding` gets for a core text: the mark, the text, the tail. For every
// encoding, `CoreTextToFile(FileToCoreText(b, e), e)` gives `b` back, byte for byte, whenever `b`
// starts with the mark of `e` (always, for the encodings without one).
FileBytes CoreTextToFile(const CoreText& core, TextEncoding encoding);

}  // namespace klatkarz
