#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include "main_window/splitter_bar.h"
#include "main_window_fixture.h"
#include "overlay/overlay_controller.h"
#include "program/command_set.h"
#include "program/command_table.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "timeline/timeline_painter.h"
#include "timeline/timeline_widget.h"
#include "timeline/waveform_loader.h"
#include "video/fake_player.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

// The real window over a fake player with one video of 1500 frames at 25 frames a second. The
// strip is zoomed to one frame a column from frame 0, so column x shows frame x.
class TimelineWindowTest : public testing::MainWindowTest {
 protected:
  static constexpr FakePlayer::Video kFilm{1500, 60000, 320, 240};
  static constexpr int kBody = 60;  // a row of the strip below its ruler and the boxes' labels
  static constexpr int kLabels = kRulerHeight + kLabelBandHeight / 2;  // the boxes' label band

  void OpenVideo() {
    ShownForm();
    player->AddVideo(Path("film.avi").toStdString(), kFilm);
    dialogs.videoAnswers.push_back(Path("film.avi"));
    Commands().Run("Otwrzplikwideo1");
    ASSERT_TRUE(Form().Video().VideoOpen());
    QCoreApplication::processEvents();
  }
  TimelineWidget& Strip() { return *Form().Window().Timeline(); }
  void OneFramePerColumn() {
    TimelineView& view = Strip().View();
    view.ShowWholeFilm();
    view.ZoomAround(0, view.FramesPerColumn());
    ASSERT_DOUBLE_EQ(view.FramesPerColumn(), 1.0);
    ASSERT_GE(Strip().width(), 520);
  }
  void SetText(const QString& text) {
    Editor().setPlainText(text);
    Editor().document()->clearUndoRedoStacks();
  }
  std::string Line(int i) { return Editor().document()->findBlockByNumber(i).text().toStdString(); }

  void Mouse(QEvent::Type type, double x, Qt::MouseButtons buttons, int y = kBody) {
    const QPointF local(x, y);
    QMouseEvent event(type, local, Strip().mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&Strip(), &event);
  }
  void Press(double x, int y = kBody) { Mouse(QEvent::MouseButtonPress, x, Qt::LeftButton, y); }
  void MoveTo(double x) { Mouse(QEvent::MouseMove, x, Qt::LeftButton); }
  void Release(double x, int y = kBody) { Mouse(QEvent::MouseButtonRelease, x, Qt::NoButton, y); }
  void Click(double x, int y = kBody) {
    Press(x, y);
    Release(x, y);
  }
  // Two quick presses at x, as Qt delivers them: the second arrives as a double-click event.
  void PressTwiceAt(double x) {
    Click(x);
    Mouse(QEvent::MouseButtonDblClick, x, Qt::LeftButton);
    Release(x);
  }
  void PutCaretOn(int line) {
    Editor().setTextCursor(QTextCursor(Editor().document()->findBlockByNumber(line)));
  }
};

TEST_F(TimelineWindowTest, ShownWithAVideoHiddenByTheMenuAndRemembered) {
  ShownForm();
  EXPECT_TRUE(Strip().isHidden());  // no video
  OpenVideo();
  EXPECT_FALSE(Strip().isHidden());
  EXPECT_FALSE(Form().Window().TimelineSplitter()->isHidden());
  EXPECT_TRUE(Commands().IsChecked("Pokaoczasu1"));
  EXPECT_EQ(Strip().View().FilmFrames(), 1500);
  EXPECT_DOUBLE_EQ(Strip().View().Rate(), 25.0);

  Commands().Run("Pokaoczasu1");
  EXPECT_TRUE(Strip().isHidden());
  EXPECT_TRUE(Form().Window().TimelineSplitter()->isHidden());
  EXPECT_FALSE(Commands().IsChecked("Pokaoczasu1"));
  Strip().setFixedHeight(150);  // as the bar under it leaves it
  ASSERT_TRUE(Form().Window().close());
  IniFile file(SettingsFilePath());
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.ReadInteger("Settings", "ShowTimeline", 1), 0);
  EXPECT_EQ(file.ReadInteger("Settings", "TimelineHeight", 0), 150);

  form.reset();
  OpenVideo();
  EXPECT_TRUE(Strip().isHidden());
  EXPECT_EQ(Strip().maximumHeight(), 150);
  Commands().Run("Pokaoczasu1");
  EXPECT_FALSE(Strip().isHidden());
  Commands().Run("Zamknijplikwideo1");
  EXPECT_TRUE(Strip().isHidden());
  EXPECT_EQ(Strip().Loader().CurrentState(), WaveformLoader::State::Idle);
}

