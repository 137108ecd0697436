// The overlay, the sync commands and the player together: what the user sees while the video
// plays and after a jump.
#include <gtest/gtest.h>

#include <QTextBlock>

#include "app_test_support.h"
#include "document/subtitle_document.h"
#include "editor/subtitle_editor.h"
#include "open_fake_player.h"
#include "overlay/overlay_controller.h"
#include "scripted_prompt.h"
#include "sync/frame_sync_commands.h"

namespace klatkarz::testing {
namespace {

class NoTransport : public Transport {
 public:
  void Play() override {}
  void ShowNotPlaying() override {}
};

class OverlayPlaybackTest : public ::testing::Test {
 protected:
  OverlayPlaybackTest() {
    App();
    editor_.setPlainText("{25}{50}Pierwszy\n\n{75}{}Drugi|wiersz\n");
    overlay_.ToggleDisplay();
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

  SubtitleEditor editor_;
  SubtitleDocument document_{editor_};
  OpenFakePlayer player_{250};  // 40 ms a frame
  Settings settings_;
  OverlayWindow form_;
  OverlayController overlay_{form_, document_, player_, settings_, [] {}};
  NoTransport transport_;
  ScriptedPrompt prompt_;
  FrameSyncCommands sync_{document_, player_,  transport_,
                          prompt_,   overlay_, [] { return SyncSettings{}; }};
};

TEST_F(OverlayPlaybackTest, SubtitlesFollowThePlayingVideo) {
  player_.Play();
  for (int tick = 0; tick < 110; ++tick) {
    player_.AdvanceClock(100);
    overlay_.Tick();
    const int frame = player_.Position();
    EXPECT_EQ(OnScreen(), Expected(frame)) << "frame " << frame;
  }
}

TEST_F(OverlayPlaybackTest, AUtf8DocumentShowsItsLettersAsTheEditorDoes) {
  document_.SetEncoding(TextEncoding::Utf8);
  overlay_.SetTextEncoding(TextEncoding::Utf8);
  editor_.setPlainText(QString::fromUtf8("{25}{50}Żółw|łódź\n"));
  player_.At(30);
  overlay_.Tick();
  EXPECT_EQ(OnScreen(), QString::fromUtf8(" Żółw "));
  EXPECT_EQ(form_.LabelNapis2->text(), QString::fromUtf8(" łódź "));
}

TEST_F(OverlayPlaybackTest, GoingBackToAFrameShowsItsSubtitleAtTheNextTick) {
  player_.Play();
  for (int tick = 0; tick < 40; ++tick) {
    player_.AdvanceClock(100);
    overlay_.Tick();
  }
  ASSERT_EQ(OnScreen(), " Drugi ");
  prompt_.goToFrames = {30};
  sync_.GoToFrame();
  overlay_.Tick();
  EXPECT_EQ(player_.Position(), 30);
  EXPECT_EQ(OnScreen(), " Pierwszy ");
}

TEST_F(OverlayPlaybackTest, AnEndFrameInsertedReachesTheScreenAtTheNextTick) {
  player_.At(100);
  overlay_.Tick();
  ASSERT_EQ(OnScreen(), " Drugi ");
  editor_.setTextCursor(QTextCursor(editor_.document()->findBlockByNumber(2)));
  sync_.SetEndFromVideo();
  EXPECT_EQ(editor_.document()->findBlockByNumber(2).text(), "{75}{100}Drugi|wiersz");
  player_.At(101);
  overlay_.Tick();
  EXPECT_EQ(OnScreen(), "");
  // Display on: the caret goes to the line before that of the next subtitle (none left: the
  // scan stands past the last line).
  sync_.CaretToVideoFrame();
  EXPECT_EQ(editor_.textCursor().blockNumber(), 1);
}

}  // namespace
}  // namespace klatkarz::testing
