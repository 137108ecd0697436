#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QSpontaneKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "main_window/splitter_bar.h"
#include "main_window_fixture.h"
#include "overlay/overlay_controller.h"
#include "overlay/overlay_window.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "sync/delay_commands.h"
#include "video/fake_player.h"
#include "video/video_controller.h"
#include "video/video_controls.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;

// A main window over a fake player that knows one video, "film.avi" in the test's folder, of
// 1500 frames (60 s) at 320 × 240.
class VideoWindowTest : public testing::MainWindowTest {
 protected:
  static constexpr FakePlayer::Video kFilm{1500, 60000, 320, 240};

  QString VideoPath() const { return Path("film.avi"); }

  FakePlayer& Player() {
    Form();
    return *player;
  }
  VideoController& Video() { return Form().Video(); }
  VideoControls& Controls() { return *Form().Window().Controls(); }

  void OpenVideoByHandler() {
    ShownForm();
    Player().AddVideo(VideoPath().toStdString(), kFilm);
    dialogs.videoAnswers.push_back(VideoPath());
    Commands().Run("Otwrzplikwideo1");
    ASSERT_TRUE(Form().Video().VideoOpen());
  }
  void WriteSettings(const QString& key, int value) {
    QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
    IniFile ini(SettingsFilePath());
    ini.WriteInteger("Settings", key, value);
    ASSERT_TRUE(ini.Save());
  }
  void PutCaretOnLine(int line) {
    QTextCursor cursor(Editor().document()->findBlockByNumber(line));
    Editor().setTextCursor(cursor);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Editor(), key, modifiers);
  }
  // One tick of the overlay, as its 100 ms timer gives it.
  void OverlayTick() { Form().Overlay().Tick(); }
  OverlayWindow& SubtitleWindow() { return Form().SubtitleWindow(); }
  // The parameter dialog answers OK with this frame to go to.
  void AnswerGoTo(const char* frame) {
    Answers().answers.push_back([frame](ParameterDialog& d) { d.goToFrameField->setText(frame); });
  }
  // A row of the overlay without the margin of spaces it is shown with.
  QString Row(int row) {
    return (row == 1 ? SubtitleWindow().LabelNapis1 : SubtitleWindow().LabelNapis2)
        ->text()
        .trimmed();
  }
};

TEST_F(VideoWindowTest, TheVideoMenuAndTheDisplayToggleWorkOnlyWhileAVideoIsOpen) {
  ShownForm();
  const char* const needVideo[] = {"Obraz1", "SpeedButtonShowSubTit", "Zamknijplikwideo1"};
  for (const char* name : needVideo)
    EXPECT_FALSE(Commands().IsEnabled(name)) << name;
  Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Commands().IsChecked("Wywietlajnapisy1"));
  EXPECT_FALSE(Controls().Button(TransportButton::Play)->isEnabled());

  OpenVideoByHandler();
  for (const char* name : needVideo)
    EXPECT_TRUE(Commands().IsEnabled(name)) << name;
  EXPECT_TRUE(Controls().Button(TransportButton::Play)->isEnabled());
  Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Commands().IsChecked("Wywietlajnapisy1"));
  EXPECT_TRUE(Commands().IsChecked("SpeedButtonShowSubTit"));
  EXPECT_EQ(Form().Window().DisplayIndicator()->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(Form().Overlay().Timer().isActive());

  Commands().Run("Zamknijplikwideo1");
  for (const char* name : needVideo)
    EXPECT_FALSE(Commands().IsEnabled(name)) << name;
  EXPECT_FALSE(Commands().IsChecked("Wywietlajnapisy1"));
  EXPECT_TRUE(Commands().IsChecked("SpeedButtonShowSubTit2"));
  EXPECT_FALSE(Form().Overlay().Timer().isActive());
}

