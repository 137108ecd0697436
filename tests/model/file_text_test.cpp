/*
 * Checks that file bytes read into core text and written back come out unchanged. The corpus table
 * runs detection, reading and writing in turn on Polish samples, while the random test skips
 * detection and forces each encoding. Core text keeps single-byte and UTF-8 bytes as they are and
 * holds UTF-16 as UTF-8. The encoding's own byte order mark is taken off on reading and put back
 * on writing.
 */
#include "model/file_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "encoding_samples.h"
#include "model/encoding_detection.h"

namespace klatkarz {
namespace {

using testing::kPolishIso88592;
using testing::kPolishUtf16;
using testing::kPolishUtf8;
using testing::kPolishWindows1250;
using testing::Utf16Bytes;

// Drops every CR, not just those before LF. The samples have CR only in their line breaks, so the
// result is their LF form.
std::string WithLf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c != '\r')
      out += c;
  }
  return out;
}

// Works on code units, before they become bytes. Dropping only the 0x0D byte of a little-endian 0D
// 00 pair would leave its zero behind and shift every later unit.
std::u16string WithLf(std::u16string text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c != u'\r')
      out += c;
  }
  return out;
}

struct CorpusFile {
  const char* name;
  std::string bytes;
  // What detection must report for the bytes; it is not handed to the reader.
  TextEncoding encoding;
  // What the core holds for it.
  std::string core;
};

void PrintTo(const CorpusFile& c, std::ostream* os) {
  *os << c.name;
}

class Corpus : public ::testing::TestWithParam<CorpusFile> {};

// Each file is detected, read into the core and written back byte for byte.
TEST_P(Corpus, ReadsAndWritesBack) {
  const CorpusFile& c = GetParam();
  const TextEncoding detected = DetectEncoding(c.bytes);
  EXPECT_EQ(detected, c.encoding);
  // Reads with the detected encoding, not the expected one, so the test follows the path of a file
  // whose encoding is not known beforehand.
  const CoreText core = FileToCoreText(c.bytes, detected);
  EXPECT_EQ(core.text, c.core);
  // The UTF-16 samples have an even number of bytes, so no half unit is left over.
  EXPECT_EQ(core.tail, "");
  const FileBytes file = CoreTextToFile(core, detected);
  EXPECT_EQ(file.bytes, c.bytes);
  EXPECT_TRUE(file.unwritable.empty());
}

const std::string kMark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    PolishSubtitles, Corpus,
    ::testing::Values(
        CorpusFile{"Windows1250CrLf", kPolishWindows1250, TextEncoding::Windows1250,
                   kPolishWindows1250},
        CorpusFile{"Windows1250Lf", WithLf(kPolishWindows1250), TextEncoding::Windows1250,
                   WithLf(kPolishWindows1250)},
        CorpusFile{"Iso88592CrLf", kPolishIso88592, TextEncoding::Iso88592, kPolishIso88592},
        CorpusFile{"Iso88592Lf", WithLf(kPolishIso88592), TextEncoding::Iso88592,
                   WithLf(kPolishIso88592)},
        CorpusFile{"Utf8CrLf", kPolishUtf8, TextEncoding::Utf8, kPolishUtf8},
        CorpusFile{"Utf8Lf", WithLf(kPolishUtf8), TextEncoding::Utf8, WithLf(kPolishUtf8)},
        CorpusFile{"Utf8WithMarkCrLf", kMark + kPolishUtf8, TextEncoding::Utf8WithMark,
                   kPolishUtf8},
        CorpusFile{"Utf8WithMarkLf", kMark + WithLf(kPolishUtf8), TextEncoding::Utf8WithMark,
                   WithLf(kPolishUtf8)},
        CorpusFile{"Utf16LeCrLf", "\xFF\xFE" + Utf16Bytes(kPolishUtf16, true),
                   TextEncoding::Utf16Le, kPolishUtf8},
        CorpusFile{"Utf16LeLf", "\xFF\xFE" + Utf16Bytes(WithLf(kPolishUtf16), true),
                   TextEncoding::Utf16Le, WithLf(kPolishUtf8)},
        CorpusFile{"Utf16BeCrLf", "\xFE\xFF" + Utf16Bytes(kPolishUtf16, false),
                   TextEncoding::Utf16Be, kPolishUtf8},
        CorpusFile{"Utf16BeLf", "\xFE\xFF" + Utf16Bytes(WithLf(kPolishUtf16), false),
                   TextEncoding::Utf16Be, WithLf(kPolishUtf8)},
        CorpusFile{"Utf8MarkOnly", kMark, TextEncoding::Utf8WithMark, ""},
        CorpusFile{"Utf16MarkOnly", "\xFF\xFE", TextEncoding::Utf16Le, ""},
        CorpusFile{"Empty", "", TextEncoding::Windows1250, ""}));

