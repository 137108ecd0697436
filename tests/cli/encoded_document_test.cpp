/*
 * Checks that a file's bytes become the lines the core works on and return as the same bytes.
 * Reading yields a document that records the encoding, lines and any leftover byte, and writing
 * takes that document along with the lines, so changed lines still go out in the file's own form.
 * The table covers unchanged round trips, with the encoding detected or chosen. The separate tests
 * cover a leftover byte, edited lines and lines that UTF-16 cannot express.
 */
#include "cli/encoded_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace klatkarz::cli {
namespace {

using Lines = std::vector<std::string>;

// A literal's bytes, NULs included.
template <std::size_t N>
std::string B(const char (&bytes)[N]) {
  // N counts the literal's closing NUL, so N - 1 drops that one and keeps those inside: B("\0y\0")
  // has 3 bytes.
  return std::string(bytes, N - 1);
}

struct FileCase {
  const char* name;
  std::string bytes;
  // Empty leaves the encoding to be detected from the bytes. A chosen value may still differ from
  // `encoding` below, since a mark in the file can settle the UTF-8 form or the UTF-16 byte order.
  std::optional<TextEncoding> chosen;
  TextEncoding encoding;
  // Single-byte files keep their raw bytes here, while UTF-16 arrives as UTF-8: the units 0x015A
  // 0x0107 become "Ść". In the row that reads UTF-8 as UTF-16, the final 0x0A pairs with 0xBC into
  // the unit 0x0ABC, so it ends no line.
  Lines lines;  // as the core holds them
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadDocumentTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReadDocumentTest, GivesTheCoreLinesAndWritesThemBackUnchanged) {
  const FileCase& c = GetParam();
  const EncodedDocument document = ReadDocument(c.bytes, c.chosen);
  EXPECT_EQ(document.encoding, c.encoding);
  EXPECT_EQ(document.text.lines, c.lines);
  // The lines go back untouched, so any byte that reading lost or normalised shows up as a
  // difference from the input.
  const DocumentOutput output = WriteDocument(document.text.lines, document);
  EXPECT_EQ(output.bytes, c.bytes);
  EXPECT_TRUE(output.unwritableLines.empty());
}

using E = TextEncoding;

// "{1}{}Ść" and "{2}{}ż" in each form.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadDocumentTest,
    ::testing::Values(
        FileCase{"Windows1250",
                 "{1}{}\x8C\xE6\r\n{2}{}\xBF\r\n",
                 {},
                 E::Windows1250,
                 {"{1}{}\x8C\xE6", "{2}{}\xBF"}},
        FileCase{"Iso88592",
                 "{1}{}\xA6\xE6\n{2}{}\xBF\n",
                 {},
                 E::Iso88592,
                 {"{1}{}\xA6\xE6", "{2}{}\xBF"}},
        FileCase{"Utf8", "{1}{}Ść\n{2}{}ż", {}, E::Utf8, {"{1}{}Ść", "{2}{}ż"}},
        // The mark is no part of the first line, which stays a frame line.
        FileCase{"Utf8WithMark",
                 "\xEF\xBB\xBF{1}{}Ść\r\n{2}{}ż\r\n",
                 {},
                 E::Utf8WithMark,
                 {"{1}{}Ść", "{2}{}ż"}},
        FileCase{"Utf16Le",
                 B("\xFF\xFE{\0"
                   "1\0}\0{\0}\0\x5A\x01\x07\x01\n\0"),
                 {},
                 E::Utf16Le,
                 {"{1}{}Ść"}},
        FileCase{"Utf16Be",
                 B("\xFE\xFF\0{\0"
                   "1\0}\0{\0}\x01\x7B\0\r\0\n"),
                 {},
                 E::Utf16Be,
                 {"{1}{}Ż"}},
        FileCase{"EmptyFile", "", {}, E::Windows1250, {}},
        FileCase{"OnlyAMark", "\xEF\xBB\xBF", {}, E::Utf8WithMark, {}},
        // Chosen encodings: the mark the file has decides the UTF-8 form and UTF-16 byte order.
        FileCase{"ChosenUtf8FollowsTheMark", "\xEF\xBB\xBFx\n", E::Utf8, E::Utf8WithMark, {"x"}},
        FileCase{
            "ChosenUtf16FollowsTheBigEndianMark", B("\xFE\xFF\0x"), E::Utf16Le, E::Utf16Be, {"x"}},
        // UTF-16 without a mark comes back without one.
        FileCase{
            "ChosenUtf16WithoutAMark", B("{\0}\0\n\0a\0"), E::Utf16Le, E::Utf16Le, {"{}", "a"}},
        // Bytes the chosen encoding cannot read are kept as they are.
        FileCase{"Windows1250ChosenAsUtf8", "{1}{}\x8C\xE6\n", E::Utf8, E::Utf8, {"{1}{}\x8C\xE6"}},
        FileCase{"Utf8ChosenAsWindows1250",
                 "\xEF\xBB\xBF{1}{}\xC5\xBC\n",
                 E::Windows1250,
                 E::Windows1250,
                 {"\xEF\xBB\xBF{1}{}\xC5\xBC"}},
        FileCase{"Utf16ChosenAsIso88592",
                 B("\xFF\xFEx\0\n\0y\0"),
                 E::Iso88592,
                 E::Iso88592,
                 {B("\xFF\xFEx\0"), B("\0y\0")}},
        // The byte pairs of UTF-8 read as UTF-16 code units.
        FileCase{"Utf8ChosenAsUtf16",
                 "{1}{}\xC5\xBC\n",
                 E::Utf16Le,
                 E::Utf16Le,
                 {"\xE3\x85\xBB\xE7\xAD\xBD\xEC\x95\xBD\xE0\xAA\xBC"}},
        // A surrogate without its partner.
        FileCase{"UnpairedSurrogate", B("\xFF\xFE\x00\xD8x\0"), {}, E::Utf16Le, {"\xED\xA0\x80x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadDocumentTest, AnOddLastByteOfUtf16IsKeptAfterTheText) {
  // After the two mark bytes come three whole code units, "x", LF and "y", and then a single byte
  // that has no partner.
  const std::string bytes = B("\xFF\xFEx\0\n\0y\0z");
  const EncodedDocument document = ReadDocument(bytes, std::nullopt);
  EXPECT_EQ(document.text.lines, (Lines{"x", "y"}));
  EXPECT_EQ(document.tail, "z");
  EXPECT_EQ(WriteDocument(document.text.lines, document).bytes, bytes);
}

TEST(WriteDocumentTest, WritesChangedLinesInTheFilesEncodingAndMark) {
  // The literals are cut after \0 where a digit follows, because "\01" would be read as one octal
  // escape instead of a NUL and the digit 1.
  const EncodedDocument document = ReadDocument(B("\xFE\xFF\0{\0"
                                                  "1\0}\0{\0}\0a\0\r\0\n"),
                                                std::nullopt);
  // The added line "b" gets a CR LF too, since the source ended with a break, and "ą", U+0105, is
  // written high byte first as 01 05.
  EXPECT_EQ(WriteDocument({"{11}{}ą", "b"}, document).bytes,
            B("\xFE\xFF\0{\0"
              "1\0"
              "1\0}\0{\0}\x01\x05\0\r\0\n\0b\0\r\0\n"));
}

// Only text has a UTF-16 form; a byte that starts no UTF-8 sequence cannot be written.
TEST(WriteDocumentTest, NamesTheLinesUtf16CannotHoldAndTheSingleByteFormsKeepThem) {
  const Lines lines{"{1}{}a", "{2}{}\xBF\xE6", "ok", "\x80", "ok"};
  const EncodedDocument utf16 = ReadDocument("\xFF\xFE", std::nullopt);
  const DocumentOutput refused = WriteDocument(lines, utf16);
  // Indexes count from 0, while the message below counts lines from 1, so 1 and 3 are reported as
  // 2 and 4.
  EXPECT_EQ(refused.unwritableLines, (std::vector<int>{1, 3}));
  EXPECT_EQ(UnwritableLinesMessage(refused.unwritableLines, utf16.encoding),
            "linie 2, 4 zawierają bajty, których nie da się zapisać w kodowaniu UTF-16; plik nie "
            "został zapisany");
  // A single line takes the singular wording.
  EXPECT_EQ(UnwritableLinesMessage({0}, utf16.encoding),
            "linia 1 zawiera bajty, których nie da się zapisać w kodowaniu UTF-16; plik nie został "
            "zapisany");

  // By the table above, the first two inputs read as Windows-1250 and as UTF-8 with a mark; the
  // third holds the single byte 0xB6 before its break. The same lines that UTF-16 refused must
  // pass in each of them.
  for (const char* bytes : {"", "\xEF\xBB\xBF", "\xB6\n"}) {
    const EncodedDocument other = ReadDocument(bytes, std::nullopt);
    const DocumentOutput output = WriteDocument(lines, other);
    EXPECT_TRUE(output.unwritableLines.empty()) << EncodingLabel(other.encoding);
    // The two bytes must stand side by side and unconverted, even in the UTF-8 form, where they
    // are no valid sequence.
    EXPECT_NE(output.bytes.find("\xBF\xE6"), std::string::npos) << EncodingLabel(other.encoding);
  }
}

}  // namespace
}  // namespace klatkarz::cli
