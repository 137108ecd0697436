#include "sync/alignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "sync/alignment_correlation.h"

namespace klatkarz::audio {
namespace {

constexpr double kFilmRate = 24000.0 / 1001.0;
constexpr std::array<double, 7> kRatios = {1.0,         25.0 / kFilmRate, 24.0 / kFilmRate,
                                           25.0 / 24.0, kFilmRate / 25,   kFilmRate / 24,
                                           24.0 / 25.0};

// The coarse search works on 100 ms bins; finer work happens per step of the speech track.
constexpr int64_t kBinMs = 100;
// Peaks of the coarse correlation kept as offsets the stretches may take.
constexpr size_t kPeaksPerRatio = 12;
constexpr int64_t kPeakSeparationMs = 1000;
// A subtitle usually appears a little before the speech does and stays a while after it ends.
// The detector reports an onset some 40 ms after the voice begins (its steps need energy to
// build up); the lead covers both.
constexpr int64_t kStartLeadMs = 90;
constexpr int64_t kTailMs = 300;
constexpr int64_t kEdgeWindowMs = 300;
// Refinement looks this far either side of a stretch's coarse offset.
constexpr int64_t kRefineMs = 1000;
// A cut has to pay for itself with this much score (in subtitles that land fully on speech).
constexpr double kCutPenalty = 1.5;
constexpr size_t kMinStretchLines = 4;
// Score by which a rate tried later (less likely) must beat one tried earlier.
constexpr double kRateMargin = 0.5;
// Stretches with offsets of their own fit chance timings better: a fit with cuts needs more.
constexpr double kExtraConfidencePerCut = 0.1;
// A film heard as speech for less than this share has too little to place lines on; for more,
// the background was heard as speech (films talk for a third to a half of their time).
constexpr double kLittleSpeech = 0.05;
constexpr double kSpeechEverywhere = 0.75;
constexpr double kNeededOverBackground = 0.7;
// Offsets closer than this to the fit's own still catch part of its match.
constexpr double kNullClearMs = 4000;

// Speech fractions over any range of steps in O(1).
class SpeechSums {
 public:
  SpeechSums(const SpeechTrack& track) : stepMs_(track.stepMs) {
    sums_.resize(track.speech.size() + 1, 0);
    for (size_t i = 0; i < track.speech.size(); ++i)
      sums_[i + 1] = sums_[i] + (track.speech[i] ? 1 : 0);
    density_ = track.speech.empty()
                   ? 0
                   : static_cast<double>(sums_.back()) / static_cast<double>(track.speech.size());
  }
  int64_t Steps() const { return static_cast<int64_t>(sums_.size()) - 1; }
  int StepMs() const { return stepMs_; }
  double Density() const { return density_; }
  // Fraction of speech in [fromMs, toMs); time outside the track counts as silence.
  double Fraction(double fromMs, double toMs) const {
    const auto from = static_cast<int64_t>(std::floor(fromMs / stepMs_));
    auto to = static_cast<int64_t>(std::floor(toMs / stepMs_));
    if (to <= from)
      to = from + 1;
    const int64_t a = std::clamp<int64_t>(from, 0, Steps());
    const int64_t b = std::clamp<int64_t>(to, 0, Steps());
    return static_cast<double>(sums_[b] - sums_[a]) / static_cast<double>(to - from);
  }

