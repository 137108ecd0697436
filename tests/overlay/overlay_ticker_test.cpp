/*
 * Feeds frame numbers to the overlay ticker and records what reaches the screen. Lines pass from
 * list_ through a counting source into the ticker, which shows or hides text on a recording view.
 * A resync looks the subtitle up from the first line; without one the ticker only moves forward,
 * by at most one subtitle per tick. Tests that replace the lines or go back in time therefore ask
 * for a resync first.
 */
#include "overlay/overlay_ticker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/frame_line.h"
#include "model/line_list.h"

namespace klatkarz {
namespace {

// The window as the tick sees it: what is on screen now.
class ScreenView : public OverlayView {
 public:
  void ShowText(std::string_view text) override {
    // Copied, because the view passed in need not outlive the call.
    onScreen = std::string(text);
    ++shows;
  }
  void Hide() override { onScreen.reset(); }

  // No value means hidden, which keeps it apart from an empty text on screen.
  std::optional<std::string> onScreen;
  int shows = 0;
};

// Counts the lines read, to hold the tick to its cost.
class CountingSource : public LineSource {
 public:
  explicit CountingSource(const LineList& lines) : lines_(lines) {}
  int Count() const override { return lines_.Count(); }
  std::string Get(int i) const override {
    ++reads;
    return lines_.Get(i);
  }
  // Mutable because Get is const in the interface.
  mutable int reads = 0;

 private:
  const LineList& lines_;
};

// A stretch of consecutive frames that showed one text.
struct Shown {
  std::string text;
  // Both frames are inclusive, so a subtitle seen at one frame alone has from equal to to.
  int32_t from;
  int32_t to;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "\"" << s.text << "\" " << s.from << ".." << s.to;
}

class TickerTest : public ::testing::Test {
 protected:
  // Assigns into list_, which source_ refers to, so the ticker reads the new lines from its next
  // read on. What it has already read stays until a resync.
  void SetLines(std::vector<std::string> lines) { list_ = VectorLineList(std::move(lines)); }

  // The length goes along with every tick, so a test can change length_ midway.
  void Tick(int32_t frame) { ticker_.Tick(frame, length_); }

  // Ticks every frame from `from` to `to` and gives the stretches that showed a text.
  std::vector<Shown> Play(int32_t from, int32_t to) {
    std::vector<Shown> out;
    for (int32_t f = from; f <= to; ++f) {
      Tick(f);
      if (!view_.onScreen)
        continue;
      // A stretch grows only when the same text was also there one frame earlier; after a gap the
      // same text opens a new one.
      if (!out.empty() && out.back().text == *view_.onScreen && out.back().to == f - 1)
        out.back().to = f;
      else
        out.push_back({*view_.onScreen, f, f});
    }
    return out;
  }

