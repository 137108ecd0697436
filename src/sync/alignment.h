#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace klatkarz::audio {

// One subtitle's time on screen, in milliseconds of its own timing; `line` leads back to the
// document line (or block) it came from.
struct SubtitleSpan {
  int64_t startMs = 0;
  int64_t endMs = 0;
  size_t line = 0;
};

// Speech or not per fixed step from the start of the audio.
struct SpeechTrack {
  std::span<const uint8_t> speech;
  int stepMs = 10;
};

struct AlignmentOptions {
  bool allowCuts = true;
  int maxCuts = 5;
  // Offsets searched: video time = ratio * subtitle time + offset, |offset| up to this.
  int64_t maxOffsetMs = 10 * 60 * 1000;
  // Subtitles whose new times stay within this of the old ones everywhere are left as they are
  // (two frames of the film).
  double fitToleranceMs = 80;
  // Below this confidence the subtitles are taken for another film's.
  double minConfidence = 0.35;
  // Fewer lines than this cannot show where they belong: refused.
  size_t minLines = 3;
};

// From one point of the subtitles on, a new offset holds.
struct AlignmentCut {
  size_t firstSpan = 0;     // index into the spans (in time order) where the new stretch begins
  double videoSeconds = 0;  // where the new stretch begins in the film
  double offsetSeconds = 0;
};

struct MappedSpan {
  size_t line = 0;
  int64_t startMs = 0;
  int64_t endMs = 0;
};

enum class AlignmentOutcome { Matched, AlreadyFits, NoMatch };

// Why a NoMatch was given.
enum class AlignmentRefusal {
  None,
  TooFewLines,       // fewer lines than AlignmentOptions::minLines
  LittleSpeech,      // so little of the film was heard as speech that nothing can be placed
  SpeechEverywhere,  // so much was heard as speech that the background must have been taken for it
  NoFit,             // speech was heard, and the lines fit it nowhere better than by chance
};

struct AlignmentResult {
  AlignmentOutcome outcome = AlignmentOutcome::NoMatch;
  // Video time = rateRatio * subtitle time + offset of the stretch.
  double rateRatio = 1;
  double offsetSeconds = 0;  // of the first stretch
  std::vector<AlignmentCut> cuts;
  double confidence = 0;  // 0..1
  // How far the fit stands out of the same lines' scores at wrong offsets, in their standard
  // deviations; confidence is this figure mapped onto 0..1.
  double significance = 0;
  AlignmentRefusal refusal = AlignmentRefusal::None;
  // Share of the film heard as speech, 0..1.
  double speechShare = 0;
  // Lines moved to start after the audio ends (a truncated file): they follow the lines before.
  size_t linesPastAudio = 0;
  // One entry per span given, in the order given; for AlreadyFits and NoMatch the old times.
  std::vector<MappedSpan> mapping;
};

// The rate ratios tried: 1, 25/23.976, 24/23.976, 25/24 and their inverses (23.976 = 24000/1001).
std::span<const double> CandidateRateRatios();

AlignmentResult AlignSubtitles(std::span<const SubtitleSpan> spans, const SpeechTrack& speech,
                               const AlignmentOptions& options = {});

}  // namespace klatkarz::audio