 private:
  std::vector<int64_t> sums_;
  int stepMs_;
  double density_ = 0;
};

struct Span {
  double start = 0;
  double end = 0;
};

// How well a subtitle shown from `start` to `end` (film time) lies on speech, above chance.
double Overlap(const SpeechSums& sums, double start, double end) {
  const double spoken = std::max(start + 200, end - kTailMs);
  return sums.Fraction(start, spoken) - sums.Density();
}

// Speech right after the subtitle appears and none just before it: the start lands.
// The wide window finds the onset through a detector's stray steps; the narrow one places it.
double Edge(const SpeechSums& sums, double start) {
  const double onset = start + kStartLeadMs;
  const auto step = [&](double window) {
    return sums.Fraction(onset, onset + window) - sums.Fraction(onset - window, onset);
  };
  return (step(kEdgeWindowMs) + step(kEdgeWindowMs / 3.0)) / 2;
}

struct Peak {
  double offsetMs = 0;
  double value = 0;
};

std::vector<Peak> CoarsePeaks(const std::vector<Span>& spans, double ratio,
                              const std::vector<double>& video, int64_t maxOffsetMs) {
  const double lastEnd = spans.back().end * ratio;
  std::vector<double> subtitles(static_cast<size_t>(lastEnd / kBinMs) + 2, 0.0);
  for (const Span& span : spans) {
    const auto first = static_cast<size_t>(std::max(0.0, span.start * ratio / kBinMs));
    const auto last = static_cast<size_t>(std::max(0.0, span.end * ratio / kBinMs));
    for (size_t k = first; k <= last && k < subtitles.size(); ++k)
      subtitles[k] = 1;
  }
  const double covered = std::accumulate(subtitles.begin(), subtitles.end(), 0.0);
  const int64_t maxLag = maxOffsetMs / kBinMs;
  const std::vector<double> correlation = CrossCorrelate(subtitles, video, maxLag, maxLag);
  const int64_t separation = kPeakSeparationMs / kBinMs;
  std::vector<Peak> peaks;
  const auto size = static_cast<int64_t>(correlation.size());
  for (int64_t i = 0; i < size; ++i) {
    const double value = correlation[static_cast<size_t>(i)];
    if (value <= 0)
      continue;
    bool highest = true;
    for (int64_t j = std::max<int64_t>(0, i - separation);
         j <= std::min(size - 1, i + separation) && highest; ++j) {
      const double other = correlation[static_cast<size_t>(j)];
      if (other > value || (other == value && j < i))
        highest = false;
    }
    if (highest)
      peaks.push_back({static_cast<double>((i - maxLag) * kBinMs), value / std::max(covered, 1.0)});
  }
  std::sort(peaks.begin(), peaks.end(),
            [](const Peak& a, const Peak& b) { return a.value > b.value; });
  if (peaks.size() > kPeaksPerRatio)
    peaks.resize(kPeaksPerRatio);
  return peaks;
}

// Best offsets of runs of consecutive subtitles, so that a short stretch between cuts gets an
// offset of its own even when the long stretches dominate the whole-film correlation.
constexpr size_t kChunkSpans = 8;
constexpr int64_t kOnsetBins = 5;
std::vector<Peak> ChunkPeaks(const std::vector<Span>& spans, double ratio,
                             const std::vector<double>& video, int64_t maxOffsetMs) {
  std::vector<double> sums(video.size() + 1, 0.0);
  for (size_t k = 0; k < video.size(); ++k)
    sums[k + 1] = sums[k] + video[k];
  const auto size = static_cast<int64_t>(video.size());
  const auto sumBins = [&](int64_t from, int64_t to) {  // [from, to)
    from = std::clamp<int64_t>(from, 0, size);
    to = std::clamp<int64_t>(to, 0, size);
    return to > from ? sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)] : 0.0;
  };
  const int64_t maxLag = maxOffsetMs / kBinMs;
  std::vector<Peak> peaks;
  for (size_t first = 0; first < spans.size(); first += kChunkSpans / 2) {
    const size_t last = std::min(spans.size(), first + kChunkSpans);
    double bestValue = 0;
    int64_t bestLag = 0;
    for (int64_t lag = -maxLag; lag <= maxLag; ++lag) {
      double value = 0;
      for (size_t i = first; i < last; ++i) {
        // A few lines fit a wrong place by their bodies alone; their starts on onsets do not.
        const int64_t start = static_cast<int64_t>(spans[i].start * ratio / kBinMs) + lag;
        value += sumBins(start, static_cast<int64_t>(spans[i].end * ratio / kBinMs) + 1 + lag) +
                 2 * (sumBins(start, start + kOnsetBins) - sumBins(start - kOnsetBins, start));
      }
      if (value > bestValue) {
        bestValue = value;
        bestLag = lag;
      }
    }
    if (bestValue > 0)
      peaks.push_back({static_cast<double>(bestLag * kBinMs), bestValue});
    if (last == spans.size())
      break;
  }
  return peaks;
}

