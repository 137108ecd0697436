#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The most samples an analysis may hold of a film announced as `announcedSamples` long (the
// announcement of some containers is an estimate); 0 when the film does not say, and then no
// cache is used.
int64_t LongestCachedSamples(int64_t announcedSamples);

// The bytes of the cache file of `analysis`.
std::string EncodeCachedAnalysis(const CacheKey& key, const AudioAnalysis& analysis);

// The analysis held in `bytes`; nothing when they are damaged, of another version or of another
// key, or hold more than `longestSamples` samples.
std::optional<AudioAnalysis> DecodeCachedAnalysis(std::string_view bytes, const CacheKey& key,
                                                  int64_t longestSamples);

// Reads back an analysis of at most `longestSamples` samples; nothing when the folder is not the
// user's own and closed to others, or the file is missing. A file that is there but fails any
// check (not the user's own regular file, damaged, of another version or key, too long) is
// removed, so the analysis is made again.
std::optional<AudioAnalysis> ReadCachedAnalysis(const std::string& folder, const CacheKey& key,
                                                int64_t longestSamples);

// Writes atomically (a new temporary file renamed over the old one), creating the folder for
// this user only when it is missing. 0 when written, else why not (an errno; EPERM for a folder
// that is not the user's own or open to others).
int WriteCachedAnalysis(const std::string& folder, const CacheKey& key,
                        const AudioAnalysis& analysis);

// Why a cache file could not be written, in Polish, for WriteCachedAnalysis's error.
std::string CacheWriteReason(int error);

}  // namespace klatkarz::audio