TEST_F(VideoWindowTest, AnOpenedVideoFillsThePanelAtItsAspectRatio) {
  OpenVideoByHandler();
  QCoreApplication::processEvents();
  EXPECT_EQ(Player().FileName(), VideoPath().toStdString());
  EXPECT_EQ(Controls().LabelMovieName()->text(), VideoPath());
  EXPECT_EQ(Controls().LabelAllTime()->text(), "0:01:00 ");
  EXPECT_EQ(Controls().TrackBarPosition()->maximum(), 1500);
  EXPECT_FALSE(Form().Window().Splitter()->isHidden());
  EXPECT_EQ(Form().Video().VideoWidth(), 320);
  EXPECT_EQ(Form().Video().VideoHeight(), 240);
  // The picture keeps 4:3 inside the panel, touching two of its sides.
  const VideoRect r = Player().DisplayRect();
  const int panelWidth = Form().Window().VideoPanel()->width();
  const int panelHeight = Form().Window().VideoPanel()->height();
  EXPECT_NEAR(r.width * 3.0 / 4.0, r.height, 1.0);
  EXPECT_TRUE(r.width == panelWidth || r.height == panelHeight);
  EXPECT_NEAR(r.left * 2 + r.width, panelWidth, 1);
  EXPECT_NEAR(r.top * 2 + r.height, panelHeight, 1);
  // A larger window gives the picture the panel's new size.
  Form().Window().resize(Form().Window().width() + 200, Form().Window().height());
  QCoreApplication::processEvents();
  EXPECT_NEAR(Player().DisplayRect().top * 2 + Player().DisplayRect().height,
              Form().Window().VideoPanel()->height(), 1);
  EXPECT_NEAR(Player().DisplayRect().left * 2 + Player().DisplayRect().width,
              Form().Window().VideoPanel()->width(), 1);
}

TEST_F(VideoWindowTest, AVideoThePlayerRefusesShowsTheErrorAndLeavesNoVideoOpen) {
  ShownForm();
  Player().SetOpenError("Nie można otworzyć pliku wideo.");
  dialogs.videoAnswers.push_back(Path("broken.avi"));
  Commands().Run("Otwrzplikwideo1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_EQ(boxes.shown[0].text, "Nie można otworzyć pliku wideo.");
  EXPECT_FALSE(Form().Video().VideoOpen());
  EXPECT_FALSE(Commands().IsEnabled("Obraz1"));
}

// With no saved choice the display switches on by itself.
TEST_F(VideoWindowTest, TheSameNamedTextOpensWithTheVideoAndTheDisplaySwitchesOn) {
  testing::WriteBytes(Path("film.txt"), "{10}{50}Ala\r\n");
  OpenVideoByHandler();
  EXPECT_EQ(Text(), "{10}{50}Ala\n");
  EXPECT_EQ(FileName(), Path("film.txt"));
  EXPECT_TRUE(Commands().IsChecked("Wywietlajnapisy1"));
}

TEST_F(VideoWindowTest, TheCommandLineOpensItsVideoAndText) {
  testing::WriteBytes(Path("napisy.txt"), "{1}{2}x\r\n");
  arguments = {VideoPath(), Path("napisy.txt")};
  Program& f = Form();
  player->AddVideo(VideoPath().toStdString(), kFilm);
  ShownForm();  // the command line's files open once the window is shown
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.Video().VideoOpen());
  EXPECT_EQ(player->FileName(), VideoPath().toStdString());
  EXPECT_EQ(FileName(), Path("napisy.txt"));
}

// The files of the command line open once the window has its maximised size: making room for
// the picture in a smaller window would end the maximising.
TEST_F(VideoWindowTest, AMaximisedWindowStaysMaximisedWithAVideoOnTheCommandLine) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  testing::WriteBytes(SettingsFilePath(),
                      "[Window]\nLeft=10\nTop=10\nHeight=300\nWidth=400\nWindowState=2\n");
  arguments = {VideoPath()};
  Program& f = Form();
  player->AddVideo(VideoPath().toStdString(), kFilm);
  ShownForm();
  EXPECT_TRUE(QTest::qWaitFor([&f] { return f.Video().VideoOpen(); }, 3000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.Window().isMaximized());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GT(f.Window().width(), screen.width() * 3 / 4);
}

