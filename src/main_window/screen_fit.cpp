/*
 * Measures how much of the saved rectangle each screen holds, takes the one with the most, then
 * fits size and position to it.
 */
#include "main_window/screen_fit.h"

#include <algorithm>

namespace klatkarz {
namespace {

long long Area(const QRect& r) {
  return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

}  // namespace

QRect FitOnScreens(const QRect& bounds, const QList<QRect>& screens, const QRect& primary) {
  QRect target = primary;
  long long best = 0;
  for (const QRect& screen : screens) {
    const long long shared = Area(screen.intersected(bounds));
    if (shared > best) {
      best = shared;
      target = screen;
    }
  }
  if (target.isEmpty())
    return bounds;
  const int width = std::min(bounds.width(), target.width());
  const int height = std::min(bounds.height(), target.height());
  // The size is cut first because std::clamp needs an upper limit no lower than the lower one: on
  // a target 1920 wide from 0, a 400-wide window at 1800 moves to 1520.
  const int left = std::clamp(bounds.left(), target.left(), target.left() + target.width() - width);
  const int top = std::clamp(bounds.top(), target.top(), target.top() + target.height() - height);
  return QRect(left, top, width, height);
}

}  // namespace klatkarz