// The random test covers only the encodings listed here, so a new one needs an entry to be tested.
constexpr TextEncoding kAll[] = {TextEncoding::Windows1250, TextEncoding::Iso88592,
                                 TextEncoding::Utf8,        TextEncoding::Utf8WithMark,
                                 TextEncoding::Utf16Le,     TextEncoding::Utf16Be};

// Whatever the user forces, bytes that do not decode are kept: any file that starts with the
// encoding's mark (or any file at all, for the encodings without one) comes back unchanged.
TEST(FileText, AnyBytesSurviveInEveryEncoding) {
  // The fixed seed makes a failing round repeatable with the same standard library; the
  // distributions may give other values with another one.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> length(0, 33);
  const unsigned char interesting[] = {0x0D, 0x0A, 0xC5, 0xBC, 0xD8, 0xDC, 0xED, 0xA0, 0xFF, 0xFE};
  // The upper bound is inclusive, so this yields 0 to 10. Values 0 to 9 index the array and 10
  // asks for a random byte: 3 gives 0xBC, for example.
  std::uniform_int_distribution<int> pick(0, sizeof interesting);
  for (int round = 0; round < 5000; ++round) {
    std::string body;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
      const int p = pick(random);
      body += static_cast<char>(p == sizeof interesting ? random() & 0xFF : interesting[p]);
    }
    for (TextEncoding e : kAll) {
      // Writing adds the mark, so a body without it would come back longer than it went in.
      const std::string bytes = std::string(ByteOrderMark(e)) + body;
      const FileBytes file = CoreTextToFile(FileToCoreText(bytes, e), e);
      ASSERT_EQ(file.bytes, bytes) << EncodingLabel(e) << ", round " << round;
      ASSERT_TRUE(file.unwritable.empty());
    }
  }
}

TEST(FileText, OddUtf16FileKeepsItsLastByte) {
  const std::string bytes = "\xFF\xFE" + Utf16Bytes(u"{1}{2}ż\r\n", true) + "\x0A";
  // The bytes after the mark are nine whole units and one single byte. That byte cannot form a
  // unit, so it travels in the tail and is appended again on writing.
  const CoreText core = FileToCoreText(bytes, TextEncoding::Utf16Le);
  EXPECT_EQ(core.text, "{1}{2}ż\r\n");
  EXPECT_EQ(core.tail, "\x0A");
  EXPECT_EQ(CoreTextToFile(core, TextEncoding::Utf16Le).bytes, bytes);
}

TEST(FileText, ForcedSingleByteKeepsTheMarkAsText) {
  const std::string bytes = kMark + "{1}{2}a";
  // The mark is removed only when the forced encoding is the one that has it. Otherwise its three
  // bytes stay in the text, or saving would lose them.
  EXPECT_EQ(FileToCoreText(bytes, TextEncoding::Windows1250).text, bytes);
  EXPECT_EQ(FileToCoreText(bytes, TextEncoding::Utf8).text, bytes);
  EXPECT_EQ(FileToCoreText(bytes, TextEncoding::Utf8WithMark).text, "{1}{2}a");
}

TEST(FileText, SavingAddsTheMark) {
  EXPECT_EQ(CoreTextToFile({"{1}{2}ż", ""}, TextEncoding::Utf8WithMark).bytes, kMark + "{1}{2}ż");
  // ż is U+017C, so big-endian order writes 01 7C and little-endian 7C 01.
  EXPECT_EQ(CoreTextToFile({"ż", ""}, TextEncoding::Utf16Be).bytes, "\xFE\xFF\x01\x7C");
  EXPECT_EQ(CoreTextToFile({"ż", ""}, TextEncoding::Utf16Le).bytes, "\xFF\xFE\x7C\x01");
  EXPECT_EQ(CoreTextToFile({"\xBF", ""}, TextEncoding::Windows1250).bytes, "\xBF");
}

// Text that UTF-16 cannot hold is reported, with where it is, rather than lost unnoticed.
TEST(FileText, ReportsWhatUtf16CannotHold) {
  const FileBytes file = CoreTextToFile({"{1}{2}Ju\xBF", ""}, TextEncoding::Utf16Le);
  // "{1}{2}" takes offsets 0 to 5, J is at 6 and u at 7, which puts the stray byte at 8.
  EXPECT_EQ(file.unwritable, (std::vector<std::size_t>{8}));
  EXPECT_TRUE(CoreTextToFile({"{1}{2}Ju\xBF", ""}, TextEncoding::Utf8).unwritable.empty());
}

}  // namespace
}  // namespace klatkarz
