/*
 * Chooses the ruler's marks for a view. MarkStepOf picks the smallest round step wide enough for
 * the labels, TimeMarks walks its multiples across the visible film, and FormatMarkTime writes the
 * time of each, with hundredths when the step is under a second.
 */
#include "timeline/time_marks.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace klatkarz {

namespace {

struct MarkStep {
  double frames;
  bool wholeSeconds;
};

// The step between marks: whole frames while zoomed in, then round seconds.
MarkStep MarkStepOf(const TimelineView& view, double minSpacing) {
  const double minFrames = minSpacing * view.FramesPerColumn();
  for (const double frames : {1.0, 2.0, 5.0, 10.0}) {
    // At 25 frames a second a minimum of 3 frames gives a step of 5, while a minimum of 12 falls
    // through to one second, 25 frames.
    if (frames >= minFrames && frames < view.Rate())
      return {frames, false};
  }
  static constexpr std::array<double, 13> kSeconds = {1,   2,   5,   10,  15,   30,  60,
                                                      120, 300, 600, 900, 1800, 3600};
  for (const double seconds : kSeconds) {
    if (seconds * view.Rate() >= minFrames)
      return {seconds * view.Rate(), true};
  }
  // Past an hour the step is whole hours: 100000 frames at 25 a second need 1.1 hours, so 2 are
  // taken.
  return {std::ceil(minFrames / (3600 * view.Rate())) * 3600 * view.Rate(), true};
}

}  // namespace

std::string FormatMarkTime(double seconds, bool fraction) {
  // Rounding once before splitting lets the carry through: 59.999 becomes 1:00, not 0:60.
  const long long hundredths = std::llround(seconds * 100);
  const long long whole = hundredths / 100;
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  std::string out = text;
  if (fraction) {
    std::snprintf(text, sizeof text, ".%02lld", hundredths % 100);
    out += text;
  }
  return out;
}

std::vector<TimeMark> TimeMarks(const TimelineView& view, double minSpacing) {
  std::vector<TimeMark> marks;
  if (view.FilmFrames() <= 0)
    return marks;
  const MarkStep markStep = MarkStepOf(view, minSpacing);
  const double step = markStep.frames;
  const bool fraction = !markStep.wholeSeconds;
  const double last = std::min(view.FrameAt(view.Width()), static_cast<double>(view.FilmFrames()));
  // Counting multiples of the step from frame 0 keeps the marks on the same frames while the view
  // scrolls.
  for (double k = std::ceil(view.FirstFrame() / step); k * step <= last; ++k) {
    const double exact = k * step;
    const auto frame = static_cast<int32_t>(std::llround(exact));
    // The time of the round step itself: the rounded frame's time would read 0:14.97 as 0:14.
    marks.push_back({view.XOf(frame), frame, FormatMarkTime(exact / view.Rate(), fraction)});
  }
  return marks;
}

}  // namespace klatkarz
