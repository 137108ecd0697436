#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/audio_analysis.h"

namespace klatkarz::audio {

// What identifies one analysis: the file as it is now and the track read from it.
struct CacheKey {
  std::string path;  // absolute
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int track = 0;
  std::string Serialised() const;
};

// The key of a file as it is on disk now; nothing when the file cannot be examined.
std::optional<CacheKey> KeyOfFile(const std::string& path, int track);

// $XDG_CACHE_HOME/klatkarz, else ~/.cache/klatkarz; empty when neither can be found.
std::string DefaultCacheFolder();

// The file of one key inside `folder`.
std::string CacheFilePath(const std::string& folder, const CacheKey& key);

// Reads back an analysis; nothing when the file is missing, damaged, of another version or of
// another key.
std::optional<AudioAnalysis> ReadCachedAnalysis(const std::string& folder, const CacheKey& key);

// Writes atomically (a new temporary file renamed over the old one); false when it could not.
bool WriteCachedAnalysis(const std::string& folder, const CacheKey& key,
                         const AudioAnalysis& analysis);

}  // namespace klatkarz::audio
