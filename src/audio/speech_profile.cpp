#include "audio/speech_profile.h"

namespace klatkarz::audio {

void SpeechFeatures::Append(const SpeechFeatures& other) {
  bandEnergyDb.insert(bandEnergyDb.end(), other.bandEnergyDb.begin(), other.bandEnergyDb.end());
  flatness.insert(flatness.end(), other.flatness.begin(), other.flatness.end());
}

struct SpeechFeatureMeter::State {
  int sampleRate = 16000;
  SpeechFeatures features;
};

SpeechFeatureMeter::SpeechFeatureMeter(int sampleRate) : state_(std::make_unique<State>()) {
  state_->sampleRate = sampleRate;
}
SpeechFeatureMeter::~SpeechFeatureMeter() = default;
void SpeechFeatureMeter::Feed(const int16_t*, size_t) {}
SpeechFeatures SpeechFeatureMeter::Finish() {
  return std::move(state_->features);
}
int64_t SpeechFeatureMeter::StepsMeasured() const {
  return state_->features.StepCount();
}

SpeechProfile DecideSpeech(const SpeechFeatures&) {
  return {};
}

SpeechProfile DetectSpeech(const int16_t* samples, size_t count, int sampleRate) {
  SpeechFeatureMeter meter(sampleRate);
  meter.Feed(samples, count);
  return DecideSpeech(meter.Finish());
}

}  // namespace klatkarz::audio
