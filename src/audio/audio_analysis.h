#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "audio/audio_source.h"
#include "audio/speech_profile.h"
#include "audio/waveform_summary.h"

namespace klatkarz::audio {

// Samples per second of the audio every analysis works on.
inline constexpr int kAnalysisRate = 16000;

struct AnalysisProgress {
  // Fraction done 0..1; may be called from worker threads.
  std::function<void(double)> report;
  // Set to true from any thread to stop; the analysis then returns Cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // If given, filled as the audio is decoded, so a display can draw what is known already. What
  // it holds already (a span from SummariseSpan) stays and is merged with the decoded buckets;
  // from the cache it is replaced at once.
  LiveWaveform* live = nullptr;
};

struct AudioAnalysis {
  SpeechProfile speech;
  WaveformSummary waveform;
  double durationSeconds = 0;
  bool partial = false;  // the audio broke part way: what could be decoded is here
  std::string warning;   // Polish text when partial
  bool fromCache = false;
};

enum class AnalysisStatus { Ok, CannotOpen, NoAudio, Cancelled, Failed };

struct AnalysisResult {
  AnalysisStatus status = AnalysisStatus::Failed;
  std::string message;  // Polish, for the user, when not Ok
  // Polish, for the user: the analysis could not be kept in the cache and why. Given once per
  // cache folder while the program runs, so a full disk is said without being said at every sync.
  std::string notice;
  std::optional<AudioAnalysis> analysis;
};

// The whole file: decodes (in parallel where it pays), detects speech, builds the summary; reads
// and writes the cache in `cacheDir` (empty: $XDG_CACHE_HOME/klatkarz, default ~/.cache/klatkarz),
// keyed by path, size, modification time and track. A damaged/old/unwritable cache is ignored.
AnalysisResult AnalyseAudio(const AudioSource& source, const AnalysisProgress& progress = {},
                            const std::string& cacheDir = {});

// For the timeline's first paint: only the span in view, decoded by seeking (no cache). The
// buckets sit at their place in the film; the rest stays unknown.
std::optional<WaveformSummary> SummariseSpan(const AudioSource& source, double startSeconds,
                                             double durationSeconds);

}  // namespace klatkarz::audio
