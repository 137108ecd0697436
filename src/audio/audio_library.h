#pragma once

#include "audio/audio_analysis.h"
#include "audio/video_frame_rate.h"

namespace klatkarz::audio {

// What the program calls into the audio library with: the film's analysis, a span of its
// waveform and its video's frame rate. FFmpeg's libraries load with the audio library.
struct AudioLibraryEntries {
  AnalysisResult (*analyse)(const AudioSource&, const AnalysisProgress&, const std::string&);
  std::optional<WaveformSummary> (*summariseSpan)(const AudioSource&, double, double);
  std::optional<VideoRate> (*videoFrameRate)(const std::string&);
};

// The name the audio library exports its entries under.
inline constexpr const char* kAudioLibraryEntryPoint = "klatkarz_audio_library_entries";

// Where the programs look for it, relative to the folder the running program lies in: the same
// in the build tree (bin/ and lib/klatkarz/) and in an installed tree.
inline constexpr const char* kAudioLibraryPath = "../lib/klatkarz/libklatkarz-audio.so";

}  // namespace klatkarz::audio