// The whole film's peaks first, then those of the runs not already among them.
std::vector<Peak> MergePeaks(std::vector<Peak> peaks, const std::vector<Peak>& more) {
  for (const Peak& peak : more) {
    const bool known = std::any_of(peaks.begin(), peaks.end(), [&](const Peak& p) {
      return std::abs(p.offsetMs - peak.offsetMs) < kBinMs * 2;
    });
    if (!known && peaks.size() < 250)
      peaks.push_back(peak);
  }
  return peaks;
}

struct Fit {
  double ratio = 1;
  std::vector<size_t> stretchStarts;  // first span of each stretch
  std::vector<double> offsets;        // ms, one per stretch
  double score = -std::numeric_limits<double>::infinity();
};

// Splits the spans into stretches, each on one of the candidate offsets, paying per cut.
Fit ChooseStretches(const std::vector<Span>& spans, double ratio, const std::vector<Peak>& peaks,
                    const SpeechSums& sums, int maxCuts) {
  const size_t n = spans.size();
  const size_t k = peaks.size();
  const auto layers = static_cast<size_t>(maxCuts) + 1;
  constexpr double kNone = -std::numeric_limits<double>::infinity();
  std::vector<double> score(layers * k, kNone);
  // For each span, layer and offset: the offset the previous span was on.
  std::vector<uint16_t> from(n * layers * k, 0);
  auto at = [&](size_t layer, size_t j) -> double& { return score[layer * k + j]; };
  // The two best offsets of each layer: a switch comes from the best one other than itself.
  struct Leaders {
    size_t first = 0, second = 0;
    double firstValue = kNone, secondValue = kNone;
    std::pair<size_t, double> Best(size_t except) const {
      return except == first ? std::pair{second, secondValue} : std::pair{first, firstValue};
    }
  };
  std::vector<Leaders> leaders(layers);
  for (size_t i = 0; i < n; ++i) {
    for (size_t layer = 0; layer < layers; ++layer) {
      Leaders l;
      for (size_t j = 0; j < k; ++j) {
        const double v = at(layer, j);
        if (v > l.firstValue) {
          l.second = l.first;
          l.secondValue = l.firstValue;
          l.first = j;
          l.firstValue = v;
        } else if (v > l.secondValue) {
          l.second = j;
          l.secondValue = v;
        }
      }
      leaders[layer] = l;
    }
    std::vector<double> next(layers * k, kNone);
    for (size_t j = 0; j < k; ++j) {
      const double gain = Overlap(sums, spans[i].start * ratio + peaks[j].offsetMs,
                                  spans[i].end * ratio + peaks[j].offsetMs);
      for (size_t layer = 0; layer < layers; ++layer) {
        double best = kNone;
        size_t bestFrom = j;
        if (i == 0) {
          best = layer == 0 ? 0 : kNone;
        } else {
          best = at(layer, j);
          if (layer > 0) {
            const auto [p, value] = leaders[layer - 1].Best(j);
            if (value - kCutPenalty > best) {
              best = value - kCutPenalty;
              bestFrom = p;
            }
          }
        }
        if (best == kNone)
          continue;
        next[layer * k + j] = best + gain;
        from[(i * layers + layer) * k + j] = static_cast<uint16_t>(bestFrom);
      }
    }
    score.swap(next);
  }
  Fit fit;
  fit.ratio = ratio;
  size_t bestLayer = 0;
  size_t bestJ = 0;
  for (size_t layer = 0; layer < layers; ++layer)
    for (size_t j = 0; j < k; ++j)
      if (at(layer, j) > fit.score) {
        fit.score = at(layer, j);
        bestLayer = layer;
        bestJ = j;
      }
  // Walk back: each change of offset is a cut.
  std::vector<size_t> choice(n);
  size_t layer = bestLayer;
  size_t j = bestJ;
  for (size_t i = n; i-- > 0;) {
    choice[i] = j;
    const size_t previous = from[(i * layers + layer) * k + j];
    if (previous != j)
      --layer;
    j = previous;
  }
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || choice[i] != choice[i - 1]) {
      fit.stretchStarts.push_back(i);
      fit.offsets.push_back(peaks[choice[i]].offsetMs);
    }
  }
  return fit;
}

