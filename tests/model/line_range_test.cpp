/*
 * Checks how character offsets in a text map to line numbers, and how a selection becomes a range
 * of lines. Line breaks are not stored in the lines, so each call is told whether a break takes
 * one or two characters. One table covers the offset functions; a fixture run for both break
 * widths then covers the selection rules that rest on the same counting.
 */
#include "model/line_range.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/line_list.h"

namespace klatkarz {
namespace {

struct OffsetCase {
  int breakWidth;
  long long offset;
  int line;
  int endLine;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << "offset " << c.offset << ", break width " << c.breakWidth;
}

class OffsetTable : public ::testing::TestWithParam<OffsetCase> {};

// Lines "ab", "cde" and an empty one: with CR LF breaks they take offsets 0-3, 4-8 and 9-10.
TEST_P(OffsetTable, MapsAnOffsetToItsLine) {
  const OffsetCase& c = GetParam();
  VectorLineList lines({"ab", "cde", ""});
  EXPECT_EQ(LineOfOffset(lines, c.offset, c.breakWidth), c.line)
      << "offset " << c.offset << ", break width " << c.breakWidth;
  EXPECT_EQ(LineOfEndOffset(lines, c.offset, c.breakWidth), c.endLine)
      << "end offset " << c.offset << ", break width " << c.breakWidth;
}

INSTANTIATE_TEST_SUITE_P(CrLf, OffsetTable,
                         ::testing::Values(OffsetCase{2, 0, 0, 0}, OffsetCase{2, 1, 0, 0},
                                           OffsetCase{2, 2, 0, 0}, OffsetCase{2, 3, 0, 0},
                                           OffsetCase{2, 4, 1, 0}, OffsetCase{2, 5, 1, 1},
                                           OffsetCase{2, 8, 1, 1}, OffsetCase{2, 9, 2, 1},
                                           OffsetCase{2, 10, 2, 2}, OffsetCase{2, 11, 3, 2},
                                           OffsetCase{2, 12, 3, 3}, OffsetCase{2, 1000, 3, 3}));

INSTANTIATE_TEST_SUITE_P(OneCharacterBreak, OffsetTable,
                         ::testing::Values(OffsetCase{1, 0, 0, 0}, OffsetCase{1, 2, 0, 0},
                                           OffsetCase{1, 3, 1, 0}, OffsetCase{1, 4, 1, 1},
                                           OffsetCase{1, 6, 1, 1}, OffsetCase{1, 7, 2, 1},
                                           OffsetCase{1, 8, 3, 2}, OffsetCase{1, 9, 3, 3}));

TEST(LineOfOffset, EmptyDocument) {
  VectorLineList lines;
  EXPECT_EQ(LineOfOffset(lines, 0, 2), 0);
  EXPECT_EQ(LineOfEndOffset(lines, 0, 2), 0);
  EXPECT_EQ(LineOfOffset(lines, 5, 1), 0);
}

// A document whose lines differ in length, with an empty line, and the offset of each line start.
class SelectionRange : public ::testing::TestWithParam<int> {
 protected:
  // Must stay declared before lines, because members are initialized in declaration order and
  // lines is built from this vector.
  std::vector<std::string> text{"{1}{2}pierwsza",  "",         "{10}{20}abc",    "x",
                                "{30}{40}Ala|kot", "{50}{60}", "ostatnia przed", "{70}{80}koniec"};
  VectorLineList lines{text};

  int width() const { return GetParam(); }
  long long Start(int line) const {
    long long offset = 0;
    for (int i = 0; i < line; ++i)
      offset += static_cast<long long>(text[i].size()) + width();
    return offset;
  }
  // Takes the end as an offset for easier reading in the tests and passes on the length that
  // SelectionLineRange expects.
  LineRange Range(long long selStart, long long selEnd) {
    return SelectionLineRange(lines, selStart, selEnd - selStart, width());
  }
};

void ExpectRange(LineRange r, int first, int end) {
  EXPECT_EQ(r.first, first);
  EXPECT_EQ(r.end, end);
}

// A length of zero means no selection, wherever the caret stands, so the range covers the 8 lines.
TEST_P(SelectionRange, WithoutASelectionTakesTheWholeDocument) {
  ExpectRange(SelectionLineRange(lines, 0, 0, width()), 0, 8);
  ExpectRange(SelectionLineRange(lines, Start(4) + 3, 0, width()), 0, 8);
}

TEST_P(SelectionRange, SelectionWithinOneLineTakesThatLine) {
  ExpectRange(Range(Start(2) + 1, Start(2) + 4), 2, 3);
  ExpectRange(Range(Start(3), Start(3) + 1), 3, 4);
}

TEST_P(SelectionRange, SelectionEndingAtALineStartDoesNotTakeThatLine) {
  ExpectRange(Range(Start(2), Start(5)), 2, 5);
  ExpectRange(Range(Start(2), Start(5) + 1), 2, 6);
  ExpectRange(Range(Start(0), Start(1)), 0, 1);
}

TEST_P(SelectionRange, SelectionOfALineBreakOnlyTakesItsLine) {
  ExpectRange(Range(Start(3) + 1, Start(4)), 3, 4);
  ExpectRange(Range(Start(1), Start(2)), 1, 2);
}

TEST_P(SelectionRange, SelectionFromMiddleToMiddle) {
  ExpectRange(Range(Start(3) + 1, Start(7) + 3), 3, 8);
  ExpectRange(Range(Start(0) + 2, Start(4) + 5), 0, 5);
}

TEST_P(SelectionRange, SelectionToTheEndOfTheText) {
  const long long textEnd = Start(7) + static_cast<long long>(text[7].size());
  ExpectRange(Range(0, textEnd), 0, 8);
  ExpectRange(Range(Start(6) + 2, textEnd), 6, 8);
}

// The third argument names the test runs; GoogleTest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(BreakWidths, SelectionRange, ::testing::Values(2, 1),
                         [](const auto& info) {
                           return info.param == 2 ? std::string("CrLf") : std::string("Lf");
                         });

// Both ends are held to the line count. A selection wholly past the text thus gives the empty
// range 2 to 2, not an invalid index.
TEST(SelectionLineRange, SelectionPastTheTextTakesNoLineThatDoesNotExist) {
  VectorLineList lines({"ab", "cde"});
  ExpectRange(SelectionLineRange(lines, 3, 100, 2), 0, 2);
  ExpectRange(SelectionLineRange(lines, 50, 10, 1), 2, 2);
  VectorLineList empty;
  ExpectRange(SelectionLineRange(empty, 0, 5, 2), 0, 0);
}

TEST(SelectionLineRange, EmptyDocumentGivesAnEmptyRange) {
  VectorLineList lines;
  ExpectRange(SelectionLineRange(lines, 0, 0, 2), 0, 0);
  ExpectRange(SelectionLineRange(lines, 0, 0, 1), 0, 0);
}

}  // namespace
}  // namespace klatkarz
