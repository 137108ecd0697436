#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

enum class ByteOrder { LittleEndian, BigEndian };

struct Utf16AsUtf8 {
  std::string text;
  // A last byte that makes no whole code unit (a file of odd length); it belongs after the text
  // when the file is written back.
  std::string tail;
};

// UTF-16 code units (without the byte-order mark) as UTF-8. Nothing is lost: a surrogate without
// its partner becomes the three-byte form of its value, which `Utf8ToUtf16` turns back into the
// same code unit, and an odd last byte is handed back as the tail.
Utf16AsUtf8 Utf16ToUtf8(std::string_view bytes, ByteOrder order);

struct Utf8AsUtf16 {
  std::string bytes;
  // Offsets into the UTF-8 text of the bytes that start no sequence and so have no UTF-16 form;
  // each was written as U+FFFD. Empty for every text `Utf16ToUtf8` gives.
  std::vector<std::size_t> unwritable;
};

// UTF-8 (three-byte surrogate forms included) as UTF-16 code units, without a byte-order mark.
Utf8AsUtf16 Utf8ToUtf16(std::string_view text, ByteOrder order);

}  // namespace klatkarz
