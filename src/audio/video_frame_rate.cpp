#include "audio/video_frame_rate.h"

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "audio/audio_decoder.h"

namespace klatkarz::audio {
namespace {

constexpr double kStandardRates[] = {24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 48, 50,
                                     60000.0 / 1001, 60};
constexpr double kSnapTolerance = 0.001;

std::optional<double> RateOf(AVRational r) {
  if (r.num <= 0 || r.den <= 0)
    return std::nullopt;
  return static_cast<double>(r.num) / r.den;
}

// The times of the first pictures of the stream, in seconds and in order.
std::vector<double> FirstPictureTimes(AVFormatContext& context, const AVStream& stream) {
  // Four seconds of a 25 fps film: enough for a phone's varying rate, little to read of a large
  // file.
  constexpr int kPictures = 100;
  std::vector<double> times;
  AVPacket* packet = av_packet_alloc();
  while (packet != nullptr && static_cast<int>(times.size()) < kPictures &&
         av_read_frame(&context, packet) >= 0) {
    if (packet->stream_index == stream.index && packet->pts != AV_NOPTS_VALUE)
      times.push_back(static_cast<double>(packet->pts) * av_q2d(stream.time_base));
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  std::sort(times.begin(), times.end());
  return times;
}

// The rate of the stream's pictures. Containers keep it as an estimate (Matroska counts whole
// milliseconds, mpv's estimate read 25.001 for a 25 fps film), so a rate close to a standard one
// is that one. Whether the pictures come at that rate shows in their times: Matroska states a
// rate for a stream whose pictures come at another.
std::optional<VideoRate> StreamRate(AVFormatContext& context, const AVStream& stream) {
  std::optional<double> measured = RateOf(stream.avg_frame_rate);
  if (!measured)
    measured = RateOf(stream.r_frame_rate);
  // A time base as coarse as a frame (AVI, raw streams) is the frame rate itself.
  const std::optional<double> ticks = RateOf(av_inv_q(stream.time_base));
  if (!measured && ticks && *ticks <= 240)
    measured = ticks;
  if (!measured)
    return std::nullopt;
  VideoRate rate;
  rate.framesPerSecond = StandardFrameRate(*measured).value_or(*measured);

  const std::vector<double> times = FirstPictureTimes(context, stream);
  if (times.size() < 3)
    return rate;
  // A time is off by its rounding to the time base at most, and by a millisecond in files
  // remuxed through Matroska.
  const double step = 1.0 / rate.framesPerSecond;
  const double allowed = std::max(2 * av_q2d(stream.time_base), 0.0015);
  for (std::size_t i = 1; i < times.size() && !rate.variable; ++i)
    rate.variable = std::abs(times[i] - times[i - 1] - step) > allowed;
  if (rate.variable) {
    // MP4 counts its average over the whole stream, apart from the base rate; Matroska repeats
    // its stated rate, and the first pictures tell the average then.
    const std::optional<double> counted = RateOf(stream.avg_frame_rate);
    const std::optional<double> base = RateOf(stream.r_frame_rate);
    double average = static_cast<double>(times.size() - 1) / (times.back() - times.front());
    if (counted && base && std::abs(*counted - *base) > kSnapTolerance * *base)
      average = *counted;
    rate.framesPerSecond = StandardFrameRate(average).value_or(average);
  }
  return rate;
}

}  // namespace

std::optional<double> StandardFrameRate(double rate) {
  for (const double standard : kStandardRates) {
    if (std::abs(rate - standard) <= kSnapTolerance * standard)
      return standard;
  }
  return std::nullopt;
}

std::optional<VideoRate> VideoFrameRate(const std::string& path) {
  SilenceFfmpegLog();
  // FFmpeg would wait on a named pipe for a writer for ever.
  if (!IsRegularFile(path))
    return std::nullopt;
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
    return std::nullopt;
  std::optional<VideoRate> rate;
  if (avformat_find_stream_info(context, nullptr) >= 0) {
    const int index = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0)
      rate = StreamRate(*context, *context->streams[index]);
  }
  avformat_close_input(&context);
  return rate;
}

}  // namespace klatkarz::audio
