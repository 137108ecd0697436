/*
 * Checks the conversion of ISO-8859-2 bytes to UTF-8 with a table of byte strings and their
 * expected text.
 */
#include "model/iso_8859_2.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "encoding_samples.h"

namespace klatkarz {
namespace {

struct CodePageCase {
  std::string bytes;
  std::string utf8;
};

// GoogleTest calls this to show a case's parameter, so a failure prints readable text instead of
// raw bytes.
void PrintTo(const CodePageCase& c, std::ostream* os) {
  *os << "'" << c.utf8 << "'";
}

class Iso88592Table : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(Iso88592Table, Converts) {
  EXPECT_EQ(Iso88592ToUtf8(GetParam().bytes), GetParam().utf8);
}

// The case with a zero byte passes its length, 3, because a string built from the bare literal
// would end at the zero. Bytes 0x80 to 0x9F keep their number as code points, so 0x80 becomes C2
// 80.
INSTANTIATE_TEST_SUITE_P(
    Letters, Iso88592Table,
    ::testing::Values(CodePageCase{"", ""}, CodePageCase{"{1}{2}Ala|ma", "{1}{2}Ala|ma"},
                      CodePageCase{"\xB1\xB6\xBC\xA1\xA6\xAC", "ąśźĄŚŹ"},
                      CodePageCase{"\xEA\xE6\xB3\xF1\xF3\xBF", "ęćłńóż"},
                      CodePageCase{"\xA9\xB9\xA5\xB5\xAE\xBE", "ŠšĽľŽž"},
                      CodePageCase{"\xA0", "\xC2\xA0"}, CodePageCase{"\xFF", "˙"},
                      // The row that Windows-1250 fills stays controls.
                      CodePageCase{"\x80\x9C\x9F", "\xC2\x80\xC2\x9C\xC2\x9F"},
                      CodePageCase{std::string("a\0b", 3), std::string("a\0b", 3)},
                      CodePageCase{testing::kPolishIso88592, testing::kPolishUtf8}));

}  // namespace
}  // namespace klatkarz
