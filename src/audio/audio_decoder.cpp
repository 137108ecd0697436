#include "audio/audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace klatkarz::audio {

namespace {

// A jump in the timestamps larger than this is a gap in the audio, filled with silence.
constexpr int64_t kGapMs = 40;
// Decoding starts this much before a span that does not begin at 0: codecs need a few packets to
// settle after a seek.
constexpr int64_t kPrerollMs = 500;
// A stream ending short of the announced length by more than this (or than 2% of it) was cut off;
// less is the usual slack between the streams of one file.
constexpr int64_t kShortfallMs = 2000;

// Matroska keeps each stream's length in a "DURATION" tag (H:MM:SS.fraction); 0 without one.
double TaggedDurationSeconds(const AVStream* stream) {
  const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0);
  if (tag == nullptr || tag->value == nullptr) {
    return 0;
  }
  unsigned hours = 0;
  unsigned minutes = 0;
  double seconds = 0;
  if (std::sscanf(tag->value, "%u:%u:%lf", &hours, &minutes, &seconds) != 3) {
    return 0;
  }
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

}  // namespace

struct AudioDecoder::State {
  int outputRate = 16000;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int streamIndex = -1;
  int64_t originPts = 0;  // the file's time 0 in the stream's time base
  int64_t announced = 0;
  int64_t position = 0;  // next output sample position
  int damaged = 0;
  // Resampler input format it was set up for.
  int inRate = 0;
  int inFormat = -1;
  AVChannelLayout inLayout{};

  ~State() {
    av_channel_layout_uninit(&inLayout);
    swr_free(&resampler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool SetUpResampler(const AVFrame* f) {
    if (resampler != nullptr && f->sample_rate == inRate && f->format == inFormat &&
        av_channel_layout_compare(&f->ch_layout, &inLayout) == 0) {
      return true;
    }
    swr_free(&resampler);
    av_channel_layout_uninit(&inLayout);
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (av_channel_layout_copy(&inLayout, &f->ch_layout) < 0) {
      return false;
    }
    if (inLayout.order == AV_CHANNEL_ORDER_UNSPEC) {
      const int channels = inLayout.nb_channels;
      av_channel_layout_uninit(&inLayout);
      av_channel_layout_default(&inLayout, channels);
    }
    if (swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_S16, outputRate, &inLayout,
                            static_cast<AVSampleFormat>(f->format), f->sample_rate, 0,
                            nullptr) < 0) {
      return false;
    }
    // A shorter filter than the default: the analysis looks at the speech band and the peaks,
    // far below the new rate's limit, and the resampler is a good part of the decoding time.
    av_opt_set_int(resampler, "filter_size", 8, 0);
    if (swr_init(resampler) < 0) {
      swr_free(&resampler);
      return false;
    }
    inRate = f->sample_rate;
    inFormat = f->format;
    return true;
  }
};

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void SilenceFfmpegLog() {
  av_log_set_callback([](void*, int, const char*, va_list) {});
  av_log_set_level(AV_LOG_QUIET);
}

AudioDecoder::AudioDecoder(int outputRate) : state_(std::make_unique<State>()) {
  state_->outputRate = outputRate;
}

AudioDecoder::~AudioDecoder() = default;

AudioDecoder::OpenStatus AudioDecoder::Open(const std::string& path, int track) {
  State& s = *state_;
  // Damaged files are reported through the outcome.
  SilenceFfmpegLog();
  if (!IsRegularFile(path)) {
    return OpenStatus::CannotOpen;
  }
  if (avformat_open_input(&s.format, path.c_str(), nullptr, nullptr) < 0) {
    s.format = nullptr;
    return OpenStatus::CannotOpen;
  }
  if (avformat_find_stream_info(s.format, nullptr) < 0) {
    return OpenStatus::CannotOpen;
  }
  int seen = 0;
  for (unsigned i = 0; i < s.format->nb_streams; ++i) {
    if (s.format->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) {
      continue;
    }
    if (seen++ == track) {
      s.streamIndex = static_cast<int>(i);
      break;
    }
  }
  if (s.streamIndex < 0) {
    return OpenStatus::NoAudio;
  }
  AVStream* stream = s.format->streams[s.streamIndex];
  for (unsigned i = 0; i < s.format->nb_streams; ++i) {
    if (static_cast<int>(i) != s.streamIndex) {
      s.format->streams[i]->discard = AVDISCARD_ALL;
    }
  }
  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  if (decoder == nullptr) {
    return OpenStatus::NoAudio;
  }
  s.codec = avcodec_alloc_context3(decoder);
  if (s.codec == nullptr || avcodec_parameters_to_context(s.codec, stream->codecpar) < 0) {
    return OpenStatus::CannotOpen;
  }
  s.codec->pkt_timebase = stream->time_base;
  if (avcodec_open2(s.codec, decoder, nullptr) < 0) {
    return OpenStatus::NoAudio;
  }
  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  if (s.packet == nullptr || s.frame == nullptr) {
    return OpenStatus::CannotOpen;
  }
  // Positions count from the start of the file, as a player's clock does.
  s.originPts = s.format->start_time != AV_NOPTS_VALUE
                    ? av_rescale_q(s.format->start_time, AV_TIME_BASE_Q, stream->time_base)
                    : 0;
  // The stream's own length first: the file's may be the video's, longer than the audio.
  const double taggedSeconds = TaggedDurationSeconds(stream);
  if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE) {
    s.announced = av_rescale_q(stream->duration, stream->time_base, AVRational{1, s.outputRate});
  } else if (taggedSeconds > 0) {
    s.announced = static_cast<int64_t>(taggedSeconds * s.outputRate);
  } else if (s.format->duration > 0) {
    s.announced = av_rescale(s.format->duration, s.outputRate, AV_TIME_BASE);
  }
  return OpenStatus::Ok;
}

