/*
 * Maps columns to frames with two values, first_ and framesPerColumn_. The methods that zoom,
 * scroll or resize set them and end in Clamp or ShowWholeFilm, which keep the window on the film;
 * Follow and Reveal then report whether the view really moved.
 */
#include "timeline/timeline_view.h"

#include <algorithm>
#include <cmath>

namespace klatkarz {

void TimelineView::SetFilm(int32_t frames, double rate) {
  frames_ = std::max<int32_t>(frames, 0);
  rate_ = rate > 0 ? rate : 25.0;
  ShowWholeFilm();
}

void TimelineView::SetWidth(int columns) {
  // Read before width_ changes, since the widest zoom depends on it: 1000 frames over 500 columns
  // are 2 a column, over 250 they are 4.
  const bool whole = first_ <= 0 && framesPerColumn_ >= WidestFramesPerColumn();
  width_ = std::max(columns, 1);
  if (whole)
    ShowWholeFilm();
  else
    Clamp();
}

int32_t TimelineView::WholeFrameAt(double x) const {
  const double frame = std::floor(FrameAt(x));
  return static_cast<int32_t>(std::clamp(frame, 0.0, static_cast<double>(frames_)));
}

double TimelineView::WidestFramesPerColumn() const {
  return std::max(static_cast<double>(frames_), 1.0) / width_;
}

void TimelineView::ZoomAround(double x, double factor) {
  if (factor <= 0)
    return;
  const double anchor = FrameAt(x);
  framesPerColumn_ = std::clamp(framesPerColumn_ / factor, 1.0 / kMostColumnsPerFrame,
                                std::max(WidestFramesPerColumn(), 1.0 / kMostColumnsPerFrame));
  // Solves FrameAt(x) == anchor for first_; Clamp may still shift that frame near the ends of the
  // film.
  first_ = anchor - x * framesPerColumn_;
  Clamp();
}

void TimelineView::ScrollBy(double columns) {
  first_ += columns * framesPerColumn_;
  Clamp();
}

void TimelineView::ShowWholeFilm() {
  first_ = 0;
  framesPerColumn_ = WidestFramesPerColumn();
}

bool TimelineView::Follow(double frame) {
  if (frame >= first_ && frame < first_ + VisibleFrames())
    return false;
  const double before = first_;
  first_ = frame - VisibleFrames() / 10;
  Clamp();
  return first_ != before;
}

bool TimelineView::Reveal(double start, double end) {
  end = std::max(start, end);
  if (start >= first_ && end <= first_ + VisibleFrames())
    return false;
  const double before = first_;
  const double margin = VisibleFrames() / 10;
  // With 100 frames visible the margin is 10: a box of 30 starts 10 frames in, one of 95 starts at
  // the edge.
  first_ = end - start + margin <= VisibleFrames() ? start - margin : start;
  Clamp();
  return first_ != before;
}

void TimelineView::Clamp() {
  // For a very short film the closest zoom serves as both bounds, so they never cross.
  framesPerColumn_ = std::clamp(framesPerColumn_, 1.0 / kMostColumnsPerFrame,
                                std::max(WidestFramesPerColumn(), 1.0 / kMostColumnsPerFrame));
  const double last = std::max(0.0, frames_ - VisibleFrames());
  first_ = std::clamp(first_, 0.0, last);
}

}  // namespace klatkarz
