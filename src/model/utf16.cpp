/*
 * Converts whole texts between UTF-16 bytes and the UTF-8 the core works on. Each direction walks
 * its input once, joining or splitting surrogate pairs on the way. Lone surrogates pass through as
 * three-byte forms in both directions, so reading a file and writing it back with the same byte
 * order gives the same code units.
 */
#include "model/utf16.h"

#include <cstdint>

#include "model/utf8.h"

namespace klatkarz {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t UnitAt(std::string_view bytes, std::size_t pos, ByteOrder order) {
  const auto first = static_cast<unsigned char>(bytes[pos]);
  const auto second = static_cast<unsigned char>(bytes[pos + 1]);
  return order == ByteOrder::LittleEndian ? (second << 8) | first : (first << 8) | second;
}

// Writes one code unit at `out` and returns the position after it.
char* PutUnit(char* out, char32_t unit, ByteOrder order) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out[0] = order == ByteOrder::LittleEndian ? low : high;
  out[1] = order == ByteOrder::LittleEndian ? high : low;
  return out + 2;
}

}  // namespace

Utf16AsUtf8 Utf16ToUtf8(std::string_view bytes, ByteOrder order) {
  Utf16AsUtf8 result;
  // An estimate for mostly ASCII text, where two bytes become one; the string grows by itself if
  // more is needed.
  result.text.reserve(bytes.size() / 2 + bytes.size() / 8);
  const std::size_t whole = bytes.size() - bytes.size() % 2;
  for (std::size_t pos = 0; pos < whole; pos += 2) {
    const char32_t unit = UnitAt(bytes, pos, order);
    // The bound makes sure a whole second unit follows; a high surrogate at the very end is kept
    // as a lone one.
    if (IsHighSurrogate(unit) && pos + 2 < whole) {
      const char32_t next = UnitAt(bytes, pos + 2, order);
      if (IsLowSurrogate(next)) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        AppendUtf8(result.text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        pos += 2;
        continue;
      }
    }
    AppendUtf8(result.text, unit);
  }
  result.tail = std::string(bytes.substr(whole));
  return result;
}

Utf8AsUtf16 Utf8ToUtf16(std::string_view text, ByteOrder order) {
  Utf8AsUtf16 result;
  // No UTF-8 byte gives more than one code unit.
  result.bytes.resize(text.size() * 2);
  char* out = result.bytes.data();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out = PutUnit(out, b, order);
      ++pos;
      continue;
    }
    // Surrogate forms must be allowed here, or the lone surrogates Utf16ToUtf8 stored would be
    // reported as unwritable.
    const Utf8Sequence seq = ReadUtf8Sequence(text, pos, true);
    if (seq.length == 0) {
      result.unwritable.push_back(pos);
      out = PutUnit(out, kReplacement, order);
      // Only one byte is skipped, so the byte after it is tried as the start of a sequence of its
      // own.
      ++pos;
      continue;
    }
    if (seq.codePoint >= 0x10000) {
      const char32_t offset = seq.codePoint - 0x10000;
      out = PutUnit(out, 0xD800 + (offset >> 10), order);
      out = PutUnit(out, 0xDC00 + (offset & 0x3FF), order);
    } else {
      out = PutUnit(out, seq.codePoint, order);
    }
    pos += seq.length;
  }
  // The buffer was sized for the worst case; this cuts it back to what was written.
  result.bytes.resize(static_cast<std::size_t>(out - result.bytes.data()));
  return result;
}

}  // namespace klatkarz
