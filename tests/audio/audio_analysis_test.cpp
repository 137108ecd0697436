/*
 * Runs AnalyseAudio and SummariseSpan on real media files and checks the waveform, the speech
 * steps, the progress reports, the error statuses and the cache. The clips are made with ffmpeg or
 * from synthetic speech scenes, so the right answer is known beforehand. They live in one
 * temporary folder that the whole suite shares, and a clip made by one test can be reused by the
 * next. Tests that depend on whether a result came from the cache therefore use a cache folder of
 * their own, while the others share one.
 */
#include "audio/audio_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/audio_cache.h"
#include "clips.h"

namespace klatkarz::audio {
namespace {

using clips::Quoted;
using clips::RunQuietly;

class AudioAnalysisTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new clips::TempFolder; }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // A clip made by ffmpeg from lavfi sources, once per suite.
  static std::string Clip(const std::string& name, const std::string& arguments) {
    const std::string path = folder_->File(name);
    // The name alone decides whether a clip is made, so two calls with the same name must pass the
    // same arguments; otherwise the second would silently get the first one's clip.
    if (!std::filesystem::exists(path)) {
      EXPECT_TRUE(RunQuietly("ffmpeg -nostdin -y " + arguments + " " + Quoted(path))) << name;
    }
    return path;
  }
  // Silence, then a 440 Hz tone at half of full scale from 1 s to 2.5 s, 3.5 s in all; the
  // same in both channels of a stereo clip.
  static std::string Tone(const std::string& name, const std::string& codec, int channels = 1) {
    // The commas inside between() are escaped because a bare comma separates filters in an ffmpeg
    // filter graph. The bar added below for stereo separates the expressions of the two channels.
    const std::string wave = "0.5*sin(2*PI*440*t)*between(t\\,1\\,2.5)";
    return Clip(name, "-f lavfi -i 'aevalsrc=" + wave + (channels == 2 ? "|" + wave : "") +
                          ":s=44100:d=3.5' " + codec);
  }
  // Shared by several tests, so an analysis of a clip such as tone.mkv may already be here when
  // another test asks for it.
  static std::string CacheFolder() { return folder_->File("cache"); }

  static clips::TempFolder* folder_;
};

clips::TempFolder* AudioAnalysisTest::folder_ = nullptr;

AudioAnalysis Analyse(const std::string& path, const std::string& cache, int track = 0) {
  const AnalysisResult result = AnalyseAudio({path, track}, {}, cache);
  // A fatal assertion cannot be used in a function that returns a value, so a failure is recorded
  // here and the caller goes on with an empty analysis.
  EXPECT_EQ(result.status, AnalysisStatus::Ok) << result.message;
  return result.analysis.value_or(AudioAnalysis{});
}

// Checks columns of 0.1 s against the clip made by Tone. Columns near the edges at 1 s and 2.5 s
// are left unchecked, since they may hold both tone and silence or the smear of a lossy codec.
void ExpectTone(const WaveformSummary& waveform, double from, double to, double amplitude) {
  std::vector<Peak> peaks;
  std::vector<bool> known;
  // Adding 0.5 rounds to the nearest count: 3.4 / 0.1 may come out just under 34, and a plain cast
  // would then drop a column.
  waveform.PeaksForColumns(from, 0.1, static_cast<int>((to - from) / 0.1 + 0.5), peaks, &known);
  for (size_t i = 0; i < peaks.size(); ++i) {
    const double t = from + 0.1 * static_cast<double>(i);
    SCOPED_TRACE(t);
    ASSERT_TRUE(known[i]);
    if (t >= 1.05 && t < 2.4) {
      EXPECT_NEAR(peaks[i].max / 32768.0, amplitude, 0.05);
      EXPECT_NEAR(peaks[i].min / 32768.0, -amplitude, 0.05);
    } else if (t < 0.9 || t > 2.6) {
      // 600 of 32768 is under 2% of full scale, which leaves room for codec noise in the silent
      // parts.
      EXPECT_LT(std::max(std::abs(peaks[i].min), std::abs(peaks[i].max)), 600);
    }
  }
}

