#include "model/encoding_detection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "encoding_samples.h"

namespace klatkarz {
namespace {

using testing::kPolishIso88592;
using testing::kPolishUtf16;
using testing::kPolishUtf8;
using testing::kPolishWindows1250;
using testing::Utf16Bytes;

struct DetectionCase {
  const char* name;
  std::string bytes;
  TextEncoding expected;
};

void PrintTo(const DetectionCase& c, std::ostream* os) {
  *os << c.name;
}

class DetectionTable : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DetectionTable, Detects) {
  EXPECT_EQ(DetectEncoding(GetParam().bytes), GetParam().expected);
}

const std::string kAscii = "{1}{50}Ala ma kota|i psa\r\n{60}{}Koniec.\r\n";
// Letters on which both code pages agree: ó ł ż ę ć ń.
const std::string kSharedLetters = "{1}{2}\xF3\xB3\xBF\xEA\xE6\xF1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DetectionTable,
    ::testing::Values(
        DetectionCase{"Empty", "", TextEncoding::Windows1250},
        DetectionCase{"Ascii", kAscii, TextEncoding::Windows1250},
        DetectionCase{"Windows1250", kPolishWindows1250, TextEncoding::Windows1250},
        DetectionCase{"Iso88592", kPolishIso88592, TextEncoding::Iso88592},
        DetectionCase{"Utf8", kPolishUtf8, TextEncoding::Utf8},
        DetectionCase{"Utf8WithMark", "\xEF\xBB\xBF" + kPolishUtf8, TextEncoding::Utf8WithMark},
        DetectionCase{"Utf8MarkOnly", "\xEF\xBB\xBF", TextEncoding::Utf8WithMark},
        // The mark decides even when the rest is no UTF-8.
        DetectionCase{"Utf8MarkBeforeSingleByteText", "\xEF\xBB\xBF" + kPolishIso88592,
                      TextEncoding::Utf8WithMark},
        DetectionCase{"Utf8MarkBeforeAscii", "\xEF\xBB\xBF" + kAscii, TextEncoding::Utf8WithMark},
        DetectionCase{"Utf16Le", "\xFF\xFE" + Utf16Bytes(kPolishUtf16, true),
                      TextEncoding::Utf16Le},
        DetectionCase{"Utf16Be", "\xFE\xFF" + Utf16Bytes(kPolishUtf16, false),
                      TextEncoding::Utf16Be},
        DetectionCase{"Utf16LeMarkOnly", "\xFF\xFE", TextEncoding::Utf16Le},
        DetectionCase{"Utf16BeMarkOnly", "\xFE\xFF", TextEncoding::Utf16Be},
        // Half a mark is no mark.
        DetectionCase{"CutUtf8Mark", "\xEF\xBB", TextEncoding::Windows1250},
        DetectionCase{"SharedLettersOnly", kSharedLetters, TextEncoding::Windows1250},
        // „Tak” – with the Windows-1250 quotes and dash, which are controls in ISO-8859-2.
        DetectionCase{"Windows1250Punctuation", "{1}{2}\x84Tak\x94 \x96 nie\r\n",
                      TextEncoding::Windows1250},
        // ISO-8859-2 ą against Windows-1250 ±: the letter reading wins.
        DetectionCase{"IsoLetterOnly",
                      "{1}{2}b\xB1"
                      "d\xBC\r\n",
                      TextEncoding::Iso88592},
        DetectionCase{"MixedMostlyIso", kPolishIso88592 + kPolishIso88592 + kPolishWindows1250,
                      TextEncoding::Iso88592},
        DetectionCase{"MixedMostlyWindows1250",
                      kPolishWindows1250 + kPolishIso88592 + kPolishWindows1250,
                      TextEncoding::Windows1250},
        // As many votes each way: undecidable.
        DetectionCase{"MixedEven", "\xB9\xB1", TextEncoding::Windows1250},
        // "Już" typed into a UTF-8 file by a single-byte editor: no longer UTF-8.
        DetectionCase{"Utf8WithStrayByte", kPolishUtf8 + "{70}{}Ju\xBF\r\n",
                      TextEncoding::Windows1250},
        DetectionCase{"LeadWithoutContinuation", "{1}{2}\xC5z", TextEncoding::Windows1250},
        DetectionCase{"Utf8CutAtTheEnd", "{1}{2}Za\xC5", TextEncoding::Windows1250},
        DetectionCase{"OverlongSlash", "{1}{2}\xC0\xAF", TextEncoding::Windows1250},
        DetectionCase{"EncodedSurrogate", "{1}{2}\xED\xA0\x80", TextEncoding::Windows1250},
        DetectionCase{"PastLastCodePoint", "{1}{2}\xF4\x90\x80\x80", TextEncoding::Windows1250},
        DetectionCase{"IsoTextThatIsNoUtf8",
                      "{1}{2}\xB6"
                      "ciana\r\n",
                      TextEncoding::Iso88592}));

