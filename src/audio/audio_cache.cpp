#include "audio/audio_cache.h"

extern "C" {
#include <libavutil/crc.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

namespace klatkarz::audio {

namespace {

constexpr char kMagic[8] = {'K', 'L', 'K', 'A', 'U', 'D', 'I', 'O'};
// Raised whenever the stored data or the analysis that makes it changes meaning.
constexpr uint32_t kVersion = 2;
constexpr uint32_t kLongestText = 1 << 16;
// The header holds two texts at most kLongestText long and a few numbers.
constexpr uint64_t kLongestHeader = 2 * kLongestText + 256;
constexpr int64_t kStepSamples = int64_t{kAnalysisRate} * SpeechProfile::kStepMs / 1000;
constexpr uint64_t kPayloadPerStep = sizeof(uint8_t) + sizeof(float) + sizeof(Peak);

// CRC-32 as zlib counts it: started and ended inverted, so a run of zeros does not sum to 0.
class Checksum {
 public:
  void Add(const void* data, size_t size) {
    crc_ =
        av_crc(av_crc_get_table(AV_CRC_32_IEEE_LE), crc_, static_cast<const uint8_t*>(data), size);
  }
  uint32_t Value() const { return ~crc_; }

 private:
  uint32_t crc_ = ~uint32_t{0};
};

class Writer {
 public:
  template <typename T>
  void Put(const T& value) {
    PutRaw(&value, sizeof(T));
  }
  void PutText(const std::string& text) {
    Put(static_cast<uint32_t>(text.size()));
    PutRaw(text.data(), text.size());
  }
  void PutRaw(const void* data, size_t size) { bytes.append(static_cast<const char*>(data), size); }
  std::string bytes;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    return GetRaw(&value, sizeof(T));
  }
  bool GetText(std::string& text) {
    uint32_t length = 0;
    if (!Get(length) || length > kLongestText || Remaining() < length) {
      return false;
    }
    text.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool GetRaw(void* out, size_t size) {
    if (Remaining() < size) {
      return false;
    }
    if (size == 0) {  // an empty vector's data may be null
      return true;
    }
    std::memcpy(out, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  size_t Remaining() const { return bytes_.size() - at_; }
  size_t At() const { return at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The payload of an analysis at most `longestSamples` long is never larger than this.
uint64_t LongestPayload(int64_t longestSamples) {
  return (static_cast<uint64_t>(longestSamples / kStepSamples) + 2) * kPayloadPerStep;
}

bool ReadWhole(int fd, char* out, size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, out, size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    out += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// 0, or why the bytes could not all be written.
int WriteWhole(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0) {
      return errno;
    }
    if (put == 0) {
      return EIO;
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
  return 0;
}

// Creates the folder and the ones above it, for this user only. 0 or why not.
int MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return errno;
    }
    if (slash == std::string::npos) {
      return 0;
    }
  }
}

// The folder opened, when it is a folder of this user's that nobody else may change (not a link
// to one): anything another user can put there could be a planted analysis. -1 otherwise.
int OpenTrustedFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 022) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string NameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Removes the entry when the name still leads to the file examined (`held`), or to no file this
// program could have written (a link, a pipe).
void RemoveEntry(int folder, const std::string& name, const struct stat* held) {
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    return;
  }
  if (held != nullptr && S_ISREG(named.st_mode) &&
      (named.st_dev != held->st_dev || named.st_ino != held->st_ino)) {
    return;  // replaced meanwhile by a new analysis
  }
  ::unlinkat(folder, name.c_str(), S_ISDIR(named.st_mode) ? AT_REMOVEDIR : 0);
}

}  // namespace

std::string CacheKey::Serialised() const {
  return path + '\n' + std::to_string(size) + '\n' + std::to_string(modifiedNs) + '\n' +
         std::to_string(track);
}

std::optional<CacheKey> KeyOfFile(const std::string& path, int track) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::weakly_canonical(path, error);
  if (error) {
    absolute = std::filesystem::absolute(path, error);
  }
  CacheKey key;
  key.path = absolute.string();
  key.size = static_cast<int64_t>(info.st_size);
  key.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  key.track = track;
  return key;
}

std::string DefaultCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/klatkarz";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.cache/klatkarz";
  }
  return {};
}