TEST_F(AudioAnalysisTest, ToneHasItsLengthLoudnessAndPlace) {
  struct Case {
    const char* name;
    std::string codec;
    int channels;
  };
  for (const Case& c : {Case{"tone.wav", "-c:a pcm_s16le", 1}, Case{"tone.mkv", "-c:a flac", 1},
                        Case{"tone.m4a", "-ar 48000 -c:a aac -b:a 128k", 2},
                        Case{"tone.mp3", "-c:a libmp3lame", 2}}) {
    SCOPED_TRACE(c.name);
    const AudioAnalysis analysis = Analyse(Tone(c.name, c.codec, c.channels), CacheFolder());
    EXPECT_NEAR(analysis.durationSeconds, 3.5, 0.06);
    EXPECT_NEAR(analysis.waveform.DurationSeconds(), analysis.durationSeconds, 1e-9);
    // A speech step covers 160 samples and a last incomplete one still counts: 56000 samples give
    // 350 steps, 56001 give 351.
    EXPECT_EQ(analysis.speech.StepCount(), (analysis.waveform.SampleCount() + 159) / 160);
    EXPECT_FALSE(analysis.partial);
    ExpectTone(analysis.waveform, 0.0, 3.4, 0.5);
    // The tone's edges within a step of their true place: no container or codec delay shifts
    // the audio.
    std::vector<Peak> fine;
    // 700 columns of 5 ms cover the 3.5 s of the clip.
    analysis.waveform.PeaksForColumns(0.0, 0.005, 700, fine);
    // The tone peaks near 16384, so 8000 is about half its height: well above codec noise, yet
    // reached early in the tone.
    const auto loud = [](const Peak& p) { return p.max > 8000; };
    const auto first = std::find_if(fine.begin(), fine.end(), loud) - fine.begin();
    // Turns the reverse iterator into the index of the last loud column; its end is one column
    // further, hence the last + 1 below. With no loud column this gives -1 and the check fails.
    const auto last = fine.rend() - std::find_if(fine.rbegin(), fine.rend(), loud) - 1;
    EXPECT_NEAR(first * 0.005, 1.0, 0.011);
    EXPECT_NEAR((last + 1) * 0.005, 2.5, 0.011);
    std::vector<Peak> after;
    std::vector<bool> known;
    // Columns wholly past the end must be reported as unknown, not as silence.
    analysis.waveform.PeaksForColumns(3.6, 0.1, 3, after, &known);
    EXPECT_EQ(known, std::vector<bool>(3, false));
  }
}

TEST_F(AudioAnalysisTest, SpanSummaryCoversOnlyTheSpanAtItsPlace) {
  const std::optional<WaveformSummary> span =
      SummariseSpan({Tone("tone.mkv", "-c:a flac"), 0}, 0.8, 1.0);
  ASSERT_TRUE(span.has_value());
  std::vector<Peak> peaks;
  std::vector<bool> known;
  span->PeaksForColumns(0.0, 0.1, 30, peaks, &known);
  for (int i = 0; i < 30; ++i) {
    // The span starts at 0.8 s and lasts 1 s, so columns 8 to 17 are known. The tone begins at 1
    // s, and the loudness check starts at column 11 to stay clear of that edge.
    const bool inside = i >= 8 && i < 18;
    EXPECT_EQ(known[i], inside) << i;
    if (i >= 11 && i < 18) {
      EXPECT_NEAR(peaks[i].max / 32768.0, 0.5, 0.05) << i;
    }
  }
  EXPECT_FALSE(SummariseSpan({folder_->File("missing.mkv"), 0}, 0, 1).has_value());

  // The whole analysis then fills in the rest around the span already shown.
  LiveWaveform live;
  live.Replace(*span);
  AnalysisProgress progress;
  progress.live = &live;
  const AnalysisResult whole =
      AnalyseAudio({Tone("tone.mkv", "-c:a flac"), 0}, progress, folder_->File("span-cache"));
  ASSERT_EQ(whole.status, AnalysisStatus::Ok);
  EXPECT_FALSE(whole.analysis->fromCache);
  EXPECT_DOUBLE_EQ(live.KnownFraction(whole.analysis->waveform.SampleCount()), 1.0);
  ExpectTone(live.Snapshot(), 0.0, 3.4, 0.5);
}