TEST_F(VideoWindowTest, TheTransportButtonsAndTheTimerDriveThePlayerAndTheTimeStrip) {
  OpenVideoByHandler();
  Controls().Button(TransportButton::Play)->click();
  EXPECT_EQ(Player().Mode(), PlayerMode::Playing);
  EXPECT_FALSE(Controls().Button(TransportButton::Play)->isEnabled());
  Player().AdvanceClock(2000);
  QTest::qWait(VideoControls::kTimerIntervalMs + 150);
  EXPECT_EQ(Controls().LabelPosition()->text(), "{50}{1500}");
  EXPECT_EQ(Controls().LabelTime()->text(), "0:00:02 ");
  EXPECT_EQ(Controls().TrackBarPosition()->value(), 50);
  EXPECT_EQ(Player().Mode(), PlayerMode::Playing);  // the timer's slider move does not seek

  Key(Qt::Key_L, Qt::ControlModifier);  // pause
  EXPECT_EQ(Player().Mode(), PlayerMode::Paused);
  Key(Qt::Key_BracketRight, Qt::ControlModifier);  // 50 frames on, playing
  EXPECT_EQ(Player().CurrentFrame(), 100);
  EXPECT_EQ(Player().Mode(), PlayerMode::Playing);
  Controls().TrackBarPosition()->setValue(200);
  EXPECT_EQ(Player().CurrentFrame(), 200);
  EXPECT_TRUE(Controls().Button(TransportButton::Play)->isEnabled());
  Key(Qt::Key_M, Qt::ControlModifier);  // stop: back to the start
  EXPECT_EQ(Player().CurrentFrame(), 0);
}

TEST_F(VideoWindowTest, TransportButtonsAreLightOnTheirBlackStripOnlyWhileTheyCanBePressed) {
  const auto brightest = [](const QIcon& icon, QIcon::Mode mode) {
    const QImage image = icon.pixmap(16, 16, mode).toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = image.pixel(x, y);
        if (qAlpha(px) > 128)
          best = std::max(best, qGray(px));
      }
    }
    return best;
  };
  for (TransportButton b : {TransportButton::Play, TransportButton::Pause, TransportButton::Stop,
                            TransportButton::Step, TransportButton::Back}) {
    const QIcon icon = Controls().Button(b)->icon();
    EXPECT_GT(brightest(icon, QIcon::Normal), 200) << static_cast<int>(b);
    EXPECT_LT(brightest(icon, QIcon::Disabled), 120) << static_cast<int>(b);
  }
}

// While the video plays; a standing video gets the frame shown.
TEST_F(VideoWindowTest, InsertWritesTheFrameLessTheReactionTimeAsOneUndoStep) {
  OpenVideoByHandler();
  Player().Play();
  Editor().setPlainText("{0}{}Ala\nma kota");
  PutCaretOnLine(0);
  Player().SetCurrentFrame(120);
  Key(Qt::Key_Insert);
  EXPECT_EQ(Text(), "{112}{}Ala\nma kota");
  EXPECT_FALSE(Editor().overwriteMode());
  Player().SetCurrentFrame(180);
  Key(Qt::Key_Insert, Qt::AltModifier);
  EXPECT_EQ(Text(), "{112}{180}Ala\nma kota");
  PutCaretOnLine(1);
  Key(Qt::Key_Insert);
  EXPECT_EQ(Text(), "{112}{180}Ala\n{172}{}ma kota");
  Editor().undo();
  EXPECT_EQ(Text(), "{112}{180}Ala\nma kota");
  Editor().undo();
  EXPECT_EQ(Text(), "{112}{}Ala\nma kota");

  Commands().Run("PauzaOdtwarzaj1");
  ASSERT_EQ(Player().Mode(), PlayerMode::Paused);
  Player().SetCurrentFrame(300);
  Key(Qt::Key_Insert);
  EXPECT_EQ(Text(), "{300}{}Ala\nma kota");
}

// A key as X hands it to Qt: the right Alt key of a Polish keyboard (AltGr) shows only in the
// native state, as the third-level shift (Mod5, 0x80) or a keyboard group (0x2000); Qt's own
// modifiers leave it out. Qt first asks the focus widget whether it claims the key from the
// window's shortcuts; gives whether it did.
bool SendXKey(QWidget& to, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 state) {
  const quint32 keysym = 0xff63;  // Insert
  QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, 118, keysym, state);
  override.setAccepted(false);
  QSpontaneKeyEvent::setSpontaneous(&override);
  QApplication::sendEvent(&to, &override);
  if (override.isAccepted())
    return true;  // claimed from the shortcuts: the widget has the key
  // Unclaimed, Qt's shortcut matching takes the key, which leaves out the native state.
  QTest::keyClick(&to, key, modifiers);
  return false;
}