// The speech under a box is reached by a click like any other; a box is taken by its label band
// or a double click.
TEST_F(TimelineWindowTest, ClicksSeekEverywhereAndTheLabelBandOrADoubleClickTakesABox) {
  SetText("{1}{1}25\n{100}{200}Ala\nnot a subtitle\n{250}{300}kot\n");
  OpenVideo();
  OneFramePerColumn();
  ASSERT_EQ(Strip().Spans().Count(), 2);
  PutCaretOn(2);

  Click(350.5);
  EXPECT_EQ(player->CurrentFrame(), 350);
  EXPECT_EQ(Strip().ShownPosition(), 350);
  Click(270.5);  // over the box of line 4, below its label
  EXPECT_EQ(player->CurrentFrame(), 270);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
  Click(280, kLabels);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 3);
  EXPECT_EQ(player->CurrentFrame(), 270);  // the label band takes the box and does not seek
  PressTwiceAt(150);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
  EXPECT_EQ(Text().toStdString(),
            "{1}{1}25\n{100}{200}Ala\nnot a subtitle\n{250}{300}kot\n");  // no edit
}

TEST_F(TimelineWindowTest, TypedFramesMoveTheBoxAndNewLinesAddBoxes) {
  SetText("{100}{200}Ala\n{250}{300}kot\n");
  OpenVideo();
  ASSERT_EQ(Strip().Spans().Count(), 2);
  QTextCursor cursor(Editor().document()->findBlockByNumber(0));
  cursor.setPosition(cursor.position() + 6);  // "{100}{|200}"
  Editor().setTextCursor(cursor);
  QTest::keyClicks(&Editor(), "1");
  EXPECT_EQ(Strip().Spans()[0].end, 1200);
  cursor.movePosition(QTextCursor::End);
  Editor().setTextCursor(cursor);
  QTest::keyClicks(&Editor(), "{400}{450}nowy");
  ASSERT_EQ(Strip().Spans().Count(), 3);
  EXPECT_EQ(Strip().Spans()[2].start, 400);
  EXPECT_EQ(Strip().Spans()[2].text, "nowy");
}

TEST_F(TimelineWindowTest, AnEdgeDragFollowsInTheEditorStopsAtTheNeighbourAndUndoesAsOneStep) {
  const QString before = "{1}{1}25\n{100}{200}Ala|ma kota\n{250}{300}kot\n";
  SetText(before);
  OpenVideo();
  OneFramePerColumn();
  QTextDocument& doc = *Editor().document();

  Press(200);
  MoveTo(220);
  EXPECT_EQ(Line(1), "{100}{220}Ala|ma kota");  // the line changes as the box moves
  MoveTo(240);
  MoveTo(290);
  EXPECT_EQ(Line(1), "{100}{250}Ala|ma kota");  // stopped by the next subtitle's start
  Release(290);
  EXPECT_EQ(Strip().Spans()[0].end, 250);
  EXPECT_TRUE(Form().Overlay().ResyncPending());

  // One Ctrl+Z takes the whole drag back, and nothing is left to undo; the subtitle window
  // follows the undo too.
  Form().Overlay().Tick();
  ASSERT_FALSE(Form().Overlay().ResyncPending());
  QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(doc.isUndoAvailable());
  EXPECT_TRUE(Form().Overlay().ResyncPending());
  EXPECT_EQ(Strip().Spans()[0].end, 200);

  // The middle of the second box, moved back past the first: it stops at its end, its length
  // kept.
  Press(275, kLabels);
  MoveTo(150);
  Release(100);
  EXPECT_EQ(Line(2), "{200}{250}kot");
  QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(doc.isUndoAvailable());
}

