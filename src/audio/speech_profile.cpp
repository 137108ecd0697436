#include "audio/speech_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace klatkarz::audio {

namespace {

// Each step is measured over a window centred on the step's start: fine enough in time to place
// an onset within a step, long enough to tell the speech band from the rest.
constexpr int kFftSize = 256;
constexpr int kHalf = kFftSize / 2;
constexpr double kBandLowHz = 300;
constexpr double kBandHighHz = 3400;
constexpr float kSilenceDb = -20.0f;  // energy floor of digital silence
constexpr int kShapeBands = SpeechFeatures::kShapeBands;
using Shape = SpeechFeatures::Shape;
constexpr double kShapeLowHz = 250;
constexpr double kShapeHighHz = 4000;

// The power spectrum of a real window of kFftSize samples, through one complex transform of half
// the size (even samples as the real part, odd ones as the imaginary part). Real and imaginary
// parts sit in separate arrays, which the compiler keeps in registers and vectorises.
class PowerSpectrum {
 public:
  PowerSpectrum() {
    for (int i = 0; i < kHalf / 2; ++i) {
      const double a = -2.0 * std::numbers::pi * i / kHalf;
      twiddleRe_[i] = static_cast<float>(std::cos(a));
      twiddleIm_[i] = static_cast<float>(std::sin(a));
    }
    for (int k = 0; k < kHalf; ++k) {
      const double a = -2.0 * std::numbers::pi * k / kFftSize;
      splitRe_[k] = static_cast<float>(std::cos(a));
      splitIm_[k] = static_cast<float>(std::sin(a));
    }
    for (int i = 0; i < kHalf; ++i) {
      int r = 0;
      for (int bit = 1, j = i; bit < kHalf; bit <<= 1, j >>= 1) {
        r = (r << 1) | (j & 1);
      }
      reversed_[i] = r;
    }
  }

  // The power of bins [0, kHalf) of `window` (kFftSize samples, already weighted) into `power`.
  void Powers(const float* window, float* power) {
    float* re = re_.data();
    float* im = im_.data();
    for (int i = 0; i < kHalf; ++i) {
      re[reversed_[i]] = window[2 * i];
      im[reversed_[i]] = window[2 * i + 1];
    }
    for (int len = 2; len <= kHalf; len <<= 1) {
      const int step = kHalf / len;
      const int half = len / 2;
      for (int i = 0; i < kHalf; i += len) {
        for (int k = 0; k < half; ++k) {
          const float wr = twiddleRe_[k * step];
          const float wi = twiddleIm_[k * step];
          const int a = i + k;
          const int b = a + half;
          const float tr = wr * re[b] - wi * im[b];
          const float ti = wr * im[b] + wi * re[b];
          re[b] = re[a] - tr;
          im[b] = im[a] - ti;
          re[a] += tr;
          im[a] += ti;
        }
      }
    }
    for (int k = 0; k < kHalf; ++k) {
      const int m = (kHalf - k) % kHalf;
      // Z[k] and the conjugate of Z[N/2 - k] give the transforms of the even and odd samples.
      const float evenRe = 0.5f * (re[k] + re[m]);
      const float evenIm = 0.5f * (im[k] - im[m]);
      const float oddRe = 0.5f * (im[k] + im[m]);
      const float oddIm = -0.5f * (re[k] - re[m]);
      const float xr = evenRe + splitRe_[k] * oddRe - splitIm_[k] * oddIm;
      const float xi = evenIm + splitRe_[k] * oddIm + splitIm_[k] * oddRe;
      power[k] = xr * xr + xi * xi;
    }
  }

 private:
  std::array<float, kHalf / 2> twiddleRe_;
  std::array<float, kHalf / 2> twiddleIm_;
  std::array<float, kHalf> splitRe_;
  std::array<float, kHalf> splitIm_;
  std::array<int, kHalf> reversed_;
  std::array<float, kHalf> re_;
  std::array<float, kHalf> im_;
};

}  // namespace

void SpeechFeatures::Append(const SpeechFeatures& other) {
  bandEnergyDb.insert(bandEnergyDb.end(), other.bandEnergyDb.begin(), other.bandEnergyDb.end());
  shapeDb.insert(shapeDb.end(), other.shapeDb.begin(), other.shapeDb.end());
}

