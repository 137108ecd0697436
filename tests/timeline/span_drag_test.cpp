/*
 * Checks where a dragged box may go: spans are rebuilt from frame lines, a SpanDrag is made for
 * one part of one box, and Moved() turns a distance in frames into the new start and end. An edge
 * stops one frame short of the box's other edge, and a middle drag keeps the length.
 */
#include "timeline/span_drag.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

// Neighbours on both sides of the dragged box {200}{300}: one ending at 150 and one starting at
// 400; the film has 1000 frames.
class SpanDragTest : public ::testing::Test {
 protected:
  // The rate line makes no span, so {200}{300} is span 1.
  SpanDragTest() { spans.Rebuild({"{1}{1}25", "{100}{150}a", "{200}{300}b", "{400}{500}c"}); }
  SpanFrames Drag(int span, BoxPart part, int32_t delta) {
    return SpanDrag(spans, span, part, 1000).Moved(delta);
  }
  SubtitleSpans spans;
};

TEST_F(SpanDragTest, WholeFramesStoppedByTheNeighbours) {
  struct Case {
    BoxPart part;
    int32_t delta;
    SpanFrames want;
  };
  const Case cases[] = {
      {BoxPart::StartEdge, -20, {180, 300}}, {BoxPart::StartEdge, -80, {150, 300}},
      {BoxPart::StartEdge, 99, {299, 300}},  {BoxPart::StartEdge, 500, {299, 300}},
      {BoxPart::EndEdge, 30, {200, 330}},    {BoxPart::EndEdge, 150, {200, 400}},
      {BoxPart::EndEdge, -500, {200, 201}},  {BoxPart::Middle, 40, {240, 340}},
      {BoxPart::Middle, 1000, {300, 400}},   {BoxPart::Middle, -1000, {150, 250}},
      {BoxPart::Middle, 0, {200, 300}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drag(1, c.part, c.delta), c.want) << static_cast<int>(c.part) << " by " << c.delta;
  }
}

TEST_F(SpanDragTest, TheFirstAndLastBoxesStopAtTheFilmsEnds) {
  EXPECT_EQ(Drag(0, BoxPart::Middle, -500), (SpanFrames{0, 50}));
  EXPECT_EQ(Drag(2, BoxPart::Middle, 900), (SpanFrames{900, 1000}));
  EXPECT_EQ(Drag(2, BoxPart::EndEdge, 900), (SpanFrames{400, 1000}));
  // 400 + 2'147'483'600 is 353 more than an int32_t can hold.
  EXPECT_EQ(SpanDrag(spans, 2, BoxPart::EndEdge, 0).Moved(2'147'483'600),
            (SpanFrames{400, 2'147'483'647}));  // no film: only the numbers' limit
}

TEST(SpanDrag, AnOverlappingBoxMovesAwayButNotFurtherIn) {
  SubtitleSpans spans;
  spans.Rebuild({"{100}{250}a", "{200}{300}b"});
  // Span 1 already starts 50 frames inside span 0, so a move to the left changes nothing.
  EXPECT_EQ(SpanDrag(spans, 1, BoxPart::Middle, 0).Moved(-30), (SpanFrames{200, 300}));
  EXPECT_EQ(SpanDrag(spans, 1, BoxPart::Middle, 0).Moved(30), (SpanFrames{230, 330}));
  EXPECT_EQ(SpanDrag(spans, 0, BoxPart::EndEdge, 0).Moved(10), (SpanFrames{100, 250}));
  EXPECT_EQ(SpanDrag(spans, 0, BoxPart::EndEdge, 0).Moved(-10), (SpanFrames{100, 240}));
}

TEST(SpanDrag, AnOpenEndedBoxMovesItsStartAndKeepsNoEnd) {
  SubtitleSpans spans;
  spans.Rebuild({"{100}{}a", "{300}{400}b"});
  // The 0 stands for the missing end; the start stops at the next box, 300.
  EXPECT_EQ(SpanDrag(spans, 0, BoxPart::StartEdge, 0).Moved(500), (SpanFrames{300, 0}));
  EXPECT_EQ(SpanDrag(spans, 0, BoxPart::Middle, 0).Moved(-500), (SpanFrames{0, 0}));
}

}  // namespace
}  // namespace klatkarz
