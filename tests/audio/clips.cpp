#include "clips.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace klatkarz::audio::clips {

namespace {

constexpr int kRate = 16000;
constexpr int kStep = kRate / 100;

double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "klatkarz-audio-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("no temporary folder");
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // A test may have taken the write permission away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

bool RunQuietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<int16_t> ReadSamples(const std::string& path) {
  const std::string raw = path + ".raw";
  if (!RunQuietly("ffmpeg -nostdin -y -i " + Quoted(path) + " -ac 1 -ar 16000 -f s16le " +
                  Quoted(raw))) {
    throw std::runtime_error("ffmpeg could not read " + path);
  }
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  std::filesystem::remove(raw);
  return samples;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * 2));
  put16(2);
  put16(16);
  out.write("data", 4);
  put32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

const std::vector<std::string>& PolishDialogue() {
  static const std::vector<std::string> sentences = {
      "Dzień dobry, czy zastałem pana Kowalskiego?",
      "Nie ma go, wyjechał wczoraj wieczorem.",
      "A kiedy wróci?",
      "Tego nikt nie wie, może za tydzień.",
      "Szkoda, miałem dla niego ważną wiadomość.",
      "Proszę ją zostawić u mnie.",
      "Dobrze, ale to musi zostać między nami.",
      "Oczywiście, nikomu nie powiem.",
      "Statek odpływa o północy z portu w Gdańsku.",
      "Rozumiem. Przekażę mu wszystko.",
      "Gdzie byłeś przez cały dzień?",
      "W bibliotece, szukałem starych map.",
      "Znalazłeś coś ciekawego?",
      "Tylko jedną, ale bardzo dokładną.",
      "Pokaż mi ją jutro rano.",
      "Nie mogę, zabrał ją profesor.",
      "To zmienia postać rzeczy.",
      "Musimy jechać do Krakowa jeszcze dziś.",
      "Pociąg odjeżdża za godzinę.",
      "Zdążymy, jeśli się pospieszymy.",
  };
  return sentences;
}

SpeechScene MakeSpeechScene(const std::string& folder, const std::vector<std::string>& sentences,
                            const std::vector<double>& startsSeconds, double lengthSeconds,
                            Background background, double speechOverBackgroundDb) {
  const auto length = static_cast<size_t>(lengthSeconds * kRate);
  std::vector<int16_t> clean(length, 0);
  SpeechScene scene;
  for (size_t i = 0; i < sentences.size(); ++i) {
    const std::string wav =
        folder + "/sentence" + std::to_string(std::hash<std::string>{}(sentences[i])) + ".wav";
    if (!std::filesystem::exists(wav) &&
        !RunQuietly("espeak-ng -v pl -s 150 -w " + Quoted(wav) + " " + Quoted(sentences[i]))) {
      throw std::runtime_error("espeak-ng failed");
    }
    const std::vector<int16_t> voice = ReadSamples(wav);
    const auto at = static_cast<size_t>(startsSeconds[i] * kRate);
    for (size_t k = 0; k < voice.size() && at + k < length; ++k) {
      clean[at + k] = voice[k];
    }
  }
  // The truth: steps where the clean voice is within 30 dB of its loudest step.
  const size_t steps = length / kStep;
  double loudest = 0;
  for (size_t s = 0; s < steps; ++s) {
    loudest = std::max(loudest, Rms(clean, s * kStep, (s + 1) * kStep));
  }
  scene.truth.assign(steps, 0);
  for (size_t s = 0; s < steps; ++s) {
    scene.truth[s] = Rms(clean, s * kStep, (s + 1) * kStep) > loudest * std::pow(10, -30 / 20.0);
    if (scene.truth[s] && (s == 0 || !scene.truth[s - 1])) {
      // An utterance starts where the truth turns on after at least 0.3 s of quiet.
      bool quietBefore = true;
      for (size_t b = s >= 30 ? s - 30 : 0; b < s; ++b) {
        quietBefore = quietBefore && !scene.truth[b];
      }
      if (quietBefore) {
        scene.onsetSteps.push_back(static_cast<int64_t>(s));
      }
    }
  }

  std::vector<int16_t> back(length, 0);
  if (background != Background::Silence) {
    const std::string wav =
        folder + (background == Background::PinkNoise ? "/pink.wav" : "/music.wav");
    const std::string seconds = std::to_string(lengthSeconds + 1);
    const bool made =
        background == Background::PinkNoise
            ? RunQuietly("sox -R -n -r 16000 -c 1 " + Quoted(wav) + " synth " + seconds +
                         " pinknoise")
            : RunQuietly(
                  "sox -R -n -r 16000 -c 3 " + Quoted(wav + ".chords.wav") +
                  " synth 0.5 pluck C3 pluck E4 pluck G4 : synth 0.5 pluck A2 pluck C4 pluck E4"
                  " : synth 0.5 pluck F2 pluck A3 pluck C4 : synth 0.5 pluck G2 pluck B3 pluck D4"
                  " && sox " +
                  Quoted(wav + ".chords.wav") + " -c 1 " + Quoted(wav) + " repeat " +
                  std::to_string(static_cast<int>(lengthSeconds / 2) + 1));
    if (!made) {
      throw std::runtime_error("sox failed");
    }
    const std::vector<int16_t> noise = ReadSamples(wav);
    std::copy_n(noise.begin(), std::min(noise.size(), length), back.begin());
  }
  // Levels compared over the speech's steps and the whole background.
  double speechSum = 0;
  size_t speechSteps = 0;
  for (size_t s = 0; s < steps; ++s) {
    if (scene.truth[s]) {
      const double r = Rms(clean, s * kStep, (s + 1) * kStep);
      speechSum += r * r;
      ++speechSteps;
    }
  }
  const double speechRms = std::sqrt(speechSum / std::max<size_t>(speechSteps, 1));
  const double backRms = Rms(back, 0, length);
  const double gain =
      backRms > 0 ? speechRms / backRms * std::pow(10, -speechOverBackgroundDb / 20) : 0.0;
  scene.mix.resize(length);
  for (size_t i = 0; i < length; ++i) {
    const double v = clean[i] + gain * back[i];
    scene.mix[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  return scene;
}

std::vector<TimedLine> TimeLikeAPerson(const SpeechScene& scene, std::mt19937& random) {
  std::uniform_real_distribution<double> early(0, 100), late(300, 900);
  std::vector<TimedLine> lines;
  for (size_t i = 0; i < scene.onsetSteps.size(); ++i) {
    const int64_t onset = scene.onsetSteps[i];
    const int64_t next = i + 1 < scene.onsetSteps.size() ? scene.onsetSteps[i + 1]
                                                         : static_cast<int64_t>(scene.truth.size());
    int64_t last = onset;
    for (int64_t s = onset; s < next; ++s)
      if (scene.truth[static_cast<size_t>(s)])
        last = s;
    lines.push_back({onset * 10.0 - early(random), (last + 1) * 10.0 + late(random)});
  }
  return lines;
}

std::string MakeFilm(const std::string& folder, const SpeechScene& scene) {
  const std::string wav = folder + "/speech.wav";
  WriteWav(wav, scene.mix, kRate);
  const std::string video = folder + "/film.mkv";
  if (!RunQuietly("ffmpeg -nostdin -y -f lavfi -i color=c=black:s=64x36:r=25 -i " + Quoted(wav) +
                  " -shortest -c:v mpeg4 -c:a pcm_s16le " + Quoted(video)))
    throw std::runtime_error("ffmpeg could not make the film");
  return video;
}

}  // namespace klatkarz::audio::clips
