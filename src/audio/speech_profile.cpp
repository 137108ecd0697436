#include "audio/speech_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace klatkarz::audio {

namespace {

// Each step is measured over a window centred on the step's start: fine enough in time to place
// an onset within a step, long enough to tell a voice's harmonics from noise.
constexpr int kFftSize = 256;
constexpr double kBandLowHz = 300;
constexpr double kBandHighHz = 3400;
constexpr float kSilenceDb = -20.0f;  // energy floor of digital silence

class Fft {
 public:
  Fft() {
    for (int i = 0; i < kFftSize / 2; ++i) {
      const double a = -2.0 * std::numbers::pi * i / kFftSize;
      twiddle_[i] = {std::cos(a), std::sin(a)};
    }
    for (int i = 0; i < kFftSize; ++i) {
      int r = 0;
      for (int bit = 1, j = i; bit < kFftSize; bit <<= 1, j >>= 1) {
        r = (r << 1) | (j & 1);
      }
      reversed_[i] = r;
    }
  }
  void Transform(std::array<std::complex<double>, kFftSize>& data) const {
    for (int i = 0; i < kFftSize; ++i) {
      if (i < reversed_[i]) {
        std::swap(data[i], data[reversed_[i]]);
      }
    }
    for (int len = 2; len <= kFftSize; len <<= 1) {
      const int step = kFftSize / len;
      for (int i = 0; i < kFftSize; i += len) {
        for (int k = 0; k < len / 2; ++k) {
          const std::complex<double> t = twiddle_[k * step] * data[i + k + len / 2];
          data[i + k + len / 2] = data[i + k] - t;
          data[i + k] += t;
        }
      }
    }
  }

 private:
  std::array<std::complex<double>, kFftSize / 2> twiddle_;
  std::array<int, kFftSize> reversed_;
};

}  // namespace

void SpeechFeatures::Append(const SpeechFeatures& other) {
  bandEnergyDb.insert(bandEnergyDb.end(), other.bandEnergyDb.begin(), other.bandEnergyDb.end());
  flatness.insert(flatness.end(), other.flatness.begin(), other.flatness.end());
}

struct SpeechFeatureMeter::State {
  int sampleRate = 16000;
  int stepSamples = 160;
  int firstBin = 0;
  int endBin = 0;
  Fft fft;
  std::array<double, kFftSize> window{};
  // Samples from half a window before the next step to measure; the first step sees silence
  // before the file's start.
  std::vector<float> pending;
  SpeechFeatures features;

  void Measure(const float* centre) {
    std::array<std::complex<double>, kFftSize> data;
    const float* from = centre - kFftSize / 2;
    for (int i = 0; i < kFftSize; ++i) {
      data[i] = {from[i] * window[i], 0.0};
    }
    fft.Transform(data);
    double sum = 0;
    double logSum = 0;
    for (int b = firstBin; b < endBin; ++b) {
      const double power = std::norm(data[b]) + 1e-3;
      sum += power;
      logSum += std::log(power);
    }
    const int bins = endBin - firstBin;
    const double mean = sum / bins;
    features.bandEnergyDb.push_back(
        std::max(kSilenceDb, static_cast<float>(10.0 * std::log10(mean))));
    features.flatness.push_back(static_cast<float>(std::exp(logSum / bins) / mean));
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
  for (int i = 0; i < kFftSize; ++i) {
    s.window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 0.5) / kFftSize);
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

SpeechProfile DecideSpeech(const SpeechFeatures& features) {
  // Above the floor by this much starts speech; it goes on while above the lower figure.
  constexpr float kStartDb = 9.0f;
  constexpr float kKeepDb = 4.0f;
  constexpr int64_t kBridgeSteps = 15;   // pauses shorter than this stay speech
  constexpr int64_t kShortestSteps = 6;  // bursts shorter than this are not speech
  const auto n = features.StepCount();
  SpeechProfile profile;
  profile.speech.assign(static_cast<size_t>(n), 0);
  profile.level.assign(static_cast<size_t>(n), 0.0f);
  const std::vector<float> floor = NoiseFloor(features.bandEnergyDb);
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
    bool loud = false;
    while (j < n && profile.level[j] >= kKeepDb) {
      loud = loud || profile.level[j] >= kStartDb;
      ++j;
    }
    if (loud) {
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
