/*
 * Translates encodings to and from strings and deals with their byte-order marks. Names are
 * coarser than encodings: both UTF-8 forms share one and both UTF-16 orders another, so going
 * through `EncodingName` and `EncodingFromName` can lose the mark or the byte order. The keys in
 * `kKeys` keep them apart, and `WithMarkOf` can recover the lost part from a file's first bytes.
 */
#include "model/text_encoding.h"

#include <utility>

namespace klatkarz {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return "windows-1250";
    case TextEncoding::Iso88592:
      return "iso-8859-2";
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
      return "utf-8";
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return "utf-16";
  }
  // Reached only by a value that none of the cases names; leaving out a default lets compilers
  // warn when a new encoding is not handled.
  return "windows-1250";
}

// The match is exact, case included. A shared name gives one fixed member, UTF-8 without a mark or
// UTF-16 little endian.
std::optional<TextEncoding> EncodingFromName(std::string_view name) {
  if (name == "windows-1250")
    return TextEncoding::Windows1250;
  if (name == "iso-8859-2")
    return TextEncoding::Iso88592;
  if (name == "utf-8")
    return TextEncoding::Utf8;
  if (name == "utf-16")
    return TextEncoding::Utf16Le;
  return std::nullopt;
}

namespace {

// One table serves both directions, so keys must stay unique. An encoding without a row would get
// the first row's key from `EncodingKey`, which makes the order matter too.
constexpr std::pair<TextEncoding, std::string_view> kKeys[] = {
    {TextEncoding::Windows1250, "windows-1250"},
    {TextEncoding::Iso88592, "iso-8859-2"},
    {TextEncoding::Utf8, "utf-8"},
    {TextEncoding::Utf8WithMark, "utf-8-bom"},
    {TextEncoding::Utf16Le, "utf-16le"},
    {TextEncoding::Utf16Be, "utf-16be"},
};

}  // namespace

std::string_view EncodingKey(TextEncoding encoding) {
  for (const auto& [each, key] : kKeys) {
    if (each == encoding)
      return key;
  }
  return kKeys[0].second;
}

std::optional<TextEncoding> EncodingFromKey(std::string_view key) {
  for (const auto& [each, known] : kKeys) {
    if (key == known)
      return each;
  }
  return std::nullopt;
}

std::string_view EncodingLabel(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return "Windows-1250";
    case TextEncoding::Iso88592:
      return "ISO-8859-2";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf8WithMark:
      return "UTF-8 z BOM";
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return "UTF-16";
  }
  return "Windows-1250";
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8WithMark:
      return kUtf8Mark;
    case TextEncoding::Utf16Le:
      return kUtf16LeMark;
    case TextEncoding::Utf16Be:
      return kUtf16BeMark;
    // Plain `Utf8` ends here as well, so a mark in a file read as `Utf8` is not stripped but stays
    // in its text.
    default:
      return {};
  }
}

TextEncoding WithMarkOf(TextEncoding chosen, std::string_view bytes) {
  switch (chosen) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
      // A mark in the bytes is only ever added to the choice: `Utf8WithMark` stays as chosen even
      // when the bytes have none.
      return bytes.starts_with(kUtf8Mark) ? TextEncoding::Utf8WithMark : chosen;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      // Here the bytes overrule the choice: `Utf16Le` for a file that starts with FE FF becomes
      // `Utf16Be`.
      if (bytes.starts_with(kUtf16LeMark))
        return TextEncoding::Utf16Le;
      if (bytes.starts_with(kUtf16BeMark))
        return TextEncoding::Utf16Be;
      return chosen;
    // A single-byte choice stands whatever the bytes begin with.
    default:
      return chosen;
  }
}

bool IsSingleByte(TextEncoding encoding) {
  return encoding == TextEncoding::Windows1250 || encoding == TextEncoding::Iso88592;
}

}  // namespace klatkarz