void SpeechFeatures::Resize(int64_t steps) {
  const auto n = static_cast<size_t>(std::max<int64_t>(steps, 0));
  const float quiet = bandEnergyDb.empty()
                          ? kSilenceDb
                          : *std::min_element(bandEnergyDb.begin(), bandEnergyDb.end());
  bandEnergyDb.resize(n, quiet);
  shapeDb.resize(n, Shape{});
}

void SpeechFeatures::DropFront(int64_t steps) {
  const auto n = static_cast<std::ptrdiff_t>(std::clamp<int64_t>(steps, 0, StepCount()));
  bandEnergyDb.erase(bandEnergyDb.begin(), bandEnergyDb.begin() + n);
  shapeDb.erase(shapeDb.begin(), shapeDb.begin() + n);
}

struct SpeechFeatureMeter::State {
  int sampleRate = 16000;
  int stepSamples = 160;
  int firstBin = 0;
  int endBin = 0;
  std::array<int, kShapeBands + 1> shapeEdges{};
  PowerSpectrum spectrum;
  std::array<float, kHalf> power{};
  std::array<float, kFftSize> window{};
  std::array<float, kFftSize> weighted{};
  // Samples from half a window before the next step to measure; the first step sees silence
  // before the file's start.
  std::vector<float> pending;
  SpeechFeatures features;

  void Measure(const float* centre) {
    const float* from = centre - kFftSize / 2;
    for (int i = 0; i < kFftSize; ++i) {
      weighted[i] = from[i] * window[i];
    }
    spectrum.Powers(weighted.data(), power.data());
    double sum = 0;
    for (int k = firstBin; k < endBin; ++k)
      sum += power[k];
    const double mean = sum / (endBin - firstBin) + 1e-3;
    features.bandEnergyDb.push_back(
        std::max(kSilenceDb, static_cast<float>(10.0 * std::log10(mean))));
    // The spectrum's shape: each band's level against the mean of them all, so that the whole
    // sound getting louder or softer (a swell, a tremolo, a beat) leaves it as it is.
    Shape shape;
    float meanDb = 0;
    for (int b = 0; b < kShapeBands; ++b) {
      double bandSum = 0;
      for (int k = shapeEdges[b]; k < shapeEdges[b + 1]; ++k)
        bandSum += power[k];
      shape[b] = std::max(
          kSilenceDb, static_cast<float>(
                          10.0 * std::log10(bandSum / (shapeEdges[b + 1] - shapeEdges[b]) + 1e-3)));
      meanDb += shape[b] / kShapeBands;
    }
    for (float& band : shape)
      band -= meanDb;
    features.shapeDb.push_back(shape);
  }

  // Measures every step whose window is complete.
  void MeasureReady(bool finishing) {
    size_t used = 0;
    // The window of a step starting at pending[kFftSize/2 + used] ends kFftSize/2 later.
    while (pending.size() >= used + kFftSize ||
           (finishing && pending.size() > used + kFftSize / 2)) {
      if (pending.size() < used + kFftSize) {
        pending.resize(used + kFftSize, 0.0f);
      }
      Measure(pending.data() + used + kFftSize / 2);
      used += static_cast<size_t>(stepSamples);
    }
    pending.erase(pending.begin(),
                  pending.begin() + static_cast<std::ptrdiff_t>(std::min(used, pending.size())));
  }
};

SpeechFeatureMeter::SpeechFeatureMeter(int sampleRate) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.sampleRate = sampleRate;
  s.stepSamples = sampleRate * SpeechProfile::kStepMs / 1000;
  const double binHz = static_cast<double>(sampleRate) / kFftSize;
  s.firstBin = static_cast<int>(std::ceil(kBandLowHz / binHz));
  s.endBin = std::min(kFftSize / 2, static_cast<int>(std::floor(kBandHighHz / binHz)) + 1);
  // Bands a fixed ratio wide from 250 to 4000 Hz.
  for (int b = 0; b <= kShapeBands; ++b) {
    const double hz =
        kShapeLowHz * std::pow(kShapeHighHz / kShapeLowHz, static_cast<double>(b) / kShapeBands);
    s.shapeEdges[b] = std::min(kFftSize / 2, static_cast<int>(std::lround(hz / binHz)));
  }
  for (int i = 0; i < kFftSize; ++i) {
    s.window[i] =
        static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 0.5) / kFftSize));
  }
  s.pending.assign(kFftSize / 2, 0.0f);
}

