/*
 * Runs the overlay controller without a real video: a test sets the fake player's frame, calls
 * Tick by hand instead of waiting for the timer, and looks at the subtitle window. Switching the
 * display on asks for a resync, and the next tick finds the right subtitle. The later tests add a
 * second fake player that records the text drawn over the picture. Settings and lines are shared
 * with the controller, so a test can change them between ticks.
 */
#include "overlay/overlay_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/line_list.h"
#include "open_fake_player.h"
#include "overlay/picture_subtitle.h"
#include "video/fake_player.h"

namespace klatkarz {
namespace {

// A font dialog run by the test: `during` sees the overlay while the dialog is open.
class ScriptedFontChooser : public FontChooser {
 public:
  // Plays a whole dialog in one call: first `during`, then the Apply button if `applied` is set,
  // then the answer. `during` thus sees the overlay before any new font arrives.
  std::optional<OverlayFont> ChooseFont(
      const std::function<void(const OverlayFont&)>& apply) override {
    if (during)
      during();
    if (applied)
      apply(*applied);
    return chosen;
  }
  std::function<void()> during;
  std::optional<OverlayFont> applied;
  // Left empty, it stands for a cancelled dialog.
  std::optional<OverlayFont> chosen;
};

OverlayFont FontOfSize(int points) {
  OverlayFont f;
  f.font = QFont("Arial");
  f.font.setPointSize(points);
  return f;
}

// The controller is given the window, the lines, the player and the settings, so it is declared
// after them and destroyed before them.
class OverlayControllerTest : public ::testing::Test {
 protected:
  OverlayControllerTest() {
    QObject::connect(&controller_, &OverlayController::displayChanged,
                     [this](bool on) { shownStates_.push_back(on); });
  }

  // The frame must be set first, because the tick takes its position from the player.
  void TickAt(int frame) {
    player_.At(frame);
    controller_.Tick();
  }

