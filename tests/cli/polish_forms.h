/*
 * Converts between UTF-8 text with LF breaks and the bytes of one file form, in both directions.
 * Encode and Decode share one letter table, and a letter outside it fails the running test instead
 * of passing through. Decode drops carriage returns when the form uses CR LF, so a test that cares
 * about breaks must compare the raw bytes against Encode as well.
 */
#pragma once

// The forms a Polish subtitle file comes in, made here from its UTF-8 text and read back, without
// the program's own converters: text of ASCII and the 18 Polish letters only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace klatkarz::batch_test {

// `unit` serves both as code point and as UTF-16 code unit, which are the same number for these
// letters.
struct PolishLetter {
  char16_t unit;
  unsigned char windows1250;
  unsigned char iso88592;
};

// The two single-byte sets differ in only six letters: ą, ś, ź and their capitals. Text without
// any of them has identical bytes in both, so a test that must tell the sets apart needs at least
// one.
inline constexpr PolishLetter kPolishLetters[] = {
    {u'ą', 0xB9, 0xB1}, {u'ć', 0xE6, 0xE6}, {u'ę', 0xEA, 0xEA}, {u'ł', 0xB3, 0xB3},
    {u'ń', 0xF1, 0xF1}, {u'ó', 0xF3, 0xF3}, {u'ś', 0x9C, 0xB6}, {u'ź', 0x9F, 0xBC},
    {u'ż', 0xBF, 0xBF}, {u'Ą', 0xA5, 0xA1}, {u'Ć', 0xC6, 0xC6}, {u'Ę', 0xCA, 0xCA},
    {u'Ł', 0xA3, 0xA3}, {u'Ń', 0xD1, 0xD1}, {u'Ó', 0xD3, 0xD3}, {u'Ś', 0x8C, 0xA6},
    {u'Ź', 0x8F, 0xAC}, {u'Ż', 0xAF, 0xAF},
};

enum class Charset { Windows1250, Iso88592, Utf8, Utf16Le, Utf16Be };

struct FileForm {
  const char* name;
  Charset charset;
  // For the Unicode charsets only; the single-byte ones have no mark to write.
  bool mark = false;
  bool crLf = true;
};

inline void PrintTo(const FileForm& form, std::ostream* os) {
  *os << form.name;
}

// Covers only U+0080 to U+07FF, the two-byte range, which holds the whole table. For ą, U+0105,
// the upper bits give 0xC4 and the lower six 0x85.
inline std::string Utf8Of(char16_t unit) {
  return {static_cast<char>(0xC0 | (unit >> 6)), static_cast<char>(0x80 | (unit & 0x3F))};
}

// `text` has LF breaks; the form's breaks replace them.
inline std::string Encode(std::string_view text, const FileForm& form) {
  std::string out;
  // In the byte charsets this keeps only the low byte, so apart from ASCII it is for UTF-16; the
  // letters of the other charsets are added by the switch further down.
  auto put = [&](char16_t unit) {
    switch (form.charset) {
      case Charset::Utf16Le:
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
        break;
      case Charset::Utf16Be:
        out += static_cast<char>(unit >> 8);
        out += static_cast<char>(unit & 0xFF);
        break;
      default:
        out += static_cast<char>(unit);
        break;
    }
  };
  if (form.mark) {
    if (form.charset == Charset::Utf8)
      out += "\xEF\xBB\xBF";
    else
      put(0xFEFF);
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    // ASCII has the same value in every charset here, and going through `put` widens it to two
    // bytes for UTF-16, the added CR included.
    if (byte < 0x80) {
      if (byte == '\n' && form.crLf)
        put('\r');
      put(byte);
      ++pos;
      continue;
    }
    const PolishLetter* found = nullptr;
    for (const auto& letter : kPolishLetters) {
      // At the end of the text the piece may be one byte long, which then matches no letter.
      if (text.substr(pos, 2) == Utf8Of(letter.unit))
        found = &letter;
    }
    if (found == nullptr) {
      // Marks the test as failed but does not leave the function, hence the return with what was
      // built so far.
      ADD_FAILURE() << "not a Polish letter at " << pos << " of " << text;
      return out;
    }
    switch (form.charset) {
      case Charset::Windows1250:
        out += static_cast<char>(found->windows1250);
        break;
      case Charset::Iso88592:
        out += static_cast<char>(found->iso88592);
        break;
      case Charset::Utf8:
        out += Utf8Of(found->unit);
        break;
      default:
        put(found->unit);
        break;
    }
    // Each letter in the table takes two bytes in UTF-8.
    pos += 2;
  }
  return out;
}

// The file's bytes back as UTF-8 text with LF breaks; a byte or code unit outside the alphabet
// fails the test and shows as '?'.
inline std::string Decode(std::string_view bytes, const FileForm& form) {
  const bool wide = form.charset == Charset::Utf16Le || form.charset == Charset::Utf16Be;
  std::size_t pos = 0;
  if (form.mark) {
    const std::string_view mark = form.charset == Charset::Utf8      ? "\xEF\xBB\xBF"
                                  : form.charset == Charset::Utf16Le ? "\xFF\xFE"
                                                                     : "\xFE\xFF";
    if (!bytes.starts_with(mark)) {
      ADD_FAILURE() << "the byte-order mark is missing";
      return {};
    }
    pos = mark.size();
  }
  std::string out;
  while (pos < bytes.size()) {
    char16_t unit = 0;
    if (wide) {
      if (pos + 1 >= bytes.size()) {
        ADD_FAILURE() << "odd number of bytes";
        break;
      }
      const auto first = static_cast<unsigned char>(bytes[pos]);
      const auto second = static_cast<unsigned char>(bytes[pos + 1]);
      // The bytes 5A 01 read little-endian as 0x015A, which is Ś.
      unit = form.charset == Charset::Utf16Le ? char16_t(first | second << 8)
                                              : char16_t(second | first << 8);
      pos += 2;
    } else {
      unit = static_cast<unsigned char>(bytes[pos]);
      ++pos;
    }
    // In a form with LF breaks a CR is not skipped: it reaches the output as ordinary ASCII and
    // shows up in the comparison.
    if (unit == '\r' && form.crLf) {
      continue;  // checked by the byte comparison that goes with this one
    }
    if (unit < 0x80) {
      out += static_cast<char>(unit);
      continue;
    }
    bool found = false;
    for (const auto& letter : kPolishLetters) {
      if (form.charset == Charset::Utf8) {
        // `pos` already stands past the lead byte, so the pair starts one back, and the increment
        // below steps over its second byte.
        if (bytes.substr(pos - 1, 2) == Utf8Of(letter.unit)) {
          out += Utf8Of(letter.unit);
          ++pos;
          found = true;
          break;
        }
      } else if ((form.charset == Charset::Windows1250 && unit == letter.windows1250) ||
                 (form.charset == Charset::Iso88592 && unit == letter.iso88592) ||
                 (wide && unit == letter.unit)) {
        out += Utf8Of(letter.unit);
        found = true;
        break;
      }
    }
    if (!found) {
      ADD_FAILURE() << "unexpected character " << static_cast<int>(unit) << " in " << form.name;
      out += '?';
    }
  }
  return out;
}

}  // namespace klatkarz::batch_test
