/*
 * Drives the real control strip through a controller and a fake player, so that clicks, timer
 * ticks and slider moves are judged by what reaches the player and the labels. The fixture
 * registers one film and connects the strip to the controller; a test that needs the film loaded
 * opens it by the same path. The file dialog is checked separately, from inside its own modal
 * loop. Main creates the application before any test runs, since the fixture builds widgets.
 */
#include "video/video_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>

#include "recording_video_view.h"
#include "video/fake_player.h"
#include "video/open_video_dialog.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

class VideoControlsTest : public ::testing::Test {
 protected:
  VideoControlsTest() {
    // 1500 frames over 60000 ms make 40 ms a frame, so 30000 ms on the clock is frame 750.
    player_.AddVideo("/filmy/film.avi", {1500, 60000, 320, 240});
    // The constructor body runs after all members are built, so controller_ already exists here
    // although it is declared last.
    controls_.Connect(controller_);
  }

  QString Text(QLabel* label) { return label->text(); }
  bool Enabled(TransportButton button) { return controls_.Button(button)->isEnabled(); }

  // Lets the event loop run, so that the position timer ticks.
  static void RunEvents(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
      // This call returns at once when nothing is pending, so the outer loop keeps polling until
      // the time is up.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }

  FakePlayer player_;
  VideoControls controls_;
  // The main window and the display on paper; the strip is the real one.
  testing::RecordingVideoView view_;
  // Must stay below the members it is constructed from; it is then also destroyed before them.
  VideoController controller_{player_, controls_, view_, view_};
};

TEST_F(VideoControlsTest, StartsWithTheNoVideoCaptionsAndHints) {
  const struct {
    QLabel* label;
    const char* caption;
    const char* hint;
  } labels[] = {
      {controls_.LabelMovieName(), "", "Nazwa pliku z filmem"},
      {controls_.LabelPosition(), "{0}{0}", "Aktualna klatka filmu : Całkowita liczba klatek"},
      {controls_.LabelTime(), "0:00:00 ", "Aktualny czas filmu"},
      {controls_.LabelAllTime(), " 0:00:00 ", "Całkowity czas filmu"},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->text(), QString::fromUtf8(l.caption));
    EXPECT_EQ(l.label->toolTip(), QString::fromUtf8(l.hint));
  }
  const std::pair<TransportButton, const char*> hints[] = {
      {TransportButton::Play, "Odtwarzaj"},    {TransportButton::Pause, "Pauza / Odtwarzaj"},
      {TransportButton::Stop, "Zatrzymaj"},    {TransportButton::Step, "Krok do przodu"},
      {TransportButton::Back, "Krok do tyłu"},
  };
  for (const auto& [button, hint] : hints) {
    EXPECT_EQ(controls_.Button(button)->toolTip(), QString::fromUtf8(hint));
    EXPECT_FALSE(Enabled(button));
  }
  EXPECT_FALSE(controls_.TrackBarPosition()->isEnabled());
  // Focus policies are bit flags, so the mask asks only whether Tab can reach the slider.
  EXPECT_FALSE(controls_.TrackBarPosition()->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(controls_.Timer()->isActive());
  EXPECT_EQ(controls_.Timer()->interval(), 500);
}

TEST_F(VideoControlsTest, ButtonsRunTheTransport) {
  controller_.OpenVideoFile("/filmy/film.avi");
  EXPECT_TRUE(controls_.Timer()->isActive());
  EXPECT_EQ(controls_.TrackBarPosition()->maximum(), 1500);
  controls_.Button(TransportButton::Play)->click();
  EXPECT_EQ(player_.Mode(), PlayerMode::Playing);
  EXPECT_FALSE(Enabled(TransportButton::Play));
  // click() does nothing on a disabled button, so reaching Paused also shows that Pause was
  // enabled during play.
  controls_.Button(TransportButton::Pause)->click();
  EXPECT_EQ(player_.Mode(), PlayerMode::Paused);
  controls_.Button(TransportButton::Step)->click();
  // One step from frame 0 covers 150 frames, a tenth of the film's 1500.
  EXPECT_EQ(player_.Position(), 150);
  controls_.Button(TransportButton::Back)->click();
  EXPECT_EQ(player_.Position(), 0);
  controls_.Button(TransportButton::Play)->click();
  controls_.Button(TransportButton::Stop)->click();
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
  EXPECT_TRUE(Enabled(TransportButton::Play));
  EXPECT_FALSE(Enabled(TransportButton::Stop));
}

TEST_F(VideoControlsTest, TimerMovesTheSliderWithoutSeekingAndTheUserSeeks) {
  controller_.OpenVideoFile("/filmy/film.avi");
  // At the initial 500 ms interval no tick would fall within the 30 ms run below.
  controls_.Timer()->setInterval(1);
  controller_.Play();
  player_.AdvanceClock(30000);
  // Drops the calls made by opening and playing, so that whatever is recorded next comes from the
  // ticks.
  player_.ClearCalls();
  RunEvents(30);
  EXPECT_EQ(controls_.TrackBarPosition()->value(), 750);
  EXPECT_EQ(Text(controls_.LabelPosition()), "{750}{1500}");
  EXPECT_EQ(Text(controls_.LabelTime()), "0:00:30 ");
  EXPECT_TRUE(player_.Calls().empty());
  EXPECT_EQ(player_.Mode(), PlayerMode::Playing);

  controls_.Timer()->stop();
  controls_.TrackBarPosition()->setValue(1200);  // as a drag does
  // The list was still empty after the ticks, so this single entry comes from setValue alone.
  EXPECT_EQ(player_.Calls(), (std::vector<std::string>{"Seek 1200"}));
  EXPECT_EQ(player_.Mode(), PlayerMode::Stopped);
}

TEST_F(VideoControlsTest, ClosingStopsTheTimer) {
  controller_.OpenVideoFile("/filmy/film.avi");
  controller_.CloseVideo();
  EXPECT_FALSE(controls_.Timer()->isActive());
  EXPECT_EQ(Text(controls_.LabelAllTime()), " 0:00:00 ");
  EXPECT_FALSE(controls_.TrackBarPosition()->isEnabled());
}

TEST(OpenVideoDialogTest, OffersVideoFilesAndAllFiles) {
  QStringList filters;
  QString suffix;
  // RunOpenVideoDialog blocks until the dialog closes, so the check is queued first and runs in
  // the dialog's own event loop. Rejecting the dialog there lets the call return, without a value.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    suffix = dialog->defaultSuffix();
    dialog->reject();
  });
  EXPECT_FALSE(RunOpenVideoDialog(nullptr).has_value());
  EXPECT_EQ(filters, (QStringList{"Pliki wideo (*.avi *.mpg *.mpe *.mpeg *.mov *.asf *.m1v *.mp2 "
                                  "*.ivf *.mp2v *.mpa *.mpv2 *.qt *.mp4 *.mkv *.webm *.m4v *.wmv "
                                  "*.ogv)",
                                  "Wszystkie pliki (*)"}));
  EXPECT_EQ(suffix, "avi");
}

}  // namespace
}  // namespace klatkarz

int main(int argc, char** argv) {
  // Qt reads this variable while QApplication is constructed, so it must be set before that. A
  // platform already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
