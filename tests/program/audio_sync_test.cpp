// "Dopasuj napisy do dźwięku…" in the window, on a film generated at test time: Polish speech at
// known times over pink noise, the fake player standing in for the picture.
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <random>

#include "clips.h"
#include "main_window_fixture.h"
#include "model/frame_line.h"
#include "program/command_table.h"
#include "video/fake_player.h"
#include "video/video_controller.h"

namespace klatkarz::testing {
namespace {

namespace clips = audio::clips;

// The film and the cache of speech profiles are made inside folder, so it is kept together with
// the path for as long as the tests run.
struct Film {
  clips::TempFolder folder;
  std::string video;
  std::vector<clips::TimedLine> truth;  // where each subtitle fits
};

// Made once per test program; the cache of speech profiles lives beside it.
const Film& TheFilm() {
  static const std::unique_ptr<Film> film = [] {
    auto f = std::make_unique<Film>();
    const std::vector<std::string> sentences = {"Dzień dobry, czy zastałem pana Kowalskiego?",
                                                "Nie ma go, wyjechał wczoraj.",
                                                "A kiedy wróci?",
                                                "Tego nikt nie wie.",
                                                "Proszę mu to przekazać.",
                                                "Dobrze, ale to zostanie między nami.",
                                                "Statek odpływa o północy."};
    const std::vector<double> starts = {2.0, 6.6, 10.9, 13.6, 18.2, 21.5, 27.1};
    const clips::SpeechScene scene = clips::MakeSpeechScene(f->folder.Path(), sentences, starts, 31,
                                                            clips::Background::PinkNoise, 15);
    f->video = clips::MakeFilm(f->folder.Path(), scene);
    // The fixed seed gives the same random sequence on each run, so the subtitle times do not
    // wander between runs.
    std::mt19937 random(4);
    f->truth = clips::TimeLikeAPerson(scene, random);
    // The variable holds for the whole process. The tests here call OpenFilm, and through it
    // TheFilm, before they start an analysis, so the cache path is set by then.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(f->folder.File("cache")));
    return f;
  }();
  return *film;
}

class AudioSyncTest : public MainWindowTest {
 protected:
  void OpenFilm() {
    ShownForm();
    // 31000 / 775 = 40, the same 40 by which LateText divides milliseconds. Change one without the
    // other and the frame numbers no longer fit the film.
    player->AddVideo(TheFilm().video, FakePlayer::Video{775, 31000, 64, 36});
    Form().Video().OpenVideoFile(TheFilm().video);
    ASSERT_TRUE(Form().Video().VideoOpen());
  }
  // The subtitles 2.6 s late, at 25 frames per second.
  static QString LateText() {
    std::string text;
    // A line that fits at 2000 ms is written at (2000 + 2600) / 40 = frame 115 instead of 50, so
    // each line comes 65 frames late.
    for (size_t i = 0; i < TheFilm().truth.size(); ++i)
      text +=
          MakeFrameLine(static_cast<int32_t>(std::lround((TheFilm().truth[i].startMs + 2600) / 40)),
                        static_cast<int32_t>(std::lround((TheFilm().truth[i].endMs + 2600) / 40)),
                        "Linia " + std::to_string(i + 1)) +
          "\n";
    return QString::fromStdString(text);
  }
  void RunAndWait() {
    // Run returns while the analysis is still going, so the end is recognised by one more message
    // box than before. qWaitFor keeps the event loop turning meanwhile, for at most 30 seconds.
    const size_t shown = boxes.shown.size();
    Commands().Run("DopasujDoDzwieku1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown.size() > shown; }, 30000));
  }
};

TEST_F(AudioSyncTest, TheEntryNeedsAVideo) {
  ShownForm();
  ASSERT_NE(FindCommandEntry("DopasujDoDzwieku1"), nullptr);
  EXPECT_EQ(FindCommandEntry("DopasujDoDzwieku1")->parent, "text-menu");
  EXPECT_FALSE(Commands().IsEnabled("DopasujDoDzwieku1"));
  OpenFilm();
  EXPECT_TRUE(Commands().IsEnabled("DopasujDoDzwieku1"));
}

TEST_F(AudioSyncTest, TakMovesTheTextOntoTheSpeechInOneUndoStep) {
  OpenFilm();
  const QString before = LateText();
  Editor().setPlainText(before);
  RunAndWait();
  ASSERT_EQ(boxes.shown.back().buttons, MessageButtons::YesNo) << boxes.shown.back().text;
  // Only the whole seconds of the shift are compared; the expected value lies near -2,6, and the
  // tenths may vary with the analysis.
  EXPECT_NE(boxes.shown.back().text.find("przesunięcie -2,"), std::string::npos)
      << boxes.shown.back().text;
  const QStringList lines = Text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(TheFilm().truth.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const FrameParts parts = SplitFrameLine(lines[i].toStdString());
    // Dividing milliseconds by 40 gives frames, so the tolerance of 2 frames is 80 ms.
    EXPECT_NEAR(parts.start, TheFilm().truth[static_cast<size_t>(i)].startMs / 40, 2) << i;
    EXPECT_EQ(parts.text, "Linia " + std::to_string(i + 1));
  }
  // A single undo must bring back the whole text, so the lines may not be replaced in separate
  // edits.
  Editor().undo();
  EXPECT_EQ(Text(), before);
}

TEST_F(AudioSyncTest, NieAndOtherOutcomesLeaveTheText) {
  OpenFilm();
  struct Case {
    const char* name;
    QString text;
    MessageIcon icon;
  };
  // The first case gets as far as the question and is refused. The other two end in a warning
  // instead: one has no frame lines, the other has times that do not match the speech.
  const Case cases[] = {
      {"answered Nie", LateText(), MessageIcon::Question},
      {"no frame lines", "Ala ma kota\n", MessageIcon::Warning},
      {"other film", "{10}{60}a\n{300}{350}b\n{420}{480}c\n{700}{760}d\n", MessageIcon::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor().setPlainText(c.text);
    // Each case starts with a fresh script that answers No and with no boxes recorded.
    boxes = ScriptedMessageBoxes({MessageAnswer::No});
    RunAndWait();
    EXPECT_EQ(boxes.shown.back().icon, c.icon) << boxes.shown.back().text;
    EXPECT_EQ(Text(), c.text);
  }
}

// Cancel in the progress dialog: the analysis stops, no question comes and the text stays.
TEST_F(AudioSyncTest, CancelChangesNothing) {
  OpenFilm();
  const QString before = LateText();
  Editor().setPlainText(before);
  Commands().Run("DopasujDoDzwieku1");
  auto* progress = Form().Window().findChild<QProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_FALSE(progress->isModal());  // the editor stays usable
  auto* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QString::fromUtf8("Anuluj"));
  cancel->click();
  // The dialog goes away only some time after the click. Waiting for that first gives a wrongly
  // shown box the chance to appear before the next check.
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return Form().Window().findChild<QProgressDialog*>() == nullptr; }, 30000));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
  EXPECT_EQ(Text(), before);
}

}  // namespace
}  // namespace klatkarz::testing
