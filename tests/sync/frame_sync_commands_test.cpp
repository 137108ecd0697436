#include "sync/frame_sync_commands.h"

#include <gtest/gtest.h>

#include "overlay/overlay_ticker.h"
#include "sync_fakes.h"

namespace klatkarz::testing {
namespace {

class FrameSyncTest : public ::testing::Test {
 protected:
  SyncSettings settings_;
  FakeEditor editor_;
  OpenFakePlayer video_;
  FakeTransport transport_;
  FakeDialog dialog_;
  FakeOverlay overlay_;
  FrameSyncCommands commands_{editor_, video_,   transport_,
                              dialog_, overlay_, [this] { return settings_; }};
};

struct InsertCase {
  const char* line;
  int position;
  bool reactionForEndToo;
  const char* expected;
};

TEST_F(FrameSyncTest, InsertStartFrameLessTheReactionTime) {
  const InsertCase cases[] = {
      {"{10}{20}Ala", 1000, false, "{992}{20}Ala"},
      {"{10}{}Ala", 1000, false, "{992}{}Ala"},
      {"{10}{0}Ala", 1000, false, "{992}{}Ala"},
      {"Ala ma kota", 1000, false, "{992}{}Ala ma kota"},
      {"", 1000, false, "{992}{}"},
      {"0:01:02:Ala", 1000, false, "{992}{}0:01:02:Ala"},
      {"{10}{20}Ala", 5, false, "{-3}{20}Ala"},
      {"{10}{20}a|b {kolor}", 100, false, "{92}{20}a|b {kolor}"},
  };
  for (const InsertCase& c : cases) {
    editor_ = FakeEditor({"{1}{2}przed", c.line, "{3}{4}po"});
    editor_.caret = 1;
    video_.At(c.position);
    overlay_.resyncs = 0;
    commands_.Wstawklatkfilmudolinii1Click();
    EXPECT_EQ(editor_.All(), (std::vector<std::string>{"{1}{2}przed", c.expected, "{3}{4}po"}))
        << c.line;
    EXPECT_EQ(editor_.undoSteps, 1) << c.line;
    EXPECT_EQ(overlay_.resyncs, 1) << c.line;
  }
}

TEST_F(FrameSyncTest, InsertEndFrame) {
  const InsertCase cases[] = {
      {"{992}{}Ala", 1100, false, "{992}{1100}Ala"},
      {"{992}{}Ala", 1100, true, "{992}{1092}Ala"},
      {"{992}{5}Ala", 1100, false, "{992}{1100}Ala"},
      {"Ala", 1100, false, "{0}{1100}Ala"},
      {"", 1100, false, "{0}{1100}"},
      {"{992}{}Ala", 8, true, "{992}{}Ala"},  // an end of exactly 0 is an empty group
      {"{992}{}Ala", 3, true, "{992}{-5}Ala"},
  };
  for (const InsertCase& c : cases) {
    editor_ = FakeEditor({c.line});
    video_.At(c.position);
    settings_.ReactionForEndFrameToo = c.reactionForEndToo;
    overlay_.resyncs = 0;
    commands_.Wstawjakokocowklatkfilmudoliniijako1Click();
    EXPECT_EQ(editor_.All(), (std::vector<std::string>{c.expected})) << c.line;
    EXPECT_EQ(editor_.undoSteps, 1);
    EXPECT_EQ(overlay_.resyncs, 1);
  }
}

TEST_F(FrameSyncTest, InsertsUseTheReactionTimeOfTheMoment) {
  editor_ = FakeEditor({"{10}{20}Ala"});
  video_.At(1000);
  settings_.ReactionSpeed = 25;
  commands_.Wstawklatkfilmudolinii1Click();
  EXPECT_EQ(editor_.All()[0], "{975}{20}Ala");
}

TEST_F(FrameSyncTest, InsertIntoTheEmptyLineAfterTheLastLineBreak) {
  editor_ = FakeEditor({"{1}{2}a"});
  editor_.caret = 1;
  video_.At(108);
  commands_.Wstawklatkfilmudolinii1Click();
  EXPECT_EQ(editor_.All(), (std::vector<std::string>{"{1}{2}a", "{100}{}"}));
}

TEST_F(FrameSyncTest, LongLinesAreKeptWhole) {
  const std::string text(4000, 'x');
  editor_ = FakeEditor({"{1}{2}" + text});
  video_.At(108);
  commands_.Wstawklatkfilmudolinii1Click();
  EXPECT_EQ(editor_.All()[0], "{100}{2}" + text);
}

// The highest frame offered (the length) and anything beyond it show the last picture, 1499:
// at frame 1500 the position timer would take the video for ended and rewind it to 0.
TEST_F(FrameSyncTest, GoToFrameCutToTheLengthAndWrittenBack) {
  const struct {
    const char* typed;
    int seek;
    const char* shownNextTime;
  } cases[] = {{"99999", 1499, "1500"}, {"1500", 1499, "1500"},  {"1499", 1499, "1499"},
               {"300", 300, "300"},     {" -20abc", -20, "-20"}, {"abc", 0, "0"}};
  for (const auto& c : cases) {
    dialog_.gotoText = c.typed;
    video_.ClearCalls();
    transport_.calls.clear();
    overlay_.resyncs = 0;
    editor_.focusCalls = 0;
    commands_.Przewidowybranejklatki1Click();
    EXPECT_EQ(video_.Seeks(), std::vector<int>{c.seek}) << c.typed;
    EXPECT_EQ(dialog_.gotoText, c.shownNextTime) << c.typed;
    EXPECT_EQ(transport_.calls, std::vector<std::string>{"not playing"}) << c.typed;
    EXPECT_EQ(overlay_.resyncs, 1) << c.typed;
    EXPECT_EQ(editor_.focusCalls, 1) << c.typed;
  }
}

TEST_F(FrameSyncTest, GoToFrameCancelledDoesNothing) {
  dialog_.answerOk = false;
  dialog_.gotoText = "300";
  commands_.Przewidowybranejklatki1Click();
  EXPECT_EQ(dialog_.shown, 1);
  EXPECT_TRUE(video_.Seeks().empty());
  EXPECT_TRUE(transport_.calls.empty());
  EXPECT_EQ(overlay_.resyncs, 0);
}

TEST_F(FrameSyncTest, PlayFromTheCaretLine) {
  const struct {
    const char* line;
    std::vector<int> seeks;
  } cases[] = {
      {"{300}{}x", {300}}, {"{1500}{}x", {1500}}, {"{2000}{}x", {}},
      {"{-5}{10}x", {-5}}, {"zwykly tekst", {}},  {"", {}},
  };
  for (const auto& c : cases) {
    editor_ = FakeEditor({c.line});
    video_.ClearCalls();
    transport_.calls.clear();
    settings_.ReactionSpeed = 8;  // plays no part here
    commands_.Skokdoklatkizaktualnejlinii1Click();
    EXPECT_EQ(video_.Seeks(), c.seeks) << c.line;
    EXPECT_EQ(transport_.calls,
              c.seeks.empty() ? std::vector<std::string>{} : std::vector<std::string>{"play"})
        << c.line;
    EXPECT_EQ(editor_.undoSteps, 0);
  }
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameWithDisplayOff) {
  editor_ = FakeEditor({"{100}{200}A", "{300}{400}B"});
  const std::pair<int, int> cases[] = {{150, 0}, {250, 1}, {500, 1}, {0, 0}};
  for (const auto& [frame, line] : cases) {
    video_.At(frame);
    editor_.caretAtEndOf.reset();
    commands_.Skokdoliniizaktualnklatkfilmu1Click();
    EXPECT_EQ(editor_.caretAtEndOf, line) << frame;
  }
  EXPECT_EQ(editor_.undoSteps, 0);
  EXPECT_EQ(overlay_.resyncs, 0);
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameFollowsTheOverlayWhenOn) {
  editor_ = FakeEditor({"{100}{200}A", "", "{300}{400}B"});
  // The overlay as it stands after its tick at frame 150.
  struct NoView : OverlayView {
    void ShowText(std::string_view) override {}
    void Hide() override {}
  } view;
  const int32_t showFrames = 200;
  OverlayTicker ticker(editor_, view, showFrames);
  ticker.TimerNapisyTimer(150, 1500);
  overlay_.on = true;
  overlay_.scanIndex = ticker.ScanIndex();
  video_.At(150);
  commands_.Skokdoliniizaktualnklatkfilmu1Click();
  EXPECT_EQ(editor_.caretAtEndOf, 1);  // the line just before that of B
  EXPECT_EQ(editor_.All(), (std::vector<std::string>{"{100}{200}A", "", "{300}{400}B"}));
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameLooksUpItselfWhileAResyncIsPending) {
  editor_ = FakeEditor({"{100}{200}A", "", "{300}{400}B"});
  overlay_.on = true;
  overlay_.pending = true;  // e.g. right after a go-to, before the next tick
  overlay_.scanIndex = 3;   // stale: from frame 150
  video_.At(350);
  commands_.Skokdoliniizaktualnklatkfilmu1Click();
  EXPECT_EQ(editor_.caretAtEndOf, 2);
  EXPECT_EQ(overlay_.resyncs, 0);
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameInAnEmptyDocumentDoesNothing) {
  for (bool on : {false, true}) {
    editor_ = FakeEditor(std::vector<std::string>{});
    overlay_.on = on;
    overlay_.scanIndex = 0;
    commands_.Skokdoliniizaktualnklatkfilmu1Click();
    EXPECT_FALSE(editor_.caretAtEndOf.has_value()) << on;
  }
}

}  // namespace
}  // namespace klatkarz::testing
