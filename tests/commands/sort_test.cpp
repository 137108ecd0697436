/*
 * Runs SortByStartFrame on small documents and compares the lines it leaves and the message boxes
 * it shows with fixed tables and with a slow selection sort kept here as the model. The Sort
 * helpers wrap a document in a VectorLineList, sort a half-open range of it and hand the lines
 * back, while ScriptedMessageBoxes supplies the answers and records each prompt. The randomized
 * tests feed one document, range and answer script to both sorts, so any difference in swaps, key
 * reading or questions shows up under a seed that can be run again.
 */
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "commands/line_cleanup.h"
#include "document.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::ExpectLinePrompt;
using testing::LinePrompt;
using testing::Lines;
using testing::ScriptedMessageBoxes;

// Closing part handed to LinePrompt for the expected texts. The two line breaks leave an empty row
// between the quoted line and the question.
const std::string kSortClosing = "\n\nKontynuować sortowanie?";

// Takes the document by value, so a test can still compare the result with its own unsorted copy.
Lines Sort(Lines doc, ScriptedMessageBoxes& boxes, LineRange range) {
  VectorLineList lines(std::move(doc));
  SortByStartFrame(lines, boxes, range);
  return lines.TakeLines();
}

Lines Sort(const Lines& doc, ScriptedMessageBoxes& boxes) {
  return Sort(doc, boxes, All(doc));
}

// The selection sort by swapping, written out literally, remembering the user's answer about each
// line that is not a frame line for the rest of the sort: the fast sort must give the same lines
// and ask the same questions in the same order. A prompt names the line by its number in the
// document before the sort.
struct ReferenceResult {
  Lines lines;
  // In the order asked. A question answered No is in here too, because it is recorded before its
  // answer is looked at.
  std::vector<std::string> prompts;
};

// The answers are a private copy used up from the front; once they run out each further question
// counts as Yes, so an empty script means that nothing stops the sort.
ReferenceResult ReferenceSort(Lines doc, LineRange range, std::deque<MessageAnswer> answers) {
  ReferenceResult out;
  // Where each line stood before the sort, moved along with it.
  std::vector<int> numberOf(doc.size());
  for (std::size_t k = 0; k < doc.size(); ++k)
    numberOf[k] = static_cast<int>(k) + 1;
  std::set<int> accepted;  // numbers of the lines answered Yes or Cancel
  // The first pass reads the whole range before its swap, so every question falls into that pass.
  // Later passes find all plain lines in the accepted set and only move lines.
  for (int i = range.first; i < range.end; ++i) {
    const std::string textI = doc[i];
    const int numberI = numberOf[i];
    // Start value and threshold in one: a key of 99999999 or more is not below it and so can't be
    // picked as the minimum.
    int32_t min = 99999999;
    int minIndex = -1;
    std::string textMin;
    int numberMin = 0;
    for (int j = i; j < range.end; ++j) {
      const std::string line = doc[j];
      int32_t key;
      if (IsFrameLine(line)) {
        key = line.empty() ? -1 : ReadInteger(GetStartFrame(line));
      } else {
        // Looked up by the number from before the sort, not by the current position, since swaps
        // carry lines to other places and would otherwise cause a second question.
        if (accepted.count(numberOf[j]) == 0) {
          out.prompts.push_back(LinePrompt(numberOf[j], line, kSortClosing));
          MessageAnswer a = MessageAnswer::Yes;
          if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
          }
          // Returns the lines untouched: a No can come only in the first pass, before that pass
          // swaps anything.
          if (a == MessageAnswer::No) {
            out.lines = doc;
            return out;
          }
          accepted.insert(numberOf[j]);
        }
        key = -1;
      }
      // Strictly less, so the first of several equal keys wins. With <= the last one would be
      // taken and equal keys would end up in another order.
      if (key < min) {
        min = key;
        minIndex = j;
        textMin = line;
        numberMin = numberOf[j];
      }
    }
    // The index stays -1 when only keys of 99999999 or more are left; the line at i then keeps its
    // place.
    if (minIndex >= 0) {
      doc[minIndex] = textI;
      numberOf[minIndex] = numberI;
      doc[i] = textMin;
      numberOf[i] = numberMin;
    }
  }
  out.lines = doc;
  return out;
}

// One document without plain lines and the order expected after sorting it whole.
struct SortCase {
  std::string name;
  Lines doc;
  Lines sorted;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// contents of the struct.
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}

class SortTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTable, SortsByStartFrame) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Sort(GetParam().doc, boxes), GetParam().sorted);
  EXPECT_TRUE(boxes.shown.empty());
}