TEST_F(VideoWindowTest, RightAltInsertWritesTheEndFrameLikeAltInsert) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    quint32 state;
  };
  const Case kCases[] = {
      {"third level (setxkbmap pl)", Qt::NoModifier, 0x80},
      {"third level with Num Lock", Qt::NoModifier, 0x80 | 0x10},
      {"group switch", Qt::NoModifier, 0x2000},
      {"group switch as Qt names it", Qt::GroupSwitchModifier, 0},
  };
  OpenVideoByHandler();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Editor().setPlainText("{10}{20}Ala");
    PutCaretOnLine(0);
    Player().SetCurrentFrame(100);
    EXPECT_TRUE(SendXKey(Editor(), Qt::Key_Insert, c.modifiers, c.state));
    EXPECT_EQ(Text(), "{10}{100}Ala");
    EXPECT_FALSE(Editor().overwriteMode());
  }
  // Plain Insert, Num Lock or not, is still the start frame (the frame shown: the video stands).
  for (quint32 state : {0x0u, 0x10u}) {
    Editor().setPlainText("{10}{20}Ala");
    PutCaretOnLine(0);
    EXPECT_FALSE(SendXKey(Editor(), Qt::Key_Insert, Qt::NoModifier, state));
    EXPECT_EQ(Text(), "{100}{20}Ala");
  }
  // AltGr with a letter still types the letter.
  Editor().setPlainText("");
  QKeyEvent letter(QEvent::KeyPress, static_cast<Qt::Key>(0x105), Qt::NoModifier, 38, 0x1b1, 0x80,
                   QString::fromUtf8("ą"));
  QSpontaneKeyEvent::setSpontaneous(&letter);
  QApplication::sendEvent(&Editor(), &letter);
  EXPECT_EQ(Text(), QString::fromUtf8("ą"));
}

TEST_F(VideoWindowTest, RightAltInsertWorksWhereverTheFocusIsInTheWindow) {
  OpenVideoByHandler();
  Editor().setPlainText("{10}{20}Ala");
  PutCaretOnLine(0);
  Player().SetCurrentFrame(100);
  auto* elsewhere = new QLineEdit(&Form().Window());
  elsewhere->show();
  elsewhere->setFocus();
  SendXKey(*elsewhere, Qt::Key_Insert, Qt::NoModifier, 0x80);
  EXPECT_EQ(Text(), "{10}{100}Ala");
  EXPECT_EQ(elsewhere->text(), "");
}

TEST_F(VideoWindowTest, TheCaretLineAndTheVideoFrameLeadToEachOther) {
  OpenVideoByHandler();
  Editor().setPlainText("{10}{50}a\n{100}{150}b\n{200}{250}c");
  PutCaretOnLine(1);
  Key(Qt::Key_P, Qt::ControlModifier);  // play from the caret line's start frame
  EXPECT_EQ(Player().CurrentFrame(), 100);
  EXPECT_EQ(Player().Mode(), PlayerMode::Playing);
  EXPECT_FALSE(Controls().Button(TransportButton::Play)->isEnabled());

  Player().SetCurrentFrame(220);
  PutCaretOnLine(0);
  Key(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);  // to the line of the frame
  EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
  EXPECT_TRUE(Editor().textCursor().atBlockEnd());
  EXPECT_EQ(Text(), "{10}{50}a\n{100}{150}b\n{200}{250}c");
}

TEST_F(VideoWindowTest, KeysFromThePlayersOwnWindowRunTheirCommandsByTheSameRules) {
  ShownForm();
  Commands().RunShortcut(QKeySequence("Ctrl+G"));
  EXPECT_TRUE(Answers().shown.empty());  // no video: the menu is disabled
  OpenVideoByHandler();
  AnswerGoTo("77");
  Commands().RunShortcut(QKeySequence("Ctrl+G"));
  EXPECT_EQ(Player().CurrentFrame(), 77);
  Commands().RunShortcut(QKeySequence("Shift+Ctrl+P"));
  EXPECT_EQ(Player().Mode(), PlayerMode::Playing);
}

