/*
 * Checks that a document's bytes split into lines, one break style and a final-break flag, and
 * that joining those three parts gives bytes back. Each table row feeds the split's own result
 * straight into the join, so both directions are held to the same case. Two further tests call the
 * join alone, with line lists that did not come from a split.
 */
#include "cli/document_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klatkarz::cli {
namespace {

struct SplitCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
  // One break for the whole document; CR LF when the input has no break at all.
  std::string lineBreak;
  bool endsWithBreak;
  // What joining gives back: the input itself when it uses one break style throughout.
  std::string joined;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class SplitDocumentTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDocumentTest, SplitsAndJoinsBack) {
  const SplitCase& c = GetParam();
  DocumentBytes doc = SplitDocument(c.input);
  EXPECT_EQ(doc.lines, c.lines);
  EXPECT_EQ(doc.lineBreak, c.lineBreak);
  EXPECT_EQ(doc.endsWithBreak, c.endsWithBreak);
  EXPECT_EQ(JoinDocument(doc.lines, doc.lineBreak, doc.endsWithBreak), c.joined);
}

// Only a CR directly before an LF belongs to the break, so "a\r\r\n" gives the line "a\r" and a
// lone CR stays text. The row with a zero byte passes its length, 4, because a string built from
// the bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitDocumentTest,
    ::testing::Values(
        SplitCase{"CrLf",
                  "{1}{2}a\r\n{3}{4}b\r\n",
                  {"{1}{2}a", "{3}{4}b"},
                  "\r\n",
                  true,
                  "{1}{2}a\r\n{3}{4}b\r\n"},
        SplitCase{"Lf", "a\nb\n", {"a", "b"}, "\n", true, "a\nb\n"},
        SplitCase{"CrLfWithoutFinalBreak", "a\r\nb", {"a", "b"}, "\r\n", false, "a\r\nb"},
        SplitCase{"LfWithoutFinalBreak", "a\nb", {"a", "b"}, "\n", false, "a\nb"},
        // One CR LF among LF breaks makes the document a CR LF document.
        SplitCase{"Mixed", "a\nb\r\nc\n", {"a", "b", "c"}, "\r\n", true, "a\r\nb\r\nc\r\n"},
        SplitCase{"LoneCrInLine", "a\rb\nc\n", {"a\rb", "c"}, "\n", true, "a\rb\nc\n"},
        SplitCase{"LoneCrAtEndOfFile", "a\nb\r", {"a", "b\r"}, "\n", false, "a\nb\r"},
        SplitCase{"CrBeforeCrLf", "a\r\r\n", {"a\r"}, "\r\n", true, "a\r\r\n"},
        SplitCase{"OnlyCr", "\r", {"\r"}, "\r\n", false, "\r"},
        SplitCase{"Empty", "", {}, "\r\n", false, ""},
        SplitCase{"OnlyLf", "\n", {""}, "\n", true, "\n"},
        SplitCase{"OnlyCrLf", "\r\n", {""}, "\r\n", true, "\r\n"},
        SplitCase{"EmptyLines", "\n\n\n", {"", "", ""}, "\n", true, "\n\n\n"},
        SplitCase{"NoBreakAtAll", "{1}{2}a", {"{1}{2}a"}, "\r\n", false, "{1}{2}a"},
        SplitCase{"HighAndZeroBytes",
                  std::string("\xB9\x00\xFF\n", 4),
                  {std::string("\xB9\x00\xFF", 3)},
                  "\n",
                  true,
                  std::string("\xB9\x00\xFF\n", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag alone must not produce a break, or a document whose lines were all removed would come
// out as "\r\n".
TEST(JoinDocumentTest, NoLinesGiveEmptyOutputEvenWhenTheInputEndedWithABreak) {
  EXPECT_EQ(JoinDocument({}, "\r\n", true), "");
}

TEST(JoinDocumentTest, AddedLinesTakeTheDocumentsBreak) {
  EXPECT_EQ(JoinDocument({"a", "b", "c"}, "\n", false), "a\nb\nc");
  EXPECT_EQ(JoinDocument({"a", "b"}, "\r\n", true), "a\r\nb\r\n");
}

}  // namespace
}  // namespace klatkarz::cli
