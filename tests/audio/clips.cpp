/*
 * Builds 16 kHz mono test audio with known speech positions, by running ffmpeg, espeak-ng and sox
 * through the shell and by synthesising drums, singing and rain in code. Both scene builders
 * follow one path: voices are laid on a silent track, truth and onsets are measured on that track
 * alone, then a background is scaled against the speech level and added. Because the truth is
 * taken before mixing, no background can change it. Generated pieces go into the caller's folder,
 * which must already exist, while recorded voices are loaded once and shared by the crowd and the
 * voice scripts.
 */
#include "clips.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace klatkarz::audio::clips {

namespace {

// The ffmpeg and sox commands below spell out 16000 as text, so a change here must be made there
// too.
constexpr int kRate = 16000;
// 160 samples, or 10 ms: the unit of `truth` and `onsetSteps`.
constexpr int kStep = kRate / 100;

// Covers the half-open range [from, to) and gives 0 for an empty one. There is no bounds check, so
// callers keep `to` within the samples.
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
  // mkdtemp replaces the X's in the buffer itself, so `pattern` has to be writable and holds the
  // real folder name afterwards.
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
  // Passing `error` makes a failed removal set a code instead of throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
      // quote and opens a new string: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Blocks until the command has ended, so callers can open its output file right after a true
// result.
bool RunQuietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<int16_t> ReadSamples(const std::string& path) {
  const std::string raw = path + ".raw";
  // -nostdin stops ffmpeg from waiting for keys, and -y lets it replace a raw file left from an
  // earlier run.
  if (!RunQuietly("ffmpeg -nostdin -y -i " + Quoted(path) + " -ac 1 -ar 16000 -f s16le " +
                  Quoted(raw))) {
    throw std::runtime_error("ffmpeg could not read " + path);
  }
  std::ifstream in(raw, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  // Bytes are copied unchanged, so the s16le output is read correctly on a little-endian machine.
  // An odd last byte is dropped by the division above.
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  std::filesystem::remove(raw);
  return samples;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  // Both helpers write the machine's own byte order, which has to be little-endian for a valid WAV
  // file.
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The size counts everything after this field: 36 more header bytes plus the samples. One second
  // at 16 kHz has 32000 data bytes, so 32036 is written.
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format block, in fixed order: its size, PCM, one channel, samples per second, bytes per
  // second, bytes per frame and bits per sample.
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

// `startsSeconds` needs at least one entry per sentence, since it is indexed without a check.
SpeechScene MakeSpeechScene(const std::string& folder, const std::vector<std::string>& sentences,
                            const std::vector<double>& startsSeconds, double lengthSeconds,
                            Background background, double speechOverBackgroundDb) {
  const auto length = static_cast<size_t>(lengthSeconds * kRate);
  std::vector<int16_t> clean(length, 0);
  SpeechScene scene;
  for (size_t i = 0; i < sentences.size(); ++i) {
    // The name comes from the text, so later scenes in the same folder reuse a sentence already
    // spoken instead of running espeak-ng again.
    const std::string wav =
        folder + "/sentence" + std::to_string(std::hash<std::string>{}(sentences[i])) + ".wav";
    if (!std::filesystem::exists(wav) &&
        !RunQuietly("espeak-ng -v pl -s 150 -w " + Quoted(wav) + " " + Quoted(sentences[i]))) {
      throw std::runtime_error("espeak-ng failed");
    }
    const std::vector<int16_t> voice = ReadSamples(wav);
    const auto at = static_cast<size_t>(startsSeconds[i] * kRate);
    // A voice running past the end of the scene is cut. Samples are assigned rather than added, so
    // where two sentences overlap the later one replaces the earlier.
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
    // The factor is 10^-1.5, about 0.032: with a loudest step of 5000, steps above roughly 158
    // count as speech. The strict comparison leaves a fully silent scene without any speech, as 0
    // > 0 is false.
    scene.truth[s] = Rms(clean, s * kStep, (s + 1) * kStep) > loudest * std::pow(10, -30 / 20.0);
    if (scene.truth[s] && (s == 0 || !scene.truth[s - 1])) {
      // An utterance starts where the truth turns on after at least 0.3 s of quiet.
      bool quietBefore = true;
      // Looks back over at most 30 steps, all decided by earlier rounds of this loop. A 12-step
      // gap inside a sentence thus starts no new utterance, while speech at step 0 does, because
      // the range is empty.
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
    // One second more than the scene, so that the noise covers it to the end.
    const std::string seconds = std::to_string(lengthSeconds + 1);
    // -R makes sox repeat the same random noise on each run. The music is four half-second chords
    // with one note per channel, which a second sox folds to mono and repeats. For 19 s the count
    // is 9 + 1 = 10 repeats after the first pass, 22 s in total.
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
    // If the background is shorter than the scene, the rest stays silent.
    std::copy_n(noise.begin(), std::min(noise.size(), length), back.begin());
  }
  // Levels compared over the speech's steps and the whole background.
  double speechSum = 0;
  size_t speechSteps = 0;
  for (size_t s = 0; s < steps; ++s) {
    if (scene.truth[s]) {
      const double r = Rms(clean, s * kStep, (s + 1) * kStep);
      // Squares are summed because steps have equal length: the root of their mean is the RMS over
      // all the speech steps together.
      speechSum += r * r;
      ++speechSteps;
    }
  }
  // The lower bound of 1 avoids dividing by zero when no step is speech. The level is then 0,
  // which also makes the gain 0 and mutes the background.
  const double speechRms = std::sqrt(speechSum / std::max<size_t>(speechSteps, 1));
  const double backRms = Rms(back, 0, length);
  // With speech at 2000, background at 4000 and 20 dB asked for, the gain is 0.5 * 0.1 = 0.05,
  // bringing the background to 200.
  const double gain =
      backRms > 0 ? speechRms / backRms * std::pow(10, -speechOverBackgroundDb / 20) : 0.0;
  scene.mix.resize(length);
  for (size_t i = 0; i < length; ++i) {
    const double v = clean[i] + gain * back[i];
    // Clamped first, because converting a double outside the int16_t range is undefined.
    scene.mix[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  return scene;
}

std::vector<TimedLine> TimeLikeAPerson(const SpeechScene& scene, std::mt19937& random) {
  std::uniform_real_distribution<double> early(0, 100), late(300, 900);
  std::vector<TimedLine> lines;
  for (size_t i = 0; i < scene.onsetSteps.size(); ++i) {
    const int64_t onset = scene.onsetSteps[i];
    // An utterance owns the steps up to the next onset, or up to the end of the scene for the last
    // one.
    const int64_t next = i + 1 < scene.onsetSteps.size() ? scene.onsetSteps[i + 1]
                                                         : static_cast<int64_t>(scene.truth.size());
    // Keeps the last audible step, so short gaps inside the utterance don't end the subtitle
    // early.
    int64_t last = onset;
    for (int64_t s = onset; s < next; ++s)
      if (scene.truth[static_cast<size_t>(s)])
        last = s;
    // Steps become ms by a factor of 10. For onset 100 and last step 249 the start falls in
    // 900-1000 and the end in 2800-3400. An onset within the first 10 steps can give a negative
    // start.
    lines.push_back({onset * 10.0 - early(random), (last + 1) * 10.0 + late(random)});
  }
  return lines;
}

std::string MakeFilm(const std::string& folder, const SpeechScene& scene) {
  const std::string wav = folder + "/speech.wav";
  WriteWav(wav, scene.mix, kRate);
  const std::string video = folder + "/film.mkv";
  // The black picture has no end of its own, so -shortest is what stops ffmpeg when the sound is
  // over. PCM audio keeps the samples free of coding loss.
  if (!RunQuietly("ffmpeg -nostdin -y -f lavfi -i color=c=black:s=64x36:r=25 -i " + Quoted(wav) +
                  " -shortest -c:v mpeg4 -c:a pcm_s16le " + Quoted(video)))
    throw std::runtime_error("ffmpeg could not make the film");
  return video;
}

}  // namespace klatkarz::audio::clips

namespace klatkarz::audio::clips {

namespace {

// HaveRecordedMaterial checks these four paths, so a new one belongs in that check as well.
constexpr const char* kVoiceFolder = "/usr/share/pocketsphinx/test/data";
constexpr const char* kMusicFile = "/usr/share/games/frozen-bubble/snd/frozen-mainzik-1p.ogg";
constexpr const char* kApplauseFile = "/usr/share/games/frozen-bubble/snd/applause.ogg";
constexpr const char* kEffectsFolder = "/usr/share/games/chromium-bsu/wav";

// Samples of a raw 16 kHz mono file (the package's .raw recordings have no header).
std::vector<int16_t> ReadRaw(const std::string& path) {
  // A file that can't be opened yields no samples rather than an exception, unlike ReadSamples.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

// The utterance without the quiet before and after it.
std::vector<int16_t> Trimmed(const std::vector<int16_t>& samples) {
  const size_t steps = samples.size() / kStep;
  double loudest = 0;
  for (size_t s = 0; s < steps; ++s)
    loudest = std::max(loudest, Rms(samples, s * kStep, (s + 1) * kStep));
  // `steps` stands for "nothing found": a silent or very short recording leaves it in place and
  // comes back empty.
  size_t first = steps;
  size_t last = 0;
  for (size_t s = 0; s < steps; ++s) {
    // The same 30 dB rule as the scenes' truth, so a trimmed utterance begins and ends with a step
    // that counts as audible by its own loudest step.
    if (Rms(samples, s * kStep, (s + 1) * kStep) > loudest * std::pow(10, -30 / 20.0)) {
      first = std::min(first, s);
      last = s;
    }
  }
  if (first >= steps)
    return {};
  return {samples.begin() + static_cast<std::ptrdiff_t>(first * kStep),
          samples.begin() + static_cast<std::ptrdiff_t>((last + 1) * kStep)};
}

// Repeats `part` to `length` samples (none: silence).
std::vector<double> Looped(const std::vector<int16_t>& part, size_t length) {
  std::vector<double> out(length, 0.0);
  // Without this return the modulo below would divide by zero.
  if (part.empty())
    return out;
  for (size_t i = 0; i < length; ++i)
    out[i] = part[i % part.size()];
  return out;
}

// A two-pole resonator, for drums and the sung vowels.
struct Resonator {
  double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
  // The bandwidth sets the pole radius `r`, which stays below 1 for a positive bandwidth, so the
  // ringing dies out. A wider band gives a smaller `r` and a faster decay: 120 Hz gives about
  // 0.977.
  Resonator(double hz, double bandwidthHz) {
    const double r = std::exp(-std::numbers::pi * bandwidthHz / kRate);
    a1 = 2 * r * std::cos(2 * std::numbers::pi * hz / kRate);
    a2 = -r * r;
    gain = 1 - r;
  }
  // Each output depends on the two before it, so samples must be fed in order, and separate sounds
  // need separate objects.
  double operator()(double x) {
    const double y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

std::vector<double> Beat(size_t length, std::mt19937& random) {
  std::vector<double> out(length, 0.0);
  std::normal_distribution<double> noise(0, 1);
  const size_t beat = kRate / 2;  // 120 a minute
  // Moves in half beats of 4000 samples, 250 ms, the same length as a hit's loop below, so hits
  // meet without overlapping.
  for (size_t at = 0; at < length; at += beat / 2) {
    const size_t n = at / (beat / 2);
    // Over eight half beats the kick falls on 0, 4 and 5 and the snare on 2 and 6, while the hat
    // sounds on all of them.
    const bool kick = n % 4 == 0 || n % 8 == 5;
    const bool snare = n % 4 == 2;
    Resonator body(180, 120), hat(7000, 3000);
    for (size_t i = 0; i < kRate / 4 && at + i < length; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double v = 0.25 * hat(noise(random)) * std::exp(-t * 60) * 3;
      // The sine's phase is the integral of a falling pitch, 50 + 60 * exp(-30t) Hz, so the kick
      // drops from 110 Hz towards 50 Hz.
      if (kick)
        v += std::sin(2 * std::numbers::pi * (50 * t + 60 * (1 - std::exp(-t * 30)) / 30)) *
             std::exp(-t * 12);
      if (snare)
        v += 0.6 * body(noise(random)) * std::exp(-t * 18) * 4 +
             0.3 * noise(random) * std::exp(-t * 25);
      out[at + i] += v;
    }
  }
  return out;
}

// A voice singing a melody on held vowels: a pulse train at the note's pitch with vibrato, shaped
// by the vowel's formants. Harmonic and pitch-continuous like speech, but in long notes.
std::vector<double> SungMelody(size_t length) {
  static constexpr double kNotes[] = {220, 247, 262, 294, 262, 247, 196, 220};
  static constexpr std::array<std::array<double, 2>, 4> kVowels = {
      {{{730, 1090}}, {{570, 840}}, {{530, 1840}}, {{300, 870}}}};
  std::vector<double> out(length, 0.0);
  const size_t note = kRate * 3 / 4;
  // Counts cycles and is carried from note to note, so the pulse train doesn't jump where the
  // pitch changes.
  double phase = 0;
  for (size_t n = 0; n * note < length; ++n) {
    Resonator f1(kVowels[n % 4][0], 90), f2(kVowels[n % 4][1], 110);
    for (size_t i = 0; i < note && n * note + i < length; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Vibrato of 1.2 % at 5.5 Hz: a 220 Hz note moves between about 217.4 and 222.6 Hz.
      const double pitch = kNotes[n % 8] * (1 + 0.012 * std::sin(2 * std::numbers::pi * 5.5 * t));
      phase += pitch / kRate;
      const double pulse = phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
      // Fades in over the first 0.05 s and out over the last 0.05 s. The 0.75 is the note's length
      // in seconds and must follow `note`, or the envelope would go negative or end abruptly.
      const double envelope = std::min(1.0, t * 20) * std::min(1.0, (0.75 - t) * 20);
      out[n * note + i] = envelope * (f1(pulse) * 3 + f2(pulse) * 2);
    }
  }
  return out;
}

// Drops on a roof over a hiss of rain.
std::vector<double> Rain(size_t length, std::mt19937& random) {
  std::vector<double> out(length, 0.0);
  std::normal_distribution<double> noise(0, 1);
  std::uniform_real_distribution<double> pitch(1500, 5000), when(0, 1);
  Resonator hiss(3000, 4000);
  for (size_t i = 0; i < length; ++i)
    out[i] = hiss(noise(random)) * 3;
  // Gaps are below 800 samples, 50 ms, averaging about 40 drops a second. A gap of 0 just puts two
  // drops in the same place.
  for (size_t at = 0; at < length; at += static_cast<size_t>(when(random) * kRate / 20)) {
    Resonator drop(pitch(random), 400);
    const double strength = 2 + 6 * when(random);
    // A single impulse sets the resonator ringing, and 20 ms of that ring is the drop.
    for (size_t i = 0; i < kRate / 50 && at + i < length; ++i)
      out[at + i] += strength * drop(i == 0 ? 30.0 : 0.0);
  }
  return out;
}

// Applause and a murmur of many far-off voices, none of them followable.
std::vector<double> Crowd(size_t length, std::mt19937& random) {
  std::vector<double> out = Looped(ReadSamples(kApplauseFile), length);
  const auto& voices = RecordedVoices();
  // Checked before `pick` is built, because size() - 1 would wrap around on an empty list.
  if (voices.empty())
    throw std::runtime_error("no recorded voices for the crowd");
  std::uniform_int_distribution<size_t> pick(0, voices.size() - 1);
  std::vector<double> murmur(length, 0.0);
  // Ten independent chains of utterances, each starting within the first 2 s and pausing for less
  // than half a second between voices.
  for (int layer = 0; layer < 10; ++layer) {
    size_t at = random() % (kRate * 2);
    while (at < length) {
      const auto& voice = voices[pick(random)];
      for (size_t i = 0; i < voice.size() && at + i < length; ++i)
        murmur[at + i] += voice[i];
      at += voice.size() + random() % (kRate / 2);
    }
  }
  // One filter centred on 800 Hz over the summed voices dulls them, as distance would.
  Resonator far(800, 1500);
  for (size_t i = 0; i < length; ++i)
    out[i] = out[i] * 0.5 + far(murmur[i]) * 0.6;
  return out;
}

}  // namespace

const std::vector<std::vector<int16_t>>& RecordedVoices() {
  // Filled on the first call and kept for the whole run, so material installed later isn't
  // noticed.
  static const std::vector<std::vector<int16_t>> voices = [] {
    std::vector<std::vector<int16_t>> out;
    if (!HaveRecordedMaterial())
      return out;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kVoiceFolder)) {
      const std::string path = entry.path().string();
      if (entry.path().extension() == ".wav" || entry.path().extension() == ".raw")
        files.push_back(path);
    }
    // Directory order is unspecified. Sorting keeps each index on the same recording, which seeded
    // picks and shuffles rely on to be repeatable.
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
      std::vector<int16_t> samples = path.ends_with(".raw") ? ReadRaw(path) : ReadSamples(path);
      samples = Trimmed(samples);
      // Recordings with half a second or less left after trimming are left out.
      if (samples.size() > kRate / 2)
        out.push_back(std::move(samples));
    }
    return out;
  }();
  return voices;
}

bool HaveRecordedMaterial() {
  return std::filesystem::is_directory(kVoiceFolder) && std::filesystem::exists(kMusicFile) &&
         std::filesystem::exists(kApplauseFile) && std::filesystem::is_directory(kEffectsFolder);
}

const char* BedName(Bed bed) {
  switch (bed) {
    case Bed::Silence:
      return "silence";
    case Bed::Chords:
      return "chords";
    case Bed::Tremolo:
      return "tremolo";
    case Bed::Beat:
      return "beat";
    case Bed::Song:
      return "song";
    case Bed::Crowd:
      return "crowd";
    case Bed::Rain:
      return "rain";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // bed lacks a name.
  return "?";
}

SpeechScene MakeFilmScene(const std::string& folder,
                          const std::vector<std::vector<int16_t>>& voices,
                          const std::vector<double>& startsSeconds, double lengthSeconds, Bed bed,
                          double speechOverBedDb, bool effects, unsigned seed) {
  const auto length = static_cast<size_t>(lengthSeconds * kRate);
  std::mt19937 random(seed);
  std::vector<double> clean(length, 0.0);
  // Stops at the shorter of the two lists. Unlike in MakeSpeechScene, overlapping voices are added
  // together.
  for (size_t i = 0; i < voices.size() && i < startsSeconds.size(); ++i) {
    const auto at = static_cast<size_t>(startsSeconds[i] * kRate);
    for (size_t k = 0; k < voices[i].size() && at + k < length; ++k)
      clean[at + k] += voices[i][k];
  }
  // A clamped copy for measuring truth and level; the mix itself starts from the unclamped sums.
  std::vector<int16_t> cleanSamples(length);
  for (size_t i = 0; i < length; ++i)
    cleanSamples[i] = static_cast<int16_t>(std::clamp(clean[i], -32768.0, 32767.0));
  SpeechScene scene;
  const size_t steps = length / kStep;
  double loudest = 0;
  for (size_t s = 0; s < steps; ++s)
    loudest = std::max(loudest, Rms(cleanSamples, s * kStep, (s + 1) * kStep));
  scene.truth.assign(steps, 0);
  double speechSum = 0;
  size_t speechSteps = 0;
  for (size_t s = 0; s < steps; ++s) {
    const double r = Rms(cleanSamples, s * kStep, (s + 1) * kStep);
    scene.truth[s] = r > loudest * std::pow(10, -30 / 20.0);
    if (scene.truth[s]) {
      speechSum += r * r;
      ++speechSteps;
    }
  }
  for (size_t s = 0; s < steps; ++s) {
    if (!scene.truth[s] || (s > 0 && scene.truth[s - 1]))
      continue;
    bool quietBefore = true;
    for (size_t b = s >= 30 ? s - 30 : 0; b < s; ++b)
      quietBefore = quietBefore && !scene.truth[b];
    if (quietBefore)
      scene.onsetSteps.push_back(static_cast<int64_t>(s));
  }
  const double speechRms =
      std::sqrt(speechSum / static_cast<double>(std::max<size_t>(speechSteps, 1)));

  std::vector<double> back(length, 0.0);
  const std::string seconds = std::to_string(static_cast<int>(lengthSeconds) + 1);
  switch (bed) {
    case Bed::Silence:
      break;
    case Bed::Chords: {
      const std::string wav = folder + "/chords.wav";
      if (!RunQuietly("sox -R -n -r 16000 -c 3 " + Quoted(wav + ".3.wav") +
                      " synth 0.5 pluck C3 pluck E4 pluck G4 : synth 0.5 pluck A2 pluck C4 pluck E4"
                      " : synth 0.5 pluck F2 pluck A3 pluck C4 : synth 0.5 pluck G2 pluck B3 pluck"
                      " D4 && sox " +
                      Quoted(wav + ".3.wav") + " -c 1 " + Quoted(wav)))
        throw std::runtime_error("sox failed");
      // The four chords last 2 s, and Looped repeats them to the scene's length.
      back = Looped(ReadSamples(wav), length);
      break;
    }
    case Bed::Tremolo: {
      const std::string wav = folder + "/tremolo.wav";
      if (!RunQuietly("sox -R -n -r 16000 -c 3 " + Quoted(wav + ".3.wav") + " synth " + seconds +
                      " sawtooth C3 sawtooth G3 sawtooth E4 lowpass 2500 tremolo 1 70 && sox " +
                      Quoted(wav + ".3.wav") + " -c 1 " + Quoted(wav)))
        throw std::runtime_error("sox failed");
      // The swell factor applied next runs from 10^-0.15 to 10^0.15, about 0.71 to 1.41, or 3 dB
      // to each side.
      back = Looped(ReadSamples(wav), length);
      // The slow swell: up and down by 6 dB over 12 s.
      for (size_t i = 0; i < length; ++i)
        back[i] *= std::pow(10, 0.15 * std::sin(2 * std::numbers::pi * i / (12.0 * kRate)));
      break;
    }
    case Bed::Beat:
      back = Beat(length, random);
      break;
    case Bed::Song: {
      // The first minute is dropped only if what remains still fills the scene; otherwise the
      // track plays from its beginning and loops if needed.
      std::vector<int16_t> music = ReadSamples(kMusicFile);
      // From a minute in, where the tune is in full swing.
      if (music.size() > 60 * kRate + length)
        music.erase(music.begin(), music.begin() + 60 * kRate);
      back = Looped(music, length);
      const std::vector<double> voice = SungMelody(length);
      // Taken before the voice is added, so the singing can be set to 0.7 of the music's level,
      // about 3 dB under it.
      const double musicRms =
          std::sqrt(std::inner_product(back.begin(), back.end(), back.begin(), 0.0) /
                    static_cast<double>(length));
      const double voiceRms =
          std::sqrt(std::inner_product(voice.begin(), voice.end(), voice.begin(), 0.0) /
                    static_cast<double>(length));
      for (size_t i = 0; i < length; ++i)
        back[i] += voice[i] * musicRms / std::max(voiceRms, 1e-9) * 0.7;
      break;
    }
    case Bed::Crowd:
      back = Crowd(length, random);
      break;
    case Bed::Rain:
      back = Rain(length, random);
      break;
  }
  const double backRms = std::sqrt(std::inner_product(back.begin(), back.end(), back.begin(), 0.0) /
                                   static_cast<double>(length));
  // Bangs are added after this, so they don't affect the bed's level.
  const double gain = backRms > 0 ? speechRms / backRms * std::pow(10, -speechOverBedDb / 20) : 0.0;
  std::vector<double> mix(length);
  for (size_t i = 0; i < length; ++i)
    mix[i] = clean[i] + gain * back[i];

  if (effects) {
    // Bangs as loud as the speech in pauses of 1.5 s or more, well clear of the lines.
    std::vector<std::vector<int16_t>> bangs;
    for (const char* name : {"exploBig.wav", "boom.wav", "exploStd.wav", "exploPop.wav"})
      bangs.push_back(Trimmed(ReadSamples(std::string(kEffectsFolder) + "/" + name)));
    size_t which = 0;
    for (size_t s = 0; s < steps;) {
      if (scene.truth[s]) {
        ++s;
        continue;
      }
      // Finds the whole pause [s, end). It gets a bang only with speech on both sides and at least
      // 200 steps, 2 s, so quiet at the start and end of the scene stays free of them.
      size_t end = s;
      while (end < steps && !scene.truth[end])
        ++end;
      // Half a second clear of the lines either side.
      if (s > 0 && end < steps && end - s >= 200) {
        const auto& bang = bangs[which++ % bangs.size()];
        const size_t from = (s + 50) * kStep;
        // The bang is cut 50 steps before the next line. For a pause from 300 to 520 it starts at
        // step 350 and has at most 120 steps, 19200 samples.
        const size_t fits = std::min(bang.size(), (end - 50) * kStep - from);
        // Measured over the part that fits, so a cut bang still matches the speech level. The
        // floor of 1.0 below avoids dividing by zero.
        const double bangRms = Rms(bang, 0, fits);
        for (size_t i = 0; i < fits; ++i)
          mix[from + i] += bang[i] * speechRms / std::max(bangRms, 1.0);
      }
      s = end;
    }
  }
  scene.mix.resize(length);
  for (size_t i = 0; i < length; ++i)
    scene.mix[i] = static_cast<int16_t>(std::clamp(mix[i], -32768.0, 32767.0));
  return scene;
}

VoiceScript MakeVoiceScript(unsigned seed, int rounds, double longestPause) {
  VoiceScript script;
  const auto& voices = RecordedVoices();
  std::vector<size_t> order;
  for (int round = 0; round < rounds; ++round)
    for (size_t i = 0; i < voices.size(); ++i)
      order.push_back(i);
  std::mt19937 random(seed);
  std::shuffle(order.begin(), order.end(), random);
  // `longestPause` must be at least 0.6, as the distribution requires ordered bounds.
  std::uniform_real_distribution<double> pause(0.6, longestPause);
  double t = 1.5;
  for (size_t i : order) {
    script.voices.push_back(voices[i]);
    script.starts.push_back(t);
    // A 32000-sample utterance at 1.5 s followed by a 1 s pause puts the next one at 4.5 s.
    t += static_cast<double>(voices[i].size()) / 16000 + pause(random);
  }
  // `t` already includes the pause drawn after the last utterance, so at least 1.6 s follow it.
  // With no recordings the length is 2.5 s.
  script.length = t + 1;
  return script;
}

}  // namespace klatkarz::audio::clips