// About 20 seconds at first; then the caret line's box comes into view when the caret moves to
// another line (by the editor, a find, F7 alike).
TEST_F(TimelineWindowTest, TheViewStartsAt20SecondsAndFollowsTheCaret) {
  SetText("{100}{150}Ala\n{1200}{1300}kot\nbez klatek\n{400}{450}pies\n");
  OpenVideo();
  TimelineView& view = Strip().View();
  EXPECT_NEAR(view.VisibleFrames() / view.Rate(), 20.0, 0.5);
  OneFramePerColumn();
  ASSERT_DOUBLE_EQ(view.FirstFrame(), 0);

  PutCaretOn(1);
  EXPECT_LE(view.FirstFrame(), 1200);
  EXPECT_GE(view.FrameAt(Strip().width()), 1300);
  PutCaretOn(2);  // no subtitle: the view stays
  EXPECT_LE(view.FirstFrame(), 1200);
  PutCaretOn(3);
  EXPECT_LE(view.FirstFrame(), 400);
  EXPECT_GE(view.FrameAt(Strip().width()), 450);
  // Moving within the line leaves a view the user scrolled elsewhere.
  view.ScrollBy(600);
  const double scrolled = view.FirstFrame();
  QTest::keyClick(&Editor(), Qt::Key_End);
  EXPECT_DOUBLE_EQ(view.FirstFrame(), scrolled);
}

// F10 plays the caret line's subtitle, F9 the half second before it, F11 the half second after
// it (12.5 frames at 25 a second, rounded up); each holds on the frame it ends at.
TEST_F(TimelineWindowTest, PlayKeysPlayAroundTheCaretLineAndHold) {
  SetText("{100}{200}Ala\n");
  OpenVideo();
  struct Case {
    const char* entry;
    const char* key;
    int from, to;
  };
  const Case kCases[] = {{"OdtworzNapis1", "F10", 100, 200},
                         {"OdtworzPrzedNapisem1", "F9", 87, 100},
                         {"OdtworzPoNapisie1", "F11", 200, 213}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.entry);
    ASSERT_NE(FindCommandEntry(c.entry), nullptr);
    EXPECT_EQ(FindCommandEntry(c.entry)->shortcut, std::string(c.key));
    PutCaretOn(0);
    Commands().Run(c.entry);
    EXPECT_EQ(player->CurrentFrame(), c.from);
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);
    player->AdvanceClock((c.to - c.from) * 40 + 80);
    Strip().FollowPosition();
    EXPECT_NE(player->Mode(), PlayerMode::Playing);
    EXPECT_EQ(player->CurrentFrame(), c.to);
  }
}

// Ctrl+Shift+wheel draws the waveform larger, and the strip keeps it for the next start.
TEST_F(TimelineWindowTest, CtrlShiftWheelZoomsTheWaveformAndIsRemembered) {
  OpenVideo();
  ASSERT_DOUBLE_EQ(Strip().Gain(), 1.0);
  const QPointF at(100, kBody);
  QWheelEvent wheel(at, Strip().mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::ControlModifier | Qt::ShiftModifier, Qt::NoScrollPhase, false);
  const double framesPerColumn = Strip().View().FramesPerColumn();
  QApplication::sendEvent(&Strip(), &wheel);
  EXPECT_DOUBLE_EQ(Strip().Gain(), 1.25 * 1.25);
  EXPECT_DOUBLE_EQ(Strip().View().FramesPerColumn(), framesPerColumn);  // no time zoom
  ASSERT_TRUE(Form().Window().close());
  IniFile file(SettingsFilePath());
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.ReadInteger("Settings", "WaveformGain", 0), 156);
  form.reset();
  OpenVideo();
  EXPECT_DOUBLE_EQ(Strip().Gain(), 1.56);
}

TEST_F(TimelineWindowTest, CtrlWheelZoomsAroundTheMouseAndPlaybackIsFollowed) {
  OpenVideo();
  TimelineView& view = Strip().View();
  view.ShowWholeFilm();
  const QPointF at(100, kBody);
  const double frameAt = view.FrameAt(at.x());
  const double framesPerColumn = view.FramesPerColumn();
  QWheelEvent wheel(at, Strip().mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Strip(), &wheel);
  EXPECT_LT(view.FramesPerColumn(), framesPerColumn);
  EXPECT_NEAR(view.FrameAt(at.x()), frameAt, 1e-6);

  view.ZoomAround(0, view.FramesPerColumn());  // frames 0 .. the width
  Commands().Run("Odtwarzajfilmodaktualnegomiejsca1");
  player->AdvanceClock(50000);  // frame 1250, past the view
  Strip().FollowPosition();
  EXPECT_EQ(Strip().ShownPosition(), 1250);
  EXPECT_LE(view.FirstFrame(), 1250);
  EXPECT_GT(view.FrameAt(Strip().width()), 1250);
}

}  // namespace
}  // namespace klatkarz