// Moves each stretch's offset to where the subtitle starts land on speech onsets.
void Refine(Fit& fit, const std::vector<Span>& spans, const SpeechSums& sums) {
  double total = 0;
  const int step = sums.StepMs();
  for (size_t s = 0; s < fit.offsets.size(); ++s) {
    const size_t first = fit.stretchStarts[s];
    const size_t last = s + 1 < fit.stretchStarts.size() ? fit.stretchStarts[s + 1] : spans.size();
    const double center = fit.offsets[s];
    double bestScore = -std::numeric_limits<double>::infinity();
    double bestOffset = center;
    for (int64_t delta = -kRefineMs; delta <= kRefineMs; delta += step) {
      const double offset = center + static_cast<double>(delta);
      double value = 0;
      for (size_t i = first; i < last; ++i)
        value += Edge(sums, spans[i].start * fit.ratio + offset);
      // Ties go to the smaller move.
      if (value > bestScore + 1e-9 || (std::abs(value - bestScore) <= 1e-9 &&
                                       std::abs(offset - center) < std::abs(bestOffset - center))) {
        bestScore = value;
        bestOffset = offset;
      }
    }
    fit.offsets[s] = bestOffset;
    total += bestScore;
    for (size_t i = first; i < last; ++i)
      total += Overlap(sums, spans[i].start * fit.ratio + bestOffset,
                       spans[i].end * fit.ratio + bestOffset);
  }
  fit.score = total - kCutPenalty * static_cast<double>(fit.offsets.size() - 1);
}

// Where two stretches meet, the line at which the offset changes is placed by the refined
// offsets: the coarse ones can take a few lines of the neighbouring stretch along.
void PlaceCuts(Fit& fit, const std::vector<Span>& spans, const SpeechSums& sums) {
  const auto lineScore = [&](size_t i, double offset) {
    const double start = spans[i].start * fit.ratio + offset;
    return Edge(sums, start) + Overlap(sums, start, spans[i].end * fit.ratio + offset);
  };
  for (size_t s = 1; s < fit.offsets.size(); ++s) {
    const size_t from = fit.stretchStarts[s - 1] + 1;
    const size_t to = s + 1 < fit.stretchStarts.size() ? fit.stretchStarts[s + 1] : spans.size();
    // Score with the cut before line b: lines [from - 1, b) on the earlier offset, the rest later.
    double score = 0;
    for (size_t i = from; i < to; ++i)
      score += lineScore(i, fit.offsets[s]);
    double best = score;
    size_t bestCut = from;
    for (size_t b = from + 1; b < to; ++b) {
      score += lineScore(b - 1, fit.offsets[s - 1]) - lineScore(b - 1, fit.offsets[s]);
      if (score > best) {
        best = score;
        bestCut = b;
      }
    }
    fit.stretchStarts[s] = bestCut;
  }
}

double LineScore(const SpeechSums& sums, const Span& span, double ratio, double offset) {
  const double start = span.start * ratio + offset;
  return Edge(sums, start) + Overlap(sums, start, span.end * ratio + offset);
}

