/*
 * Scales a video into a panel by comparing their width-to-height ratios.
 */
#include "video/video_placement.h"

namespace klatkarz {

VideoRect FitVideoRect(int panel_width, int panel_height, int video_width, int video_height) {
  const int w = panel_width;
  const int h = panel_height == 0 ? 1 : panel_height;
  const double panel_shape = static_cast<double>(w) / h;
  const double video_shape = static_cast<double>(video_width) / video_height;
  if (panel_shape >= video_shape) {
    const float fw = static_cast<float>(static_cast<long double>(h) * video_width / video_height);
    return VideoRect{static_cast<int>((w / 2) - fw * 0.5L), 0, static_cast<int>(fw), h};
  }
  // Panel 800×600 and video 1920×800: 1.33 is below 2.4, so the height is 333.3 and the top 300 -
  // 166.7, cut to 133 and 333.
  const float fh = static_cast<float>(static_cast<long double>(w) * video_height / video_width);
  return VideoRect{0, static_cast<int>((h / 2) - fh * 0.5L), w, static_cast<int>(fh)};
}

}  // namespace klatkarz
