#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace klatkarz::audio {

// Speech or not per 10 ms step from the start of the file, plus the loudness per step, which
// lets an aligner place speech onsets more finely than the yes/no decision does.
struct SpeechProfile {
  static constexpr int kStepMs = 10;
  std::vector<uint8_t> speech;  // 1 = speech in that step, 0 = none
  std::vector<float> level;     // speech-band loudness above the noise floor, in dB (>= 0)
  int64_t StepCount() const { return static_cast<int64_t>(speech.size()); }
  double DurationSeconds() const { return StepCount() * kStepMs / 1000.0; }
};

// Per-step measurements taken while the audio streams by; cheap to keep for a whole film. The
// yes/no decision is taken afterwards over the whole sequence, so the halves of a file measured on
// two threads join without a seam and the noise floor can look both ways.
struct SpeechFeatures {
  static constexpr int kShapeBands = 8;
  using Shape = std::array<float, kShapeBands>;
  std::vector<float> bandEnergyDb;  // energy of the speech band (300-3400 Hz) per step, in dB
  // The spectrum's shape per step: the levels of bands from 250 to 4000 Hz, each against their
  // mean, in dB.
  std::vector<Shape> shapeDb;
  int64_t StepCount() const { return static_cast<int64_t>(bandEnergyDb.size()); }
  void Append(const SpeechFeatures& other);
  // Pads with quiet steps (the quietest measured) or cuts to `steps`.
  void Resize(int64_t steps);
  void DropFront(int64_t steps);
};

// Measures the steps of a stream of mono samples handed over in chunks of any size.
class SpeechFeatureMeter {
 public:
  explicit SpeechFeatureMeter(int sampleRate);
  ~SpeechFeatureMeter();
  SpeechFeatureMeter(const SpeechFeatureMeter&) = delete;
  SpeechFeatureMeter& operator=(const SpeechFeatureMeter&) = delete;

  void Feed(const int16_t* samples, size_t count);
  // Measures a last partial step, if any, and hands over everything measured.
  SpeechFeatures Finish();
  int64_t StepsMeasured() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// How fast the spectrum's shape moves at syllable rate around each step, in dB: high for speech,
// low for music, beats, swells and steady noise.
std::vector<float> ShapeModulation(const std::vector<SpeechFeatures::Shape>& shape);

// The speech decision over a whole sequence of steps.
SpeechProfile DecideSpeech(const SpeechFeatures& features);

// Built from mono samples (8 or 16 kHz: the window is sized for those); usable on a part of a
// file too.
SpeechProfile DetectSpeech(const int16_t* samples, size_t count, int sampleRate);

}  // namespace klatkarz::audio