TEST_F(AudioAnalysisTest, SpeechFoundAtItsTimeInACompressedFilm) {
  const clips::SpeechScene scene = clips::MakeSpeechScene(
      folder_->Path(), {"Dzień dobry, jak się dzisiaj masz?", "To jest bardzo ważna sprawa."},
      {1.0, 4.5}, 7, clips::Background::PinkNoise, 20);
  const std::string wav = folder_->File("speech.wav");
  clips::WriteWav(wav, scene.mix, 16000);
  const std::string film = folder_->File("speech.mkv");
  // The film is 48 kHz stereo while the scene was written at 16 kHz, so the analysis must resample
  // and mix down without moving the speech, because steps are compared by index.
  ASSERT_TRUE(RunQuietly("ffmpeg -nostdin -y -i " + Quoted(wav) + " -ar 48000 -ac 2 -c:a aac " +
                         Quoted(film)));
  std::vector<double> reports;
  AnalysisProgress progress;
  progress.report = [&](double f) { reports.push_back(f); };
  LiveWaveform live;
  progress.live = &live;
  const AnalysisResult result = AnalyseAudio({film, 0}, progress, CacheFolder());
  ASSERT_EQ(result.status, AnalysisStatus::Ok);
  const SpeechProfile& speech = result.analysis->speech;
  size_t agree = 0;
  for (size_t i = 0; i < scene.truth.size() && i < speech.speech.size(); ++i) {
    agree += speech.speech[i] == scene.truth[i];
  }
  // Dividing by the full length of the truth makes steps missing from a short profile count as
  // wrong.
  EXPECT_GE(static_cast<double>(agree) / scene.truth.size(), 0.9);
  for (const int64_t onset : scene.onsetSteps) {
    // The search starts 5 steps early so that speech marked too soon fails as well: for an onset
    // at 100, a step already set at 95 gives a distance of 5, over the limit of 4.
    const auto near =
        std::find(speech.speech.begin() + std::max<int64_t>(0, onset - 5), speech.speech.end(), 1) -
        speech.speech.begin();
    EXPECT_LE(std::abs(near - onset), 4) << onset;
  }
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_DOUBLE_EQ(reports.back(), 1.0);
  EXPECT_DOUBLE_EQ(live.KnownFraction(result.analysis->waveform.SampleCount()), 1.0);
}

// Long enough to be decoded in two halves; 16 kHz mono, so what the halves decode can be compared
// sample for sample with the whole file read at once.
TEST_F(AudioAnalysisTest, HalvesDecodedApartJoinWithoutASeam) {
  const clips::SpeechScene scene = clips::MakeSpeechScene(
      folder_->Path(), {"Nie wiem, co mam zrobić z tym wszystkim.", "Chodźmy już do domu."},
      {63.9, 100.0}, 130, clips::Background::Music, 15);
  const std::string wav = folder_->File("long.wav");
  clips::WriteWav(wav, scene.mix, 16000);
  LiveWaveform live;
  AnalysisProgress progress;
  progress.live = &live;
  const AnalysisResult result = AnalyseAudio({wav, 0}, progress, CacheFolder());
  ASSERT_EQ(result.status, AnalysisStatus::Ok);
  // The reference runs the detector over the whole scene in one call. Both the decisions and the
  // levels must match exactly, so nothing the detector carries from step to step may be lost where
  // the halves meet.
  const SpeechProfile whole = DetectSpeech(scene.mix.data(), scene.mix.size(), 16000);
  EXPECT_EQ(result.analysis->speech.speech, whole.speech);
  EXPECT_EQ(result.analysis->speech.level, whole.level);
  WaveformSummary expected(16000);
  expected.AddSamples(0, scene.mix.data(), scene.mix.size());
  const WaveformSummary& got = result.analysis->waveform;
  EXPECT_TRUE(got.IsComplete());
  ASSERT_EQ(got.BaseBuckets().size(), expected.BaseBuckets().size());
  for (size_t i = 0; i < got.BaseBuckets().size(); ++i) {
    // Fatal, so that a shift at the join stops at the first differing bucket instead of printing
    // thousands.
    ASSERT_EQ(got.BaseBuckets()[i].min, expected.BaseBuckets()[i].min) << i;
    ASSERT_EQ(got.BaseBuckets()[i].max, expected.BaseBuckets()[i].max) << i;
  }
  EXPECT_DOUBLE_EQ(live.KnownFraction(got.SampleCount()), 1.0);
}

