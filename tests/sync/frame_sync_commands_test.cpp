/*
 * Tests the commands that tie the caret line to the video, in both directions. Inserting reads the
 * video position, takes off the reaction time where it applies, rewrites the caret line as one
 * undo step and asks the display to resync. Going the other way, a typed frame or the caret line's
 * start moves the video, and the current frame can move the caret. The fakes record calls and keep
 * them, so loops over cases clear the counters they check.
 */
#include "sync/frame_sync_commands.h"

#include <gtest/gtest.h>

#include "overlay/overlay_ticker.h"
#include "sync_fakes.h"

namespace klatkarz::testing {
namespace {

// The video plays unless a test stops it: the reaction time counts only then.
class FrameSyncTest : public ::testing::Test {
 protected:
  FrameSyncTest() { video_.Play(); }

  SyncSettings settings_;
  FakeEditor editor_;
  OpenFakePlayer video_;
  FakeTransport transport_;
  ScriptedPrompt prompt_;
  RecordingDisplay display_;
  // Settings are fetched through the lambda at the time of a command, which is why tests may alter
  // settings_ after the commands exist.
  FrameSyncCommands commands_{editor_, video_,   transport_,
                              prompt_, display_, [this] { return settings_; }};
};

struct InsertCase {
  const char* line;
  int position;
  bool reactionForEndToo;
  const char* expected;
};

TEST_F(FrameSyncTest, InsertStartFrameLessTheReactionTime) {
  // With a reaction time of 8, position 1000 gives 992 and position 5 gives -3, which is not
  // raised to zero. The old end is kept even when it now lies before the start, and an end of 0 is
  // written as an empty group. A line without frames, clock times included, becomes the text after
  // a new {start}{}.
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
    // The neighbours show that only the caret line is touched. A new FakeEditor also starts its
    // undo count afresh, while the display outlives the case and is reset by hand.
    editor_ = FakeEditor({"{1}{2}przed", c.line, "{3}{4}po"});
    editor_.caret = 1;
    video_.At(c.position);
    display_.resyncs = 0;
    commands_.SetStartFromVideo();
    EXPECT_EQ(editor_.All(), (std::vector<std::string>{"{1}{2}przed", c.expected, "{3}{4}po"}))
        << c.line;
    EXPECT_EQ(editor_.undoSteps, 1) << c.line;
    EXPECT_EQ(display_.resyncs, 1) << c.line;
  }
}

TEST_F(FrameSyncTest, InsertEndFrame) {
  // The end gets the reaction time off only when the setting asks for it: 1100 or 1100 - 8 = 1092.
  // A line without frames needs a start before it can have an end, so it gets {0}.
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
    display_.resyncs = 0;
    commands_.SetEndFromVideo();
    EXPECT_EQ(editor_.All(), (std::vector<std::string>{c.expected})) << c.line;
    EXPECT_EQ(editor_.undoSteps, 1);
    EXPECT_EQ(display_.resyncs, 1);
  }
}

TEST_F(FrameSyncTest, InsertsLeaveTheRateHeaderAlone) {
  struct Case {
    std::vector<std::string> lines;
    int caret;
    bool changes;
  };
  const Case cases[] = {
      {{"{1}{1}23.976", "{10}{20}Ala"}, 0, false}, {{"{1}{1}25"}, 0, false},
      {{"{1}{1}23.976", "{1}{1}25"}, 1, true},  // a header only on the first line
      {{"{1}{1}Ala", "{10}{20}Ala"}, 0, true},  // {1}{1} with a text is a subtitle
      {{"{1}{1}23.976", "{10}{20}Ala"}, 1, true},
  };
  for (const Case& c : cases) {
    for (const bool start : {true, false}) {
      const std::string what = c.lines[c.caret] + (start ? " start" : " end");
      editor_ = FakeEditor(c.lines);
      editor_.caret = c.caret;
      video_.At(1000);
      display_.resyncs = 0;
      if (start)
        commands_.SetStartFromVideo();
      else
        commands_.SetEndFromVideo();
      EXPECT_EQ(editor_.All() != c.lines, c.changes) << what;
      // On a header the command must stop before editing: an undo step or a resync would betray a
      // rewrite even if the text came out the same.
      EXPECT_EQ(editor_.undoSteps, c.changes ? 1 : 0) << what;
      EXPECT_EQ(display_.resyncs, c.changes ? 1 : 0) << what;
    }
  }
}

// A paused, stopped or stepped video shows the frame meant: the reaction time comes off only
// while it plays.
TEST_F(FrameSyncTest, TheReactionTimeComesOffOnlyWhilePlaying) {
  struct Case {
    const char* how;
    void (*bring)(OpenFakePlayer&);
    const char* expected;
  };
  const Case cases[] = {
      {"playing", [](OpenFakePlayer&) {}, "{992}{1092}Ala"},
      {"paused", [](OpenFakePlayer& p) { p.Pause(); }, "{1000}{1100}Ala"},
      {"stopped", [](OpenFakePlayer& p) { p.Stop(); }, "{1000}{1100}Ala"},
      {"stepped", [](OpenFakePlayer& p) { p.Step(); }, "{1000}{1100}Ala"},
  };
  settings_.ReactionForEndFrameToo = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Playing again first keeps the state left by the previous case out of this one; the position
    // changes below must not alter the state set here.
    video_.Play();
    c.bring(video_);
    editor_ = FakeEditor({"{10}{20}Ala"});
    video_.At(1000);
    commands_.SetStartFromVideo();
    video_.At(1100);
    commands_.SetEndFromVideo();
    EXPECT_EQ(editor_.All()[0], c.expected);
  }
}

