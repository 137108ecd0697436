// The audio cache reader on arbitrary bytes: it must never fail on them, never hand back more
// than the film's length allows, and whatever it reads must be written back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "audio/audio_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  using namespace klatkarz::audio;
  // The seeds are analyses of this key, of a film announced as 10 s long.
  static const CacheKey key{"/filmy/film.mkv", 1000, 1, 0};
  static const int64_t longest = LongestCachedSamples(10 * kAnalysisRate);
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::optional<AudioAnalysis> decoded = DecodeCachedAnalysis(input, key, longest);
  if (!decoded)
    return 0;
  if (decoded->waveform.SampleCount() > longest ||
      decoded->speech.speech.size() != decoded->speech.level.size() || !decoded->fromCache)
    std::abort();
  if (EncodeCachedAnalysis(key, *decoded) != input)
    std::abort();
  return 0;
}
