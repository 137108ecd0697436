#include "timeline/waveform_loader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace klatkarz {
namespace {

// Clips made by ffmpeg in a folder of the test's own; the loader's cache goes there too.
class WaveformLoaderTest : public ::testing::Test {
 protected:
  std::string Make(const std::string& name, const std::string& inputs) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    const std::string command = "ffmpeg -loglevel error -y " + inputs + " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
  }
  std::string Cache() const { return dir.filePath("cache").toStdString(); }
  // Lets the loader's threads work until it is no longer reading, at most a few seconds.
  void WaitWhileWorking() {
    QDeadlineTimer deadline(10000);
    while (loader.CurrentState() == WaveformLoader::State::Working && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
  }

  QTemporaryDir dir;
  WaveformLoader loader;
};

TEST_F(WaveformLoaderTest, ShowsTheLoudnessOfATone) {
  // One second of silence, one of a tone, one of silence. The sine source plays at an eighth of
  // the full scale, halved here: peaks of 2048.
  const std::string film = Make("tone.wav",
                                "-f lavfi -i \"sine=frequency=440:sample_rate=16000:duration=3,"
                                "volume='0.5*between(t,1,2)':eval=frame\" -c:a pcm_s16le");
  loader.Start(film, 0, 3, Cache());
  WaitWhileWorking();
  ASSERT_EQ(loader.CurrentState(), WaveformLoader::State::Ready);
  EXPECT_DOUBLE_EQ(loader.Progress(), 1.0);

  // Thirty columns of a tenth of a second: the tone in columns 10 to 19.
  std::vector<audio::Peak> peaks;
  std::vector<bool> known;
  loader.PeaksForColumns(0, 0.1, 30, peaks, known);
  ASSERT_EQ(peaks.size(), 30u);
  for (int column : {1, 5, 8, 21, 28}) {
    EXPECT_TRUE(known[column]);
    EXPECT_LT(std::max<int>(peaks[column].max, -peaks[column].min), 100) << column;
  }
  for (int column : {11, 15, 18}) {
    EXPECT_NEAR(peaks[column].max, 2048, 100) << column;
    EXPECT_NEAR(peaks[column].min, -2048, 100) << column;
  }
}

// The lane of speech heard: a sentence from 1 s on between silences, by columns of 0.1 s.
TEST_F(WaveformLoaderTest, TellsWhereSpeechWasHeard) {
  const std::string voice = dir.filePath("voice.wav").toStdString();
  const std::string say = "espeak-ng -v pl -s 150 -w '" + voice + "' 'Dzień dobry, jak się masz?'";
  ASSERT_EQ(std::system(say.c_str()), 0) << say;
  const std::string film =
      Make("speech.wav", "-i '" + voice + "' -af adelay=1000,apad=pad_dur=2 -ar 16000 -ac 1");
  std::vector<float> lane;
  loader.Start(film, 0, 3, Cache());
  WaitWhileWorking();
  ASSERT_EQ(loader.CurrentState(), WaveformLoader::State::Ready);
  loader.SpeechForColumns(0, 0.1, 60, lane);
  ASSERT_EQ(lane.size(), 60u);
  for (int column : {0, 3, 7})
    EXPECT_EQ(lane[column], 0.0f) << column;
  int heard = 0;
  for (int column = 11; column < 20; ++column)
    heard += lane[column] > 0.5f;
  EXPECT_GE(heard, 7);
  EXPECT_EQ(lane[58], 0.0f);
  // Columns past the end of the audio hear nothing.
  loader.SpeechForColumns(100, 0.1, 5, lane);
  EXPECT_EQ(std::count(lane.begin(), lane.end(), 0.0f), 5);
}

TEST_F(WaveformLoaderTest, AVideoWithoutAudioHasNoWaveform) {
  const std::string film =
      Make("silent.mp4", "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -c:v libx264");
  loader.Start(film, 0, 1, Cache());
  WaitWhileWorking();
  EXPECT_EQ(loader.CurrentState(), WaveformLoader::State::NoAudio);
  loader.Stop();
  EXPECT_EQ(loader.CurrentState(), WaveformLoader::State::Idle);
}

}  // namespace
}  // namespace klatkarz
