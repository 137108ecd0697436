/*
 * Stores finished audio analyses on disk, one binary file per key, and reads them back. The key's
 * text is hashed to name the file and is also stored inside it, so a lookup can tell when two keys
 * share a name. Writer lays down a header, then the payload of raw arrays, and Reader takes the
 * fields back in the same order and widths, so both sequences must change together. A read gives
 * nothing when a check or system call fails, and the caller then analyses the film again.
 */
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
#include <random>
#include <vector>

namespace klatkarz::audio {

namespace {

constexpr char kMagic[8] = {'K', 'L', 'K', 'A', 'U', 'D', 'I', 'O'};
// Raised whenever the stored data or the analysis that makes it changes meaning.
constexpr uint32_t kVersion = 2;
// In bytes. The header's other fields, both text lengths included, take 61 bytes, so the 256 spare
// below cover them.
constexpr uint32_t kLongestText = 1 << 16;
// The header holds two texts at most kLongestText long and a few numbers.
constexpr uint64_t kLongestHeader = 2 * kLongestText + 256;

// Changing the table or the start value makes stored files fail their check.
uint32_t Checksum(const uint8_t* data, size_t size) {
  return av_crc(av_crc_get_table(AV_CRC_32_IEEE), 0, data, size);
}

// Appends values byte for byte, in the machine's own byte order and without padding.
class Writer {
 public:
  // The width written is that of T, so callers cast to fixed-size types that match the Get on the
  // reading side.
  template <typename T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  // A 32-bit length, then the bytes without a terminator: "ab" takes 6 bytes.
  void PutText(const std::string& text) {
    Put(static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  void PutRaw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  std::vector<uint8_t> bytes;
};

// Walks over bytes it does not own, so the buffer must outlive it. `at_` never passes `size_`,
// which keeps `size_ - at_` from wrapping in the bounds checks.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  bool Get(T& value) {
    if (size_ - at_ < sizeof(T)) {
      return false;
    }
    // Fields are packed, so one may start at an unaligned address; memcpy copes with that where a
    // pointer cast would not.
    std::memcpy(&value, data_ + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool GetText(std::string& text) {
    uint32_t length = 0;
    if (!Get(length) || length > kLongestText || size_ - at_ < length) {
      return false;
    }
    text.assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return true;
  }
  bool GetRaw(void* out, size_t size) {
    if (size_ - at_ < size) {
      return false;
    }
    std::memcpy(out, data_ + at_, size);
    at_ += size;
    return true;
  }
  size_t Remaining() const { return size_ - at_; }
  const uint8_t* Here() const { return data_ + at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The cast matters where char is signed: a non-ASCII path byte would otherwise widen to a negative
// number and flip the upper bits. Changing a constant renames the cache files, so existing ones
// are no longer found.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// read() may deliver less than asked or be interrupted by a signal, hence the loop. A file that
// ends early counts as failure.
bool ReadWhole(int fd, uint8_t* out, size_t size) {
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

bool WriteWhole(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return false;
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// Creates missing parents first, by recursion. EEXIST is accepted because the folder may be there
// already or have just been made by another process; the directory check then rejects a plain file
// of that name.
bool MakeFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path path(folder);
  if (path.has_parent_path() && !std::filesystem::exists(path.parent_path(), error)) {
    if (!MakeFolder(path.parent_path().string())) {
      return false;
    }
  }
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
    return std::filesystem::is_directory(path, error);
  }
  return false;
}

}  // namespace

// The last three fields are numbers, so even a path containing a newline cannot make two different
// keys read the same.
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
  // Resolves links and "..", so different spellings of one path share a key.
  std::filesystem::path absolute = std::filesystem::weakly_canonical(path, error);
  if (error) {
    absolute = std::filesystem::absolute(path, error);
  }
  CacheKey key;
  key.path = absolute.string();
  key.size = static_cast<int64_t>(info.st_size);
  // Widened before multiplying; 1 s and 500 ns give 1000000500.
  key.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  key.track = track;
  return key;
}

std::string DefaultCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative or empty value is ignored and HOME is tried instead.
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

std::optional<AudioAnalysis> ReadCachedAnalysis(const std::string& folder, const CacheKey& key) {
  if (folder.empty()) {
    return std::nullopt;
  }
  const int fd = ::open(CacheFilePath(folder, key).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  // The header first (its texts are bounded); the payload only once its length agrees with the
  // header's figures and with the file's size.
  struct stat info {};
  std::vector<uint8_t> bytes;
  size_t headerBytes = 0;
  // Examines the open descriptor, not the path, so the size belongs to the file being read even if
  // a rename replaces it meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    ::close(fd);
    return std::nullopt;
  }
  const auto fileSize = static_cast<uint64_t>(info.st_size);
  headerBytes = static_cast<size_t>(std::min<uint64_t>(fileSize, kLongestHeader));
  bytes.resize(headerBytes);
  if (!ReadWhole(fd, bytes.data(), headerBytes)) {
    ::close(fd);
    return std::nullopt;
  }
  Reader header(bytes.data(), bytes.size());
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
  // Keeps the size products below from overflowing 64 bits.
  const uint64_t limit = uint64_t{1} << 31;
  // Evaluation stops at the first mismatch, so later fields are read only once magic and version
  // agree. The bucket count must be the sample count divided by kBaseBucket, rounded up, and
  // header plus payload must fill the file exactly.
  const bool headerOk =
      header.GetRaw(magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof kMagic) == 0 &&
      header.Get(version) && version == kVersion && header.GetText(storedKey) &&
      storedKey == key.Serialised() && header.Get(sampleRate) && header.Get(sampleCount) &&
      header.Get(steps) && header.Get(buckets) && header.Get(partial) && header.GetText(warning) &&
      header.Get(payloadLength) && header.Get(checksum) && sampleRate > 0 && sampleCount >= 0 &&
      steps <= limit && buckets <= limit &&
      static_cast<int64_t>(buckets) ==
          (sampleCount + WaveformSummary::kBaseBucket - 1) / WaveformSummary::kBaseBucket &&
      payloadLength == steps * (sizeof(uint8_t) + sizeof(float)) + buckets * sizeof(Peak) &&
      fileSize == headerBytes - header.Remaining() + payloadLength;
  if (!headerOk) {
    ::close(fd);
    return std::nullopt;
  }
  // The first block may already hold some payload. With an 81-byte header in a 200000-byte file,
  // 131328 bytes are in memory and the second read fetches the other 68672.
  const size_t payloadStart = headerBytes - header.Remaining();
  bytes.resize(payloadStart + payloadLength);
  const bool read = ReadWhole(fd, bytes.data() + headerBytes, bytes.size() - headerBytes);
  ::close(fd);
  if (!read) {
    return std::nullopt;
  }
  Reader in(bytes.data() + payloadStart, payloadLength);
  if (Checksum(in.Here(), in.Remaining()) != checksum) {
    return std::nullopt;
  }
  AudioAnalysis analysis;
  analysis.speech.speech.resize(steps);
  analysis.speech.level.resize(steps);
  std::vector<Peak> peaks(buckets);
  // Same order as in WriteCachedAnalysis. These reads cannot run short, since the header check
  // tied payloadLength to the three sizes.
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

bool WriteCachedAnalysis(const std::string& folder, const CacheKey& key,
                         const AudioAnalysis& analysis) {
  if (folder.empty() || !MakeFolder(folder)) {
    return false;
  }
  const SpeechProfile& speech = analysis.speech;
  const std::vector<Peak>& peaks = analysis.waveform.BaseBuckets();
  // One step count is stored for both arrays, so their lengths must agree.
  if (speech.level.size() != speech.speech.size()) {
    return false;
  }
  // Built before the header, which carries its length and checksum.
  Writer payload;
  payload.PutRaw(speech.speech.data(), speech.speech.size());
  payload.PutRaw(speech.level.data(), speech.level.size() * sizeof(float));
  payload.PutRaw(peaks.data(), peaks.size() * sizeof(Peak));
  Writer out;
  out.PutRaw(kMagic, sizeof kMagic);
  out.Put(kVersion);
  out.PutText(key.Serialised());
  out.Put(static_cast<int32_t>(analysis.waveform.SampleRate()));
  out.Put(static_cast<int64_t>(analysis.waveform.SampleCount()));
  out.Put(static_cast<uint64_t>(speech.speech.size()));
  out.Put(static_cast<uint64_t>(peaks.size()));
  out.Put(static_cast<uint8_t>(analysis.partial ? 1 : 0));
  // GetText refuses longer texts, so an uncut warning would make the file unreadable.
  out.PutText(analysis.warning.substr(0, kLongestText));
  out.Put(static_cast<uint64_t>(payload.bytes.size()));
  out.Put(Checksum(payload.bytes.data(), payload.bytes.size()));

  const std::string target = CacheFilePath(folder, key);
  std::random_device random;
  // Placed beside the target so the rename stays within one file system; process id and random
  // number keep simultaneous writers apart.
  const std::string temporary =
      target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  bool ok = WriteWhole(fd, out.bytes.data(), out.bytes.size()) &&
            WriteWhole(fd, payload.bytes.data(), payload.bytes.size());
  // close() comes first in the expression so it runs even after a failed write; it can itself
  // report a write error.
  ok = (::close(fd) == 0) && ok;
  // The rename swaps the file in one step, so a reader opens either the old analysis or the
  // complete new one.
  if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace klatkarz::audio