std::string CacheFilePath(const std::string& folder, const CacheKey& key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.audio",
                static_cast<unsigned long long>(Fnv1a(key.Serialised())));
  return folder + "/" + name;
}

int64_t LongestCachedSamples(int64_t announcedSamples) {
  if (announcedSamples <= 0) {
    return 0;
  }
  // Half as much again and a minute: lengths estimated from the bit rate may be that far off,
  // and the decoded audio may run a little past the announced end.
  constexpr int64_t kSlack = int64_t{60} * kAnalysisRate;
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max() / 4;
  return std::min(kMost, announcedSamples + announcedSamples / 2 + kSlack);
}

std::string EncodeCachedAnalysis(const CacheKey& key, const AudioAnalysis& analysis) {
  const SpeechProfile& speech = analysis.speech;
  const std::vector<Peak>& peaks = analysis.waveform.BaseBuckets();
  Writer out;
  out.PutRaw(kMagic, sizeof kMagic);
  out.Put(kVersion);
  out.PutText(key.Serialised().substr(0, kLongestText));
  out.Put(static_cast<int32_t>(analysis.waveform.SampleRate()));
  out.Put(static_cast<int64_t>(analysis.waveform.SampleCount()));
  out.Put(static_cast<uint64_t>(speech.speech.size()));
  out.Put(static_cast<uint64_t>(peaks.size()));
  out.Put(static_cast<uint8_t>(analysis.partial ? 1 : 0));
  out.PutText(analysis.warning.substr(0, kLongestText));
  const size_t steps = std::min(speech.speech.size(), speech.level.size());
  out.Put(static_cast<uint64_t>(steps * (sizeof(uint8_t) + sizeof(float)) +
                                peaks.size() * sizeof(Peak)));
  const size_t checksumAt = out.bytes.size();
  out.Put(uint32_t{0});
  const size_t payloadAt = out.bytes.size();
  out.PutRaw(speech.speech.data(), steps);
  out.PutRaw(speech.level.data(), steps * sizeof(float));
  out.PutRaw(peaks.data(), peaks.size() * sizeof(Peak));
  Checksum sum;
  sum.Add(out.bytes.data(), checksumAt);
  sum.Add(out.bytes.data() + payloadAt, out.bytes.size() - payloadAt);
  const uint32_t value = sum.Value();
  std::memcpy(out.bytes.data() + checksumAt, &value, sizeof value);
  return std::move(out.bytes);
}

std::optional<AudioAnalysis> DecodeCachedAnalysis(std::string_view bytes, const CacheKey& key,
                                                  int64_t longestSamples) {
  Reader in(bytes);
  char magic[sizeof kMagic];
  uint32_t version = 0;
  std::string storedKey;
  int32_t sampleRate = 0;
  int64_t sampleCount = 0;
  uint64_t steps = 0;
  uint64_t buckets = 0;
  uint8_t partial = 0;
  std::string warning;
  uint64_t payloadLength = 0;
  uint32_t checksum = 0;
  if (!in.GetRaw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
      !in.Get(version) || version != kVersion || !in.GetText(storedKey) ||
      storedKey != key.Serialised() || !in.Get(sampleRate) || !in.Get(sampleCount) ||
      !in.Get(steps) || !in.Get(buckets) || !in.Get(partial) || !in.GetText(warning) ||
      !in.Get(payloadLength)) {
    return std::nullopt;
  }
  const size_t checksumAt = in.At();
  // Every length is held to the film's before anything is allocated by it.
  const auto longestSteps = static_cast<uint64_t>(longestSamples / kStepSamples) + 1;
  if (!in.Get(checksum) || sampleRate != kAnalysisRate || sampleCount < 0 ||
      sampleCount > longestSamples || partial > 1 || steps > longestSteps ||
      static_cast<int64_t>(buckets) !=
          (sampleCount + WaveformSummary::kBaseBucket - 1) / WaveformSummary::kBaseBucket ||
      payloadLength != steps * (sizeof(uint8_t) + sizeof(float)) + buckets * sizeof(Peak) ||
      in.Remaining() != payloadLength) {
    return std::nullopt;
  }
  Checksum sum;
  sum.Add(bytes.data(), checksumAt);
  sum.Add(bytes.data() + in.At(), in.Remaining());
  if (sum.Value() != checksum) {
    return std::nullopt;
  }
  AudioAnalysis analysis;
  analysis.speech.speech.resize(steps);
  analysis.speech.level.resize(steps);
  std::vector<Peak> peaks(buckets);
  in.GetRaw(analysis.speech.speech.data(), steps);
  in.GetRaw(analysis.speech.level.data(), steps * sizeof(float));
  in.GetRaw(peaks.data(), buckets * sizeof(Peak));
  analysis.waveform = WaveformSummary::FromBaseBuckets(sampleRate, std::move(peaks), sampleCount);
  analysis.durationSeconds = static_cast<double>(sampleCount) / sampleRate;
  analysis.partial = partial != 0;
  analysis.warning = std::move(warning);
  analysis.fromCache = true;
  return analysis;
}