int64_t AudioDecoder::AnnouncedSamples() const {
  return state_->announced;
}

bool AudioDecoder::CanSeek() const {
  return state_->format != nullptr && state_->format->pb != nullptr &&
         (state_->format->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0;
}

int64_t AudioDecoder::EndPosition() const {
  return state_->position;
}

int AudioDecoder::DamagedPackets() const {
  return state_->damaged;
}

AudioDecoder::Outcome AudioDecoder::Decode(int64_t firstSample, int64_t endSample, const Sink& sink,
                                           const std::atomic<bool>* cancel) {
  State& s = *state_;
  AVStream* stream = s.format->streams[s.streamIndex];
  const AVRational outBase{1, s.outputRate};
  const int64_t gap = s.outputRate * kGapMs / 1000;
  if (firstSample > 0) {
    const int64_t target = std::max<int64_t>(0, firstSample - s.outputRate * kPrerollMs / 1000);
    const int64_t ts = s.originPts + av_rescale_q(target, outBase, stream->time_base);
    if (av_seek_frame(s.format, s.streamIndex, ts, AVSEEK_FLAG_BACKWARD) < 0) {
      return Outcome::Broken;
    }
    avcodec_flush_buffers(s.codec);
    swr_free(&s.resampler);
  }
  s.position = firstSample;
  bool started = false;     // the first frame's timestamp has placed the output
  int64_t outPosition = 0;  // position of the next resampler output
  std::vector<int16_t> buffer;
  std::vector<int16_t> silence;
  bool stop = false;

  // Hands samples at `at` to the sink, dropping what lies before the span or after its end.
  auto deliver = [&](int64_t at, const int16_t* samples, int64_t count) {
    int64_t skip = std::max<int64_t>(0, s.position - at);
    if (skip >= count) {
      return;
    }
    samples += skip;
    at += skip;
    count -= skip;
    if (at > s.position) {
      // A gap before these samples (or audio that starts after the span does): silence.
      silence.assign(static_cast<size_t>(std::min<int64_t>(at - s.position, s.outputRate)), 0);
      while (s.position < at && !stop) {
        int64_t n = std::min<int64_t>(at - s.position, static_cast<int64_t>(silence.size()));
        if (endSample >= 0) {
          n = std::min(n, endSample - s.position);
        }
        if (n <= 0) {
          stop = true;
          break;
        }
        if (!sink(silence.data(), static_cast<size_t>(n))) {
          stop = true;
        }
        s.position += n;
      }
    }
    if (stop) {
      return;
    }
    if (endSample >= 0) {
      count = std::min(count, endSample - s.position);
    }
    if (count <= 0) {
      stop = true;
      return;
    }
    if (!sink(samples, static_cast<size_t>(count))) {
      stop = true;
    }
    s.position += count;
    if (endSample >= 0 && s.position >= endSample) {
      stop = true;
    }
  };

  auto convert = [&](const AVFrame* f) -> bool {
    if (f != nullptr && !s.SetUpResampler(f)) {
      return false;
    }
    if (s.resampler == nullptr) {
      return true;
    }
    if (f != nullptr) {
      const int64_t pts = f->best_effort_timestamp;
      if (pts != AV_NOPTS_VALUE) {
        const int64_t framePosition = av_rescale_q(pts - s.originPts, stream->time_base, outBase);
        const int64_t pending = swr_get_delay(s.resampler, s.outputRate);
        if (!started) {
          outPosition = framePosition - pending;
          started = true;
        } else if (framePosition - (outPosition + pending) > gap) {
          outPosition = framePosition - pending;
        }
      } else if (!started) {
        outPosition = s.position;
        started = true;
      }
    }
    const int inCount = f != nullptr ? f->nb_samples : 0;
    const int room = swr_get_out_samples(s.resampler, inCount);
    if (room <= 0) {
      return true;
    }
    buffer.resize(static_cast<size_t>(room));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(buffer.data())};
    const int made = swr_convert(
        s.resampler, out, room,
        f != nullptr ? const_cast<const uint8_t**>(f->extended_data) : nullptr, inCount);
    if (made < 0) {
      return false;
    }
    deliver(outPosition, buffer.data(), made);
    outPosition += made;
    return true;
  };

  auto drain = [&]() -> bool {
    for (;;) {
      const int got = avcodec_receive_frame(s.codec, s.frame);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
        return true;
      }
      if (got < 0) {
        ++s.damaged;
        return true;
      }
      const bool ok = convert(s.frame);
      av_frame_unref(s.frame);
      if (!ok) {
        return false;
      }
      if (stop) {
        return true;
      }
    }
  };

  bool broken = false;
  bool endOfFile = false;
  while (!stop) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      return Outcome::Cancelled;
    }
    const int read = av_read_frame(s.format, s.packet);
    if (read == AVERROR_EOF) {
      endOfFile = true;
      break;
    }
    if (read < 0) {
      broken = true;
      break;
    }
    if (s.packet->stream_index == s.streamIndex) {
      const int sent = avcodec_send_packet(s.codec, s.packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) {
        ++s.damaged;
      }
      if (!drain()) {
        broken = true;
      }
    }
    av_packet_unref(s.packet);
    if (broken) {
      break;
    }
  }
  if (endOfFile && !stop) {
    avcodec_send_packet(s.codec, nullptr);
    drain();
    if (!stop) {
      convert(nullptr);  // what the resampler still holds
    }
  }
  if (stop) {
    return Outcome::Done;
  }
  if (broken) {
    return Outcome::Broken;
  }
  // The stream ended well before the length the file announces: cut off.
  const int64_t expectedEnd = endSample >= 0 ? std::min(endSample, s.announced) : s.announced;
  const int64_t slack = std::max(s.outputRate * kShortfallMs / 1000, s.announced / 50);
  if (expectedEnd > 0 && s.position < expectedEnd - slack) {
    return Outcome::Broken;
  }
  return Outcome::Done;
}

}  // namespace klatkarz::audio