TEST_F(VideoWindowTest, CtrlSlashReportsTheDelayOfTheCaretLine) {
  OpenVideoByHandler();
  Editor().setPlainText("{100}{150}x");
  PutCaretOnLine(0);
  Player().SetCurrentFrame(130);
  Key(Qt::Key_Slash, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Opóźnienie filmu");
  EXPECT_EQ(boxes.shown[0].text,
            "Opóźnienie filmu względem aktualnej linii wynosi:\n\n30\n\nUżyj \"Tekst -> "
            "Dodaj/odejmij klatki\" do zniwelowania opóźnienia.");
  EXPECT_EQ(Form().Parameters().shiftField->text(), "30");  // offered as the next shift
}

// Beside the caret position the strip shows the caret line's start and end as clock times: at
// 25 frames a second without a rate, at the rate line's rate, and at the open video's rate.
TEST_F(VideoWindowTest, TheStripShowsTheTimesOfTheCaretLine) {
  ShownForm();
  const auto times = [this] { return Form().Window().CaretTimesLabel()->text().trimmed(); };
  Editor().setPlainText("{250}{300}Ala\n{500}{}ma kota\nzwykły tekst");
  PutCaretOnLine(0);
  EXPECT_EQ(times(), "0:00:10,000 – 0:00:12,000");
  PutCaretOnLine(1);
  EXPECT_EQ(times(), "0:00:20,000 –");
  PutCaretOnLine(2);
  EXPECT_EQ(times(), "");

  Editor().setPlainText("{1}{1}23.976\n{250}{300}Ala");
  PutCaretOnLine(0);
  EXPECT_EQ(times(), "");  // a rate, not a subtitle
  PutCaretOnLine(1);
  EXPECT_EQ(times(), "0:00:10,427 – 0:00:12,513");
  // Typing changes the line and its times.
  Editor().moveCursor(QTextCursor::StartOfLine);
  Type("{25}");
  Editor().setTextCursor(Editor().textCursor());
  EXPECT_EQ(Text(), "{1}{1}23.976\n{25}{250}{300}Ala");
  EXPECT_EQ(times(), "0:00:01,043 – 0:00:10,427");

  // The video (1500 frames in 60 s: 25 a second) comes before the rate line.
  Editor().setPlainText("{1}{1}23.976\n{250}{300}Ala");
  OpenVideoByHandler();
  PutCaretOnLine(1);
  EXPECT_EQ(times(), "0:00:10,000 – 0:00:12,000");
  Commands().Run("Zamknijplikwideo1");
  EXPECT_EQ(times(), "0:00:10,427 – 0:00:12,513");
}

TEST_F(VideoWindowTest, TwoMeasurementsEnableTheGeometricCorrectionUntilTheVideoCloses) {
  OpenVideoByHandler();
  Editor().setPlainText("{100}{120}a\n{1000}{1020}b");
  EXPECT_FALSE(Commands().IsEnabled("GeometryczneOp"));
  PutCaretOnLine(0);
  Player().SetCurrentFrame(110);
  Key(Qt::Key_1, Qt::ControlModifier);
  EXPECT_FALSE(Commands().IsEnabled("GeometryczneOp"));
  // The title strip says what was measured.
  EXPECT_EQ(Form().Window().MeasurementsLabel()->text(),
            "Pomiar 1: klatka tekstu 100, klatka filmu 110");
  PutCaretOnLine(1);
  Player().SetCurrentFrame(1010);
  Key(Qt::Key_2, Qt::ControlModifier);
  EXPECT_TRUE(Commands().IsEnabled("GeometryczneOp"));
  EXPECT_EQ(Form().Window().MeasurementsLabel()->text(),
            "Pomiar 1: klatka tekstu 100, klatka filmu 110   "
            "Pomiar 2: klatka tekstu 1000, klatka filmu 1010");

  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Editor().selectAll();
  Commands().Run("GeometryczneOp");
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Pomiar 1: klatka tekstu 100, klatka filmu 110\n"
                                     "Pomiar 2: klatka tekstu 1000, klatka filmu 1010"
                                     "\n\nPrzesunąć napisy w sposób geometryczny?"});
  EXPECT_EQ(Text(), "{110}{130}a\n{1010}{1030}b");
  Editor().undo();
  EXPECT_EQ(Text(), "{100}{120}a\n{1000}{1020}b");

  Commands().Run("Zamknijplikwideo1");
  EXPECT_FALSE(Commands().IsEnabled("GeometryczneOp"));
  EXPECT_FALSE(Form().Delay().FirstTaken());
  EXPECT_EQ(Form().Window().MeasurementsLabel()->text(), "");
}

