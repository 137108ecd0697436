/*
 * Checks how ChangeFrameRate rescales the frame numbers of a document in place and what it tells
 * the user meanwhile. The Change helpers wrap the lines in a VectorLineList, parse both rates, run
 * the change and hand the lines back. ScriptedMessageBoxes supplies the answers to questions and
 * records each box in shown, so a test can compare both the resulting lines and the dialogue.
 */
#include "formats/frame_rate_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;
using testing::ScriptedMessageBoxes;

// The rates are dereferenced without a check, so from and to must be texts that FrameRate::Parse
// accepts.
Lines Change(Lines doc, const char* from, const char* to, ScriptedMessageBoxes& boxes,
             LineRange range) {
  VectorLineList lines(std::move(doc));
  ChangeFrameRate(lines, boxes, *FrameRate::Parse(from), *FrameRate::Parse(to), range);
  return lines.TakeLines();
}

// Covers the whole document: the range is half-open and counts from 0, so its end is the number of
// lines.
Lines Change(const Lines& doc, const char* from, const char* to, ScriptedMessageBoxes& boxes) {
  return Change(doc, from, to, boxes, {0, static_cast<int>(doc.size())});
}

// Frames are multiplied by 25/23.976 and rounded: 25 gives 26.07 and so 26, 12 gives 12.51 and so
// 13. Leading zeros are lost, an end that is no number becomes empty, and an empty line raises no
// question.
TEST(ChangeFrameRate, RescalesBothFramesOfEveryLine) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Change({"{25}{50}Ala", "{100}{}Bez końca", "", "{0012}{abc}x", "{23976}{47952}|"},
                   "23.976", "25", boxes),
            (Lines{"{26}{52}Ala", "{104}{}Bez końca", "", "{13}{}x", "{25000}{50000}|"}));
  EXPECT_TRUE(boxes.shown.empty());
}

// A {1}{1} line counts as the header only when it is the first of the document and its text is a
// rate. Its frames then stay 1, and its text changes only if it equals the old rate by value, so
// 25.000 matches 25 and 23,976 matches 23.976. In the first case the second {1}{1}25 is an
// ordinary subtitle and becomes {2}{2}25.
TEST(ChangeFrameRate, KeepsTheHeaderFramesAndRenamesTheOldRate) {
  struct Case {
    const char* name;
    Lines before;
    const char* from;
    const char* to;
    LineRange range;
    Lines after;
  };
  const Case cases[] = {
      {"the header names the old rate",
       {"{1}{1}25", "{1}{1}25", "{100}{200}A"},
       "25",
       "50",
       {0, 3},
       {"{1}{1}50", "{2}{2}25", "{200}{400}A"}},
      {"the same rate written otherwise",
       {"{1}{1}25.000", "{100}{200}A"},
       "25",
       "23.976",
       {0, 2},
       {"{1}{1}23.976", "{96}{192}A"}},
      {"a byte-order mark stays before it",
       {"\xEF\xBB\xBF{1}{1}23,976", "{24}{48}A"},
       "23.976",
       "25",
       {0, 2},
       {"\xEF\xBB\xBF{1}{1}25", "{25}{50}A"}},
      {"a header naming another rate stays",
       {"{1}{1}30", "{100}{200}A"},
       "25",
       "50",
       {0, 2},
       {"{1}{1}30", "{200}{400}A"}},
      {"a selection that starts at the header",
       {"{1}{1}25", "{100}{200}A", "{100}{200}B"},
       "25",
       "50",
       {0, 2},
       {"{1}{1}50", "{200}{400}A", "{100}{200}B"}},
      {"a selection without the header",
       {"{1}{1}25", "{100}{200}A", "{100}{200}B"},
       "25",
       "50",
       {1, 3},
       {"{1}{1}25", "{200}{400}A", "{200}{400}B"}},
      {"without a header, {1}{1} with text is a subtitle",
       {"{1}{1}Ala", "{100}{200}A"},
       "25",
       "50",
       {0, 2},
       {"{2}{2}Ala", "{200}{400}A"}},
  };
  for (const Case& c : cases) {
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(Change(c.before, c.from, c.to, boxes, c.range), c.after) << c.name;
    EXPECT_TRUE(boxes.shown.empty()) << c.name;
  }
}

TEST(ChangeFrameRate, ChangesOnlyTheRange) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Change({"{10}{20}a", "{10}{20}b", "{10}{20}c"}, "25", "50", boxes, {1, 2}),
            (Lines{"{10}{20}a", "{20}{40}b", "{10}{20}c"}));
}

// The message counts lines from 1. After No the rest is left alone, so the fifth line keeps its
// frames, but the changes already made are not undone.
TEST(ChangeFrameRate, AsksAboutOtherLinesAndStopsOnNo) {
  ScriptedMessageBoxes boxes({MessageAnswer::Yes, MessageAnswer::No});
  EXPECT_EQ(
      Change({"{10}{20}a", "tekst", "{10}{20}b", "00:00:01:c", "{10}{20}d"}, "25", "50", boxes),
      (Lines{"{20}{40}a", "tekst", "{20}{40}b", "00:00:01:c", "{10}{20}d"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Błąd w linii : 2\ntekst\n\nKontynuować zamianę");
  EXPECT_EQ(boxes.shown[1].text, "Błąd w linii : 4\n00:00:01:c\n\nKontynuować zamianę");
}

// Two lines hold negative frames, yet one box is shown for the whole run. Such frames are rescaled
// like others: -4 becomes -8.
TEST(ChangeFrameRate, ReportsNegativeFramesOnce) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Change({"{-10}{5}a", "{-4}{-2}b", "{3}{}c"}, "25", "50", boxes),
            (Lines{"{-20}{10}a", "{-8}{-4}b", "{6}{}c"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Informacja");
  EXPECT_EQ(boxes.shown[0].text, "Wystąpiła przynajmniej jedna\nlinia z ujemną wartością");
}

}  // namespace
}  // namespace klatkarz
