// The batch tool's sync on a generated film: Polish speech at known times over pink noise,
// subtitles timed as a person would, moved as another release would have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "cli/batch_tool.h"
#include "cli/options.h"
#include "cli/sync_file.h"
#include "clips.h"
#include "model/frame_line.h"

namespace klatkarz::cli {
namespace {

namespace clips = audio::clips;

// At this rate a frame lasts 40 ms, and the tests turn the truth's milliseconds into the frames
// they expect with `ms * kFps / 1000`.
constexpr double kFps = 25;
constexpr double kFilmRate = 24000.0 / 1001.0;

using Line = clips::TimedLine;

// One film for the whole program: generating it takes a few seconds.
struct Film {
  // Also holds the tests' subtitle files and the cache folder that Sync() passes on, so it has to
  // live as long as the tests run.
  clips::TempFolder folder;
  std::string video;
  std::vector<Line> truth;  // the subtitles that fit it
};

// The first call builds the film in the lambda, and later calls return the same object. The static
// pointer keeps it, and with it the folder, until the program ends.
const Film& TheFilm() {
  static const std::unique_ptr<Film> film = [] {
    auto f = std::make_unique<Film>();
    const std::vector<std::string> sentences(clips::PolishDialogue().begin(),
                                             clips::PolishDialogue().begin() + 10);
    // Uneven pauses, as in dialogue: even ones would let the lines fit one sentence off too.
    const std::vector<double> starts = {2.5, 7.0, 13.1, 17.4, 23.9, 28.2, 34.8, 38.9, 45.3, 50.6};
    // The last sentence starts at 50.6 s, which leaves it 5.4 s before the film ends.
    const double length = 56;
    const clips::SpeechScene scene = clips::MakeSpeechScene(
        f->folder.Path(), sentences, starts, length, clips::Background::PinkNoise, 15);
    f->video = clips::MakeFilm(f->folder.Path(), scene);
    std::mt19937 random(5);
    f->truth = clips::TimeLikeAPerson(scene, random);
    return f;
  }();
  return *film;
}

// Binary mode keeps "\r\n" as it is, so contents can be compared byte for byte. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a sync reads it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct SyncRun {
  int exit = 0;
  std::string messages;
};

// Runs the tool's sync in this process and returns its exit code with the text it printed. The
// runs share one cache folder beside the film.
SyncRun Sync(const std::string& input, const std::string& output, const std::string& video,
             bool cuts = true) {
  BatchOptions options;
  options.input = input;
  options.output = output;
  SyncRequest request;
  request.video = video;
  request.allowCuts = cuts;
  std::ostringstream messages;
  const int exit = RunSync(options, request, messages, TheFilm().folder.File("cache"));
  return {exit, messages.str()};
}

// The truth as another release has it: film time = ratio * its time + offset (+ cut later on).
struct Release {
  const char* name;
  double ratio;
  double offsetMs;
  size_t cutBefore;  // lines from this one on are `cutMs` further (0: no cut)
  double cutMs;
  const char* header;  // rate line of the release's file, or empty
  double fileFps;      // the rate its frames count at
};

// Writes the truth as the release's own file by undoing the mapping of `Release`: offset and cut
// are taken off first, then the ratio is divided out and the time becomes a frame. With "Late", a
// line at 10000 ms gives (10000 - 3200) * 25 / 1000 = frame 170.
std::string FrameFile(const Release& release) {
  std::string text;
  if (*release.header)
    text += std::string(release.header) + "\r\n";
  const auto& truth = TheFilm().truth;
  for (size_t i = 0; i < truth.size(); ++i) {
    // `cutBefore` is an index from 0, and 0 itself means no cut. With "CutScene" the sixth line is
    // the first to move: for a film time of 30000 ms it gets (30000 - 2000 + 4000) * 25 / 1000 =
    // frame 800.
    const double extra = release.cutBefore && i >= release.cutBefore ? release.cutMs : 0;
    const auto frame = [&](double ms) {
      return static_cast<int32_t>(
          std::lround((ms - release.offsetMs - extra) / release.ratio * release.fileFps / 1000));
    };
    // The number in the text lets the test see that lines came back in order with their text
    // unchanged.
    text += MakeFrameLine(frame(truth[i].startMs), frame(truth[i].endMs),
                          "Linia " + std::to_string(i + 1)) +
            "\r\n";
  }
  return text;
}

class SyncReleases : public ::testing::TestWithParam<Release> {};

TEST_P(SyncReleases, StartsLandWithinTwoFrames) {
  const Release& release = GetParam();
  const Film& film = TheFilm();
  // The files are named after the release, so cases do not overwrite each other in the shared
  // folder.
  const std::string input = film.folder.File(std::string(release.name) + ".txt");
  const std::string output = film.folder.File(std::string(release.name) + ".out.txt");
  WriteFile(input, FrameFile(release));
  const SyncRun run = Sync(input, output, film.video);
  ASSERT_EQ(run.exit, kExitRan) << run.messages;
  EXPECT_TRUE(run.messages.starts_with("Dopasowano: ")) << run.messages;
  // Compares two truth values, so it fails both when a cut goes unmentioned and when one is
  // reported without being there.
  EXPECT_EQ(run.messages.find("cięcia") != std::string::npos, release.cutBefore > 0)
      << run.messages;

  std::vector<std::string> lines;
  std::istringstream out(ReadFile(output));
  for (std::string line; std::getline(out, line);) {
    // getline() stops at "\n" and leaves the "\r" of a "\r\n" ending on the line.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  // A release with a rate line must come back with the film's rate in it, as the frames now count
  // at 25. The line is then removed so that index i means the same subtitle in `lines` and
  // `truth`.
  if (*release.header) {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "{1}{1}25");
    lines.erase(lines.begin());
  }
  ASSERT_EQ(lines.size(), film.truth.size());
  std::vector<double> errors;
  for (size_t i = 0; i < lines.size(); ++i) {
    const FrameParts parts = SplitFrameLine(lines[i]);
    EXPECT_EQ(parts.text, "Linia " + std::to_string(i + 1));
    errors.push_back(std::abs(parts.start - film.truth[i].startMs * kFps / 1000));
  }
  std::sort(errors.begin(), errors.end());
  // The median: with ten errors, index 5 of the sorted list.
  EXPECT_LE(errors[errors.size() / 2], 2) << run.messages;
  // The 95th percentile, with its rank rounded up: for ten errors (950 + 99) / 100 - 1 = 9, which
  // is the largest one.
  EXPECT_LE(errors[(errors.size() * 95 + 99) / 100 - 1], 3) << run.messages;
}

// "FilmRateRelease" counts frames at 23.976 and has to come out at 25: a film time of 10000 ms is
// frame 195 in its file and 250 in the film.
INSTANTIATE_TEST_SUITE_P(Releases, SyncReleases,
                         ::testing::Values(Release{"Late", 1, 3200, 0, 0, "", kFps},
                                           Release{"Early", 1, -41'000, 0, 0, "", kFps},
                                           Release{"FilmRateRelease", 25 / kFilmRate, 1500, 0, 0,
                                                   "{1}{1}23.976", 23.976},
                                           Release{"PalRelease", kFilmRate / 25, -800, 0, 0, "",
                                                   kFps},
                                           Release{"CutScene", 1, 2000, 5, -4000, "", kFps}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is written, whatever goes wrong, and the user's file stays as it was.
TEST(SyncFileTest, RefusalsLeaveTheFile) {
  const Film& film = TheFilm();
  std::mt19937 random(9);
  std::uniform_int_distribution<int> start(0, 1300);
  std::string otherFilm;
  for (int i = 0; i < 10; ++i) {
    const int s = start(random);
    otherFilm += MakeFrameLine(s, s + 60, "Obcy napis") + "\r\n";
  }
  const std::string silentVideo = film.folder.File("silent.mkv");
  // Two seconds of black picture with no audio stream. The assertion matters because a film that
  // was never made would also give "Błąd: " and pass for one without sound.
  ASSERT_TRUE(
      clips::RunQuietly("ffmpeg -nostdin -y -f lavfi -i color=c=black:s=64x36:r=25 -t 2 "
                        "-c:v mpeg4 " +
                        clips::Quoted(silentVideo)));
  // No offset and a ratio of 1: the truth itself, rounded to whole frames.
  const std::string fits = FrameFile(Release{"", 1, 0, 0, 0, "", kFps});
  struct Case {
    const char* name;
    std::string subtitles;
    std::string video;
    int exit;
    std::string message;
  };
  const Case cases[] = {
      {"other film", otherFilm, film.video, kExitFileError, "Ostrzeżenie: napisy nie pasują"},
      {"one line", MakeFrameLine(130, 190, "Jedna linia") + "\r\n", film.video, kExitFileError,
       "Ostrzeżenie: za mało linii z klatkami (1)"},
      {"no video", fits, film.folder.File("missing.mkv"), kExitFileError, "Błąd: "},
      {"no audio", fits, silentVideo, kExitFileError, "Błąd: "},
      {"empty", "\r\n  \r\n", film.video, kExitFileError, "Błąd: plik napisów jest pusty"},
      {"no frame lines", "Ala ma kota\r\n", film.video, kExitFileError,
       "Błąd: w pliku nie ma żadnej linii z klatkami"},
      {"already fits", fits, film.video, kExitRan, "Napisy już pasują do filmu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = film.folder.File("refused.txt");
    const std::string output = film.folder.File("refused.out.txt");
    // All cases share one output name, so a file left by an earlier one would spoil the check that
    // nothing was written.
    std::filesystem::remove(output);
    WriteFile(input, c.subtitles);
    const SyncRun run = Sync(input, output, c.video);
    EXPECT_EQ(run.exit, c.exit);
    EXPECT_TRUE(run.messages.starts_with(c.message)) << run.messages;
    EXPECT_EQ(ReadFile(input), c.subtitles);
    if (c.exit == kExitRan) {
      // Subtitles that already fit are still written to the output, byte for byte as they came.
      EXPECT_EQ(ReadFile(output), c.subtitles);
    } else {
      EXPECT_FALSE(std::filesystem::exists(output));
    }
  }
}

// A result that cannot be written is said as the error alone, not as a sync done.
TEST(SyncFileTest, AFailedWriteIsSaidAlone) {
  const Film& film = TheFilm();
  const std::string input = film.folder.File("late-unwritable.txt");
  // The lines are 2.5 s off, so there is a real sync to do before the write fails.
  WriteFile(input, FrameFile(Release{"", 1, 2500, 0, 0, "", kFps}));
  const SyncRun run = Sync(input, film.folder.File("no-such-folder/out.txt"), film.video);
  EXPECT_EQ(run.exit, kExitFileError);
  EXPECT_TRUE(run.messages.starts_with("Błąd: ")) << run.messages;
  EXPECT_EQ(run.messages.find("Dopasowano"), std::string::npos) << run.messages;
}

// SubRip comes back as SubRip, at its own times moved.
TEST(SyncFileTest, SubRipStaysSubRip) {
  const Film& film = TheFilm();
  std::string srt;
  // Formats milliseconds as a SubRip time: 3725042 becomes "01:02:05,042".
  const auto clock = [](double ms) {
    const auto t = static_cast<long long>(std::llround(ms));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld,%03lld", t / 3600000, t / 60000 % 60,
                  t / 1000 % 60, t % 1000);
    return std::string(buffer);
  };
  for (size_t i = 0; i < film.truth.size(); ++i)
    srt += std::to_string(i + 1) + "\n" + clock(film.truth[i].startMs + 2500) + " --> " +
           clock(film.truth[i].endMs + 2500) + "\nLinia\n\n";
  const std::string input = film.folder.File("late.srt");
  const std::string output = film.folder.File("late.out.srt");
  WriteFile(input, srt);
  const SyncRun run = Sync(input, output, film.video);
  ASSERT_EQ(run.exit, kExitRan) << run.messages;
  std::istringstream out(ReadFile(output));
  size_t index = 0;
  for (std::string line; std::getline(out, line);) {
    // Only the timing line of each block is read; numbers, text and blank lines are passed over.
    if (line.find(" --> ") == std::string::npos)
      continue;
    ASSERT_LT(index, film.truth.size());
    // The fields sit at fixed columns of "HH:MM:SS,mmm": 0, 3, 6 and 9.
    const int h = std::stoi(line.substr(0, 2)), m = std::stoi(line.substr(3, 2)),
              s = std::stoi(line.substr(6, 2)), ms = std::stoi(line.substr(9, 3));
    const double start = ((h * 60 + m) * 60 + s) * 1000.0 + ms;
    // 120 ms is three frames at 25 frames a second.
    EXPECT_NEAR(start, film.truth[index].startMs, 120) << line;
    ++index;
  }
  // Without this, an output with lines missing at the end would pass.
  EXPECT_EQ(index, film.truth.size());
}

}  // namespace
}  // namespace klatkarz::cli
