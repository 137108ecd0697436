/*
 * Checks how subtitles are read from frame-coded lines and which one belongs to a given frame. The
 * end rules of EffectiveEndFrame are tested alone; the other tests use a scanner bound to a list
 * of lines, with ScanIndex as the next line to read. ReadNextSubtitle moves that index forward,
 * whereas FindLineForFrame finds its line wherever the index stood and leaves it one past the
 * result.
 */
#include "overlay/subtitle_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/line_list.h"

namespace klatkarz {
namespace {

struct EndCase {
  const char* name;
  Subtitle current;
  int32_t nextStart;
  int32_t showFrames;
  int32_t expectedEnd;
};

TEST(EffectiveEndFrame, EndFrameRules) {
  // A missing end becomes start + showFrames, as in 100 + 200 = 300. The result is then cut to the
  // frame before the next start, so a next one at 300 gives 299. NoMoreSubtitles as the next start
  // cuts nothing.
  const EndCase cases[] = {
      {"usable end kept", {100, 200, "a"}, 300, 200, 200},
      {"missing end lasts the display length", {100, 0, "a"}, 5000, 200, 300},
      {"end before start counts as missing", {500, 400, "a"}, 5000, 200, 700},
      {"end equal to start counts as missing", {500, 500, "a"}, 5000, 200, 700},
      {"cut before the next one", {100, 0, "a"}, 300, 200, 299},
      {"cut also when the end is given", {100, 400, "a"}, 300, 200, 299},
      {"next starting at the end", {100, 200, "a"}, 200, 200, 199},
      {"until the next one with 9999999", {100, 0, "a"}, 5000, 9999999, 4999},
      {"the last one", {100, 0, "a"}, NoMoreSubtitles, 200, 300},
  };
  for (const EndCase& c : cases) {
    // The function writes the end into its argument, so it gets a copy of the const case.
    Subtitle current = c.current;
    EffectiveEndFrame(current, Subtitle{c.nextStart, 0, "n"}, c.showFrames);
    EXPECT_EQ(current.end, c.expectedEnd) << c.name;
    EXPECT_EQ(current.start, c.current.start) << c.name;
  }
}

class ScannerTest : public ::testing::Test {
 protected:
  // Assigns into the list the scanner already refers to, so the new lines are seen at once, but
  // ScanIndex keeps its old value.
  void SetLines(std::vector<std::string> lines) { list_ = VectorLineList(std::move(lines)); }