// A cut that takes the film back further than the pause before it would lay its lines over the
// previous ones: films are cut, not reshuffled, so such a fit is no fit. (Audio that ends early
// invites exactly that: the lines past its end find speech again only over earlier ones.)
bool KeepsOrder(Fit& fit, const std::vector<Span>& spans, const SpeechSums& sums) {
  for (size_t s = 1; s < fit.stretchStarts.size(); ++s) {
    size_t& first = fit.stretchStarts[s];
    const size_t lowest = fit.stretchStarts[s - 1] + 1;
    const size_t highest =
        (s + 1 < fit.stretchStarts.size() ? fit.stretchStarts[s + 1] : spans.size()) - 1;
    const auto broken = [&] {
      return spans[first].start * fit.ratio + fit.offsets[s] <
             spans[first - 1].start * fit.ratio + fit.offsets[s - 1];
    };
    // The cut moves by a line at a time to the side that loses least, until the lines on
    // either side of it are in order.
    for (int moves = 0; broken() && moves < 64; ++moves) {
      const double later = LineScore(sums, spans[first], fit.ratio, fit.offsets[s - 1]) -
                           LineScore(sums, spans[first], fit.ratio, fit.offsets[s]);
      const double earlier = LineScore(sums, spans[first - 1], fit.ratio, fit.offsets[s]) -
                             LineScore(sums, spans[first - 1], fit.ratio, fit.offsets[s - 1]);
      if ((later >= earlier || first <= lowest) && first < highest)
        ++first;
      else if (first > lowest)
        --first;
      else
        break;
    }
    if (broken())
      return false;
  }
  return true;
}

size_t ShortestStretch(const Fit& fit, size_t lines) {
  size_t shortest = lines;
  for (size_t s = 0; s < fit.stretchStarts.size(); ++s) {
    const size_t end = s + 1 < fit.stretchStarts.size() ? fit.stretchStarts[s + 1] : lines;
    shortest = std::min(shortest, end - fit.stretchStarts[s]);
  }
  return shortest;
}

// Significance onto 0..1: at kLowSignificance and below nothing stands out (the best of many
// wrong offsets reaches that far), at kHighSignificance the fit is beyond doubt.
constexpr double kLowSignificance = 4;
constexpr double kHighSignificance = 12;
double ConfidenceOf(double significance) {
  return std::clamp((significance - kLowSignificance) / (kHighSignificance - kLowSignificance), 0.0,
                    1.0);
}

// How far the fit stands out of what the same lines score at offsets that are certainly wrong,
// in standard deviations of those. Chance is measured on this film's own speech and these
// lines, so a detector that hears speech everywhere (music taken for speech) or a film with
// little speech gives a low figure, as do another film's subtitles: nothing stands out.
double Significance(const Fit& fit, const std::vector<Span>& spans, const SpeechSums& sums) {
  // Lines placed past the end of the audio (a truncated file) tell nothing either way.
  const double filmMs = static_cast<double>(sums.Steps() * sums.StepMs());
  double score = 0;
  std::vector<uint8_t> heard(spans.size(), 0);
  for (size_t s = 0; s < fit.offsets.size(); ++s) {
    const size_t first = fit.stretchStarts[s];
    const size_t last = s + 1 < fit.stretchStarts.size() ? fit.stretchStarts[s + 1] : spans.size();
    for (size_t i = first; i < last; ++i) {
      heard[i] = spans[i].start * fit.ratio + fit.offsets[s] < filmMs;
      if (heard[i])
        score += LineScore(sums, spans[i], fit.ratio, fit.offsets[s]);
    }
  }
  score -= kCutPenalty * static_cast<double>(fit.offsets.size() - 1);
  // The lines laid on the film at offsets every half second, each wrapped round into the film
  // so that every line meets speech as often as at the right offset, away from every offset the
  // fit uses.
  std::vector<double> null;
  // Every half second, or on a long film as many shifts as a ten-minute film has (plenty for a
  // mean and a spread, and the cost stays flat).
  const double every = std::max(500.0, filmMs / 1200);
  for (double shift = kNullClearMs; shift <= filmMs - kNullClearMs; shift += every) {
    double value = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
      if (!heard[i])
        continue;
      const Span& span = spans[i];
      const double start = span.start * fit.ratio + fit.offsets.front() + shift;
      const double wrapped = start - filmMs * std::floor(start / filmMs);
      value += LineScore(sums, span, fit.ratio, wrapped - span.start * fit.ratio);
    }
    null.push_back(value);
  }
  if (null.size() < 20)
    return 0;
  const double mean =
      std::accumulate(null.begin(), null.end(), 0.0) / static_cast<double>(null.size());
  double variance = 0;
  for (const double v : null)
    variance += (v - mean) * (v - mean);
  const double deviation = std::sqrt(variance / static_cast<double>(null.size() - 1));
  return deviation > 0 ? (score - mean) / deviation : 0;
}

}  // namespace