// SwapMovesEqualKeys shows that the sort is not stable: the first pass swaps {10} with {50}x,
// giving z, y, x, and the later passes leave the two keys of 50 in that order. An empty line
// counts as -1, so it goes after {-5} and before {5}, and an empty brace group reads as 0. The
// case names become test names, so they must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Documents, SortTable,
    ::testing::Values(
        SortCase{"Simple",
                 {"{30}{40}a", "{10}{20}b", "{20}{25}c"},
                 {"{10}{20}b", "{20}{25}c", "{30}{40}a"}},
        SortCase{"SwapMovesEqualKeys",
                 {"{50}{60}x", "{50}{70}y", "{10}{20}z"},
                 {"{10}{20}z", "{50}{70}y", "{50}{60}x"}},
        SortCase{"EmptyLineFirst", {"{30}{40}a", "", "{10}{20}b"}, {"", "{10}{20}b", "{30}{40}a"}},
        SortCase{"NegativeBeforeEmpty", {"", "{5}{}a", "{-5}{}n"}, {"{-5}{}n", "", "{5}{}a"}},
        SortCase{"LargeKeysGoLast",
                 {"{99999999}{}x", "{5}{}a", "{7}{}b"},
                 {"{5}{}a", "{7}{}b", "{99999999}{}x"}},
        SortCase{"OnlyLargeKeysKeepTheirOrder",
                 {"{100000000}{}a", "{99999999}{}b", "{2147483647}{}c"},
                 {"{100000000}{}a", "{99999999}{}b", "{2147483647}{}c"}},
        SortCase{"GroupsAreNotRewritten",
                 {"{030}{abc}a", "{+10}{}b", "{}{}c"},
                 {"{}{}c", "{+10}{}b", "{030}{abc}a"}},
        SortCase{"Empty", {}, {}}),
    [](const auto& info) { return info.param.name; });

// Keys are 10, -1 and 5. The first pass swaps the plain line to the front, the second swaps 5 with
// 10.
TEST(SortByStartFrame, PlainLineAnsweredYesCountsAsMinusOne) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes});
  // The document holds Windows-1250 bytes; the prompt shows them as text.
  EXPECT_EQ(Sort({"{10}{20}a", "zwyk\xB3y tekst", "{5}{8}b"}, boxes),
            (Lines{"zwyk\xB3y tekst", "{5}{8}b", "{10}{20}a"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], "Błąd w linii : 2\nzwykły tekst\n\nKontynuować sortowanie?");
}

TEST(SortByStartFrame, NoStopsBeforeAnyLineMoves) {
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  const Lines doc{"{10}{20}a", "plain", "{5}{8}b"};
  EXPECT_EQ(Sort(doc, boxes), doc);
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "plain", kSortClosing));
}

// Cancel lets the sort go on just as Yes does. The second scripted answer is left for the second
// sort, which must not remember the first one's answers.
TEST(SortByStartFrame, PlainLineIsAskedAboutOncePerSort) {
  ScriptedMessageBoxes boxes({MessageAnswer::Cancel, MessageAnswer::Yes});
  Lines doc = Sort({"", "plain", "{5}{}a"}, boxes);
  EXPECT_EQ(doc, (Lines{"", "plain", "{5}{}a"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "plain", kSortClosing));
  // The next sort asks again.
  Sort(doc, boxes);
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[1], LinePrompt(2, "plain", kSortClosing));
}

TEST(SortByStartFrame, NoToALaterLineStopsBeforeAnyLineMoves) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::No});
  const Lines doc{"{9}{}a", "{-2}{}m", "plain", "{3}{}b", "plain 2"};
  EXPECT_EQ(Sort(doc, boxes), doc);
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(3, "plain", kSortClosing));
  ExpectLinePrompt(boxes.shown[1], LinePrompt(5, "plain 2", kSortClosing));
}

// Every eleventh line is a frame line, 200 in all, with keys falling from 4995. No answers are
// scripted, so the sort has to go on through all 2000 prompts.
TEST(SortByStartFrame, EachOfManyPlainLinesIsAskedAboutOnce) {
  // 2000 lines that are not frame lines among frame lines in falling order: one prompt per
  // plain line, in document order, and the order of the literal sort.
  Lines doc;
  for (int i = 0; i < 2200; ++i) {
    doc.push_back(i % 11 == 5 ? "{" + std::to_string(5000 - i) + "}{}f" + std::to_string(i)
                              : "plain " + std::to_string(i));
  }
  std::vector<std::string> prompts;
  for (int i = 0; i < 2200; ++i) {
    if (i % 11 != 5)
      prompts.push_back(LinePrompt(i + 1, doc[static_cast<std::size_t>(i)], kSortClosing));
  }
  ASSERT_EQ(prompts.size(), 2000u);
  ScriptedMessageBoxes boxes;
  const Lines sorted = Sort(doc, boxes);
  EXPECT_EQ(boxes.Texts(), prompts);
  const ReferenceResult expected = ReferenceSort(doc, All(doc), {});
  EXPECT_EQ(sorted, expected.lines);
  EXPECT_EQ(expected.prompts, prompts);
}

