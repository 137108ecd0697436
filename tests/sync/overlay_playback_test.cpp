// The overlay, the sync commands and the player together: what the user sees while the video
// plays and after a jump.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "overlay/overlay_controller.h"
#include "sync/editor_sync_adapter.h"
#include "sync/frame_sync_commands.h"
#include "sync/player_clock.h"
#include "sync_fakes.h"

namespace klatkarz::testing {
namespace {

class WindowHost : public OverlayHost {
 public:
  bool DisplayChecked() const override { return checked; }
  void SetDisplayChecked(bool on) override { checked = on; }
  void ShowDisplayIndicators(bool) override {}
  void FocusEditor() override {}
  bool checked = false;
};

class OverlayPlaybackTest : public ::testing::Test {
 protected:
  OverlayPlaybackTest() {
    editor_.setPlainText("{25}{50}Pierwszy\n\n{75}{}Drugi|wiersz\n");
    overlay_.Wywietlajnapisy1Click();
  }

  // The top row on screen, or "" when the overlay is hidden.
  QString OnScreen() const { return form_.isVisible() ? form_.LabelNapis1->text() : QString(); }

  static QString Expected(int frame) {
    if (frame >= 25 && frame <= 50)
      return " Pierwszy ";
    if (frame >= 75 && frame < 250)  // 200 frames, but the video ends at 250
      return " Drugi ";
    return "";
  }

  QPlainTextEdit editor_;
  EditorSyncAdapter lines_{editor_};
  OpenFakePlayer player_{250};  // 40 ms a frame
  PlayerClock clock_{player_};
  WindowHost host_;
  Settings settings_;
  TFormNapisy form_;
  OverlayController overlay_{host_, form_, lines_, clock_, settings_};
  FakeTransport transport_;
  FakeDialog dialog_;
  FrameSyncCommands sync_{lines_,  player_,  transport_,
                          dialog_, overlay_, [] { return SyncSettings{}; }};
};

TEST_F(OverlayPlaybackTest, SubtitlesFollowThePlayingVideo) {
  player_.Play();
  for (int tick = 0; tick < 110; ++tick) {
    player_.AdvanceClock(100);
    overlay_.TimerNapisyTimer();
    const int frame = player_.Position();
    EXPECT_EQ(OnScreen(), Expected(frame)) << "frame " << frame;
  }
}

TEST_F(OverlayPlaybackTest, GoingBackToAFrameShowsItsSubtitleAtTheNextTick) {
  player_.Play();
  for (int tick = 0; tick < 40; ++tick) {
    player_.AdvanceClock(100);
    overlay_.TimerNapisyTimer();
  }
  ASSERT_EQ(OnScreen(), " Drugi ");
  dialog_.gotoText = "30";
  sync_.Przewidowybranejklatki1Click();
  overlay_.TimerNapisyTimer();
  EXPECT_EQ(player_.Position(), 30);
  EXPECT_EQ(OnScreen(), " Pierwszy ");
}

TEST_F(OverlayPlaybackTest, AnEndFrameInsertedReachesTheScreenAtTheNextTick) {
  player_.At(100);
  overlay_.TimerNapisyTimer();
  ASSERT_EQ(OnScreen(), " Drugi ");
  editor_.setTextCursor(QTextCursor(editor_.document()->findBlockByNumber(2)));
  sync_.Wstawjakokocowklatkfilmudoliniijako1Click();
  EXPECT_EQ(editor_.document()->findBlockByNumber(2).text(), "{75}{100}Drugi|wiersz");
  player_.At(101);
  overlay_.TimerNapisyTimer();
  EXPECT_EQ(OnScreen(), "");
  // Display on: the caret goes to the line before that of the next subtitle (none left: the
  // scan stands past the last line).
  sync_.Skokdoliniizaktualnklatkfilmu1Click();
  EXPECT_EQ(editor_.textCursor().blockNumber(), 1);
}

}  // namespace
}  // namespace klatkarz::testing
