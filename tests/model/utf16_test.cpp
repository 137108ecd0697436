#include "model/utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "encoding_samples.h"

namespace klatkarz {
namespace {

using testing::Utf16Bytes;

struct Utf16Case {
  const char* name;
  std::u16string units;
  std::string utf8;
};

void PrintTo(const Utf16Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf16Table : public ::testing::TestWithParam<Utf16Case> {};

// Both ways and both byte orders: the units give the UTF-8, the UTF-8 gives the same units back.
TEST_P(Utf16Table, ConvertsBothWays) {
  const Utf16Case& c = GetParam();
  for (bool little : {true, false}) {
    const ByteOrder order = little ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    const std::string bytes = Utf16Bytes(c.units, little);
    const Utf16AsUtf8 decoded = Utf16ToUtf8(bytes, order);
    EXPECT_EQ(decoded.text, c.utf8) << (little ? "LE" : "BE");
    EXPECT_EQ(decoded.tail, "");
    const Utf8AsUtf16 encoded = Utf8ToUtf16(c.utf8, order);
    EXPECT_EQ(encoded.bytes, bytes) << (little ? "LE" : "BE");
    EXPECT_TRUE(encoded.unwritable.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Table,
    ::testing::Values(
        Utf16Case{"Empty", u"", ""},
        Utf16Case{"Polish", testing::kPolishUtf16, testing::kPolishUtf8},
        Utf16Case{"Nul", std::u16string(1, u'\0'), std::string(1, '\0')},
        Utf16Case{"Pair", u"a\U0001F600b",
                  "a\xF0\x9F\x98\x80"
                  "b"},
        Utf16Case{"LastCodePoint", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        Utf16Case{"MarkInsideText", u"a\uFEFF", "a\xEF\xBB\xBF"},
        // Unpaired surrogates keep their value in three-byte form.
        Utf16Case{"HighAlone", std::u16string{u'a', char16_t(0xD800), u'b'},
                  "a\xED\xA0\x80"
                  "b"},
        Utf16Case{"HighAtTheEnd", std::u16string{u'a', char16_t(0xDBFF)}, "a\xED\xAF\xBF"},
        Utf16Case{"LowAlone", std::u16string{char16_t(0xDC00), u'z'}, "\xED\xB0\x80z"},
        Utf16Case{"LowBeforeHigh", std::u16string{char16_t(0xDC00), char16_t(0xD800)},
                  "\xED\xB0\x80\xED\xA0\x80"},
        Utf16Case{"TwoHighsThenLow",
                  std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)},
                  "\xED\xA0\x80\xF0\x90\x80\x80"}));

TEST(Utf16ToUtf8, KeepsAnOddLastByteAside) {
  const Utf16AsUtf8 le = Utf16ToUtf8(std::string("a\0b\0c", 5), ByteOrder::LittleEndian);
  EXPECT_EQ(le.text, "ab");
  EXPECT_EQ(le.tail, "c");
  const Utf16AsUtf8 one = Utf16ToUtf8("\xD8", ByteOrder::BigEndian);
  EXPECT_EQ(one.text, "");
  EXPECT_EQ(one.tail, "\xD8");
  // A high surrogate right before the odd byte has no partner.
  const Utf16AsUtf8 cut = Utf16ToUtf8("\xD8\x3D\xDE", ByteOrder::BigEndian);
  EXPECT_EQ(cut.text, "\xED\xA0\xBD");
  EXPECT_EQ(cut.tail, "\xDE");
}

// Any bytes at all, odd lengths too: decoding and encoding again gives them back.
TEST(Utf16ToUtf8, EveryByteStringSurvivesTheRoundTrip) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> length(0, 41);
  // Surrogate bytes are made frequent so that unpaired and paired ones meet.
  const unsigned char interesting[] = {0x00, 0x41, 0xD8, 0xDB, 0xDC, 0xDF, 0xFE, 0xFF, 0x80};
  std::uniform_int_distribution<int> pick(0, sizeof interesting);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
      const int p = pick(random);
      bytes += static_cast<char>(p == sizeof interesting ? random() & 0xFF : interesting[p]);
    }
    for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
      const Utf16AsUtf8 decoded = Utf16ToUtf8(bytes, order);
      const Utf8AsUtf16 encoded = Utf8ToUtf16(decoded.text, order);
      ASSERT_EQ(encoded.bytes + decoded.tail, bytes) << "round " << round;
      ASSERT_TRUE(encoded.unwritable.empty()) << "round " << round;
    }
  }
}

TEST(Utf8ToUtf16, ReportsBytesItCannotWrite) {
  // A stray continuation byte, a Windows-1250 ż and a cut-off sequence at the end.
  const Utf8AsUtf16 encoded = Utf8ToUtf16(
      "a\x80"
      "b\xBF\xC5",
      ByteOrder::LittleEndian);
  EXPECT_EQ(encoded.unwritable, (std::vector<std::size_t>{1, 3, 4}));
  EXPECT_EQ(encoded.bytes, Utf16Bytes(u"a\uFFFDb\uFFFD\uFFFD", true));
}

}  // namespace
}  // namespace klatkarz
