#include "audio/video_frame_rate.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "audio/audio_decoder.h"

namespace klatkarz::audio {

std::optional<double> VideoFrameRate(const std::string& path) {
  SilenceFfmpegLog();
  // FFmpeg would wait on a named pipe for a writer for ever.
  if (!IsRegularFile(path))
    return std::nullopt;
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
    return std::nullopt;
  std::optional<double> rate;
  if (avformat_find_stream_info(context, nullptr) >= 0) {
    const int index = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0) {
      const AVStream* stream = context->streams[index];
      // The average rate is what the frames really come at; a stream without it has the
      // container's base rate at least.
      AVRational r = stream->avg_frame_rate;
      if (r.num <= 0 || r.den <= 0)
        r = stream->r_frame_rate;
      if (r.num > 0 && r.den > 0)
        rate = static_cast<double>(r.num) / r.den;
    }
  }
  avformat_close_input(&context);
  return rate;
}

}  // namespace klatkarz::audio