TEST_F(VideoWindowTest, TheOverlayShowsTheSubtitleOfTheFrameAfterAGoTo) {
  OpenVideoByHandler();
  Editor().setPlainText(QString::fromUtf8("{10}{50}Pierwszy\n{100}{150}Drugi żółw|druga linia\n"));
  Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  OverlayTick();
  EXPECT_FALSE(SubtitleWindow().isVisible());  // frame 0: nothing yet

  AnswerGoTo("120");
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Answers().shown, QStringList{"Skok do klatki filmu"});
  EXPECT_EQ(Form().Parameters().maximumFrameLabel->text(), "1500");
  Reactivate();
  EXPECT_EQ(Player().CurrentFrame(), 120);
  EXPECT_EQ(Player().Mode(), PlayerMode::Stopped);
  OverlayTick();
  EXPECT_TRUE(SubtitleWindow().isVisible());
  EXPECT_EQ(Row(1), QString::fromUtf8("Drugi żółw"));
  EXPECT_EQ(Row(2), "druga linia");
  EXPECT_TRUE(Editor().hasFocus());  // the overlay never takes it

  // Back to an earlier subtitle: the next tick finds it.
  AnswerGoTo("20");
  Key(Qt::Key_G, Qt::ControlModifier);
  Reactivate();
  OverlayTick();
  EXPECT_EQ(Row(1), "Pierwszy");
  EXPECT_EQ(Row(2), "");

  // A text command rewrites the lines: the display is off meanwhile and looks again afterwards.
  Answers().answers = {[](ParameterDialog& d) { d.shiftField->setText("100"); }};
  Commands().Run("Dodajodejmijklatki1");
  EXPECT_TRUE(Commands().IsChecked("Wywietlajnapisy1"));
  OverlayTick();
  EXPECT_FALSE(SubtitleWindow().isVisible());  // frame 20 is before the first subtitle now
}

TEST_F(VideoWindowTest, FrameStepKeysMoveTheVideoAndTheSubtitleWindowButNotTheCaret) {
  OpenVideoByHandler();
  Editor().setPlainText("{10}{50}Pierwszy\n{100}{150}Drugi\n");
  PutCaretOnLine(1);
  Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  Player().SetCurrentFrame(98);
  Controls().Button(TransportButton::Play)->click();
  OverlayTick();
  EXPECT_FALSE(SubtitleWindow().isVisible());

  Key(Qt::Key_Right, Qt::AltModifier);
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Player().CurrentFrame(), 100);
  EXPECT_EQ(Player().Mode(), PlayerMode::Stopped);
  EXPECT_EQ(Controls().TrackBarPosition()->value(), 100);
  OverlayTick();
  EXPECT_TRUE(SubtitleWindow().isVisible());
  EXPECT_EQ(Row(1), "Drugi");

  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(Player().CurrentFrame(), 75);
  OverlayTick();
  EXPECT_FALSE(SubtitleWindow().isVisible());
  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Player().CurrentFrame(), 0);

  // The keys never reached the editor: the caret is still at the start of its line.
  EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
  EXPECT_EQ(Editor().textCursor().positionInBlock(), 0);
  EXPECT_EQ(Text(), "{10}{50}Pierwszy\n{100}{150}Drugi\n");

  // Without a video the keys do nothing.
  Commands().Run("Zamknijplikwideo1");
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Editor().textCursor().positionInBlock(), 0);
}

