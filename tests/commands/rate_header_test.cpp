// The rate header {1}{1}R on the first line is a rate, not a subtitle: the operations that move
// subtitles in time leave it as it is, every other operation treats it as any frame line.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "commands/geometric.h"
#include "commands/line_cleanup.h"
#include "commands/space_cleanup.h"
#include "document.h"

namespace klatkarz {
namespace {

using testing::Lines;
using testing::ScriptedMessageBoxes;

using Operation = std::function<void(LineList&, MessageBoxes&, LineRange)>;

struct RetimingCase {
  std::string name;
  Operation run;
};

void PrintTo(const RetimingCase& c, std::ostream* os) {
  *os << c.name;
}

Lines Apply(const Operation& run, Lines doc, LineRange range, std::size_t* boxesShown = nullptr) {
  VectorLineList lines(std::move(doc));
  ScriptedMessageBoxes boxes;
  run(lines, boxes, range);
  if (boxesShown != nullptr)
    *boxesShown = boxes.shown.size();
  return lines.TakeLines();
}

class RetimingKeepsTheRateHeader : public ::testing::TestWithParam<RetimingCase> {};

const Lines kSubtitles = {"{100}{200}Ala ma kota", "{300}{}Kot|ma Alę"};

Lines WithFirstLine(const std::string& first) {
  Lines doc{first};
  doc.insert(doc.end(), kSubtitles.begin(), kSubtitles.end());
  return doc;
}

TEST_P(RetimingKeepsTheRateHeader, OverTheWholeDocumentAndASelectionFromLineZero) {
  const Operation& run = GetParam().run;
  const Lines retimed = Apply(run, kSubtitles, {0, 2});
  ASSERT_NE(retimed, kSubtitles);  // the operation does move these subtitles
  // A byte-order mark before the header leaves it a header, passed over without a prompt.
  for (const char* header : {"{1}{1}23.976", "{1}{1}25", "{1}{1}29,97", "\xEF\xBB\xBF{1}{1}25"}) {
    SCOPED_TRACE(header);
    Lines expected{header};
    expected.insert(expected.end(), retimed.begin(), retimed.end());
    std::size_t shown = 0;
    EXPECT_EQ(Apply(run, WithFirstLine(header), {0, 3}, &shown), expected);
    // Moved back, the header would have gone below zero.
    EXPECT_EQ(shown, 0u);
    // A selection that starts at the header and takes in the first subtitle only.
    EXPECT_EQ(Apply(run, WithFirstLine(header), {0, 2}),
              (Lines{header, retimed[0], kSubtitles[1]}));
  }
}

TEST_P(RetimingKeepsTheRateHeader, MovesAFirstLineThatIsNoRate) {
  const Operation& run = GetParam().run;
  for (const char* first : {"{1}{1}Ala", "{1}{2}25", "{2}{2}25"}) {
    SCOPED_TRACE(first);
    const Lines result = Apply(run, WithFirstLine(first), {0, 3});
    EXPECT_NE(result[0], first);
  }
  // Only the first line can be the header.
  const Lines later = Apply(run, {"{100}{200}A", "{1}{1}25"}, {0, 2});
  EXPECT_NE(later[1], "{1}{1}25");
}

DisplayLengthOptions Overwriting() {
  DisplayLengthOptions options;
  options.overwrite = true;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RetimingKeepsTheRateHeader,
    ::testing::Values(
        RetimingCase{"Shift", [](LineList& l, MessageBoxes& b,
                                 LineRange r) { ShiftFrames(l, b, 250, true, true, r); }},
        RetimingCase{"ShiftStartsOnly", [](LineList& l, MessageBoxes& b,
                                           LineRange r) { ShiftFrames(l, b, 7, true, false, r); }},
        RetimingCase{"PlusFive", [](LineList& l, MessageBoxes& b,
                                    LineRange r) { ShiftFrames(l, b, 5, true, true, r); }},
        RetimingCase{"MinusFive", [](LineList& l, MessageBoxes& b,
                                     LineRange r) { ShiftFrames(l, b, -5, true, true, r); }},
        RetimingCase{"DisplayLength",
                     [](LineList& l, MessageBoxes& b, LineRange r) {
                       SetDisplayLength(l, b, Overwriting(), r);
                     }},
        RetimingCase{"Geometric",
                     [](LineList& l, MessageBoxes& b, LineRange r) {
                       ApplyGeometricShift(l, b, {100, 90, 1000, 950}, r);
                     }}),
    [](const ::testing::TestParamInfo<RetimingCase>& info) { return info.param.name; });

TEST(RateHeaderInOtherCommands, IsSortedLikeAnyFrameLine) {
  VectorLineList lines({"{1}{1}25", "{0}{5}A", "{10}{20}B"});
  ScriptedMessageBoxes boxes;
  SortByStartFrame(lines, boxes, {0, 3});
  EXPECT_EQ(lines.TakeLines(), (Lines{"{0}{5}A", "{1}{1}25", "{10}{20}B"}));
}

TEST(RateHeaderInOtherCommands, IsCleanedLikeAnyFrameLine) {
  VectorLineList lines({"{1}{1}25  ", "{10}{20}B  "});
  RemoveTrailingSpaces(lines, {0, 2});
  EXPECT_EQ(lines.TakeLines(), (Lines{"{1}{1}25", "{10}{20}B"}));
}

}  // namespace
}  // namespace klatkarz
