#include "audio/audio_cache.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "audio/audio_analysis.h"
#include "clips.h"

namespace klatkarz::audio {
namespace {

namespace fs = std::filesystem;
using clips::Quoted;
using clips::RunQuietly;

constexpr uid_t kSomeoneElse = 65534;

// Every case starts from a film of 3 s and a cache folder of its own.
class AudioCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new clips::TempFolder;
    film_ = folder_->File("film.mkv");
    ASSERT_TRUE(
        RunQuietly("ffmpeg -nostdin -y -f lavfi -i 'sine=frequency=700:duration=3' "
                   "-c:a flac " +
                   Quoted(film_)));
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static std::string FreshFolder(const std::string& name) {
    const std::string path = folder_->File(name);
    EXPECT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    return path;
  }
  static std::string Entry(const std::string& cache) {
    return CacheFilePath(cache, *KeyOfFile(film_, 0));
  }
  static AnalysisResult Analyse(const std::string& cache, const std::atomic<bool>* cancel = {}) {
    AnalysisProgress progress;
    progress.cancel = cancel;
    return AnalyseAudio({film_, 0}, progress, cache);
  }
  static bool FromCache(const std::string& cache) {
    const AnalysisResult result = Analyse(cache);
    EXPECT_EQ(result.status, AnalysisStatus::Ok) << result.message;
    return result.analysis && result.analysis->fromCache;
  }

  static clips::TempFolder* folder_;
  static std::string film_;
};

clips::TempFolder* AudioCacheTest::folder_ = nullptr;
std::string AudioCacheTest::film_;

bool Root() {
  return ::geteuid() == 0;
}

// An analysis of silence `seconds` long, whatever film it is stored for.
AudioAnalysis Silence(double seconds) {
  AudioAnalysis analysis;
  const auto samples = static_cast<int64_t>(seconds * kAnalysisRate);
  const auto steps = static_cast<size_t>(samples / WaveformSummary::kBaseBucket);
  analysis.speech.speech.assign(steps, 0);
  analysis.speech.level.assign(steps, 0.0f);
  analysis.waveform =
      WaveformSummary::FromBaseBuckets(kAnalysisRate, std::vector<Peak>(steps), samples);
  analysis.durationSeconds = seconds;
  return analysis;
}

// A folder that others can write to, or that is not this user's own, may hold anything: its
// analyses are neither read nor written.
TEST_F(AudioCacheTest, FolderOthersCanChangeIsNotUsed) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& cache)> make;  // gives the folder to look into
    bool needsRoot = false;
  };
  const std::vector<Case> cases = {
      {"writable by all",
       [](const std::string& cache) {
         FreshFolder(fs::path(cache).filename());
         ::chmod(cache.c_str(), 0777);
         return cache;
       }},
      {"writable by the group",
       [](const std::string& cache) {
         FreshFolder(fs::path(cache).filename());
         ::chmod(cache.c_str(), 0770);
         return cache;
       }},
      {"a link to a folder",
       [](const std::string& cache) {
         const std::string target = FreshFolder(fs::path(cache).filename().string() + "-target");
         fs::create_directory_symlink(target, cache);
         return target;
       }},
      {"another user's",
       [](const std::string& cache) {
         FreshFolder(fs::path(cache).filename());
         EXPECT_EQ(::chown(cache.c_str(), kSomeoneElse, static_cast<gid_t>(-1)), 0);
         return cache;
       },
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !Root())
      continue;  // giving a folder away needs root
    const std::string cache = folder_->File("folder-" + std::to_string(n++));
    const std::string looked = c.make(cache);
    EXPECT_FALSE(FromCache(cache));
    EXPECT_TRUE(fs::is_empty(looked));
    // What another user planted there is not read either.
    std::ofstream(Entry(looked), std::ios::binary)
        << EncodeCachedAnalysis(*KeyOfFile(film_, 0), Silence(3));
    EXPECT_FALSE(FromCache(cache));
  }
}