std::optional<AudioAnalysis> ReadCachedAnalysis(const std::string& folder, const CacheKey& key,
                                                int64_t longestSamples) {
  if (folder.empty() || longestSamples <= 0) {
    return std::nullopt;
  }
  const int dir = OpenTrustedFolder(folder);
  if (dir < 0) {
    return std::nullopt;
  }
  const std::string name = NameOf(CacheFilePath(folder, key));
  // Without O_NONBLOCK a named pipe at the name would wait for a writer for ever.
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) {
      RemoveEntry(dir, name, nullptr);
    }
    ::close(dir);
    return std::nullopt;
  }
  std::optional<AudioAnalysis> analysis;
  struct stat info {};
  const bool examined = ::fstat(fd, &info) == 0;
  // Only the user's own regular file, and never more than an analysis of this film can fill.
  if (examined && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
      static_cast<uint64_t>(info.st_size) <= kLongestHeader + LongestPayload(longestSamples)) {
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    if (ReadWhole(fd, bytes.data(), bytes.size())) {
      analysis = DecodeCachedAnalysis(bytes, key, longestSamples);
    }
  }
  if (!analysis) {
    RemoveEntry(dir, name, examined ? &info : nullptr);
  }
  ::close(fd);
  ::close(dir);
  return analysis;
}

int WriteCachedAnalysis(const std::string& folder, const CacheKey& key,
                        const AudioAnalysis& analysis) {
  if (folder.empty()) {
    return ENOENT;
  }
  if (const int error = MakeFolders(folder)) {
    return error;
  }
  const int dir = OpenTrustedFolder(folder);
  if (dir < 0) {
    return errno == ENOENT ? ENOENT : EPERM;
  }
  const std::string bytes = EncodeCachedAnalysis(key, analysis);
  const std::string name = NameOf(CacheFilePath(folder, key));
  std::random_device random;
  const std::string temporary =
      "." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random());
  const int fd =
      ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    const int error = errno;
    ::close(dir);
    return error;
  }
  int error = WriteWhole(fd, bytes);
  if (::close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error == 0 && ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlinkat(dir, temporary.c_str(), 0);
  }
  ::close(dir);
  return error;
}

std::string CacheWriteReason(int error) {
  switch (error) {
    case ENOSPC:
      return "brak miejsca na dysku";
    case EDQUOT:
      return "przekroczono przydział miejsca na dysku";
    case EACCES:
      return "brak uprawnień";
    case EPERM:
      return "katalog nie należy do Ciebie albo mogą w nim pisać inni";
    case EROFS:
      return "system plików jest tylko do odczytu";
    case ENOTDIR:
      return "część ścieżki nie jest katalogiem";
    case ENOENT:
      return "nie ma takiego katalogu";
    case EIO:
      return "błąd wejścia-wyjścia";
    default:
      return "błąd zapisu nr " + std::to_string(error);
  }
}

}  // namespace klatkarz::audio
