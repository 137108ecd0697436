#include "model/encoding_detection.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "model/utf8.h"

namespace klatkarz {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// +1: the byte is a Polish letter in Windows-1250 and a rare symbol (or a control) in ISO-8859-2;
// -1: the other way round; 0: both read it alike or neither gives a Polish letter.
constexpr std::array<int8_t, 256> MakeVotes() {
  std::array<int8_t, 256> votes{};
  // In ISO-8859-2 the whole row is C1 controls, which no text holds; in Windows-1250 it holds
  // Ś Ź ś ź and the typographic quotes and dashes Polish texts use.
  for (int b = 0x80; b <= 0x9F; ++b)
    votes[b] = 1;
  // Windows-1250 ą Ą: ISO-8859-2 š Ľ.
  votes[0xB9] = 1;
  votes[0xA5] = 1;
  // ISO-8859-2 ą ś ź Ą Ś Ź: Windows-1250 ± ¶ ľ ˇ ¦ ¬.
  for (int b : {0xB1, 0xB6, 0xBC, 0xA1, 0xA6, 0xAC})
    votes[b] = -1;
  return votes;
}

constexpr std::array<int8_t, 256> kVotes = MakeVotes();

// True when none of the eight bytes at `p` has its high bit set.
bool EightAscii(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark))
    return TextEncoding::Utf8WithMark;
  if (bytes.starts_with(kUtf16LeMark))
    return TextEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeMark))
    return TextEncoding::Utf16Be;

  bool wellFormedUtf8 = true;
  bool beyondAscii = false;
  int64_t votes = 0;
  const std::size_t size = bytes.size();
  std::size_t pos = 0;
  while (pos < size) {
    if (pos + 8 <= size && EightAscii(bytes.data() + pos)) {
      pos += 8;
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[pos]);
    if (b < 0x80) {
      ++pos;
      continue;
    }
    beyondAscii = true;
    if (wellFormedUtf8) {
      // Every Polish letter is a two-byte sequence: take those without the general reader. No
      // lead byte of one has a vote.
      if (b >= 0xC2 && b <= 0xDF && pos + 1 < size &&
          (static_cast<unsigned char>(bytes[pos + 1]) & 0xC0) == 0x80) {
        votes += kVotes[static_cast<unsigned char>(bytes[pos + 1])];
        pos += 2;
        continue;
      }
      const std::size_t length = ReadUtf8Sequence(bytes, pos).length;
      if (length != 0) {
        // Count the sequence's bytes too, in case a later byte shows it is no UTF-8 after all.
        for (std::size_t i = 0; i < length; ++i)
          votes += kVotes[static_cast<unsigned char>(bytes[pos + i])];
        pos += length;
        continue;
      }
      wellFormedUtf8 = false;
    }
    votes += kVotes[b];
    ++pos;
  }
  if (beyondAscii && wellFormedUtf8)
    return TextEncoding::Utf8;
  return votes < 0 ? TextEncoding::Iso88592 : TextEncoding::Windows1250;
}

}  // namespace klatkarz