// The range {1, 4} covers indexes 1 to 3. The smaller or plain lines outside it are neither moved
// nor asked about.
TEST(SortByStartFrame, OnlyTheRangeIsSorted) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Sort({"{9}{}a", "{8}{}b", "{3}{}c", "{1}{}d", "plain"}, boxes, {1, 4}),
            (Lines{"{9}{}a", "{1}{}d", "{3}{}c", "{8}{}b", "plain"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(SortByStartFrame, LongLinesAreMovedWhole) {
  ScriptedMessageBoxes boxes;
  const std::string a = "{20}{}" + std::string(3000, 'a');
  const std::string b = "{10}{}" + std::string(2000, 'b');
  EXPECT_EQ(Sort({a, b}, boxes), (Lines{b, a}));
}

// Yields an empty line one time in ten, a start below 1000 one time in ten, and otherwise an entry
// from the table, which repeats keys and holds values around the 99999999 threshold. The serial
// makes each non-empty line distinct, so a wrong order among equal keys is visible.
std::string RandomFrameLine(std::mt19937& rng, int serial) {
  static const char* const kStarts[] = {"0",         "1",          "7",   "7",        "25",
                                        "25",        "-3",         "-40", "99999998", "99999999",
                                        "100000000", "2147483647", "",    "abc",      "0007",
                                        " 25",       "4294967303"};  // wraps to 7
  const std::string tag = "t" + std::to_string(serial);
  switch (rng() % 10) {
    case 0:
      return "";
    case 1:
      return "{" + std::to_string(rng() % 1000) + "}{}" + tag;
    default:
      return "{" + std::string(kStarts[rng() % std::size(kStarts)]) + "}{" +
             std::to_string(rng() % 50) + "}" + tag;
  }
}

TEST(SortByStartFrame, MatchesTheLiteralSelectionSortOnFrameLines) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    const int count = 150 + static_cast<int>(rng() % 250);
    Lines doc;
    for (int i = 0; i < count; ++i)
      doc.push_back(RandomFrameLine(rng, i));
    LineRange range = All(doc);
    // Every third seed sorts a part only. The end lies between the start and the document size, so
    // an empty range can occur too.
    if (seed % 3 == 0) {
      range.first = static_cast<int>(rng() % (count / 2));
      range.end = range.first + static_cast<int>(rng() % (count - range.first + 1));
    }
    const ReferenceResult expected = ReferenceSort(doc, range, {});
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(Sort(doc, boxes, range), expected.lines) << "seed " << seed;
    EXPECT_TRUE(boxes.shown.empty());
  }
}

// About a fifth of the lines are plain. Only even seeds script a No, so odd seeds check sorts that
// run to the end and even ones also those cut short.
TEST(SortByStartFrame, MatchesTheLiteralSelectionSortWithPrompts) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    const int count = 5 + static_cast<int>(rng() % 35);
    Lines doc;
    for (int i = 0; i < count; ++i) {
      doc.push_back(rng() % 5 == 0 ? "plain " + std::to_string(i) : RandomFrameLine(rng, i));
    }
    std::deque<MessageAnswer> answers;
    // 400 answers are more than the at most 39 lines can use up, so neither side falls back on its
    // default answer.
    for (int k = 0; k < 400; ++k) {
      const unsigned r = rng() % 100;
      answers.push_back(r < 8 && seed % 2 == 0 ? MessageAnswer::No
                        : r < 50               ? MessageAnswer::Yes
                                               : MessageAnswer::Cancel);
    }
    LineRange range = All(doc);
    // Leaves out the first and last line; with at least five lines the range still holds three.
    if (seed % 4 == 0)
      range = {1, count - 1};
    const ReferenceResult expected = ReferenceSort(doc, range, answers);
    ScriptedMessageBoxes boxes(answers);
    EXPECT_EQ(Sort(doc, boxes, range), expected.lines) << "seed " << seed;
    EXPECT_EQ(boxes.Texts(), expected.prompts) << "seed " << seed;
  }
}

}  // namespace
}  // namespace klatkarz
