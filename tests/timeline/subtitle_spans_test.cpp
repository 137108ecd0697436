/*
 * Tests the way from subtitle lines to timeline boxes and back. Rebuild() turns a document's lines
 * into spans, UpdateLine() changes a single line in place, WithFrames() puts new frames into a
 * line's text, and HitTest() finds the box part under a column. A span's index differs from the
 * number of its line, so the tests check both.
 */
#include "timeline/subtitle_spans.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

TEST(SubtitleSpans, FrameLinesBecomeSpansAndTheRestDoesNot) {
  SubtitleSpans spans;
  spans.Rebuild({"{1}{1}23.976", "{10}{20}Ala|ma kota", "", "not a frame line", "{30}{}open",
                 "{40}{35}ends before it starts", "00:01:02:Czas", "{50}{60}"});
  ASSERT_EQ(spans.Count(), 4);
  struct Want {
    int line;
    int32_t start, end;
    bool hasEnd;
    const char* text;
  };
  // Without an end, or with one before the start, `end` equals the start. {40}{35} still counts as
  // having an end, {30}{} does not.
  const Want want[] = {{1, 10, 20, true, "Ala|ma kota"},
                       {4, 30, 30, false, "open"},
                       {5, 40, 40, true, "ends before it starts"},
                       {7, 50, 60, true, ""}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(spans[i].line, want[i].line);
    EXPECT_EQ(spans[i].start, want[i].start) << i;
    EXPECT_EQ(spans[i].end, want[i].end) << i;
    EXPECT_EQ(spans[i].hasEnd, want[i].hasEnd) << i;
    EXPECT_EQ(spans[i].text, want[i].text) << i;
  }
  EXPECT_EQ(spans.SpanOfLine(4), 1);
  EXPECT_EQ(spans.SpanOfLine(3), -1);
  EXPECT_EQ(spans.SpanOfLine(0), -1);
}

TEST(SubtitleSpans, ARateLineBelowTheFirstIsASubtitle) {
  SubtitleSpans spans;
  spans.Rebuild({"{5}{9}a", "{1}{1}25"});
  ASSERT_EQ(spans.Count(), 2);
  EXPECT_EQ(spans[1].line, 1);
}

TEST(SubtitleSpans, ALineEditedInPlaceUpdatesItsSpanUnlessTheSpansChange) {
  struct Case {
    int line;
    const char* text;
    bool updated;
    int spans;  // as a rebuild finds them
  };
  const std::vector<std::string> lines = {"{1}{1}25", "{10}{20}a", "tekst", "{30}{40}b"};
  // The update is refused when the edit removes a span, adds one or changes the rate line. An edit
  // of plain text that stays plain text succeeds and leaves the spans alone.
  for (const Case c :
       {Case{1, "{10}{25}a", true, 2}, Case{3, "{30}{40}bb", true, 2}, Case{1, "{10}{20", false, 1},
        Case{2, "{5}{6}c", false, 3}, Case{0, "{1}{1}30", false, 2}, Case{2, "tekst 2", true, 2}}) {
    SubtitleSpans spans;
    spans.Rebuild(lines);
    EXPECT_EQ(spans.UpdateLine(c.line, c.text), c.updated) << c.text;
    if (!c.updated)
      continue;
    std::vector<std::string> edited = lines;
    edited[static_cast<std::size_t>(c.line)] = c.text;
    // An update in place must give what a rebuild from the edited lines gives.
    SubtitleSpans rebuilt;
    rebuilt.Rebuild(edited);
    ASSERT_EQ(spans.Count(), c.spans);
    for (int i = 0; i < spans.Count(); ++i) {
      EXPECT_EQ(spans[i].line, rebuilt[i].line);
      EXPECT_EQ(spans[i].end, rebuilt[i].end) << c.text;
      EXPECT_EQ(spans[i].text, rebuilt[i].text) << c.text;
    }
  }
}

TEST(SubtitleSpans, LongTextKeepsOnlyItsHead) {
  SubtitleSpans spans;
  spans.Rebuild({"{1}{2}" + std::string(1000, 'x')});
  EXPECT_EQ(spans[0].text.size(), SubtitleSpans::kTextHead);
}

TEST(SubtitleSpans, FramesRewrittenAndTheTextKept) {
  struct Case {
    const char* line;
    int32_t start, end;
    const char* want;
  };
  // An end of 0 keeps the empty braces of an open line, and any other end fills them.
  for (const Case c :
       {Case{"{10}{20}Ala|{y:i}ma", 12, 25, "{12}{25}Ala|{y:i}ma"},
        Case{"{10}{}bez końca", 11, 0, "{11}{}bez końca"}, Case{"{10}{}", 11, 30, "{11}{30}"},
        Case{"{ 10 }{20}x", 9, 20, "{9}{20}x"}}) {
    EXPECT_EQ(WithFrames(c.line, c.start, c.end), c.want) << c.line;
  }
}

class HitTestTest : public ::testing::Test {
 protected:
  HitTestTest() {
    view.SetWidth(1000);
    view.SetFilm(1000, 25);  // a frame a column
    spans.Rebuild({"{100}{200}a", "{200}{300}touching", "{400}{406}narrow", "{500}{}open",
                   "{600}{700}x", "{650}{800}overlapping"});
  }
  TimelineView view;
  SubtitleSpans spans;
};

TEST_F(HitTestTest, EdgesMiddleAndGround) {
  struct Case {
    double x;
    int span;
    BoxPart part;
  };
  // With a frame a column, x is also the frame. Where boxes overlap, an edge wins over the other
  // box's middle: 652 takes the start of box 5 and 699 the end of box 4.
  const Case cases[] = {
      {50, -1, BoxPart::None},      {97, 0, BoxPart::StartEdge},
      {103, 0, BoxPart::StartEdge}, {150, 0, BoxPart::Middle},
      {198, 0, BoxPart::EndEdge},   {200, 0, BoxPart::EndEdge},  // touching: the first's end
      {203, 1, BoxPart::StartEdge}, {296, 1, BoxPart::EndEdge},
      {305, -1, BoxPart::None},     {401, 2, BoxPart::StartEdge},
      {403, 2, BoxPart::Middle},    {405, 2, BoxPart::EndEdge},
      {498, 3, BoxPart::StartEdge}, {503, 3, BoxPart::StartEdge},
      {620, 4, BoxPart::Middle},    {652, 5, BoxPart::StartEdge},
      {699, 4, BoxPart::EndEdge},   {750, 5, BoxPart::Middle},
      {900, -1, BoxPart::None},
  };
  for (const Case& c : cases) {
    const BoxHit hit = HitTest(spans, view, c.x);
    EXPECT_EQ(hit.span, c.span) << c.x;
    EXPECT_EQ(hit.part, c.part) << c.x;
  }
}

TEST_F(HitTestTest, ZoomedOutTheGrabCoversMoreFrames) {
  // The view shows the whole film, so it refits to the new width. Box 0 now covers columns 10 to
  // 20, and column 15 is five away from both edges, too far to grab either.
  view.SetWidth(100);                                              // ten frames a column
  EXPECT_EQ(HitTest(spans, view, 10.3).part, BoxPart::StartEdge);  // frame 103
  EXPECT_EQ(HitTest(spans, view, 15).part, BoxPart::Middle);
  EXPECT_EQ(HitTest(spans, view, 5).part, BoxPart::None);  // 50 frames off: 5 columns
}

}  // namespace
}  // namespace klatkarz
