/*
 * Checks reading one UTF-8 sequence at an offset and appending one code point. The table walks the
 * borders of each sequence length and the malformed forms, where a length of 0 stands for "no
 * valid sequence here". The last test joins both functions by reading back what was appended.
 */
#include "model/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klatkarz {
namespace {

struct SequenceCase {
  const char* name;
  std::string bytes;
  // What the first byte starts, without and with surrogates allowed.
  std::size_t length;
  char32_t codePoint;
  std::size_t lengthWithSurrogates;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class SequenceTable : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceTable, Reads) {
  const SequenceCase& c = GetParam();
  const Utf8Sequence seq = ReadUtf8Sequence(c.bytes, 0);
  EXPECT_EQ(seq.length, c.length);
  // For a refused sequence the code point is left open, so the 0 in those rows is just a filler.
  if (c.length != 0) {
    EXPECT_EQ(seq.codePoint, c.codePoint);
  }
  // The third argument admits surrogates in three-byte form. It changes the result for the two
  // surrogate rows alone; overlong and cut-off forms stay refused.
  EXPECT_EQ(ReadUtf8Sequence(c.bytes, 0, true).length, c.lengthWithSurrogates);
}

// Overlong rows hold values that fit a shorter form: C1 BF would be 0x7F, E0 9F BF 0x7FF and F0 8F
// BF BF 0xFFFF. F4 90 80 80 would be 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SequenceTable,
    ::testing::Values(SequenceCase{"Ascii", "a", 1, U'a', 1},
                      SequenceCase{"Nul", std::string(1, '\0'), 1, 0, 1},
                      SequenceCase{"FirstTwoByte", "\xC2\x80", 2, 0x80, 2},
                      SequenceCase{"PolishLetter", "\xC5\xBC", 2, U'ż', 2},
                      SequenceCase{"LastTwoByte", "\xDF\xBF", 2, 0x7FF, 2},
                      SequenceCase{"FirstThreeByte", "\xE0\xA0\x80", 3, 0x800, 3},
                      SequenceCase{"Euro", "\xE2\x82\xAC", 3, U'€', 3},
                      SequenceCase{"BeforeSurrogates", "\xED\x9F\xBF", 3, 0xD7FF, 3},
                      SequenceCase{"HighSurrogate", "\xED\xA0\x80", 0, 0, 3},
                      SequenceCase{"LowSurrogate", "\xED\xBF\xBF", 0, 0, 3},
                      SequenceCase{"LastThreeByte", "\xEF\xBF\xBF", 3, 0xFFFF, 3},
                      SequenceCase{"FirstFourByte", "\xF0\x90\x80\x80", 4, 0x10000, 4},
                      SequenceCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF, 4},
                      SequenceCase{"PastLastCodePoint", "\xF4\x90\x80\x80", 0, 0, 0},
                      SequenceCase{"OverlongTwoByte", "\xC1\xBF", 0, 0, 0},
                      SequenceCase{"OverlongThreeByte", "\xE0\x9F\xBF", 0, 0, 0},
                      SequenceCase{"OverlongFourByte", "\xF0\x8F\xBF\xBF", 0, 0, 0},
                      SequenceCase{"ContinuationAlone", "\x80", 0, 0, 0},
                      SequenceCase{"LeadF5", "\xF5\x80\x80\x80", 0, 0, 0},
                      SequenceCase{"LeadFF", "\xFF", 0, 0, 0},
                      SequenceCase{"CutOff", "\xE2\x82", 0, 0, 0},
                      SequenceCase{"AsciiInsteadOfContinuation", "\xE2\x82z", 0, 0, 0},
                      SequenceCase{"LastByteNotContinuation", "\xF0\x90\x80\xC0", 0, 0, 0}));

TEST(ReadUtf8Sequence, StopsAtTheEndOfTheText) {
  const std::string text = "ab\xC5\xBC\xC5";
  EXPECT_EQ(ReadUtf8Sequence(text, 2).length, 2u);
  // The view ends between C5 and BC, so the reader must respect the view's length although BC
  // follows in memory.
  EXPECT_EQ(ReadUtf8Sequence(std::string_view(text).substr(0, 3), 2).length, 0u);
  EXPECT_EQ(ReadUtf8Sequence(text, 4).length, 0u);
}

TEST(AppendUtf8, WritesWhatIsReadBack) {
  // The values sit on both sides of each change in length, such as 0x7F/0x80 and 0xFFFF/0x10000.
  // D800 and DFFF are written too, which is why the read below allows surrogates.
  for (char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xD800u, 0xDFFFu, 0xE000u,
                      0xFFFDu, 0xFFFFu, 0x10000u, 0x1F600u, 0x10FFFFu}) {
    // The leading x shows that AppendUtf8 adds to the string; the sequence therefore starts at 1
    // and fills the rest.
    std::string out = "x";
    AppendUtf8(out, cp);
    const Utf8Sequence seq = ReadUtf8Sequence(out, 1, true);
    EXPECT_EQ(seq.length, out.size() - 1) << std::hex << static_cast<uint32_t>(cp);
    EXPECT_EQ(seq.codePoint, cp) << std::hex << static_cast<uint32_t>(cp);
  }
}

}  // namespace
}  // namespace klatkarz