  VectorLineList list_;
  CountingSource source_{list_};
  ScreenView view_;
  int32_t showFrames_ = 200;
  int32_t length_ = 100000;
  // Declared last, since it works on the source, the view and showFrames_. Tests change
  // showFrames_ after this point and the ticker follows.
  OverlayTicker ticker_{source_, view_, showFrames_};
};

TEST_F(TickerTest, ShowsEachSubtitleFromItsStartThroughItsEffectiveEnd) {
  // A missing end, or one before the start, becomes start + showFrames: 100 + 200 = 300, and for
  // `{500}{400}` 700. The end is then cut to the frame before the next start, so `{100}{}`
  // followed by 300 ends at 299, and a given end of 200 with the next start at 200 becomes 199.
  // The negative start is seen from 0 because Play begins there.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int32_t showFrames;
    int32_t to;
    std::vector<Shown> expected;
  } cases[] = {
      {"given end", {"{100}{200}Ala|ma kota"}, 200, 400, {{"Ala|ma kota", 100, 200}}},
      {"missing end cut before the next",
       {"{100}{}Tekst", "{300}{400}X"},
       200,
       600,
       {{"Tekst", 100, 299}, {"X", 300, 400}}},
      {"two without ends", {"{100}{}A", "{150}{}B"}, 200, 500, {{"A", 100, 149}, {"B", 150, 350}}},
      {"until the next one",
       {"{100}{}A", "{5000}{5100}B"},
       9999999,
       5200,
       {{"A", 100, 4999}, {"B", 5000, 5100}}},
      {"the last one", {"{100}{}A"}, 200, 500, {{"A", 100, 300}}},
      {"end before start", {"{500}{400}A"}, 200, 900, {{"A", 500, 700}}},
      {"gap between two",
       {"{100}{150}A", "{300}{350}B"},
       200,
       500,
       {{"A", 100, 150}, {"B", 300, 350}}},
      {"other lines between",
       {"", "{100}{150}A", "0:00:05:czas", "", "zwykly", "{200}{250}B", "", ""},
       200,
       400,
       {{"A", 100, 150}, {"B", 200, 250}}},
      {"next begins right after",
       {"{100}{199}A", "{200}{250}B"},
       200,
       300,
       {{"A", 100, 199}, {"B", 200, 250}}},
      {"next begins at the end frame",
       {"{100}{200}A", "{200}{250}B"},
       200,
       300,
       {{"A", 100, 199}, {"B", 200, 250}}},
      {"negative start", {"{-50}{20}A", "{30}{40}B"}, 200, 100, {{"A", 0, 20}, {"B", 30, 40}}},
  };
  for (const auto& c : cases) {
    SetLines(c.lines);
    showFrames_ = c.showFrames;
    // The ticker still stands where the previous case ended, and Play starts again from 0.
    ticker_.RequestResync();
    EXPECT_EQ(Play(0, c.to), c.expected) << c.name;
  }
}

TEST_F(TickerTest, DocumentsWithoutSubtitlesShowNothing) {
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{}, std::vector<std::string>{"", "tekst", "0:00:01:czas"}}) {
    SetLines(lines);
    ticker_.RequestResync();
    EXPECT_TRUE(Play(0, 500).empty());
    // The count is never reset, so it covers both documents.
    EXPECT_EQ(view_.shows, 0);
  }
}

TEST_F(TickerTest, TheNoSubtitleMarkerNeverShows) {
  SetLines({"{100}{200}A"});
  // The marker is itself a frame number, so a position past it might pass for the start of a
  // subtitle. Two ticks cover the lookup and the step after it.
  Tick(NoMoreSubtitles + 5);
  Tick(NoMoreSubtitles + 6);
  EXPECT_FALSE(view_.onScreen);
  EXPECT_EQ(view_.shows, 0);
}

TEST_F(TickerTest, ResyncAtAFrameInsideASubtitleShowsItAtOnce) {
  SetLines({"{100}{200}A", "{300}{400}B", "{500}{600}C"});
  // A new ticker resyncs on its first tick, so B appears without a request and without A being
  // shown.
  Tick(350);
  EXPECT_EQ(view_.onScreen, "B");
  EXPECT_FALSE(ticker_.ResyncPending());
  EXPECT_EQ(ticker_.Current(), (Subtitle{300, 400, "B"}));
  EXPECT_EQ(ticker_.Next(), (Subtitle{500, 600, "C"}));
  // ScanIndex stands just past the line of the next subtitle.
  EXPECT_EQ(ticker_.ScanIndex(), 3);
}

TEST_F(TickerTest, JumpBackWithResyncShowsTheEarlierSubtitleWithinOneTick) {
  SetLines({"{100}{200}A", "{300}{400}B", "{500}{600}C"});
  Tick(550);
  EXPECT_EQ(view_.onScreen, "C");
  // Without a resync the overlay only moves forward.
  Tick(150);
  EXPECT_EQ(view_.onScreen, "C");
  ticker_.RequestResync();
  Tick(150);
  EXPECT_EQ(view_.onScreen, "A");
  // No resync is needed here: B is the next subtitle after A.
  Tick(350);
  EXPECT_EQ(view_.onScreen, "B");
}