SpeechFeatureMeter::~SpeechFeatureMeter() = default;

void SpeechFeatureMeter::Feed(const int16_t* samples, size_t count) {
  State& s = *state_;
  s.pending.reserve(s.pending.size() + count);
  for (size_t i = 0; i < count; ++i) {
    s.pending.push_back(static_cast<float>(samples[i]));
  }
  s.MeasureReady(false);
}

SpeechFeatures SpeechFeatureMeter::Finish() {
  state_->MeasureReady(true);
  return std::move(state_->features);
}

int64_t SpeechFeatureMeter::StepsMeasured() const {
  return state_->features.StepCount();
}

namespace {

// The noise floor around each step: a low percentile of the band energy over a few seconds each
// side, so it follows a background that changes slowly (music, traffic) and ignores the speech.
std::vector<float> NoiseFloor(const std::vector<float>& energy) {
  constexpr int64_t kHalfWindow = 300;  // steps each side
  constexpr int64_t kEvery = 25;        // the floor is computed every this many steps
  constexpr double kPercentile = 0.10;
  const auto n = static_cast<int64_t>(energy.size());
  std::vector<float> floor(energy.size());
  if (n == 0) {
    return floor;
  }
  std::vector<float> window;
  std::vector<float> anchors;
  for (int64_t c = 0; c < n; c += kEvery) {
    const int64_t a = std::max<int64_t>(0, c - kHalfWindow);
    const int64_t b = std::min<int64_t>(n, c + kHalfWindow);
    window.assign(energy.begin() + a, energy.begin() + b);
    const auto k = static_cast<std::ptrdiff_t>(kPercentile * (window.size() - 1));
    std::nth_element(window.begin(), window.begin() + k, window.end());
    anchors.push_back(window[k]);
  }
  for (int64_t i = 0; i < n; ++i) {
    const int64_t j = i / kEvery;
    const double t = static_cast<double>(i % kEvery) / kEvery;
    const float next = j + 1 < static_cast<int64_t>(anchors.size()) ? anchors[j + 1] : anchors[j];
    floor[i] = static_cast<float>(anchors[j] * (1 - t) + next * t);
  }
  return floor;
}

}  // namespace

// How fast the spectrum's shape moves at syllable rate, per step, in dB: the bands' levels
// (against their mean) smoothed over 30 ms, less their mean over a quarter second, as an RMS over
// the bands and a fifth of a second. Speech moves its formants a few times a second and each band
// on its own; held chords, a tremolo or a swell, a beat that lifts every band at once, and steady
// noise barely move the shape.
std::vector<float> ShapeModulation(const std::vector<Shape>& shape) {
  constexpr int64_t kSmooth = 1;   // steps each side
  constexpr int64_t kSlow = 12;    // steps each side of the mean taken out
  constexpr int64_t kSpread = 10;  // steps each side of the RMS
  const auto n = static_cast<int64_t>(shape.size());
  std::vector<float> out(shape.size(), 0.0f);
  if (n == 0)
    return out;
  // Prefix sums per band, then of the squared deviations.
  std::vector<double> sums(static_cast<size_t>(n + 1));
  std::vector<double> smooth(static_cast<size_t>(n));
  std::vector<double> smoothSums(static_cast<size_t>(n + 1));
  std::vector<double> energy(static_cast<size_t>(n), 0.0);
  const auto mean = [&](const std::vector<double>& prefix, int64_t from, int64_t to) {
    from = std::clamp<int64_t>(from, 0, n - 1);
    to = std::clamp<int64_t>(to, 0, n - 1);
    return (prefix[static_cast<size_t>(to + 1)] - prefix[static_cast<size_t>(from)]) /
           static_cast<double>(to - from + 1);
  };
  for (int b = 0; b < kShapeBands; ++b) {
    sums[0] = 0;
    for (int64_t i = 0; i < n; ++i)
      sums[static_cast<size_t>(i + 1)] = sums[static_cast<size_t>(i)] + shape[i][b];
    smoothSums[0] = 0;
    for (int64_t i = 0; i < n; ++i) {
      smooth[static_cast<size_t>(i)] = mean(sums, i - kSmooth, i + kSmooth);
      smoothSums[static_cast<size_t>(i + 1)] =
          smoothSums[static_cast<size_t>(i)] + smooth[static_cast<size_t>(i)];
    }
    for (int64_t i = 0; i < n; ++i) {
      const double d = smooth[static_cast<size_t>(i)] - mean(smoothSums, i - kSlow, i + kSlow);
      energy[static_cast<size_t>(i)] += d * d / kShapeBands;
    }
  }
  std::vector<double> energySums(static_cast<size_t>(n + 1), 0.0);
  for (int64_t i = 0; i < n; ++i)
    energySums[static_cast<size_t>(i + 1)] =
        energySums[static_cast<size_t>(i)] + energy[static_cast<size_t>(i)];
  for (int64_t i = 0; i < n; ++i)
    out[static_cast<size_t>(i)] =
        static_cast<float>(std::sqrt(mean(energySums, i - kSpread, i + kSpread)));
  return out;
}

