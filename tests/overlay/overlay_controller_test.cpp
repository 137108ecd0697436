#include "overlay/overlay_controller.h"

#include <gtest/gtest.h>

#include <QTextDocument>
#include <vector>

#include "overlay/picture_subtitle.h"
#include "overlay/text_document_lines.h"
#include "video/fake_player.h"

namespace klatkarz {
namespace {

class FakeHost : public OverlayHost {
 public:
  bool DisplayChecked() const override { return checked; }
  void SetDisplayChecked(bool on) override { checked = on; }
  void ShowDisplayIndicators(bool on) override { indicatorsOn = on; }
  void FocusEditor() override { ++focusCalls; }

  bool checked = false;
  bool indicatorsOn = false;
  int focusCalls = 0;
};

class FakeClock : public VideoClock {
 public:
  int Position() const override { return frame; }
  int Length() const override { return length; }
  int frame = 0;
  int length = 10000;
};

// A font dialog run by the test: `during` sees the overlay while the dialog is open.
class ScriptedFontChooser : public FontChooser {
 public:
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
  std::optional<OverlayFont> chosen;
};

OverlayFont FontOfSize(int points) {
  OverlayFont f;
  f.font = QFont("Arial");
  f.font.setPointSize(points);
  return f;
}

class OverlayControllerTest : public ::testing::Test {
 protected:
  OverlayControllerTest() { document_.setPlainText("{100}{200}Ala|ma kota\n\n{300}{400}B\n"); }

  void TickAt(int frame) {
    clock_.frame = frame;
    controller_.TimerNapisyTimer();
  }

  QTextDocument document_;
  TextDocumentLines lines_{document_};
  FakeHost host_;
  FakeClock clock_;
  Settings settings_;
  TFormNapisy form_;
  OverlayController controller_{host_, form_, lines_, clock_, settings_};
};

TEST_F(OverlayControllerTest, ToggleSwitchesTheFourIndicatorsAndAsksForAResync) {
  EXPECT_FALSE(controller_.IsOn());
  EXPECT_EQ(controller_.TimerNapisy.interval(), 100);
  controller_.Wywietlajnapisy1Click();
  EXPECT_TRUE(controller_.IsOn());
  EXPECT_TRUE(host_.checked);
  EXPECT_TRUE(host_.indicatorsOn);
  EXPECT_TRUE(controller_.TimerNapisy.isActive());
  EXPECT_TRUE(controller_.OverlayResync());
  TickAt(150);
  EXPECT_FALSE(controller_.OverlayResync());
  controller_.Wywietlajnapisy1Click();
  EXPECT_FALSE(host_.checked);
  EXPECT_FALSE(host_.indicatorsOn);
  EXPECT_FALSE(controller_.TimerNapisy.isActive());
  EXPECT_TRUE(controller_.OverlayResync());
}

TEST_F(OverlayControllerTest, TicksShowTheSubtitleOfTheFrameFromTheEditorsText) {
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  ASSERT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.LabelNapis1->text(), " Ala ");
  EXPECT_EQ(form_.LabelNapis2->text(), " ma kota ");
  TickAt(250);
  EXPECT_FALSE(form_.isVisible());
  TickAt(300);
  EXPECT_EQ(form_.LabelNapis1->text(), " B ");
  EXPECT_EQ(controller_.ScanIndex(), 3);
}

TEST_F(OverlayControllerTest, SwitchingOffHidesAtOnceAndOnShowsTheRightSubtitleAtTheNextTick) {
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  ASSERT_TRUE(form_.isVisible());
  controller_.Wywietlajnapisy1Click();
  EXPECT_FALSE(form_.isVisible());
  clock_.frame = 350;
  controller_.Wywietlajnapisy1Click();
  EXPECT_FALSE(form_.isVisible());
  controller_.TimerNapisyTimer();
  EXPECT_EQ(form_.LabelNapis1->text(), " B ");
}

TEST_F(OverlayControllerTest, EditorKeepsTheFocusWhenAsked) {
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  EXPECT_EQ(host_.focusCalls, 0);
  settings_.RichEditFocus = true;
  TickAt(300);
  EXPECT_EQ(host_.focusCalls, 1);
}

TEST_F(OverlayControllerTest, SwitchOffForNoVideo) {
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  controller_.SwitchOffForNoVideo();
  EXPECT_FALSE(controller_.IsOn());
  EXPECT_FALSE(controller_.TimerNapisy.isActive());
  EXPECT_FALSE(form_.isVisible());
  EXPECT_FALSE(controller_.State().OverlayShown);
}

TEST_F(OverlayControllerTest, FontCommandShowsTheSampleAndRestoresTheDisplay) {
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  ScriptedFontChooser dialog;
  bool sampleShown = false;
  bool displayOffMeanwhile = false;
  dialog.during = [&] {
    sampleShown = form_.isVisible() && form_.LabelNapis1->text().startsWith(" Próbny tekst") &&
                  form_.LabelNapis2->text() == " A tutaj polskie krzaki: ĄąĆćĘęŁłŻż ";
    displayOffMeanwhile = !controller_.IsOn() && !controller_.TimerNapisy.isActive();
  };
  dialog.chosen = FontOfSize(40);
  controller_.Opcjenapisw1Click(dialog);
  EXPECT_TRUE(sampleShown);
  EXPECT_TRUE(displayOffMeanwhile);
  EXPECT_EQ(form_.LabelNapis1->font().pointSize(), 40);
  EXPECT_EQ(form_.CurrentFont().font.pointSize(), 40);
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(controller_.IsOn());
  EXPECT_TRUE(controller_.OverlayResync());
  TickAt(151);
  EXPECT_EQ(form_.LabelNapis1->text(), " Ala ");
}

TEST_F(OverlayControllerTest, AppliedFontStaysWhenTheDialogIsCancelled) {
  ScriptedFontChooser dialog;
  dialog.applied = FontOfSize(33);
  controller_.Opcjenapisw1Click(dialog);
  EXPECT_EQ(form_.LabelNapis2->font().pointSize(), 33);
  EXPECT_FALSE(controller_.IsOn());
  EXPECT_FALSE(form_.isVisible());
}

// The subtitle over the picture: the player hears of each new text, and of its end, once.
class PictureSubtitleTest : public OverlayControllerTest {
 protected:
  PictureSubtitleTest() {
    settings_.SubtitlesOnPicture = true;
    controller_.SetPicturePlayer(&player_);
  }
  std::string Shown(const char* text) const {
    return "OnScreenText " + PictureSubtitleEvent(text, PictureFontOf(form_.CurrentFont()));
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls = player_.Calls();
    player_.ClearCalls();
    return calls;
  }