TEST_F(FrameSyncTest, InsertsUseTheReactionTimeOfTheMoment) {
  editor_ = FakeEditor({"{10}{20}Ala"});
  video_.At(1000);
  // Changed after the commands were built, so a value remembered from construction would give 992
  // instead of 1000 - 25 = 975.
  settings_.ReactionSpeed = 25;
  commands_.SetStartFromVideo();
  EXPECT_EQ(editor_.All()[0], "{975}{20}Ala");
}

TEST_F(FrameSyncTest, InsertIntoTheEmptyLineAfterTheLastLineBreak) {
  editor_ = FakeEditor({"{1}{2}a"});
  editor_.caret = 1;
  video_.At(108);
  commands_.SetStartFromVideo();
  EXPECT_EQ(editor_.All(), (std::vector<std::string>{"{1}{2}a", "{100}{}"}));
}

TEST_F(FrameSyncTest, LongLinesAreKeptWhole) {
  const std::string text(4000, 'x');
  editor_ = FakeEditor({"{1}{2}" + text});
  video_.At(108);
  commands_.SetStartFromVideo();
  EXPECT_EQ(editor_.All()[0], "{100}{2}" + text);
}

// The highest frame offered (the length) shows the last picture, 1499: at frame 1500 the position
// timer would take the video for ended and rewind it to 0.
TEST_F(FrameSyncTest, GoToFrameAsksUpToTheLengthAndSeeksNoFurtherThanTheLastPicture) {
  const struct {
    int32_t answer;
    int seek;
  } cases[] = {{1500, 1499}, {1499, 1499}, {300, 300}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    prompt_.goToFrames = {c.answer};
    prompt_.maximums.clear();
    video_.ClearCalls();
    transport_.calls.clear();
    display_.resyncs = 0;
    editor_.focusCalls = 0;
    commands_.GoToFrame();
    EXPECT_EQ(prompt_.maximums, std::vector<int32_t>{1500});
    EXPECT_EQ(video_.Seeks(), std::vector<int>{c.seek});
    // The one transport call reports that the video is not playing; a jump to a frame does not
    // start playback.
    EXPECT_EQ(transport_.calls, std::vector<std::string>{"not playing"});
    EXPECT_EQ(display_.resyncs, 1);
    EXPECT_EQ(editor_.focusCalls, 1);
  }
}

TEST_F(FrameSyncTest, GoToFrameCancelledDoesNothing) {
  commands_.GoToFrame();  // no answer: cancelled
  EXPECT_EQ(prompt_.asked, std::vector<std::string>{"go to frame"});
  EXPECT_TRUE(video_.Seeks().empty());
  EXPECT_TRUE(transport_.calls.empty());
  EXPECT_EQ(display_.resyncs, 0);
}

TEST_F(FrameSyncTest, PlayFromTheCaretLine) {
  // Frame 2000 lies past the 1500 frames of the video, so it causes neither a seek nor playback,
  // the same as a line without frames. The start is used as written, with no reaction time taken
  // off.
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
    commands_.PlayFromCaretLine();
    EXPECT_EQ(video_.Seeks(), c.seeks) << c.line;
    EXPECT_EQ(transport_.calls,
              c.seeks.empty() ? std::vector<std::string>{} : std::vector<std::string>{"play"})
        << c.line;
    EXPECT_EQ(editor_.undoSteps, 0);
  }
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameWithDisplayOff) {
  editor_ = FakeEditor({"{100}{200}A", "{300}{400}B"});
  // Frame 150 is inside A; 250 falls in the gap and picks the next subtitle, B; 500 is after the
  // end and stays on the last line; 0 picks the first.
  const std::pair<int, int> cases[] = {{150, 0}, {250, 1}, {500, 1}, {0, 0}};
  for (const auto& [frame, line] : cases) {
    video_.At(frame);
    editor_.caretAtEndOf.reset();
    commands_.CaretToVideoFrame();
    EXPECT_EQ(editor_.caretAtEndOf, line) << frame;
  }
  EXPECT_EQ(editor_.undoSteps, 0);
  EXPECT_EQ(display_.resyncs, 0);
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
  ticker.Tick(150, 1500);
  display_.on = true;
  display_.scanIndex = ticker.ScanIndex();
  video_.At(150);
  commands_.CaretToVideoFrame();
  EXPECT_EQ(editor_.caretAtEndOf, 1);  // the line just before that of B
  EXPECT_EQ(editor_.All(), (std::vector<std::string>{"{100}{200}A", "", "{300}{400}B"}));
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameLooksUpItselfWhileAResyncIsPending) {
  editor_ = FakeEditor({"{100}{200}A", "", "{300}{400}B"});
  display_.on = true;
  display_.pending = true;  // e.g. right after a go-to, before the next tick
  display_.scanIndex = 3;   // stale: from frame 150
  video_.At(350);
  commands_.CaretToVideoFrame();
  EXPECT_EQ(editor_.caretAtEndOf, 2);
  EXPECT_EQ(display_.resyncs, 0);
}

TEST_F(FrameSyncTest, CaretToTheLineOfTheFrameInAnEmptyDocumentDoesNothing) {
  for (bool on : {false, true}) {
    editor_ = FakeEditor(std::vector<std::string>{});
    display_.on = on;
    // Index 0 has no line before it and the document has none to look up, so both ways must leave
    // the caret unmoved.
    display_.scanIndex = 0;
    commands_.CaretToVideoFrame();
    EXPECT_FALSE(editor_.caretAtEndOf.has_value()) << on;
  }
}

}  // namespace
}  // namespace klatkarz::testing