// Frame 750 lies in D, yet B and C are each shown for one tick although they ended long before.
// After three ticks D is reached and stays.
TEST_F(TickerTest, JumpForwardWithoutResyncCatchesUpOneSubtitlePerTick) {
  SetLines({"{100}{200}A", "{300}{400}B", "{500}{600}C", "{700}{800}D"});
  Tick(150);
  ASSERT_EQ(view_.onScreen, "A");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Tick(750);
    seen.push_back(view_.onScreen.value_or("-"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "D", "D"}));
}

TEST_F(TickerTest, EndOfVideoHidesAndMovesOnEveryTick) {
  SetLines({"{100}{}A", "{110}{}B", "{120}{}C"});
  // A would otherwise last until 109. From frame 105 on a tick drops the current subtitle whatever
  // its end: at 105 B has not begun, so the screen is empty, and C goes at 126 although its own
  // end would be 120 + 200 = 320.
  length_ = 105;
  Tick(104);
  ASSERT_EQ(view_.onScreen, "A");
  Tick(105);  // at the end: A goes, B (already begun) comes for one tick
  EXPECT_EQ(view_.onScreen, std::nullopt);
  Tick(115);
  EXPECT_EQ(view_.onScreen, "B");
  Tick(125);
  EXPECT_EQ(view_.onScreen, "C");
  Tick(126);
  EXPECT_EQ(view_.onScreen, std::nullopt);
}

TEST_F(TickerTest, EditsKeepingTheLineCountReachTheScreenAfterAResync) {
  SetLines({"{100}{200}A", "{300}{400}B"});
  Tick(150);
  ASSERT_EQ(view_.onScreen, "A");
  // The ticker keeps the text it has read, so the edit stays unseen until the line is read again.
  list_.Put(0, "{100}{200}Zmienione");
  Tick(151);
  EXPECT_EQ(view_.onScreen, "A");
  ticker_.RequestResync();
  Tick(152);
  EXPECT_EQ(view_.onScreen, "Zmienione");
}

TEST_F(TickerTest, ADocumentThatShrankUnderTheScanIsSafe) {
  SetLines({"{100}{200}A", "{300}{400}B", "{500}{600}C", "{700}{800}D"});
  Tick(150);
  // The scan had already passed the second line, so its index now lies beyond the only line left.
  // Playing on must not read outside the shorter list.
  SetLines({"{100}{200}A"});
  Play(151, 900);
  ticker_.RequestResync();
  Tick(150);
  EXPECT_EQ(view_.onScreen, "A");
}

TEST_F(TickerTest, ATickWithoutResyncReadsAtMostTheNextSubtitle) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10000; ++i)
    lines.push_back(MakeFrameLine(i * 100, i * 100 + 50, "x"));
  SetLines(lines);
  // Frame 500000 would be past the default length of 100000, and the ticker would then move on at
  // every tick.
  length_ = 2000000;
  Tick(500000);
  const int resyncReads = source_.reads;
  EXPECT_GT(resyncReads, 5000);  // the lookup reads from the first line
  source_.reads = 0;
  for (int32_t f = 500001; f <= 500050; ++f)
    Tick(f);
  EXPECT_EQ(source_.reads, 0);  // still on the same subtitle
  // The subtitle ran to 500050. The one after it was read ahead, so the single read fetches the
  // line behind that.
  Tick(500051);                 // over: the next one is read
  EXPECT_EQ(source_.reads, 1);
}

// Text can be shown and hidden directly, without a tick, and Shown has to agree with the view both
// times.
TEST_F(TickerTest, ShowAndHideKeepOverlayShown) {
  ticker_.ShowOverlayText("Napis");
  EXPECT_TRUE(ticker_.Shown());
  EXPECT_EQ(view_.onScreen, "Napis");
  ticker_.HideOverlay();
  EXPECT_FALSE(ticker_.Shown());
  EXPECT_FALSE(view_.onScreen);
}

}  // namespace
}  // namespace klatkarz