TEST_F(AudioAnalysisTest, SecondTrackIsReadWhenChosen) {
  // The sine source of ffmpeg has an amplitude of 1/8, so volume=0.2*8 gives a peak of 0.2 and
  // volume=0.6*8 one of 0.6. The differing loudness tells the tracks apart.
  const std::string film = Clip(
      "two-tracks.mkv",
      "-f lavfi -i 'sine=frequency=440:duration=2' -f lavfi -i 'sine=frequency=1000:duration=2'"
      " -filter_complex '[0:a]volume=0.2*8[a];[1:a]volume=0.6*8[b]' -map '[a]' -map '[b]'"
      " -c:a flac");
  struct Case {
    int track;
    double amplitude;
  };
  for (const Case& c : {Case{0, 0.2}, Case{1, 0.6}}) {
    const AudioAnalysis analysis = Analyse(film, CacheFolder(), c.track);
    std::vector<Peak> peaks;
    analysis.waveform.PeaksForColumns(0.5, 1.0, 1, peaks);
    EXPECT_NEAR(peaks[0].max / 32768.0, c.amplitude, 0.03) << c.track;
  }
  // Tracks are counted from 0 in the request but from 1 in the message, so track 2 is named as "nr
  // 3".
  const AnalysisResult third = AnalyseAudio({film, 2}, {}, CacheFolder());
  EXPECT_EQ(third.status, AnalysisStatus::NoAudio);
  EXPECT_NE(third.message.find("nr 3"), std::string::npos) << third.message;
}

TEST_F(AudioAnalysisTest, FilesWithoutUsableAudioAreRefusedWithAReason) {
  const std::string garbage = folder_->File("garbage.mkv");
  std::ofstream(garbage) << std::string(5000, 'x');
  struct Case {
    std::string path;
    AnalysisStatus status;
    const char* message;
  };
  for (const Case& c :
       {Case{Clip("video-only.mkv", "-f lavfi -i testsrc=d=1:s=64x48 -c:v mpeg4"),
             AnalysisStatus::NoAudio, "nie ma ścieżki dźwiękowej"},
        Case{folder_->File("missing.mkv"), AnalysisStatus::CannotOpen, "Nie można otworzyć"},
        Case{garbage, AnalysisStatus::CannotOpen, "Nie można otworzyć"},
        Case{folder_->Path(), AnalysisStatus::CannotOpen, "Nie można otworzyć"}}) {
    SCOPED_TRACE(c.path);
    const AnalysisResult result = AnalyseAudio({c.path, 0}, {}, CacheFolder());
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_FALSE(result.analysis.has_value());
  }
}

// Keeps the first part of the file, rounded down to whole bytes; a fraction of 0 leaves it empty.
void TruncateTo(const std::string& path, double fraction) {
  std::filesystem::resize_file(path,
                               static_cast<uintmax_t>(std::filesystem::file_size(path) * fraction));
}

