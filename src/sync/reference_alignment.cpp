#include "sync/reference_alignment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "sync/alignment_correlation.h"

namespace klatkarz::audio {

namespace {

// Where the alignment expects a subtitle's speech: it begins a little after the subtitle and
// ends a while before it goes.
constexpr int64_t kSpeechLeadMs = 90;
constexpr int64_t kSpeechTailMs = 300;
constexpr int64_t kShortestSpeechMs = 100;
// A subtitle start this close to a reference start counts as that line's; further ones are
// lines split or merged differently and say nothing about the offset.
constexpr double kSnapMs = 400;
// The track runs on past the last subtitle, so offsets that put lines there are weighed too.
constexpr int64_t kTrailingSilenceMs = 60 * 1000;

// The whole file's rate and offset are guessed first on 250 ms bins, for every rate at once by
// one correlation each; the alignment then looks only this far around the guess, for the cuts
// and the fine offsets. A reference holds exact subtitle times, so one correlation is enough to
// find where the whole file lies, which the speech's detector alone could not promise.
constexpr int64_t kBinMs = 250;
constexpr int64_t kSearchAroundGuessMs = 60 * 1000;

struct Guess {
  double ratio = 1;
  double offsetMs = 0;
};

std::vector<double> Coverage(std::span<const SubtitleSpan> spans, double ratio, size_t bins) {
  std::vector<double> out(bins, 0.0);
  for (const SubtitleSpan& span : spans) {
    const auto first = static_cast<int64_t>(static_cast<double>(span.startMs) * ratio / kBinMs);
    const auto last = static_cast<int64_t>(static_cast<double>(span.endMs) * ratio / kBinMs);
    for (int64_t k = std::max<int64_t>(0, first); k < last && k < static_cast<int64_t>(bins); ++k)
      out[static_cast<size_t>(k)] = 1;
  }
  return out;
}

Guess GuessRateAndOffset(std::span<const SubtitleSpan> spans,
                         std::span<const SubtitleSpan> reference, int64_t maxOffsetMs) {
  int64_t lastEnd = 0;
  for (const SubtitleSpan& span : reference)
    lastEnd = std::max(lastEnd, span.endMs);
  std::vector<double> target = Coverage(reference, 1, static_cast<size_t>(lastEnd / kBinMs + 2));
  // Centred, so that covering a gap of the reference costs.
  const double density =
      std::accumulate(target.begin(), target.end(), 0.0) / static_cast<double>(target.size());
  for (double& bin : target)
    bin -= density;
  int64_t ownEnd = 0;
  for (const SubtitleSpan& span : spans)
    ownEnd = std::max(ownEnd, span.endMs);
  const int64_t maxLag = maxOffsetMs / kBinMs;
  Guess best;
  double bestValue = -std::numeric_limits<double>::infinity();
  for (double ratio : CandidateRateRatios()) {
    const std::vector<double> own = Coverage(
        spans, ratio, static_cast<size_t>(static_cast<double>(ownEnd) * ratio / kBinMs + 2));
    const std::vector<double> correlation = CrossCorrelate(own, target, maxLag, maxLag);
    for (size_t i = 0; i < correlation.size(); ++i) {
      // Rates tried later must win clearly, as in the alignment.
      if (correlation[i] > bestValue * (bestValue > 0 ? 1.02 : 1)) {
        bestValue = correlation[i];
        best = {ratio, static_cast<double>(static_cast<int64_t>(i) - maxLag) * kBinMs};
      }
    }
  }
  return best;
}

// The median of the distances from the stretch's starts to the nearest reference starts.
double StartCorrection(const std::vector<double>& starts, const std::vector<double>& refStarts) {
  std::vector<double> distances;
  for (double start : starts) {
    const auto next = std::lower_bound(refStarts.begin(), refStarts.end(), start);
    double best = kSnapMs + 1;
    if (next != refStarts.end())
      best = *next - start;
    if (next != refStarts.begin() && std::abs(*(next - 1) - start) < std::abs(best))
      best = *(next - 1) - start;
    if (std::abs(best) <= kSnapMs)
      distances.push_back(best);
  }
  if (distances.empty())
    return 0;
  const auto middle = distances.begin() + static_cast<std::ptrdiff_t>(distances.size() / 2);
  std::nth_element(distances.begin(), middle, distances.end());
  return *middle;
}

}  // namespace

std::vector<uint8_t> ReferenceSpeech(std::span<const SubtitleSpan> reference) {
  int64_t lastEnd = 0;
  for (const SubtitleSpan& span : reference)
    lastEnd = std::max(lastEnd, span.endMs);
  std::vector<uint8_t> speech(
      static_cast<size_t>((lastEnd + kTrailingSilenceMs) / kReferenceStepMs + 1), 0);
  for (const SubtitleSpan& span : reference) {
    const int64_t from = std::max<int64_t>(0, span.startMs + kSpeechLeadMs);
    const int64_t to = std::max(from + kShortestSpeechMs, span.endMs - kSpeechTailMs);
    const auto first = static_cast<size_t>(from / kReferenceStepMs);
    const auto last = std::min(speech.size(), static_cast<size_t>(to / kReferenceStepMs));
    for (size_t k = first; k < last; ++k)
      speech[k] = 1;
  }
  return speech;
}

AlignmentResult AlignToReference(std::span<const SubtitleSpan> spans,
                                 std::span<const SubtitleSpan> reference,
                                 const AlignmentOptions& options) {
  const std::vector<uint8_t> speech = ReferenceSpeech(reference);
  if (spans.empty() || reference.empty())
    return AlignSubtitles(spans, SpeechTrack{speech, kReferenceStepMs}, options);
  const Guess guess = GuessRateAndOffset(spans, reference, options.maxOffsetMs);
  std::vector<SubtitleSpan> moved(spans.begin(), spans.end());
  for (SubtitleSpan& span : moved) {
    span.startMs = std::llround(static_cast<double>(span.startMs) * guess.ratio + guess.offsetMs);
    span.endMs = std::llround(static_cast<double>(span.endMs) * guess.ratio + guess.offsetMs);
  }
  AlignmentOptions around = options;
  around.maxOffsetMs = std::min(options.maxOffsetMs, kSearchAroundGuessMs);
  AlignmentResult result = AlignSubtitles(moved, SpeechTrack{speech, kReferenceStepMs}, around);
  // Back to the file's own times: reference = ratio * (guess.ratio * t + guess.offset) + offset.
  const double guessShiftSeconds = result.rateRatio * guess.offsetMs / 1000;
  result.rateRatio *= guess.ratio;
  result.offsetSeconds += guessShiftSeconds;
  for (AlignmentCut& cut : result.cuts)
    cut.offsetSeconds += guessShiftSeconds;
  for (size_t k = 0; k < spans.size(); ++k) {
    if (result.outcome != AlignmentOutcome::Matched)
      result.mapping[k] = {spans[k].line, spans[k].startMs, spans[k].endMs};
  }
  if (result.outcome == AlignmentOutcome::NoMatch)
    return result;

  // The stretches as the alignment numbers them: spans in time order.
  std::vector<size_t> order(spans.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return spans[a].startMs < spans[b].startMs; });
  std::vector<size_t> stretchStarts = {0};
  std::vector<double> offsets = {result.offsetSeconds * 1000};
  for (const AlignmentCut& cut : result.cuts) {
    stretchStarts.push_back(cut.firstSpan);
    offsets.push_back(cut.offsetSeconds * 1000);
  }
  std::vector<double> refStarts;
  refStarts.reserve(reference.size());
  for (const SubtitleSpan& span : reference)
    refStarts.push_back(static_cast<double>(span.startMs));
  std::sort(refStarts.begin(), refStarts.end());

