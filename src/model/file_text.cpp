/*
 * Converts between a file's raw bytes and the text the core edits, in both directions. Both
 * functions take the mark from `ByteOrderMark` and branch on the same two UTF-16 cases, so a
 * change in one needs its mirror in the other for the round trip to stay exact.
 */
#include "model/file_text.h"

#include "model/utf16.h"

namespace klatkarz {

CoreText FileToCoreText(std::string_view bytes, TextEncoding encoding) {
  const std::string_view mark = ByteOrderMark(encoding);
  if (!mark.empty() && bytes.starts_with(mark))
    bytes.remove_prefix(mark.size());
  switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      Utf16AsUtf8 decoded =
          Utf16ToUtf8(bytes, encoding == TextEncoding::Utf16Le ? ByteOrder::LittleEndian
                                                               : ByteOrder::BigEndian);
      return {std::move(decoded.text), std::move(decoded.tail)};
    }
    default:
      return {std::string(bytes), {}};
  }
}

FileBytes CoreTextToFile(const CoreText& core, TextEncoding encoding) {
  FileBytes file;
  file.bytes = ByteOrderMark(encoding);
  switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      Utf8AsUtf16 encoded =
          Utf8ToUtf16(core.text, encoding == TextEncoding::Utf16Le ? ByteOrder::LittleEndian
                                                                   : ByteOrder::BigEndian);
      file.bytes += encoded.bytes;
      file.unwritable = std::move(encoded.unwritable);
      break;
    }
    default:
      file.bytes += core.text;
      break;
  }
  // The tail follows the text because its bytes came after the last whole code unit; for the other
  // encodings `FileToCoreText` leaves it empty.
  file.bytes += core.tail;
  return file;
}

}  // namespace klatkarz