  FakePlayer player_;
};

TEST_F(PictureSubtitleTest, FollowsTheSubtitleWindow) {
  controller_.Wywietlajnapisy1Click();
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
  EXPECT_EQ(player_.OnScreenText(), "");
}

TEST_F(PictureSubtitleTest, ChangesWithTheTextAndTheFont) {
  document_.setPlainText("{100}{200}Pierwszy\n{201}{300}Drugi\n");
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Pierwszy")}));
  TickAt(201);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Drugi")}));
  controller_.ApplyOverlayFont(FontOfSize(40));
  TickAt(202);
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], Shown("Drugi"));
  EXPECT_NE(calls[0].find("\\fs53"), std::string::npos) << calls[0];  // 40 pt at 96 dpi
}

TEST_F(PictureSubtitleTest, ClearedWhenTheSettingOrTheDisplayGoesOff) {
  controller_.Wywietlajnapisy1Click();
  TickAt(150);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Ala|ma kota")}));
  settings_.SubtitlesOnPicture = false;
  TickAt(151);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnScreenText -"}));
  TickAt(152);
  EXPECT_TRUE(form_.isVisible()) << "the subtitle window goes on";
  EXPECT_EQ(Calls(), (std::vector<std::string>{}));

  settings_.SubtitlesOnPicture = true;
  TickAt(153);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Shown("Ala|ma kota")}));
  controller_.Wywietlajnapisy1Click();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnScreenText -"}));
}

TEST_F(PictureSubtitleTest, SettingOffSendsNothing) {
  settings_.SubtitlesOnPicture = false;
  controller_.Wywietlajnapisy1Click();
  for (int frame : {100, 150, 300, 450})
    TickAt(frame);
  controller_.Wywietlajnapisy1Click();
  EXPECT_EQ(Calls(), (std::vector<std::string>{}));
}

TEST(TextDocumentLines, LinesOfTheEditorAsCodePageBytes) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"{1}{2}Zażółć", {"{1}{2}Za\xBF\xF3\xB3\xE6"}},
  };
  for (const auto& c : cases) {
    QTextDocument document;
    document.setPlainText(QString::fromUtf8(c.text));
    const TextDocumentLines lines(document);
    std::vector<std::string> got;
    for (int i = 0; i < lines.Count(); ++i)
      got.push_back(lines.Get(i));
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace klatkarz
