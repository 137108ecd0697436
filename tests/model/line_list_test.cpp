/*
 * Checks an editable list of text lines against the contents a plain vector would have. Short
 * tests follow a few edits by hand, and a long one applies the same random edits to the list and
 * to a reference vector. Both are compared after each step by count, and at intervals line by
 * line.
 */
#include "model/line_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace klatkarz {
namespace {

std::string Tag(const char* prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

// Reads each line through both Get and At, so the two accessors must agree with the reference. A
// failed ASSERT leaves only this helper; the calling test runs on.
void ExpectSame(const VectorLineList& lines, const std::vector<std::string>& reference,
                const std::string& where) {
  ASSERT_EQ(lines.Count(), static_cast<int>(reference.size())) << where;
  for (int i = 0; i < lines.Count(); ++i) {
    ASSERT_EQ(lines.Get(i), reference[i]) << where << ", line " << i;
    ASSERT_EQ(lines.At(i), reference[i]) << where << ", line " << i;
  }
}

TEST(VectorLineList, BasicOperations) {
  VectorLineList lines({"a", "b", "c"});
  EXPECT_EQ(lines.Count(), 3);
  lines.Delete(1);
  lines.Insert(1, "B");
  lines.Put(0, "A");
  // Index 3 equals the count at this point, so the insert appends. Insert accepts one index more
  // than Delete and Put are given here.
  lines.Insert(3, "d");
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"A", "B", "c", "d"}));
  lines.Delete(3);
  lines.Delete(0);
  EXPECT_EQ(lines.TakeLines(), (std::vector<std::string>{"B", "c"}));
}

TEST(VectorLineList, EmptyListGrowsFromNothing) {
  VectorLineList lines;
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_TRUE(lines.Lines().empty());
  // The index i / 2 keeps the inserts near the middle (0, 0, 1, 1, 2), so lines must be kept right
  // on both sides of the insertion point.
  for (int i = 0; i < 100; ++i)
    lines.Insert(i / 2, std::to_string(i));
  EXPECT_EQ(lines.Count(), 100);
  std::vector<std::string> reference;
  for (int i = 0; i < 100; ++i)
    reference.insert(reference.begin() + i / 2, std::to_string(i));
  ExpectSame(lines, reference, "after inserts");
  for (int i = 0; i < 100; ++i)
    lines.Delete(0);
  EXPECT_EQ(lines.Count(), 0);
  lines.Insert(0, "again");
  EXPECT_EQ(lines.Lines(), std::vector<std::string>{"again"});
}

// The gap moves with every operation: interleaved edits at scattered and at neighbouring indices
// must keep the same lines as a plain vector does.
TEST(VectorLineList, MatchesAPlainVectorUnderRandomEdits) {
  // The seeds are fixed, so a failure can be repeated from the seed and step in its message.
  // Starting sizes run from 0 to 6; seeds 7 and 14 start from an empty list.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> reference;
    for (int i = 0; i < static_cast<int>(seed % 7); ++i)
      reference.push_back(Tag("init", i));
    VectorLineList lines(reference);
    int cursor = 0;
    for (int step = 0; step < 3000; ++step) {
      const std::string where = Tag("seed ", static_cast<int>(seed)) + Tag(", step ", step);
      const int count = static_cast<int>(reference.size());
      // Half of the operations stay near the previous index, as the range operations do.
      int index = (rng() % 2 == 0 || count == 0)
                      ? static_cast<int>(rng() % (count + 1))
                      : std::min(count, cursor + static_cast<int>(rng() % 3));
      const std::string text = Tag("s", step);
      switch (rng() % 6) {
        case 0:
        case 1:
          lines.Insert(index, text);
          reference.insert(reference.begin() + index, text);
          break;
        case 2:
          if (index < count) {
            lines.Delete(index);
            reference.erase(reference.begin() + index);
          }
          break;
        case 3:
          if (index < count) {
            lines.Put(index, text);
            reference[index] = text;
          }
          break;
        case 4:
          if (index < count) {  // a replacement, as the range operations do it
            lines.Delete(index);
            lines.Insert(index, text);
            reference[index] = text;
          }
          break;
        case 5:
          if (index < count) {
            ASSERT_EQ(lines.Get(index), reference[index]) << where;
          }
          if (step % 97 == 0) {
            ASSERT_EQ(lines.Lines(), reference) << where;
          }
          break;
      }
      cursor = index;
      ASSERT_EQ(lines.Count(), static_cast<int>(reference.size())) << where;
      // A full comparison reads each line twice, so it runs on one step in fifty; the count is
      // cheap enough to check each time.
      if (step % 50 == 0)
        ExpectSame(lines, reference, where);
    }
    ExpectSame(lines, reference, Tag("seed ", static_cast<int>(seed)));
    EXPECT_EQ(lines.TakeLines(), reference);
  }
}

// After the first four edits the list goes 0 1 3 4 5, then 0 1 3 4 x 5, then zero 1 3 4 x 5, then
// zero 3 4 x 5. The last two inserts hit the front and the end, where index 6 is the count.
TEST(VectorLineList, LinesAfterTheGapMovedKeepTheirOrder) {
  VectorLineList lines({"0", "1", "2", "3", "4", "5"});
  lines.Delete(2);
  lines.Insert(4, "x");
  lines.Put(0, "zero");
  lines.Delete(1);
  EXPECT_EQ(lines.Get(3), "x");
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"zero", "3", "4", "x", "5"}));
  lines.Insert(0, "first");
  lines.Insert(6, "last");
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"first", "zero", "3", "4", "x", "5", "last"}));
}

}  // namespace
}  // namespace klatkarz
