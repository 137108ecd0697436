// Encoding detection and the conversions between a file's bytes and the text the core holds,
// on arbitrary bytes: a file read in an encoding and written back in it comes out byte for byte,
// and the UTF-8 quoted in messages is always well-formed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/encoded_text.h"
#include "model/encoding_detection.h"
#include "model/file_text.h"
#include "model/text_encoding.h"
#include "model/utf16.h"
#include "valid_utf8.h"

namespace {

using namespace klatkarz;

constexpr TextEncoding kEncodings[] = {TextEncoding::Windows1250, TextEncoding::Iso88592,
                                       TextEncoding::Utf8,        TextEncoding::Utf8WithMark,
                                       TextEncoding::Utf16Le,     TextEncoding::Utf16Be};

void Check(bool condition) {
  if (!condition)
    std::abort();
}

bool HasNonAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return true;
  }
  return false;
}

bool HasTwoByteSequence(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xC2 && byte <= 0xDF;
  });
}

void CheckDetection(std::string_view bytes) {
  const TextEncoding detected = DetectEncoding(bytes);
  for (TextEncoding marked :
       {TextEncoding::Utf8WithMark, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    if (bytes.starts_with(ByteOrderMark(marked))) {
      Check(detected == marked);
      return;
    }
  }
  if (!HasNonAscii(bytes))
    Check(detected == TextEncoding::Windows1250);
  else if (fuzz::IsValidUtf8(bytes))
    // A short code-page text can be valid UTF-8 by chance, made of two-byte sequences: it may be
    // read as the code page. Any other valid UTF-8 is UTF-8.
    Check(detected == TextEncoding::Utf8 || (HasTwoByteSequence(bytes) && IsSingleByte(detected)));
  else
    Check(IsSingleByte(detected));
}

void CheckRoundTrip(std::string_view bytes, TextEncoding encoding) {
  const CoreText core = FileToCoreText(bytes, encoding);
  const FileBytes file = CoreTextToFile(core, encoding);
  if (bytes.starts_with(ByteOrderMark(encoding)))
    Check(file.bytes == bytes);
  // Whatever UTF-16 gave, UTF-16 can hold again.
  if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be)
    Check(file.unwritable.empty());

  const std::size_t characters = CountCharacters(core.text, encoding);
  if (IsSingleByte(encoding))
    Check(characters == core.text.size());
  else
    Check(characters <= core.text.size());
  Check(fuzz::IsValidUtf8(QuoteAsUtf8(core.text, encoding)));
  // The raw bytes as a text of the encoding too: they need not be what a file read gives.
  CountCharacters(bytes, encoding);
  Check(fuzz::IsValidUtf8(QuoteAsUtf8(bytes, encoding)));
}

void CheckUtf16(std::string_view bytes, ByteOrder order) {
  const Utf16AsUtf8 text = Utf16ToUtf8(bytes, order);
  const Utf8AsUtf16 back = Utf8ToUtf16(text.text, order);
  Check(back.unwritable.empty());
  Check(back.bytes + text.tail == bytes);
  // Any UTF-8 at all becomes UTF-16; only the bytes that start no sequence are listed.
  const Utf8AsUtf16 any = Utf8ToUtf16(bytes, order);
  for (std::size_t offset : any.unwritable)
    Check(offset < bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024)
    return -1;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDetection(bytes);
  for (TextEncoding encoding : kEncodings)
    CheckRoundTrip(bytes, encoding);
  CheckUtf16(bytes, ByteOrder::LittleEndian);
  CheckUtf16(bytes, ByteOrder::BigEndian);
  return 0;
}