void Scribble(const std::string& path, double at, size_t count) {
  // Opening for both reading and writing keeps the existing contents; opening for output alone
  // would empty the file.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) * at));
  std::string noise(count, '\0');
  for (size_t i = 0; i < count; ++i) {
    // A fixed formula rather than random numbers, so the damage is the same on every run. The odd
    // factor makes any 256 bytes in a row all different.
    noise[i] = static_cast<char>((i * 7919 + 13) & 0xff);
  }
  file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

TEST_F(AudioAnalysisTest, BrokenStreamGivesWhatCouldBeDecodedAndSaysSo) {
  struct Case {
    const char* name;
    std::string codec;
    void (*spoil)(const std::string&);
    double least;  // seconds decoded at least
    double most;
  };
  const std::string source = "-f lavfi -i 'sine=frequency=300:duration=6' ";
  // Half of the uncompressed WAV is close to 3 s of the 6 s. A cut AAC film can end less
  // predictably, so its range is wider. The scribbled film is damaged only in the middle, and
  // decoding must go on past that to reach 5 s.
  for (const Case& c :
       {Case{"cut.wav", "-c:a pcm_s16le", [](const std::string& p) { TruncateTo(p, 0.5); }, 2.8,
             3.2},
        Case{"cut.mkv", "-c:a aac", [](const std::string& p) { TruncateTo(p, 0.5); }, 2.0, 4.0},
        Case{"scribbled.mkv", "-c:a aac", [](const std::string& p) { Scribble(p, 0.5, 3000); }, 5.0,
             6.1}}) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_->File(c.name);
    ASSERT_TRUE(RunQuietly("ffmpeg -nostdin -y " + source + c.codec + " " + Quoted(path)));
    c.spoil(path);
    const AnalysisResult result = AnalyseAudio({path, 0}, {}, CacheFolder());
    ASSERT_EQ(result.status, AnalysisStatus::Ok) << result.message;
    EXPECT_TRUE(result.analysis->partial);
    // Only the stem of the word is searched for, so its ending in the message may vary.
    EXPECT_NE(result.analysis->warning.find("uszkodzon"), std::string::npos)
        << result.analysis->warning;
    EXPECT_GE(result.analysis->durationSeconds, c.least);
    EXPECT_LE(result.analysis->durationSeconds, c.most);
  }
}

// Films whose sound stops seconds before the picture are common; that is not damage.
TEST_F(AudioAnalysisTest, AudioEndingBeforeThePictureIsWhole) {
  for (const char* name : {"short-audio.mkv", "short-audio.mp4"}) {
    SCOPED_TRACE(name);
    // The picture lasts 10 s and the sound 5 s, so being shorter than the film must not by itself
    // mark an analysis as partial.
    const AudioAnalysis analysis = Analyse(
        Clip(name, "-f lavfi -i testsrc=d=10:s=64x48 -f lavfi -i sine=d=5 -c:v mpeg4 -c:a aac"),
        CacheFolder());
    EXPECT_FALSE(analysis.partial) << analysis.warning;
    EXPECT_NEAR(analysis.durationSeconds, 5.0, 0.1);
  }
}

TEST_F(AudioAnalysisTest, CancellingStopsAndLeavesNoCache) {
  const std::string film =
      Clip("cancel.m4a", "-f lavfi -i 'sine=frequency=500:duration=20' -c:a aac");
  const std::string cache = folder_->File("cancel-cache");
  std::atomic<bool> cancel{false};
  AnalysisProgress progress;
  progress.cancel = &cancel;
  double lastReport = 0;
  // Cancels from inside the first report. Later reports would still update lastReport, so a value
  // below 0.5 shows that the work stopped soon after and did not run to the end.
  progress.report = [&](double f) {
    lastReport = f;
    cancel = true;
  };
  const AnalysisResult result = AnalyseAudio({film, 0}, progress, cache);
  EXPECT_EQ(result.status, AnalysisStatus::Cancelled);
  EXPECT_FALSE(result.analysis.has_value());
  EXPECT_LT(lastReport, 0.5);
  const AnalysisResult again = AnalyseAudio({film, 0}, {}, cache);
  ASSERT_EQ(again.status, AnalysisStatus::Ok);
  // A run served from the cache here would mean that the cancelled one had stored something.
  EXPECT_FALSE(again.analysis->fromCache);
}