// A cache file is read only when it is this user's own regular file that fits the film; any
// other is removed and the analysis made again, and from then on the new one serves.
TEST_F(AudioCacheTest, EntryThatFailsACheckIsReplaced) {
  const std::string reference = FreshFolder("reference");
  const AnalysisResult first = Analyse(reference);
  ASSERT_EQ(first.status, AnalysisStatus::Ok);
  const std::string good = folder_->File("good-copy");
  fs::copy_file(Entry(reference), good);

  struct Case {
    const char* name;
    std::function<void(const std::string& entry, const std::string& cache)> spoil;
    bool needsRoot = false;
  };
  const std::vector<Case> cases = {
      {"another user's file",
       [](const std::string& entry, const std::string&) {
         EXPECT_EQ(::chown(entry.c_str(), kSomeoneElse, kSomeoneElse), 0);
       },
       true},
      {"a link to a good analysis",
       [&](const std::string& entry, const std::string&) {
         fs::remove(entry);
         fs::create_symlink(good, entry);
       }},
      {"a named pipe",
       [](const std::string& entry, const std::string&) {
         fs::remove(entry);
         EXPECT_EQ(::mkfifo(entry.c_str(), 0600), 0);
       }},
      {"far longer than the film",
       [](const std::string& entry, const std::string& cache) {
         EXPECT_EQ(WriteCachedAnalysis(cache, *KeyOfFile(film_, 0), Silence(600)), 0);
         EXPECT_GT(fs::file_size(entry), 500'000u);
       }},
      {"zeros after the header",
       [](const std::string& entry, const std::string&) {
         // The header: magic, version, key, rate, samples, steps, buckets, partial, warning
         // (empty here), payload length, checksum.
         const size_t checksumAt =
             8 + 4 + 4 + KeyOfFile(film_, 0)->Serialised().size() + 4 + 8 + 8 + 8 + 1 + 4 + 8;
         const auto size = static_cast<size_t>(fs::file_size(entry));
         ASSERT_LT(checksumAt, size);
         std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(static_cast<std::streamoff>(checksumAt));
         file << std::string(size - checksumAt, '\0');
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !Root())
      continue;  // giving a file away needs root
    const std::string cache = FreshFolder("entry-" + std::to_string(n++));
    ASSERT_FALSE(FromCache(cache));
    const std::string entry = Entry(cache);
    c.spoil(entry, cache);

    const AnalysisResult again = Analyse(cache);
    ASSERT_EQ(again.status, AnalysisStatus::Ok);
    EXPECT_FALSE(again.analysis->fromCache);
    EXPECT_EQ(again.analysis->speech.speech, first.analysis->speech.speech);
    EXPECT_DOUBLE_EQ(again.analysis->durationSeconds, first.analysis->durationSeconds);
    struct stat info {};
    ASSERT_EQ(::lstat(entry.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_TRUE(FromCache(cache));
  }
}

// A bad entry does not outlive an analysis that never finished: the next one starts clean.
TEST_F(AudioCacheTest, BadEntryIsRemovedEvenWhenTheAnalysisStops) {
  const std::string cache = FreshFolder("stopped");
  ASSERT_EQ(WriteCachedAnalysis(cache, *KeyOfFile(film_, 0), Silence(600)), 0);
  ASSERT_TRUE(fs::exists(Entry(cache)));
  const std::atomic<bool> cancel{true};
  EXPECT_EQ(Analyse(cache, &cancel).status, AnalysisStatus::Cancelled);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Entry(cache))));
}

// An analysis that could not be kept is said once per folder, with the reason; a kept one is not.
TEST_F(AudioCacheTest, AnalysisNotKeptIsSaidOnce) {
  std::string mounted;
  struct Unmount {
    std::string& folder;
    ~Unmount() {
      if (!folder.empty())
        ::umount(folder.c_str());
    }
  } unmount{mounted};
  struct Case {
    const char* name;
    std::function<std::string()> make;  // gives the cache folder
    std::string reason;                 // empty when the analysis is kept
  };
  const std::vector<Case> cases = {
      {"a folder others may write to",
       [] {
         const std::string cache = FreshFolder("open-to-all");
         ::chmod(cache.c_str(), 0777);
         return cache;
       },
       "katalog nie należy do Ciebie albo mogą w nim pisać inni"},
      {"a file where a folder should be",
       [] {
         std::ofstream(folder_->File("plik")) << "x";
         return folder_->File("plik/klatkarz");
       },
       "część ścieżki nie jest katalogiem"},
      {"a full disk",
       [&] {
         const std::string cache = FreshFolder("full");
         if (::mount("tmpfs", cache.c_str(), "tmpfs", 0, "size=16k,mode=0700") != 0)
           return std::string();  // no small file system can be mounted here
         mounted = cache;
         std::ofstream filler(cache + "/filler", std::ios::binary);
         const std::string block(1024, 'x');
         while (filler.write(block.data(), block.size()))
           filler.flush();
         return cache;
       },
       "brak miejsca na dysku"},
      {"a folder of one's own", [] { return FreshFolder("own"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cache = c.make();
    if (cache.empty())
      continue;
    const AnalysisResult first = Analyse(cache);
    ASSERT_EQ(first.status, AnalysisStatus::Ok);
    if (c.reason.empty()) {
      EXPECT_EQ(first.notice, "");
    } else {
      EXPECT_EQ(first.notice, "Nie zapisano analizy dźwięku w pamięci podręcznej " + cache + ": " +
                                  c.reason +
                                  ". Następne dopasowanie tego filmu znów odczyta cały dźwięk.");
    }
    EXPECT_EQ(Analyse(cache).notice, "");
  }
}

}  // namespace
}  // namespace klatkarz::audio
