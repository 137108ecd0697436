// The audio library's one exported symbol: the program finds the entries through it after
// opening the library.
#include "audio/audio_library.h"
#include "audio/video_frame_rate.h"

namespace {

klatkarz::audio::AnalysisResult Analyse(const klatkarz::audio::AudioSource& source,
                                        const klatkarz::audio::AnalysisProgress& progress,
                                        const std::string& cacheDir) {
  return klatkarz::audio::AnalyseAudio(source, progress, cacheDir);
}

const klatkarz::audio::AudioLibraryEntries kEntries{&Analyse, &klatkarz::audio::SummariseSpan,
                                                    &klatkarz::audio::VideoFrameRate};

}  // namespace

extern "C" __attribute__((visibility("default"))) const klatkarz::audio::AudioLibraryEntries*
klatkarz_audio_library_entries() {
  return &kEntries;
}
