/*
 * Drives DelayCommands with scripted fakes for the editor, video, prompt and message boxes. A
 * measurement pairs the start frame of the caret line with the current video frame. Two of them,
 * the second later in both text and video, define a straight line that ApplyGeometric puts the
 * range's frames through, after a question and by way of the frame runner. The fixture's objects
 * are shared by reference, and taking a measurement overwrites the editor text, so text to be
 * retimed has to be set afterwards.
 */
#include "sync/delay_commands.h"

#include <gtest/gtest.h>

#include "model/frame_line.h"
#include "scripted_message_boxes.h"
#include "sync_fakes.h"

namespace klatkarz::testing {
namespace {

// The text command frame as the main window runs it, on the editor's lines over a given range.
class FakeFrame : public RangeRunner {
 public:
  explicit FakeFrame(FakeEditor& editor) : editor_(editor) {}
  // Runs the operation at once, so its edits are there when the command returns; an unset range
  // stands for the whole document.
  void RunRangeOperation(const RangeOperation& operation, bool resync) override {
    ++runs;
    lastResync = resync;
    operation(editor_.lines, range.value_or(LineRange{0, editor_.lines.Count()}),
              TextEncoding::Windows1250);
  }
  std::optional<LineRange> range;
  int runs = 0;
  bool lastResync = false;

 private:
  FakeEditor& editor_;
};

class DelayTest : public ::testing::Test {
 protected:
  // Takes a measurement on a line with the given start frame at the given video frame.
  void Measure(bool first, int textFrame, int videoFrame) {
    Measure(commands_, first, textFrame, videoFrame);
  }
  void Measure(DelayCommands& commands, bool first, int textFrame, int videoFrame) {
    editor_ = FakeEditor({MakeFrameLine(textFrame, 0, "m")});
    video_.At(videoFrame);
    if (first)
      commands.MeasureFirst();
    else
      commands.MeasureSecond();
  }

  SyncSettings settings_;
  // Tests assign a new FakeEditor to this object rather than making another, because the frame and
  // the commands go on referring to it.
  FakeEditor editor_;
  OpenFakePlayer video_{200000};
  ScriptedMessageBoxes boxes_;
  ScriptedPrompt prompt_;
  FakeFrame frame_{editor_};
  // Declared last because it is built from the members above; the lambda reads settings_ when
  // called, so a test can change a setting after construction.
  DelayCommands commands_{editor_, video_, boxes_, prompt_, frame_, [this] { return settings_; }};
};

TEST_F(DelayTest, MeasureLineDelayShowsItAndOffersItToTheFrameShift) {
  // The delay is the video frame less the text frame: 1100 - 1000 = 100, or 900 - 1000 = -100 when
  // the video is behind the line. A reaction time of 8 taken off the text frame makes it 1100 -
  // 992 = 108.
  const struct {
    int position;
    bool reactionToo;
    const char* delay;
  } cases[] = {{1100, false, "100"}, {1100, true, "108"}, {900, false, "-100"}};
  for (const auto& c : cases) {
    editor_ = FakeEditor({"{1000}{1050}Ala"});
    video_.At(c.position);
    settings_.ReactionForDelayCheckToo = c.reactionToo;
    boxes_.shown.clear();
    commands_.MeasureLineDelay();
    EXPECT_EQ(prompt_.offeredShift, std::stoi(c.delay));
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].caption, "Opóźnienie filmu");
    EXPECT_EQ(boxes_.shown[0].text, std::string("Opóźnienie filmu względem aktualnej linii "
                                                "wynosi:\n\n") +
                                        c.delay +
                                        "\n\nUżyj \"Tekst -> Dodaj/odejmij klatki\" do "
                                        "zniwelowania opóźnienia.");
    EXPECT_EQ(boxes_.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(boxes_.shown[0].buttons, MessageButtons::Ok);
  }
}

TEST_F(DelayTest, MeasuringOnALineWithoutFramesDoesNothing) {
  // A line with a clock time counts as having no frames, just like plain text or an empty line.
  for (const char* line : {"zwykly tekst", "", "0:00:01:czas"}) {
    editor_ = FakeEditor({line});
    commands_.MeasureLineDelay();
    commands_.MeasureFirst();
    commands_.MeasureSecond();
  }
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_FALSE(prompt_.offeredShift.has_value());
  EXPECT_FALSE(commands_.FirstTaken());
  EXPECT_FALSE(commands_.SecondTaken());
  EXPECT_FALSE(commands_.CorrectionReady());
}

TEST_F(DelayTest, TwoMeasurementsInOrderEnableTheCorrection) {
  const struct {
    const char* name;
    int t1, v1, t2, v2;
    bool enabled;
  } cases[] = {
      {"in order", 1000, 1100, 100000, 100300, true},
      {"second earlier in the text", 100000, 1100, 1000, 100300, false},
      {"same text frame", 1000, 1100, 1000, 100300, false},
      {"second earlier in the video", 1000, 100300, 100000, 1100, false},
      {"same video frame", 1000, 1100, 100000, 1100, false},
  };
  for (const auto& c : cases) {
    // Without this the second measurement of the previous case would still be held, and the next
    // check would not be about a lone first one.
    commands_.ForgetMeasurements();
    Measure(true, c.t1, c.v1);
    EXPECT_FALSE(commands_.CorrectionReady()) << c.name;
    Measure(false, c.t2, c.v2);
    EXPECT_EQ(commands_.CorrectionReady(), c.enabled) << c.name;
  }
}

TEST_F(DelayTest, EitherMeasurementFirstAndARepeatReplacesItsPair) {
  Measure(false, 100000, 100300);
  Measure(true, 1000, 1100);
  EXPECT_TRUE(commands_.CorrectionReady());
  Measure(true, 200000, 1100);  // now later in the text than the second
  EXPECT_FALSE(commands_.CorrectionReady());
  Measure(true, 1000, 1100);
  EXPECT_TRUE(commands_.CorrectionReady());
  EXPECT_EQ(commands_.Measured().firstTextFrame, 1000);
}

TEST_F(DelayTest, EachMeasurementReportsWhatItMeasuredUntilForgotten) {
  std::vector<std::string> reports;
  // A report lists the measurements held at that moment, number 1 before number 2 whatever the
  // order they were taken in; forgetting them sends an empty text.
  commands_.SetMeasurementReport([&](const std::string& text) { reports.push_back(text); });
  Measure(false, 100000, 100300);
  Measure(true, 1000, 1100);
  commands_.ForgetMeasurements();
  EXPECT_EQ(reports,
            (std::vector<std::string>{"Pomiar 2: klatka tekstu 100000, klatka filmu 100300",
                                      "Pomiar 1: klatka tekstu 1000, klatka filmu 1100   "
                                      "Pomiar 2: klatka tekstu 100000, klatka filmu 100300",
                                      ""}));
}

TEST_F(DelayTest, ReactionTimeComesOffTheMeasuredTextFrame) {
  settings_.ReactionForDelayCheckToo = true;
  settings_.ReactionSpeed = 8;
  Measure(true, 1000, 1100);
  // 1000 - 8 = 992: only the text side moves, the video frame stays as read.
  EXPECT_EQ(commands_.Measured().firstTextFrame, 992);
  EXPECT_EQ(commands_.Measured().firstVideoFrame, 1100);
}

TEST_F(DelayTest, GeometricCorrectionRetimesTheTextAfterTheQuestion) {
  Measure(true, 1000, 1100);
  Measure(false, 100000, 100300);
  // The two points give a slope of 99200 / 99000, about 1.00202. Frame 50000 becomes 1100 + 49000
  // * 1.00202 = 50198.99 and is written as 50198, so the fraction is dropped, not rounded. The
  // empty end of the first line stays empty.
  editor_ = FakeEditor({"{1000}{}a", "{100000}{100050}b", "{50000}{50100}x"});
  commands_.ApplyGeometric();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].caption, "Pytanie");
  // The question shows both points it goes through.
  EXPECT_EQ(boxes_.shown[0].text,
            "Pomiar 1: klatka tekstu 1000, klatka filmu 1100\n"
            "Pomiar 2: klatka tekstu 100000, klatka filmu 100300\n\n"
            "Przesunąć napisy w sposób geometryczny?");
  EXPECT_EQ(boxes_.shown[0].icon, MessageIcon::Question);
  // Two answers, two buttons.
  EXPECT_EQ(boxes_.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(frame_.runs, 1);
  EXPECT_TRUE(frame_.lastResync);
  EXPECT_EQ(editor_.All(),
            (std::vector<std::string>{"{1100}{}a", "{100300}{100350}b", "{50198}{50299}x"}));
  // The measurements stay: a second run applies the same mapping again.
  EXPECT_TRUE(commands_.FirstTaken() && commands_.SecondTaken());
}

