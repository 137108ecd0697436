#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace klatkarz::audio::clips {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs a shell command quietly; true when it exits with 0.
bool RunQuietly(const std::string& command);

// Quotes a path for the shell.
std::string Quoted(const std::string& text);

// Mono 16 kHz samples of any file ffmpeg reads.
std::vector<int16_t> ReadSamples(const std::string& path);

// A plain 16-bit mono WAV file.
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate);

// Twenty lines of Polish dialogue for the speech scenes, one or two sentences each.
const std::vector<std::string>& PolishDialogue();

// Polish speech at known times over a background, with the truth per 10 ms step.
struct SpeechScene {
  std::vector<int16_t> mix;
  std::vector<uint8_t> truth;       // 1 where the clean speech is audible
  std::vector<int64_t> onsetSteps;  // first speech step of each utterance
};

enum class Background { Silence, PinkNoise, Music };

// Utterances of `sentences` starting at `startsSeconds`, over `background` whose level sits
// `speechOverBackgroundDb` below the speech's. `folder` holds the generated pieces.
SpeechScene MakeSpeechScene(const std::string& folder, const std::vector<std::string>& sentences,
                            const std::vector<double>& startsSeconds, double lengthSeconds,
                            Background background, double speechOverBackgroundDb);

// Recorded human speech shipped by Debian (pocketsphinx-testdata: read English by several
// speakers), as 16 kHz mono utterances with the silence around them trimmed; empty when the
// package is missing.
const std::vector<std::vector<int16_t>>& RecordedVoices();

// A scene's dialogue: the recorded utterances, each `rounds` times in an order shuffled by
// `seed`, with pauses of 0.6 s to `longestPause` s between them, from 1.5 s on.
struct VoiceScript {
  std::vector<std::vector<int16_t>> voices;
  std::vector<double> starts;  // seconds
  double length = 0;           // seconds, a second after the last utterance
};
VoiceScript MakeVoiceScript(unsigned seed, int rounds, double longestPause);

// What runs under the dialogue of a film scene.
enum class Bed {
  Silence,
  Chords,   // sustained plucked chords, changing every half second
  Tremolo,  // a held chord whose loudness swings by 10 dB once a second, under a slow swell
  Beat,     // a drum machine at 120 beats a minute: kick, snare and hats
  Song,     // a real music track (frozen-bubble-data) with a voice singing over it
  Crowd,    // applause and the murmur of many voices far off
  Rain,     // rain on a roof: filtered noise with drops
};
inline constexpr Bed kEveryBed[] = {Bed::Chords, Bed::Tremolo, Bed::Beat,
                                    Bed::Song,   Bed::Crowd,   Bed::Rain};
const char* BedName(Bed bed);

// A scene as films have it: recorded `voices` at `startsSeconds`, over `bed` sitting
// `speechOverBedDb` under the speech, and (with `effects`) explosions and bangs as loud as the
// speech in the longer pauses between lines. Throws when a tool or the music is missing.
SpeechScene MakeFilmScene(const std::string& folder,
                          const std::vector<std::vector<int16_t>>& voices,
                          const std::vector<double>& startsSeconds, double lengthSeconds, Bed bed,
                          double speechOverBedDb, bool effects, unsigned seed = 1);

// Where a subtitle of an utterance starts and ends, in ms.
struct TimedLine {
  double startMs;
  double endMs;
};

// Subtitles timed to `scene` as a person would: each starts up to 0.1 s before its utterance and
// ends 0.3-0.9 s after the utterance's last audible step. The offsets are drawn from `random`.
std::vector<TimedLine> TimeLikeAPerson(const SpeechScene& scene, std::mt19937& random);

// A Debian package's files the material comes from are on this machine.
bool HaveRecordedMaterial();

// A film of `scene`'s sound under a small black picture at 25 fps, written into `folder` (with the
// sound as "speech.wav" beside it); returns the film's path. Throws when ffmpeg fails.
std::string MakeFilm(const std::string& folder, const SpeechScene& scene);

}  // namespace klatkarz::audio::clips