  // The order of these members matters: source_ binds to list_, and scanner_ is built from
  // source_.
  VectorLineList list_;
  const LineSource& source_{list_};
  SubtitleScanner scanner_{source_};
};

TEST_F(ScannerTest, ReadsFrameLinesInOrderSkippingEverythingElse) {
  SetLines({"", "0:01:02:czas", "zwykly tekst", "{100}{}A", "", "{bad", "{300}{400}B|c"});
  Subtitle s;
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(s, (Subtitle{100, 0, "A"}));
  EXPECT_EQ(scanner_.ScanIndex, 4);
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(s, (Subtitle{300, 400, "B|c"}));
  EXPECT_EQ(scanner_.ScanIndex, 7);
}

TEST_F(ScannerTest, NothingLeftGivesTheMarkerAndKeepsTheEnd) {
  SetLines({"{100}{200}A", "tekst", ""});
  Subtitle s;
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  EXPECT_FALSE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(s.start, NoMoreSubtitles);
  // A failed read sets start and text but not end, which still holds the 200 read from A.
  EXPECT_EQ(s.end, 200);
  EXPECT_EQ(s.text, kNoMoreSubtitlesText);
  EXPECT_EQ(scanner_.ScanIndex, 3);
  EXPECT_FALSE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(scanner_.ScanIndex, 3);
}

TEST_F(ScannerTest, ScanIndexBeyondAShortenedDocumentIsSafe) {
  SetLines({"{100}{200}A"});
  scanner_.ScanIndex = 40;
  Subtitle s;
  EXPECT_FALSE(scanner_.ReadNextSubtitle(s));
  // The index is brought back to the line count, here from 40 to 1.
  EXPECT_EQ(scanner_.ScanIndex, 1);
}

TEST_F(ScannerTest, LongLinesAreReadWhole) {
  const std::string text(5000, 'x');
  SetLines({"{1}{2}" + text});
  Subtitle s;
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(s.text, text);
}

struct FindCase {
  int32_t frame;
  int expectedLine;
  int32_t expectedStart;
  int32_t expectedNextStart;
};

TEST_F(ScannerTest, FindLineForFrame) {
  SetLines({"{100}{200}A", "", "{300}{400}B", "tekst"});
  const FindCase cases[] = {
      {0, 0, 100, 300},                // before the first: the first one still to come
      {100, 0, 100, 300},              // starting exactly there
      {150, 0, 100, 300},              // on screen
      {200, 2, 300, NoMoreSubtitles},  // over at its end frame
      {250, 2, 300, NoMoreSubtitles},  // between two: the next one
      {399, 2, 300, NoMoreSubtitles},
      {500, 3, NoMoreSubtitles, NoMoreSubtitles},  // none left: the last line
  };
  for (const FindCase& c : cases) {
    Subtitle current, next;
    // The 200 is the display length for missing ends; both subtitles here have usable ends, so it
    // has no effect.
    EXPECT_EQ(scanner_.FindLineForFrame(c.frame, 200, current, next), c.expectedLine)
        << "frame " << c.frame;
    EXPECT_EQ(current.start, c.expectedStart) << "frame " << c.frame;
    EXPECT_EQ(next.start, c.expectedNextStart) << "frame " << c.frame;
    EXPECT_EQ(scanner_.ScanIndex, c.expectedLine + 1) << "frame " << c.frame;
  }
}

// The rate line {1}{1}25 tells players the rate; shown, it would stay on screen as "25" until
// the first subtitle.
TEST_F(ScannerTest, TheRateLineIsNoSubtitle) {
  SetLines({"{1}{1}23.976", "{100}{200}A"});
  Subtitle s;
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(s, (Subtitle{100, 200, "A"}));
  Subtitle current, next;
  EXPECT_EQ(scanner_.FindLineForFrame(50, 200, current, next), 1);
  EXPECT_EQ(current.start, 100);
  // Anywhere but on the first line it is a subtitle like any other.
  SetLines({"{0}{0}", "{1}{1}25"});
  // The search above left ScanIndex further on and SetLines does not reset it, so reading from the
  // top needs this.
  scanner_.ScanIndex = 0;
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  ASSERT_TRUE(scanner_.ReadNextSubtitle(s));
  EXPECT_EQ(s, (Subtitle{1, 1, "25"}));
}

TEST_F(ScannerTest, FindLineForFrameAppliesTheEndRule) {
  SetLines({"{100}{}A", "{150}{}B"});
  Subtitle current, next;
  EXPECT_EQ(scanner_.FindLineForFrame(120, 200, current, next), 0);
  // The missing end would be 100 + 200 = 300 and is cut to 149 because B starts at 150. The next
  // subtitle keeps its end as read, 0.
  EXPECT_EQ(current, (Subtitle{100, 149, "A"}));
  EXPECT_EQ(next, (Subtitle{150, 0, "B"}));
  // A frame past the cut end of A belongs to B.
  EXPECT_EQ(scanner_.FindLineForFrame(149, 200, current, next), 1);
  EXPECT_EQ(current.text, "B");
}

TEST_F(ScannerTest, FindLineForFrameInDocumentsWithoutSubtitles) {
  Subtitle current, next;
  SetLines({});
  // An empty list gives -1, while lines without a subtitle give the last line's index, 2 below; in
  // both cases current.start holds the marker.
  EXPECT_EQ(scanner_.FindLineForFrame(10, 200, current, next), -1);
  EXPECT_EQ(current.start, NoMoreSubtitles);
  SetLines({"tekst", "", "0:00:01:czas"});
  EXPECT_EQ(scanner_.FindLineForFrame(10, 200, current, next), 2);
  EXPECT_EQ(current.start, NoMoreSubtitles);
}

}  // namespace
}  // namespace klatkarz
