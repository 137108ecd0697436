/*
 * Checks a frame correction whose size varies along the text. Two measurements each pair a text
 * frame with a video frame; text minus video is the delay at that point, and GeometricDelay
 * follows the straight line through the two delays and drops the fraction. ApplyGeometricShift
 * subtracts the delay from the frames of the lines in its range. The arithmetic is tested on its
 * own first, then on lists of lines with scripted boxes.
 */
#include "commands/geometric.h"

#include <gtest/gtest.h>

#include <string>

#include "document.h"

namespace klatkarz {
namespace {

using testing::All;
using testing::ExpectLinePrompt;
using testing::ExpectNegativeNotice;
using testing::LinePrompt;
using testing::Lines;
using testing::ScriptedMessageBoxes;

// An early measurement at text 1000 / video 1100 and a late one at text 100000 / video 100300.
constexpr DelayMeasurements kExample{1000, 1100, 100000, 100300};
// A constant delay of 900 frames: text 1000 is video 100, text 2000 is video 1100.
constexpr DelayMeasurements kConstant{1000, 100, 2000, 1100};

Lines Apply(Lines doc, const DelayMeasurements& m, ScriptedMessageBoxes& boxes, LineRange range) {
  VectorLineList lines(std::move(doc));
  ApplyGeometricShift(lines, boxes, m, range);
  return lines.TakeLines();
}

Lines Apply(const Lines& doc, const DelayMeasurements& m, ScriptedMessageBoxes& boxes) {
  return Apply(doc, m, boxes, All(doc));
}

TEST(GeometricDelay, InterpolatesAndTruncatesTowardZero) {
  // The delay is -100 at 1000 and -300 at 100000. In between, at 50000, it is -100 - 200 × 49000 /
  // 99000 = -198.99, which gives -198.
  EXPECT_EQ(GeometricDelay(kExample, 1000), -100);
  EXPECT_EQ(GeometricDelay(kExample, 100000), -300);
  EXPECT_EQ(GeometricDelay(kExample, 50000), -198);   // -198.99
  EXPECT_EQ(GeometricDelay(kExample, 50100), -199);   // -199.19
  EXPECT_EQ(GeometricDelay(kExample, 100050), -300);  // -300.10
  // Equal delays at both points make the slope zero, so the distance from the measurements makes
  // no difference.
  EXPECT_EQ(GeometricDelay(kConstant, 0), 900);
  EXPECT_EQ(GeometricDelay(kConstant, -5000), 900);
  // Delays 1000 at text 0 and 990 at text 1000: 1000 − 0.01 × f, truncated.
  const DelayMeasurements shrinking{0, -1000, 1000, 10};
  EXPECT_EQ(GeometricDelay(shrinking, 0), 1000);
  EXPECT_EQ(GeometricDelay(shrinking, 550), 994);    // 994.5
  EXPECT_EQ(GeometricDelay(shrinking, 99), 999);     // 999.01
  EXPECT_EQ(GeometricDelay(shrinking, -250), 1002);  // 1002.5, outside the measured span
}

TEST(GeometricDelay, NegativeDelaysTruncateTowardZeroNotDown) {
  // Delays -100 at text 0 and -101 at text 10: -100.5 at text 5 becomes -100.
  const DelayMeasurements m{0, 100, 10, 111};
  EXPECT_EQ(GeometricDelay(m, 5), -100);
  // Rounding down would give -102 here, so this check tells the two ways of rounding apart.
  EXPECT_EQ(GeometricDelay(m, 15), -101);  // -101.5
}

TEST(MeasurementsInOrder, BothPairsMustGrow) {
  EXPECT_TRUE(MeasurementsInOrder(kExample));
  // Equal values already count as out of order. Two equal text frames would leave a span of zero
  // to divide by when interpolating.
  EXPECT_FALSE(MeasurementsInOrder(DelayMeasurements{1000, 1100, 1000, 100300}));
  EXPECT_FALSE(MeasurementsInOrder(DelayMeasurements{1000, 1100, 900, 100300}));
  EXPECT_FALSE(MeasurementsInOrder(DelayMeasurements{1000, 1100, 100000, 1100}));
  EXPECT_FALSE(MeasurementsInOrder(DelayMeasurements{1000, 1100, 100000, 1000}));
}

TEST(ApplyGeometricShift, MovesStartAndEndFrames) {
  ScriptedMessageBoxes boxes;
  // Start and end each use the delay at their own frame: 50000 + 198 = 50198, but 50100 + 199 =
  // 50299. An end of zero counts as empty and stays so.
  EXPECT_EQ(Apply({"{1000}{}a", "{100000}{100050}b", "{50000}{50100}x", "", "{0500}{+0}c|d"},
                  kExample, boxes),
            // Before the first measurement too: the delay at 500 is -98.99, truncated to -98.
            (Lines{"{1100}{}a", "{100300}{100350}b", "{50198}{50299}x", "", "{598}{}c|d"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ApplyGeometricShift, OnlyTheRangeIsCorrected) {
  ScriptedMessageBoxes boxes;
  EXPECT_EQ(Apply({"{1000}{}a", "{1000}{}b", "tekst"}, kExample, boxes, {1, 2}),
            (Lines{"{1000}{}a", "{1100}{}b", "tekst"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ApplyGeometricShift, NegativeResultsAreWrittenAndReportedOnce) {
  ScriptedMessageBoxes boxes;
  // With the constant delay of 900, 895 becomes -5 and 10 becomes -890. Both are written as
  // negative numbers and share one notice.
  EXPECT_EQ(Apply({"{895}{920}x", "{10}{20}y", "{2000}{}z"}, kConstant, boxes),
            (Lines{"{-5}{20}x", "{-890}{-880}y", "{1100}{}z"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  ExpectNegativeNotice(boxes.shown[0]);
}

TEST(ApplyGeometricShift, EndReachingZeroIsWrittenEmpty) {
  ScriptedMessageBoxes boxes;
  // 900 - 900 = 0 is written as an empty group. An end that lies below its start is accepted as
  // input.
  EXPECT_EQ(Apply({"{950}{900}x"}, kConstant, boxes), (Lines{"{50}{}x"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ApplyGeometricShift, NoStopsAndTheNegativeNoticeStillFollows) {
  ScriptedMessageBoxes boxes({MessageAnswer::No});
  EXPECT_EQ(Apply({"{10}{20}a", "zly", "{2000}{}b"}, kConstant, boxes),
            (Lines{"{-890}{-880}a", "zly", "{2000}{}b"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(2, "zly"));
  ExpectNegativeNotice(boxes.shown[1]);
}

TEST(ApplyGeometricShift, YesAndCancelSkipTheLine) {
  ScriptedMessageBoxes boxes({MessageAnswer::Cancel, MessageAnswer::Yes});
  // The prompts number the lines by their place in the document, 1 and 3, not by how many prompts
  // came before.
  EXPECT_EQ(Apply({"zly", "{2000}{3000}b", "{1}{2", "{1000}{}c"}, kConstant, boxes),
            (Lines{"zly", "{1100}{2100}b", "{1}{2", "{100}{}c"}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  ExpectLinePrompt(boxes.shown[0], LinePrompt(1, "zly"));
  ExpectLinePrompt(boxes.shown[1], LinePrompt(3, "{1}{2"));
}

TEST(ApplyGeometricShift, LongLinesAreCorrectedWhole) {
  ScriptedMessageBoxes boxes;
  const std::string text(4000, 'g');
  EXPECT_EQ(Apply({"{1000}{2000}" + text}, kConstant, boxes), Lines{"{100}{1100}" + text});
}

}  // namespace
}  // namespace klatkarz