  const double ratio = result.rateRatio;
  std::vector<MappedSpan> mapping;
  for (const SubtitleSpan& span : spans)
    mapping.push_back({span.line, span.startMs, span.endMs});
  bool fits = true;
  for (size_t s = 0; s < offsets.size(); ++s) {
    const size_t first = stretchStarts[s];
    const size_t last = s + 1 < stretchStarts.size() ? stretchStarts[s + 1] : order.size();
    // Twice: the first correction may bring more starts within reach of their lines.
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<double> starts;
      for (size_t i = first; i < last; ++i)
        starts.push_back(static_cast<double>(spans[order[i]].startMs) * ratio + offsets[s]);
      offsets[s] += StartCorrection(starts, refStarts);
    }
    for (size_t i = first; i < last; ++i) {
      const SubtitleSpan& old = spans[order[i]];
      const auto map = [&](int64_t ms) {
        return std::max<int64_t>(0, std::llround(static_cast<double>(ms) * ratio + offsets[s]));
      };
      MappedSpan& out = mapping[order[i]];
      out.startMs = map(old.startMs);
      out.endMs = std::max(out.startMs, map(old.endMs));
      if (std::abs(static_cast<double>(out.startMs - old.startMs)) > options.fitToleranceMs ||
          std::abs(static_cast<double>(out.endMs - old.endMs)) > options.fitToleranceMs)
        fits = false;
    }
  }
  result.offsetSeconds = offsets.front() / 1000;
  for (size_t c = 0; c < result.cuts.size(); ++c) {
    AlignmentCut& cut = result.cuts[c];
    const double start = static_cast<double>(spans[order[cut.firstSpan]].startMs);
    cut.offsetSeconds = offsets[c + 1] / 1000;
    cut.videoSeconds = (start * ratio + offsets[c + 1]) / 1000;
  }
  if (fits) {
    result.outcome = AlignmentOutcome::AlreadyFits;
    result.cuts.clear();
    for (size_t k = 0; k < spans.size(); ++k)
      result.mapping[k] = {spans[k].line, spans[k].startMs, spans[k].endMs};
    return result;
  }
  result.outcome = AlignmentOutcome::Matched;
  result.mapping = std::move(mapping);
  return result;
}

}  // namespace klatkarz::audio