  VectorLineList lines_{{"{100}{200}Ala|ma kota", "", "{300}{400}B"}};
  // Refers to lines_ itself, so assigning another list to lines_ changes what the controller
  // reads.
  const LineSource& source_{lines_};
  testing::OpenFakePlayer player_{10000};
  Settings settings_;
  OverlayWindow form_;
  int focusCalls_ = 0;
  OverlayController controller_{form_, source_, player_, settings_, [this] { ++focusCalls_; }};
  std::vector<bool> shownStates_;  // what the indicators were told, in order
};

TEST_F(OverlayControllerTest, ToggleSignalsTheNewStateAndAsksForAResync) {
  EXPECT_FALSE(controller_.IsOn());
  EXPECT_EQ(controller_.Timer().interval(), 100);
  controller_.ToggleDisplay();
  EXPECT_TRUE(controller_.IsOn());
  EXPECT_EQ(shownStates_, std::vector<bool>{true});
  EXPECT_TRUE(controller_.Timer().isActive());
  EXPECT_TRUE(controller_.ResyncPending());
  TickAt(150);
  EXPECT_FALSE(controller_.ResyncPending());
  controller_.ToggleDisplay();
  EXPECT_EQ(shownStates_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(controller_.Timer().isActive());
  // Switching off asks for a resync too; the position may be quite different when the display
  // comes back.
  EXPECT_TRUE(controller_.ResyncPending());
}

// The bar splits the text over two labels, with a space added on both sides of each part. Frame
// 250 lies in the gap between the subtitles, while 300 already belongs to B.
TEST_F(OverlayControllerTest, TicksShowTheSubtitleOfTheFrameFromTheEditorsText) {
  controller_.ToggleDisplay();
  TickAt(150);
  ASSERT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.LabelNapis1->text(), " Ala ");
  EXPECT_EQ(form_.LabelNapis2->text(), " ma kota ");
  TickAt(250);
  EXPECT_FALSE(form_.isVisible());
  TickAt(300);
  EXPECT_EQ(form_.LabelNapis1->text(), " B ");
  // B is the last line, at index 2, so the scan has run to the end of the three lines.
  EXPECT_EQ(controller_.ScanIndex(), 3);
}

TEST_F(OverlayControllerTest, SwitchingOffHidesAtOnceAndOnShowsTheRightSubtitleAtTheNextTick) {
  controller_.ToggleDisplay();
  TickAt(150);
  ASSERT_TRUE(form_.isVisible());
  controller_.ToggleDisplay();
  EXPECT_FALSE(form_.isVisible());
  player_.At(350);
  controller_.ToggleDisplay();
  // Switching on shows nothing by itself. Only the tick looks up frame 350 and finds B, with A
  // skipped.
  EXPECT_FALSE(form_.isVisible());
  controller_.Tick();
  EXPECT_EQ(form_.LabelNapis1->text(), " B ");
}

// The callback is made when a subtitle is shown and RichEditFocus is set; the first subtitle,
// shown with the setting still off, makes no call.
TEST_F(OverlayControllerTest, EditorKeepsTheFocusWhenAsked) {
  controller_.ToggleDisplay();
  TickAt(150);
  EXPECT_EQ(focusCalls_, 0);
  settings_.RichEditFocus = true;
  TickAt(300);
  EXPECT_EQ(focusCalls_, 1);
}

TEST_F(OverlayControllerTest, SwitchOffForNoVideo) {
  controller_.ToggleDisplay();
  TickAt(150);
  controller_.SwitchOff();
  EXPECT_EQ(shownStates_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(controller_.IsOn());
  EXPECT_FALSE(controller_.Timer().isActive());
  EXPECT_FALSE(form_.isVisible());
  EXPECT_FALSE(controller_.State().Shown());
}

// The display is switched off while the dialog is open, so ticks cannot replace the sample text.
// Afterwards the sample is hidden and the display is on again, but the subtitle returns only with
// the next tick.
TEST_F(OverlayControllerTest, FontCommandShowsTheSampleAndRestoresTheDisplay) {
  controller_.ToggleDisplay();
  TickAt(150);
  ScriptedFontChooser dialog;
  bool sampleShown = false;
  bool displayOffMeanwhile = false;
  // The state is noted in flags here and checked later, as it exists only while ChooseFont runs.
  dialog.during = [&] {
    sampleShown = form_.isVisible() && form_.LabelNapis1->text().startsWith(" Próbny tekst") &&
                  form_.LabelNapis2->text() == " A tutaj polskie krzaki: ĄąĆćĘęŁłŻż ";
    displayOffMeanwhile = !controller_.IsOn() && !controller_.Timer().isActive();
  };
  dialog.chosen = FontOfSize(40);
  controller_.ChooseFont(dialog);
  EXPECT_TRUE(sampleShown);
  EXPECT_TRUE(displayOffMeanwhile);
  EXPECT_EQ(form_.LabelNapis1->font().pointSize(), 40);
  EXPECT_EQ(form_.CurrentFont().font.pointSize(), 40);
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(controller_.IsOn());
  EXPECT_TRUE(controller_.ResyncPending());
  // The resync is what brings Ala back at once, although the frame has moved by just one.
  TickAt(151);
  EXPECT_EQ(form_.LabelNapis1->text(), " Ala ");
}

// Cancelling does not take back an applied font. A display that was off before the dialog stays
// off after it.
TEST_F(OverlayControllerTest, AppliedFontStaysWhenTheDialogIsCancelled) {
  ScriptedFontChooser dialog;
  dialog.applied = FontOfSize(33);
  controller_.ChooseFont(dialog);
  EXPECT_EQ(form_.LabelNapis2->font().pointSize(), 33);
  EXPECT_FALSE(controller_.IsOn());
  EXPECT_FALSE(form_.isVisible());
}

// The subtitle over the picture: the player hears of each new text, and of its end, once.
class PictureSubtitleTest : public OverlayControllerTest {
 protected:
  // Two players are in use: player_ supplies the frame, picturePlayer_ takes the text.
  PictureSubtitleTest() {
    settings_.SubtitlesOnPicture = true;
    controller_.SetPicturePlayer(&picturePlayer_);
  }
  // Built with the window's font at the time of the call, so after a font change it has to be
  // called again to give the new expected command.
  std::string Shown(const char* text) const {
    return "OnScreenText " + PictureSubtitleEvent(text, PictureFontOf(form_.CurrentFont()));
  }
  // Empties the record as it reads it, so a check sees just the calls made since the previous one.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls = picturePlayer_.Calls();
    picturePlayer_.ClearCalls();
    return calls;
  }

  FakePlayer picturePlayer_;  // draws the subtitle over the picture
};

TEST_F(PictureSubtitleTest, FollowsTheSubtitleWindow) {
  controller_.ToggleDisplay();
  // Commands are sent on changes alone. The end frame 200 still belongs to the subtitle, so the
  // clearing command comes at 250, and for B, which ends at 400, at 401.
  const struct {
    int frame;
    std::vector<std::string> calls;
  } steps[] = {
      {50, {}},
      {100, {Shown("Ala|ma kota")}},
      {150, {}},
      {200, {}},
      {250, {"OnScreenText -"}},
      {299, {}},
      {300, {Shown("B")}},
      {301, {}},
      {401, {"OnScreenText -"}},
      {402, {}},
  };
  for (const auto& step : steps) {
    TickAt(step.frame);
    EXPECT_EQ(Calls(), step.calls) << "frame " << step.frame;
  }
  EXPECT_EQ(picturePlayer_.OnScreenText(), "");
}

TEST_F(PictureSubtitleTest, ChangesWithTheTextAndTheFont) {
  lines_ = VectorLineList({"{100}{200}Pierwszy", "{201}{300}Drugi"});
  controller_.ToggleDisplay();
  TickAt(150);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Pierwszy")}));
  // Drugi begins right after Pierwszy ends, so the new text replaces the old one with no clearing
  // command between them.
  TickAt(201);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Drugi")}));
  // The text stays the same from here on, so the command at frame 202 is due to the font alone.
  controller_.ApplyOverlayFont(FontOfSize(40));
  TickAt(202);
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], Shown("Drugi"));
  // A point is 1/72 inch: 40 * 96 / 72 = 53.3, written as 53.
  EXPECT_NE(calls[0].find("\\fs53"), std::string::npos) << calls[0];  // 40 pt at 96 dpi
}

TEST_F(PictureSubtitleTest, ClearedWhenTheSettingOrTheDisplayGoesOff) {
  controller_.ToggleDisplay();
  TickAt(150);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Ala|ma kota")}));
  // The setting is looked at on the tick, so the picture is cleared then and not at this
  // assignment.
  settings_.SubtitlesOnPicture = false;
  TickAt(151);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnScreenText -"}));
  TickAt(152);
  EXPECT_TRUE(form_.isVisible()) << "the subtitle window goes on";
  EXPECT_EQ(Calls(), (std::vector<std::string>{}));

  settings_.SubtitlesOnPicture = true;
  TickAt(153);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Ala|ma kota")}));
  // Unlike the setting, switching the display off clears the picture at once, without a tick.
  controller_.ToggleDisplay();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnScreenText -"}));
}

// The frames cover a start, a middle, the second subtitle and the time after it. With nothing ever
// drawn, not even a clearing command may go out.
TEST_F(PictureSubtitleTest, SettingOffSendsNothing) {
  settings_.SubtitlesOnPicture = false;
  controller_.ToggleDisplay();
  for (int frame : {100, 150, 300, 450})
    TickAt(frame);
  controller_.ToggleDisplay();
  EXPECT_EQ(Calls(), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace klatkarz
