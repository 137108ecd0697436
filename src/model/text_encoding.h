#pragma once

#include <optional>
#include <string_view>

namespace klatkarz {

// How a subtitle file's bytes are text. The core holds single-byte documents as their bytes and
// every Unicode document (UTF-16 included) as UTF-8, without the byte-order mark.
enum class TextEncoding { Windows1250, Iso88592, Utf8, Utf8WithMark, Utf16Le, Utf16Be };

// The encodings a user picks from, in the order the window lists them: each label once, UTF-16
// little endian.
inline constexpr TextEncoding kChoosableEncodings[] = {
    TextEncoding::Windows1250, TextEncoding::Iso88592, TextEncoding::Utf8,
    TextEncoding::Utf8WithMark, TextEncoding::Utf16Le};

// The name the batch tool takes and prints: "windows-1250", "iso-8859-2", "utf-8" or "utf-16";
// both UTF-8 forms share one name, and so do both byte orders of UTF-16.
std::string_view EncodingName(TextEncoding encoding);
// The encoding a batch name stands for ("utf-8" gives UTF-8 without a mark, "utf-16" little
// endian); `WithMarkOf` then takes the mark a file actually has into account. Other names give
// nothing.
std::optional<TextEncoding> EncodingFromName(std::string_view name);

// The name a settings or backup file keeps an encoding under: each of the six forms has its own
// ("windows-1250", "iso-8859-2", "utf-8", "utf-8-bom", "utf-16le", "utf-16be").
std::string_view EncodingKey(TextEncoding encoding);
std::optional<TextEncoding> EncodingFromKey(std::string_view key);

// What the window shows for the encoding, in its menu and title strip.
std::string_view EncodingLabel(TextEncoding encoding);

// The byte-order mark a file in the encoding starts with; empty for the encodings without one.
std::string_view ByteOrderMark(TextEncoding encoding);

// The encoding the user chose, adjusted to the mark `bytes` start with: UTF-8 with a UTF-8 mark
// is UTF-8 with a mark, UTF-16 follows the byte order its mark gives. Anything else is kept.
TextEncoding WithMarkOf(TextEncoding chosen, std::string_view bytes);

// Windows-1250 and ISO-8859-2 hold one character per byte; the others are UTF-8 in the core.
bool IsSingleByte(TextEncoding encoding);

}  // namespace klatkarz