// Speech is the speech band standing out of a floor that follows the background, in runs whose
// spectral shape moves at syllable rate. The shape test is what keeps a music bed whose loudness
// swings (a tremolo, a swell) from being heard as speech in the pauses.
SpeechProfile DecideSpeech(const SpeechFeatures& features) {
  // Above the floor by this much starts speech; it goes on while above the lower figure.
  constexpr float kStartDb = 9.0f;
  constexpr float kKeepDb = 4.0f;
  // A run is speech only where enough of its loud steps also move the spectrum's shape as
  // speech does: a tremolo or a swell lifts the band over its floor without moving the shape.
  constexpr float kMovingDb = 1.8f;
  constexpr int64_t kLoudSteps = 5;
  constexpr int64_t kBridgeSteps = 15;   // pauses shorter than this stay speech
  constexpr int64_t kShortestSteps = 6;  // bursts shorter than this are not speech
  const auto n = features.StepCount();
  SpeechProfile profile;
  profile.speech.assign(static_cast<size_t>(n), 0);
  profile.level.assign(static_cast<size_t>(n), 0.0f);
  const std::vector<float> floor = NoiseFloor(features.bandEnergyDb);
  const std::vector<float> moving = ShapeModulation(features.shapeDb);
  for (int64_t i = 0; i < n; ++i) {
    profile.level[i] = std::max(0.0f, features.bandEnergyDb[i] - floor[i]);
  }
  // Hysteresis: a run above the keep level that somewhere reaches the start level.
  for (int64_t i = 0; i < n;) {
    if (profile.level[i] < kKeepDb) {
      ++i;
      continue;
    }
    int64_t j = i;
    int64_t loud = 0;
    while (j < n && profile.level[j] >= kKeepDb) {
      loud += profile.level[j] >= kStartDb && moving[j] >= kMovingDb;
      ++j;
    }
    if (loud >= kLoudSteps) {
      std::fill(profile.speech.begin() + i, profile.speech.begin() + j, 1);
    }
    i = j;
  }
  // Bridge short pauses, then drop short bursts.
  int64_t lastEnd = -1;
  for (int64_t i = 0; i < n; ++i) {
    if (!profile.speech[i]) {
      continue;
    }
    if (lastEnd >= 0 && i > lastEnd && i - lastEnd < kBridgeSteps) {
      std::fill(profile.speech.begin() + lastEnd, profile.speech.begin() + i, 1);
    }
    while (i < n && profile.speech[i]) {
      ++i;
    }
    lastEnd = i;
  }
  for (int64_t i = 0; i < n;) {
    if (!profile.speech[i]) {
      ++i;
      continue;
    }
    int64_t j = i;
    while (j < n && profile.speech[j]) {
      ++j;
    }
    if (j - i < kShortestSteps) {
      std::fill(profile.speech.begin() + i, profile.speech.begin() + j, 0);
    }
    i = j;
  }
  return profile;
}

SpeechProfile DetectSpeech(const int16_t* samples, size_t count, int sampleRate) {
  SpeechFeatureMeter meter(sampleRate);
  meter.Feed(samples, count);
  return DecideSpeech(meter.Finish());
}

}  // namespace klatkarz::audio
