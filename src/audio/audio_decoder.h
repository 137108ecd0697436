#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace klatkarz::audio {

// True when `path` leads to a regular file. FFmpeg opens whatever it is given, and a named pipe
// would hold it waiting for a writer, so every file the program opens on its own is asked first.
bool IsRegularFile(const std::string& path);

// Keeps FFmpeg's own log lines ("[matroska,webm @ 0x…] File ended prematurely") off the terminal:
// what goes wrong reaches the user through our own Polish messages. Called before each open, so
// it holds whatever else set the level meanwhile.
void SilenceFfmpegLog();

// One audio stream of a file, decoded to mono 16-bit samples at a chosen rate. Each instance has
// its own demuxer and decoder, so two can read two parts of one file on two threads.
class AudioDecoder {
 public:
  enum class OpenStatus { Ok, CannotOpen, NoAudio };
  enum class Outcome { Done, Broken, Cancelled };
  // Receives consecutive samples; the first call starts at the span's first sample. Returns false
  // to stop early.
  using Sink = std::function<bool(const int16_t* samples, size_t count)>;

  explicit AudioDecoder(int outputRate);
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  OpenStatus Open(const std::string& path, int track);
  // Length the container announces, in output samples; 0 when it does not say.
  int64_t AnnouncedSamples() const;
  bool CanSeek() const;

  // Decodes samples [firstSample, endSample) (endSample < 0: to the end of the stream), seeking
  // first when the span does not start at 0. Gaps in the stream are filled with silence, so the
  // sink sees every position in order. Broken: the stream stopped or failed part way.
  Outcome Decode(int64_t firstSample, int64_t endSample, const Sink& sink,
                 const std::atomic<bool>* cancel);
  // The position after the last sample handed to the sink.
  int64_t EndPosition() const;
  // Packets the decoder refused as damaged.
  int DamagedPackets() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace klatkarz::audio
