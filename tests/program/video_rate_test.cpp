// The rate line against the open video's rate: saving with times, the rate change, and setting
// the rate line to the video's rate.
#include <QFile>
#include <QFileInfo>

#include "main_window_fixture.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

using testing::ReadBytes;
using testing::ScriptedMessageBoxes;
using testing::WriteBytes;

class VideoRateTest : public testing::MainWindowTest {
 protected:
  // A 23.976 fps video (a player's 24000/1001) open in the shown window.
  void OpenNtscVideo() {
    ShownForm();
    player->AddVideo(Path("ntsc.avi").toStdString(), {24000, 1001000, 320, 240});
    dialogs.videoAnswers.push_back(Path("ntsc.avi"));
    Commands().Run("Otwrzplikwideo1");
    ASSERT_TRUE(Form().Video().VideoOpen());
  }
};

// Saving as SubRip asks which rate to write at when the rate line names another rate than the
// video's: Yes writes what the window showed against the video.
TEST_F(VideoRateTest, SavingWithTimesAsksForTheVideosRateWhenTheRateLineDiffers) {
  struct Case {
    const char* frames;
    std::deque<MessageAnswer> answers;
    bool asked;
    QByteArray written;  // empty: nothing
  };
  const Case kCases[] = {
      {"{1}{1}25\r\n{240}{480}Ala\r\n",
       {MessageAnswer::Yes},
       true,
       "1\r\n00:00:10,010 --> 00:00:20,020\r\nAla\r\n\r\n"},
      {"{1}{1}25\r\n{240}{480}Ala\r\n",
       {MessageAnswer::No},
       true,
       "1\r\n00:00:09,600 --> 00:00:19,200\r\nAla\r\n\r\n"},
      {"{1}{1}25\r\n{240}{480}Ala\r\n", {MessageAnswer::Cancel}, true, ""},
      // A rate line that agrees with the video asks nothing.
      {"{1}{1}23.976\r\n{240}{480}Ala\r\n",
       {},
       false,
       "1\r\n00:00:10,010 --> 00:00:20,020\r\nAla\r\n\r\n"},
  };
  OpenNtscVideo();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.answers.size()) + c.frames);
    QFile::remove(Path("out.srt"));
    WriteBytes(Path("film.txt"), c.frames);
    boxes = ScriptedMessageBoxes();
    Files().OpenSubtitleFile(Path("film.txt"));
    boxes = ScriptedMessageBoxes(c.answers);
    dialogs.saveAnswers = {Path("out.srt")};
    dialogs.saveFormats = {SubtitleFormat::SubRip};
    Commands().Run("ZapiszJako1");
    ASSERT_EQ(boxes.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes.shown[0].text,
                "Film ma 23.976 klatek na sekundę, a linia {1}{1} napisów podaje 25.\n"
                "Czasy w pliku SubRip zależą od tej liczby.\n\n"
                "Tak: zapisz według filmu (23.976), tak jak napisy pasują do obrazu.\n"
                "Nie: zapisz według linii {1}{1} (25).\n"
                "Anuluj: nie zapisuj.");
    }
    EXPECT_EQ(QFileInfo::exists(Path("out.srt")), !c.written.isEmpty());
    if (c.written.isEmpty())
      continue;
    EXPECT_EQ(ReadBytes(Path("out.srt")), c.written);
    // Saving again asks no more and writes the same times.
    boxes = ScriptedMessageBoxes();
    Editor().document()->setModified(true);
    Commands().Run("Zapisz1");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadBytes(Path("out.srt")), c.written);
  }
}

// A "current" rate other than the rate line's is asked about; Yes also puts the new rate in
// the rate line, so a later save with times does not use the old one.
TEST_F(VideoRateTest, RateChangeFromAnotherRateThanTheRateLineAsks) {
  struct Case {
    MessageAnswer answer;
    QString text;
  };
  const Case kCases[] = {
      {MessageAnswer::Yes, "{1}{1}23.976\n{240}{480}Ala\n"},  // 24 -> 23.976
      {MessageAnswer::No, "{1}{1}23.976\n{230}{460}Ala\n"},   // 25 -> 23.976
      {MessageAnswer::Cancel, "{1}{1}25\n{240}{480}Ala\n"},
  };
  OpenNtscVideo();
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Editor().setPlainText("{1}{1}25\n{240}{480}Ala\n");
    boxes = ScriptedMessageBoxes({c.answer});
    Answers().answers.push_back(
        [](ParameterDialog& d) { d.currentRateCombo->setCurrentText("24.000"); });
    Commands().Run("Zmieliczbklateknasekund1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Jako obecną liczbę klatek na sekundę podano 24, a linia {1}{1} napisów podaje "
              "25.\n\nTak: przelicz z 24 i wpisz 23.976 w linii {1}{1}.\n"
              "Nie: przelicz z 25, według linii {1}{1}.\nAnuluj: nic nie zmieniaj.");
    EXPECT_EQ(Text(), c.text);
  }
}

// The rate line names the video's rate; no frame moves, one undo step; without a video the
// entry cannot be chosen.
TEST_F(VideoRateTest, SettingTheVideosRateKeepsTheFrames) {
  ShownForm();
  EXPECT_FALSE(Commands().IsEnabled("Ustawliczbklateknasekundfilmu1"));
  OpenNtscVideo();
  EXPECT_TRUE(Commands().IsEnabled("Ustawliczbklateknasekundfilmu1"));
  const std::pair<QString, QString> kCases[] = {
      {"{1}{1}25\n{250}{500}Ala\n", "{1}{1}23.976\n{250}{500}Ala\n"},
      {"{250}{500}Ala\n{600}{700}Ola", "{1}{1}23.976\n{250}{500}Ala\n{600}{700}Ola"},
  };
  for (const auto& [before, after] : kCases) {
    SCOPED_TRACE(before.toStdString());
    Editor().setPlainText(before);
    Editor().document()->clearUndoRedoStacks();
    Commands().Run("Ustawliczbklateknasekundfilmu1");
    EXPECT_EQ(Text(), after);
    Editor().undo();
    EXPECT_EQ(Text(), before);
  }
  Commands().Run("Zamknijplikwideo1");
  EXPECT_FALSE(Commands().IsEnabled("Ustawliczbklateknasekundfilmu1"));
}

}  // namespace
}  // namespace klatkarz