TEST_F(DelayTest, GeometricCorrectionOnlyOnTheRangeAndWithTheNegativeNotice) {
  Measure(true, 1000, 1100);
  Measure(false, 100000, 100300);
  editor_ = FakeEditor({"{1000}{}a", "{-100}{20}x", "{1000}{}c"});
  frame_.range = LineRange{1, 2};
  commands_.ApplyGeometric();
  EXPECT_EQ(editor_.All()[0], "{1000}{}a");
  EXPECT_EQ(editor_.All()[2], "{1000}{}c");
  // -100 maps to 1100 - 1100 * 1.00202 = -2.2, still below zero, which brings up the second box
  // after the question.
  EXPECT_EQ(editor_.All()[1].substr(0, 2), "{-");
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].caption, "Informacja");
}

TEST_F(DelayTest, AnyAnswerButYesChangesNothing) {
  Measure(true, 1000, 1100);
  Measure(false, 100000, 100300);
  for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
    // The answer is scripted when the boxes are built, so each round needs its own boxes and
    // commands. The frame is shared, so its run count covers both answers.
    ScriptedMessageBoxes boxes({answer});
    DelayCommands commands(editor_, video_, boxes, prompt_, frame_, [this] { return settings_; });
    Measure(commands, true, 1000, 1100);
    Measure(commands, false, 100000, 100300);
    commands.ApplyGeometric();
    EXPECT_EQ(boxes.shown.size(), 1u);
  }
  EXPECT_EQ(frame_.runs, 0);
}

TEST_F(DelayTest, ANewVideoForgetsTheMeasurements) {
  Measure(true, 1000, 1100);
  Measure(false, 100000, 100300);
  ASSERT_TRUE(commands_.CorrectionReady());
  commands_.ForgetMeasurements();
  EXPECT_FALSE(commands_.CorrectionReady());
  EXPECT_FALSE(commands_.FirstTaken());
  EXPECT_FALSE(commands_.SecondTaken());
  // Even if something ran it, the correction needs two new measurements.
  commands_.ApplyGeometric();
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(frame_.runs, 0);
  // The first measurement must really be gone: if it were still held, this one would complete the
  // pair.
  Measure(false, 100000, 100300);
  EXPECT_FALSE(commands_.CorrectionReady());
}

}  // namespace
}  // namespace klatkarz::testing
