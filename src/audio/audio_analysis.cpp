#include "audio/audio_analysis.h"

namespace klatkarz::audio {

AnalysisResult AnalyseAudio(const AudioSource&, const AnalysisProgress&, const std::string&) {
  return {};
}

std::optional<WaveformSummary> SummariseSpan(const AudioSource&, double, double) {
  return {};
}

}  // namespace klatkarz::audio