std::span<const double> CandidateRateRatios() {
  return kRatios;
}

AlignmentResult AlignSubtitles(std::span<const SubtitleSpan> input, const SpeechTrack& speech,
                               const AlignmentOptions& options) {
  AlignmentResult result;
  for (const SubtitleSpan& span : input)
    result.mapping.push_back({span.line, span.startMs, span.endMs});
  if (input.size() < std::max<size_t>(options.minLines, 1)) {
    result.refusal = AlignmentRefusal::TooFewLines;
    return result;
  }
  if (speech.speech.empty() || speech.stepMs <= 0) {
    result.refusal = AlignmentRefusal::LittleSpeech;
    return result;
  }

  std::vector<size_t> order(input.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return input[a].startMs < input[b].startMs; });
  std::vector<Span> spans;
  spans.reserve(order.size());
  for (size_t i : order) {
    const auto start = static_cast<double>(input[i].startMs);
    spans.push_back({start, std::max(start + 1, static_cast<double>(input[i].endMs))});
  }
  const SpeechSums sums(speech);
  result.speechShare = sums.Density();
  // Until a fit is accepted, the refusal says what kept it back.
  result.refusal = result.speechShare < kLittleSpeech       ? AlignmentRefusal::LittleSpeech
                   : result.speechShare > kSpeechEverywhere ? AlignmentRefusal::SpeechEverywhere
                                                            : AlignmentRefusal::NoFit;
  // A few bursts of speech give lines nothing to line up on, however well some land on them.
  if (result.refusal == AlignmentRefusal::LittleSpeech)
    return result;

  // The film's speech in coarse bins, centred so that covering silence costs.
  const int64_t filmMs = sums.Steps() * speech.stepMs;
  std::vector<double> video(static_cast<size_t>(filmMs / kBinMs) + 1, 0.0);
  for (size_t k = 0; k < video.size(); ++k) {
    const auto from = static_cast<double>(static_cast<int64_t>(k) * kBinMs);
    video[k] = sums.Fraction(from, from + kBinMs) - sums.Density();
  }

  std::vector<std::pair<double, std::vector<Peak>>> perRatio;
  double bestPeak = 0;
  for (double ratio : kRatios) {
    perRatio.emplace_back(ratio, CoarsePeaks(spans, ratio, video, options.maxOffsetMs));
    if (!perRatio.back().second.empty())
      bestPeak = std::max(bestPeak, perRatio.back().second.front().value);
  }
  if (bestPeak <= 0)
    return result;

  Fit best;
  const int maxCuts = options.allowCuts ? std::clamp(options.maxCuts, 0, 5) : 0;
  for (const auto& [ratio, peaks] : perRatio) {
    // Ratios whose best coarse match is far below the best one cannot win once refined.
    if (peaks.empty() || peaks.front().value < 0.5 * bestPeak)
      continue;
    const std::vector<Peak> candidates =
        maxCuts > 0 ? MergePeaks(peaks, ChunkPeaks(spans, ratio, video, options.maxOffsetMs))
                    : peaks;
    // A stretch of a line or two can sit on speech anywhere: fewer cuts are tried until every
    // stretch has enough lines to show where it belongs.
    Fit fit;
    for (int cuts = maxCuts; cuts >= 0; --cuts) {
      fit = ChooseStretches(spans, ratio, candidates, sums, cuts);
      Refine(fit, spans, sums);
      PlaceCuts(fit, spans, sums);
      Refine(fit, spans, sums);
      if (!KeepsOrder(fit, spans, sums))
        continue;
      Refine(fit, spans, sums);
      if (ShortestStretch(fit, spans.size()) >= kMinStretchLines)
        break;
    }
    // Every offset of the whole-film search is scored in full on its own as well: a repeated scene
    // can lift a wrong peak to the top of the coarse search, and the stretch choice weighs bodies
    // only. The best of them stands unless the fit with cuts beats it; ties go to the smaller move.
    Fit single;
    for (const Peak& peak : peaks) {
      Fit one;
      one.ratio = ratio;
      one.stretchStarts = {0};
      one.offsets = {peak.offsetMs};
      Refine(one, spans, sums);
      const bool better = one.score > single.score + 1e-9 ||
                          (std::abs(one.score - single.score) <= 1e-9 &&
                           std::abs(one.offsets[0]) < std::abs(single.offsets[0]));
      if (better)
        single = std::move(one);
    }
    if (!single.offsets.empty() && single.score >= fit.score)
      fit = std::move(single);
    // Another rate has to win clearly: on a short film, rates a thousandth apart score alike.
    const double margin = best.offsets.empty() ? 0 : kRateMargin;
    if (fit.score > best.score + margin)
      best = std::move(fit);
  }
  if (best.offsets.empty())
    return result;

  result.rateRatio = best.ratio;
  result.offsetSeconds = best.offsets.front() / 1000.0;
  result.significance = Significance(best, spans, sums);
  result.confidence = ConfidenceOf(result.significance);
  double needed =
      options.minConfidence + kExtraConfidencePerCut * static_cast<double>(best.offsets.size() - 1);
  // With the background heard as speech nearly everywhere the lines still find the film, but
  // their starts land frames off: only a fit beyond doubt is taken, else the music is named.
  if (result.speechShare > kSpeechEverywhere)
    needed = std::max(needed, kNeededOverBackground);
  if (result.confidence < needed)
    return result;

  result.refusal = AlignmentRefusal::None;
  std::vector<MappedSpan> mapping = result.mapping;
  bool fits = true;
  for (size_t s = 0; s < best.offsets.size(); ++s) {
    const size_t first = best.stretchStarts[s];
    const size_t last =
        s + 1 < best.stretchStarts.size() ? best.stretchStarts[s + 1] : spans.size();
    for (size_t i = first; i < last; ++i) {
      const SubtitleSpan& old = input[order[i]];
      const auto map = [&](int64_t ms) {
        const double moved = static_cast<double>(ms) * best.ratio + best.offsets[s];
        return std::max<int64_t>(0, std::llround(moved));
      };
      MappedSpan& out = mapping[order[i]];
      out.startMs = map(old.startMs);
      out.endMs = std::max(out.startMs, map(old.endMs));
      if (std::abs(static_cast<double>(out.startMs - old.startMs)) > options.fitToleranceMs ||
          std::abs(static_cast<double>(out.endMs - old.endMs)) > options.fitToleranceMs)
        fits = false;
    }
    if (s > 0) {
      const double startMs = spans[first].start * best.ratio + best.offsets[s];
      result.cuts.push_back({first, startMs / 1000.0, best.offsets[s] / 1000.0});
    }
  }
  if (fits) {
    result.outcome = AlignmentOutcome::AlreadyFits;
    result.cuts.clear();
    return result;
  }
  // Where a cut brings two lines closer than they were, the earlier one ends where the next
  // begins (it follows its own speech, which stops at the cut): moving writes no overlap that
  // the file did not have.
  for (size_t i = 0; i + 1 < spans.size(); ++i) {
    const SubtitleSpan& old = input[order[i]];
    const SubtitleSpan& oldNext = input[order[i + 1]];
    MappedSpan& out = mapping[order[i]];
    const MappedSpan& next = mapping[order[i + 1]];
    if (old.endMs <= oldNext.startMs && out.endMs > next.startMs)
      out.endMs = std::max(out.startMs, next.startMs);
  }
  // Lines that land past the end of the audio were placed by the ones before them.
  const double audioEndMs = static_cast<double>(sums.Steps() * sums.StepMs());
  for (size_t i = 0; i < spans.size(); ++i)
    if (static_cast<double>(mapping[order[i]].startMs) >= audioEndMs)
      ++result.linesPastAudio;
  result.outcome = AlignmentOutcome::Matched;
  result.mapping = std::move(mapping);
  return result;
}

}  // namespace klatkarz::audio
