/*
 * Checks the conversion of Windows-1250 bytes to UTF-8 against a table of byte strings and the
 * exact text each must give, from empty input to a whole Polish phrase.
 */
#include "model/code_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klatkarz {
namespace {

struct CodePageCase {
  std::string bytes;
  std::string utf8;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct.
void PrintTo(const CodePageCase& c, std::ostream* os) {
  *os << "'" << c.utf8 << "'";
}

class Windows1250Table : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(Windows1250Table, Converts) {
  EXPECT_EQ(Windows1250ToUtf8(GetParam().bytes), GetParam().utf8);
}

// The case with an embedded NUL passes an explicit length of 3, because a plain literal would end
// at the NUL and test just "a".
INSTANTIATE_TEST_SUITE_P(
    Letters, Windows1250Table,
    ::testing::Values(CodePageCase{"", ""},
                      CodePageCase{"Ala ma kota {1}{2}|", "Ala ma kota {1}{2}|"},
                      CodePageCase{"\xB9", "ą"}, CodePageCase{"\xB3", "ł"},
                      CodePageCase{"\x9C", "ś"}, CodePageCase{"\xBF", "ż"},
                      CodePageCase{"\xA3", "Ł"}, CodePageCase{"\xA5\xEA\xE6\x9F", "Ąęćź"},
                      CodePageCase{"\x80", "€"}, CodePageCase{"\xF3", "ó"},
                      // Unassigned bytes become the C1 control of the same value.
                      CodePageCase{"\x81", "\xC2\x81"}, CodePageCase{"\x98", "\xC2\x98"},
                      CodePageCase{std::string("a\0b", 3), std::string("a\0b", 3)},
                      CodePageCase{"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
                                   "Zażółć gęślą jaźń"}));

}  // namespace
}  // namespace klatkarz
