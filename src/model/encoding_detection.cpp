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

// The bytes that are a Polish letter in Windows-1250 or in ISO-8859-2.
constexpr std::array<bool, 256> MakePolishLetters() {
  std::array<bool, 256> letters{};
  for (int b : {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,  // Windows-1250
                0xB1, 0xB6, 0xBC, 0xA1, 0xA6, 0xAC})  // ISO-8859-2 ą ś ź Ą Ś Ź
    letters[b] = true;
  return letters;
}

constexpr std::array<bool, 256> kPolishLetters = MakePolishLetters();

// A character of two UTF-8 bytes that no subtitle text holds: C1 controls, Latin Extended-B
// (but for the Romanian comma letters and the Vietnamese horn letters), IPA letters, the
// modifier letters (but for the spacing accents ˆ ˇ ˘ ˙ ˚ ˛ ˜ ˝), combining marks standing on
// their own, and the Cyrillic letters beyond those of the living Slavic alphabets (Ґ ґ kept).
// Greek, the basic Cyrillic block, Armenian, Hebrew and Arabic are real subtitle scripts.
constexpr bool UnusualInSubtitles(uint32_t c) {
  if (c >= 0x80 && c <= 0x9F)
    return true;
  if (c >= 0x180 && c <= 0x24F)
    return !(c >= 0x218 && c <= 0x21B) && c != 0x1A0 && c != 0x1A1 && c != 0x1AF && c != 0x1B0;
  if (c >= 0x250 && c <= 0x36F)
    return !(c >= 0x2C6 && c <= 0x2DD);
  if (c >= 0x460 && c <= 0x4FF)
    return c != 0x490 && c != 0x491;
  return false;
}

// How a two-byte UTF-8 sequence weighs in the choice between UTF-8 and a code page.
enum class PairKind {
  kPlain,
  // An odd character in UTF-8 that holds a Polish letter in the single-byte reading (Ć ś: U+019C
  // Ɯ; Ó Ł: U+04E3 ӣ): a hint that the text is no UTF-8.
  kOdd,
  // A Cyrillic letter whose two bytes are both Polish letters in a code page (Ń ś: U+045C ќ;
  // Ń Ś: U+044C ь): a real letter where Cyrillic is written, chance where it is not.
  kCyrillicOfPolishLetters,
};

constexpr bool Cyrillic(uint32_t c) {
  return c >= 0x400 && c <= 0x52F;
}

PairKind ClassifyPair(unsigned char lead, unsigned char next) {
  const uint32_t c = (static_cast<uint32_t>(lead & 0x1F) << 6) | (next & 0x3Fu);
  if (UnusualInSubtitles(c) && (kPolishLetters[lead] || kPolishLetters[next]))
    return PairKind::kOdd;
  if (Cyrillic(c) && kPolishLetters[lead] && kPolishLetters[next])
    return PairKind::kCyrillicOfPolishLetters;
  return PairKind::kPlain;
}

// At most this many Cyrillic characters in a file are a stray rather than its script.
constexpr int64_t kStrayScriptCharacters = 4;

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
  // Among the UTF-8 characters beyond ASCII: those that look like single-byte Polish letters
  // by chance, and all the others.
  int64_t oddPairs = 0;
  int64_t plainCharacters = 0;
  int64_t cyrillicCharacters = 0;
  int64_t cyrillicOfPolishLetters = 0;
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
        const auto next = static_cast<unsigned char>(bytes[pos + 1]);
        switch (ClassifyPair(b, next)) {
          case PairKind::kOdd:
            ++oddPairs;
            break;
          case PairKind::kCyrillicOfPolishLetters:
            ++cyrillicOfPolishLetters;
            break;
          case PairKind::kPlain:
            ++plainCharacters;
            break;
        }
        if (Cyrillic((static_cast<uint32_t>(b & 0x1F) << 6) | (next & 0x3Fu)))
          ++cyrillicCharacters;
        votes += kVotes[next];
        pos += 2;
        continue;
      }
      const std::size_t length = ReadUtf8Sequence(bytes, pos).length;
      if (length != 0) {
        ++plainCharacters;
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
  // A Cyrillic letter or two in a file that writes no Cyrillic otherwise is weaker evidence than
  // the two Polish letters its bytes are in a code page.
  if (cyrillicCharacters <= kStrayScriptCharacters)
    oddPairs += cyrillicOfPolishLetters;
  else
    plainCharacters += cyrillicOfPolishLetters;
  // A short single-byte text can be well-formed UTF-8 by chance; it is taken for one only when
  // most of its characters are no such chance pairs.
  if (beyondAscii && wellFormedUtf8 && oddPairs <= plainCharacters)
    return TextEncoding::Utf8;
  return votes < 0 ? TextEncoding::Iso88592 : TextEncoding::Windows1250;
}

}  // namespace klatkarz