void ExpectSameAnalysis(const AudioAnalysis& a, const AudioAnalysis& b) {
  EXPECT_EQ(a.speech.speech, b.speech.speech);
  EXPECT_EQ(a.speech.level, b.speech.level);
  EXPECT_EQ(a.waveform.SampleCount(), b.waveform.SampleCount());
  EXPECT_DOUBLE_EQ(a.durationSeconds, b.durationSeconds);
  ASSERT_EQ(a.waveform.BaseBuckets().size(), b.waveform.BaseBuckets().size());
  for (size_t i = 0; i < a.waveform.BaseBuckets().size(); ++i) {
    ASSERT_EQ(a.waveform.BaseBuckets()[i].max, b.waveform.BaseBuckets()[i].max) << i;
  }
}

TEST_F(AudioAnalysisTest, CacheServesTheSameFilmAndNothingElse) {
  const std::string film = folder_->File("cached.mkv");
  // Made directly instead of through Clip, because the cases below alter the film itself.
  ASSERT_TRUE(RunQuietly(
      "ffmpeg -nostdin -y -f lavfi -i 'sine=frequency=700:duration=3' -c:a flac " + Quoted(film)));
  const std::string cache = folder_->File("cache-of-one");
  const AudioAnalysis first = Analyse(film, cache);
  EXPECT_FALSE(first.fromCache);
  const AudioAnalysis second = Analyse(film, cache);
  EXPECT_TRUE(second.fromCache);
  ExpectSameAnalysis(first, second);
  // A cache folder made by the analysis must be open to its owner only.
  EXPECT_EQ(std::filesystem::status(cache).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // Worked out once, from the film as first made. The cases that alter the film come last, after
  // those that spoil this entry.
  const std::string entry = CacheFilePath(cache, *KeyOfFile(film, 0));
  const auto flip = [](const std::string& path, uintmax_t offset) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    char c = 0;
    file.get(c);
    // Reading moved the position one byte on, and a file stream needs a seek between reading and
    // writing anyway. XOR with a nonzero value then guarantees that the stored byte differs.
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(c ^ 0x5a));
  };
  struct Spoiler {
    const char* name;
    std::function<void()> spoil;
  };
  const std::vector<Spoiler> spoilers = {
      {"a payload byte changed", [&] { flip(entry, std::filesystem::file_size(entry) * 9 / 10); }},
      {"cut short", [&] { TruncateTo(entry, 0.7); }},
      {"cut inside the header", [&] { TruncateTo(entry, 0.01); }},
      {"empty", [&] { TruncateTo(entry, 0.0); }},
      {"another version", [&] { flip(entry, 8); }},
      {"the key's length changed", [&] { flip(entry, 13); }},
      {"the film touched",
       [&] {
         std::filesystem::last_write_time(
             film, std::filesystem::last_write_time(film) + std::chrono::seconds(5));
       }},
      {"the film grown", [&] { std::ofstream(film, std::ios::app) << "x"; }},
  };
  for (const Spoiler& s : spoilers) {
    SCOPED_TRACE(s.name);
    s.spoil();
    const AudioAnalysis rebuilt = Analyse(film, cache);
    EXPECT_FALSE(rebuilt.fromCache);
    ExpectSameAnalysis(first, rebuilt);
    // The rebuilt analysis must have been stored again, which also gives the next case a good
    // entry to spoil.
    EXPECT_TRUE(Analyse(film, cache).fromCache);
  }
  // Another track of the same file is another entry.
  EXPECT_EQ(AnalyseAudio({film, 1}, {}, cache).status, AnalysisStatus::NoAudio);
}

TEST_F(AudioAnalysisTest, UnwritableCacheIsDoneWithout) {
  const std::string film = Tone("tone.mkv", "-c:a flac");
  // A plain file stands where the parent folder should be, so the cache folder cannot be created
  // even by root, whom permissions would not stop.
  const std::string blocker = folder_->File("not-a-folder");
  std::ofstream(blocker) << "x";
  // The second run shows that the first kept nothing and that the analysis still succeeds without
  // a cache.
  for (int run = 0; run < 2; ++run) {
    const AudioAnalysis analysis = Analyse(film, blocker + "/klatkarz");
    EXPECT_FALSE(analysis.fromCache);
    EXPECT_NEAR(analysis.durationSeconds, 3.5, 0.06);
  }
}

}  // namespace
}  // namespace klatkarz::audio