// The menu entry asks the window's dialog, preset from the text's rate header to the rate of the
// open video (a player's 23.976023976 written as 23.976), and rescales the text in one step.
TEST_F(VideoWindowTest, FrameRateChangeGoesFromTheHeaderToTheVideosRate) {
  ShownForm();
  Player().AddVideo(Path("ntsc.avi").toStdString(), {24000, 1001000, 320, 240});
  dialogs.videoAnswers.push_back(Path("ntsc.avi"));
  Commands().Run("Otwrzplikwideo1");
  ASSERT_TRUE(Video().VideoOpen());
  Editor().setPlainText("{1}{1}25\n{250}{500}Ala\n");
  QString from, to;
  Answers().answers.push_back([&](ParameterDialog& d) {
    from = d.currentRateCombo->currentText();
    to = d.newRateCombo->currentText();
  });
  Commands().Run("Zmieliczbklateknasekund1");
  EXPECT_EQ(Answers().shown.back(), "Zmień liczbę klatek na sekundę");
  EXPECT_EQ(from, "25.000");
  EXPECT_EQ(to, "23.976");
  EXPECT_EQ(Text(), "{1}{1}23.976\n{240}{480}Ala\n");
  Editor().undo();
  EXPECT_EQ(Text(), "{1}{1}25\n{250}{500}Ala\n");
}

// Converting a SubRip file on opening offers the open video's rate.
TEST_F(VideoWindowTest, ASubRipFileIsConvertedAtTheVideosRateByDefault) {
  ShownForm();
  Player().AddVideo(Path("ntsc.avi").toStdString(), {24000, 1001000, 320, 240});
  dialogs.videoAnswers.push_back(Path("ntsc.avi"));
  Commands().Run("Otwrzplikwideo1");
  ASSERT_TRUE(Video().VideoOpen());
  Form().Parameters().frameRateCombo->setCurrentText("30.000");
  testing::WriteBytes(Path("film.srt"), "1\r\n00:00:10,000 --> 00:00:20,000\r\nAla\r\n\r\n");
  boxes = testing::ScriptedMessageBoxes({MessageAnswer::Yes});
  QString offered;
  Answers().answers.push_back(
      [&](ParameterDialog& d) { offered = d.frameRateCombo->currentText(); });
  Files().OpenSubtitleFile(Path("film.srt"));
  EXPECT_EQ(offered, "23.976");
  EXPECT_EQ(Text(), "{1}{1}23.976\n{240}{480}Ala\n");
}

TEST_F(VideoWindowTest, ClosingTheVideoResetsEverything) {
  OpenVideoByHandler();
  // Stands for the player's picture inside the panel.
  auto* picture = new QWidget(Form().Window().VideoPanel());
  picture->show();
  Controls().TrackBarPosition()->setValue(50);
  Editor().setPlainText("{0}{100}a");
  Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  OverlayTick();
  ASSERT_TRUE(SubtitleWindow().isVisible());
  Controls().Button(TransportButton::Play)->click();

  Key(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Form().Video().VideoOpen());
  EXPECT_FALSE(Player().IsOpen());
  EXPECT_FALSE(SubtitleWindow().isVisible());
  EXPECT_FALSE(Commands().IsChecked("Wywietlajnapisy1"));
  EXPECT_FALSE(Commands().IsEnabled("Obraz1"));
  EXPECT_EQ(Form().Video().VideoWidth(), 0);
  EXPECT_TRUE(Form().Window().Splitter()->isHidden());
  EXPECT_EQ(Form().Window().VideoArea()->height(), 55 + 14 + 4);
  EXPECT_EQ(Controls().LabelPosition()->text(), "{0}{0}");
  EXPECT_FALSE(Controls().TrackBarPosition()->isEnabled());
  EXPECT_EQ(Controls().TrackBarPosition()->value(), 0);
  EXPECT_TRUE(picture->isHidden());
  EXPECT_FALSE(Controls().Timer()->isActive());
  for (TransportButton b : {TransportButton::Play, TransportButton::Pause, TransportButton::Stop,
                            TransportButton::Step, TransportButton::Back})
    EXPECT_FALSE(Controls().Button(b)->isEnabled());
  EXPECT_EQ(Text(), "{0}{100}a");  // the text stays
}

}  // namespace
}  // namespace klatkarz
