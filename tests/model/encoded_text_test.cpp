/*
 * Checks how text held in memory is counted in characters and turned into UTF-8 for display, given
 * the encoding of the file it belongs to. Each of the two functions has its own table of cases,
 * run by one parameterised test. The encoding decides how the same bytes are read, so several
 * cases repeat a text under another encoding and expect a different result.
 */
#include "model/encoded_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "encoding_samples.h"

namespace klatkarz {
namespace {

using testing::kPolishIso88592;
using testing::kPolishUtf8;
using testing::kPolishWindows1250;

struct CountCase {
  const char* name;
  // For the single-byte encodings this holds the code page's own bytes. The UTF-16 cases hold
  // UTF-8 instead, with an unpaired surrogate as three bytes, and the case with a mark leaves the
  // mark out.
  std::string text;
  TextEncoding encoding;
  std::size_t characters;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class CountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTable, Counts) {
  EXPECT_EQ(CountCharacters(GetParam().text, GetParam().encoding), GetParam().characters);
}

// "Zażółć gęślą jaźń" has 17 characters in every encoding.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountTable,
    ::testing::Values(
        CountCase{"Empty", "", TextEncoding::Utf8, 0},
        CountCase{"Windows1250", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
                  TextEncoding::Windows1250, 17},
        CountCase{"Iso88592", "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1",
                  TextEncoding::Iso88592, 17},
        CountCase{"Utf8", "Zażółć gęślą jaźń", TextEncoding::Utf8, 17},
        CountCase{"Utf8WithMark", "Zażółć gęślą jaźń", TextEncoding::Utf8WithMark, 17},
        CountCase{"Utf16", "Zażółć gęślą jaźń", TextEncoding::Utf16Le, 17},
        // Single-byte text counts bytes even where they would form UTF-8.
        CountCase{"SingleByteLooksLikeUtf8", "\xC5\xBC", TextEncoding::Windows1250, 2},
        CountCase{"FourByte", "a\xF0\x9F\x98\x80", TextEncoding::Utf8, 2},
        // Every byte that starts no sequence is one character.
        CountCase{"StrayBytes", "Ju\xBF\x80", TextEncoding::Utf8, 4},
        CountCase{"CutOff", "a\xE2\x82", TextEncoding::Utf8, 3},
        // An unpaired surrogate of a UTF-16 file is one code unit, elsewhere three bad bytes.
        CountCase{"SurrogateInUtf16", "a\xED\xA0\x80", TextEncoding::Utf16Be, 2},
        CountCase{"SurrogateInUtf8", "a\xED\xA0\x80", TextEncoding::Utf8, 4}));

struct QuoteCase {
  const char* name;
  std::string text;
  TextEncoding encoding;
  // Expected UTF-8. Each bad byte becomes its own U+FFFD, so the overlong pair C0 AF gives two. ED
  // A0 80 gives one for a UTF-16 file, where it stands for a single code unit, but three for a
  // UTF-8 file.
  std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) {
  *os << c.name;
}

class QuoteTable : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTable, Quotes) {
  EXPECT_EQ(QuoteAsUtf8(GetParam().text, GetParam().encoding), GetParam().quoted);
}

// The surrogate literal is split before "b" because a hex escape takes every hex digit after it:
// "\x80b" would be read as one escape too large for a char.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuoteTable,
    ::testing::Values(
        QuoteCase{"Windows1250", kPolishWindows1250, TextEncoding::Windows1250, kPolishUtf8},
        QuoteCase{"Iso88592", kPolishIso88592, TextEncoding::Iso88592, kPolishUtf8},
        QuoteCase{"Utf8", kPolishUtf8, TextEncoding::Utf8, kPolishUtf8},
        QuoteCase{"Utf8WithMark", kPolishUtf8, TextEncoding::Utf8WithMark, kPolishUtf8},
        QuoteCase{"Utf16", kPolishUtf8, TextEncoding::Utf16Le, kPolishUtf8},
        // The same byte reads differently in the two code pages.
        QuoteCase{"B9InWindows1250", "\xB9", TextEncoding::Windows1250, "ą"},
        QuoteCase{"B9InIso88592", "\xB9", TextEncoding::Iso88592, "š"},
        QuoteCase{"StrayByte", "Ju\xBF!", TextEncoding::Utf8, "Ju\uFFFD!"},
        QuoteCase{"CutOffAtTheEnd", "\xC5\xBC\xC5", TextEncoding::Utf8WithMark, "ż\uFFFD"},
        QuoteCase{"Overlong", "\xC0\xAF", TextEncoding::Utf8, "\uFFFD\uFFFD"},
        QuoteCase{"SurrogateInUtf16",
                  "a\xED\xA0\x80"
                  "b",
                  TextEncoding::Utf16Le, "a\uFFFDb"},
        QuoteCase{"SurrogateInUtf8", "a\xED\xA0\x80", TextEncoding::Utf8, "a\uFFFD\uFFFD\uFFFD"},
        QuoteCase{"Nul", std::string("a\0b", 3), TextEncoding::Utf8, std::string("a\0b", 3)}));

}  // namespace
}  // namespace klatkarz