// A short single-byte text can be well-formed UTF-8 by chance; read as UTF-8 it shows letters no
// subtitle has. Real UTF-8 in the scripts subtitles use stays UTF-8.
INSTANTIATE_TEST_SUITE_P(
    ShortTexts, DetectionTable,
    ::testing::Values(
        // Windows-1250 Ć ś and Ó Ł: UTF-8 would read U+019C and U+04E3.
        DetectionCase{"Windows1250CAcuteSAcute", "{1}{50}\xC6\x9C\r\n{60}{90}Tak\r\n",
                      TextEncoding::Windows1250},
        DetectionCase{"Windows1250OAcuteLStroke", "{1}{50}\xD3\xA3\r\n", TextEncoding::Windows1250},
        DetectionCase{"Windows1250BothPairs", "{1}{50}\xC6\x9C\r\n{60}{90}\xD3\xA3\r\n",
                      TextEncoding::Windows1250},
        // ISO-8859-2 Ć ś (U+01B6 as UTF-8): the code page votes still choose ISO-8859-2.
        DetectionCase{"Iso88592CAcuteSAcute", "{1}{50}\xC6\xB6\r\n", TextEncoding::Iso88592},
        DetectionCase{"Utf8Polish", "{1}{50}Zażółć gęślą jaźń\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8PolishCapitals", "{1}{50}ĆŚ ÓŁ\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Russian", "{1}{50}Привет, как дела?|Хорошо, спасибо.\r\n",
                      TextEncoding::Utf8},
        DetectionCase{"Utf8RussianShort", "{1}{50}сь\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Ukrainian", "{1}{50}Ґанок їжака\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Greek", "{1}{50}Καλημέρα σας\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Emoji", "{1}{50}Dobranoc 😀\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Romanian", "{1}{50}Știință și țară\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Vietnamese", "{1}{50}Cơ hội từ đây\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8Kazakh", "{1}{50}Сәлеметсіз бе, қалың қалай?\r\n", TextEncoding::Utf8},
        // Windows-1250 Ń ś is U+045C ќ, Ń Ś is U+044C ь: one Cyrillic letter in a Latin text
        // is chance, as is one on its own.
        DetectionCase{"Windows1250NAcuteSAcuteAmongLatin",
                      "00:01:02:Dobry wieczor\r\n22:47:00:\xD1\x9C\r\n22:48:00:Tak\r\n",
                      TextEncoding::Windows1250},
        DetectionCase{"Windows1250NAcuteSAcuteAlone", "22:47:00:\xD1\x9C\r\n",
                      TextEncoding::Windows1250},
        DetectionCase{"Windows1250NAcuteCapitalSAcute", "{1}{50}Ok\r\n{60}{90}\xD1\x8C\r\n",
                      TextEncoding::Windows1250},
        // The same letters where the file writes Cyrillic are letters.
        DetectionCase{"Utf8MacedonianKje", "{1}{50}ќе\r\n", TextEncoding::Utf8},
        DetectionCase{"Utf8RussianSoftSigns", "{1}{50}Мать|семья\r\n{60}{90}рысь\r\n",
                      TextEncoding::Utf8},
        DetectionCase{"Utf8RussianOnlySoftSignLetters",
                      "{1}{50}ья\r\n{60}{90}ьь\r\n{99}{120}яя\r\n", TextEncoding::Utf8},
        // One odd character among ordinary ones is a rare letter, not chance.
        DetectionCase{"Utf8PolishWithOneOddLetter", "{1}{50}Łódź ӣ\r\n", TextEncoding::Utf8}));

// The ASCII runs are skipped in blocks; a non-ASCII byte at any offset of a block must be seen.
TEST(DetectEncoding, SeesALetterAtEveryOffset) {
  for (std::size_t prefix = 0; prefix < 24; ++prefix) {
    for (std::size_t suffix = 0; suffix < 10; ++suffix) {
      const std::string pad(prefix, 'a');
      const std::string after(suffix, 'b');
      EXPECT_EQ(DetectEncoding(pad + "\xC5\xBC" + after), TextEncoding::Utf8)
          << prefix << "+" << suffix;
      EXPECT_EQ(DetectEncoding(pad + "\xB1" + after), TextEncoding::Iso88592)
          << prefix << "+" << suffix;
    }
  }
}

// Well-formed UTF-8 is decided only by the whole file: a bad byte at its very end changes it.
TEST(DetectEncoding, ReadsToTheLastByte) {
  std::string text;
  for (int i = 0; i < 1000; ++i)
    text += kPolishUtf8;
  EXPECT_EQ(DetectEncoding(text), TextEncoding::Utf8);
  EXPECT_EQ(DetectEncoding(text + "\xFF"), TextEncoding::Windows1250);
}

}  // namespace
}  // namespace klatkarz
