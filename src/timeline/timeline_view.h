#pragma once

#include <cstdint>

namespace klatkarz {

// The strip's window on the film: which frames its pixel columns show. Column x covers the frames
// [FrameAt(x), FrameAt(x + 1)); positions are fractional so that zooming and scrolling never
// drift. Everything is in frames at the video's rate; seconds only for the audio.
class TimelineView {
 public:
  // The closest zoom: a frame is this many columns wide, enough to grab every frame.
  static constexpr double kMostColumnsPerFrame = 8.0;

  // A film of `frames` frames at `rate` frames a second; the view shows all of it.
  void SetFilm(int32_t frames, double rate);
  // The strip is `columns` pixels wide; the first frame in view stays where it was.
  void SetWidth(int columns);

  int32_t FilmFrames() const { return frames_; }
  double Rate() const { return rate_; }
  int Width() const { return width_; }
  double FirstFrame() const { return first_; }
  double FramesPerColumn() const { return framesPerColumn_; }
  double VisibleFrames() const { return framesPerColumn_ * width_; }

  // Fractional frame under column position x, and the column position of a frame.
  double FrameAt(double x) const { return first_ + x * framesPerColumn_; }
  double XOf(double frame) const { return (frame - first_) / framesPerColumn_; }
  // The whole frame under x, within the film.
  int32_t WholeFrameAt(double x) const;

  double StartSeconds() const { return rate_ > 0 ? first_ / rate_ : 0; }
  double SecondsPerColumn() const { return rate_ > 0 ? framesPerColumn_ / rate_ : 0; }

  // Zooms in (factor > 1) or out (factor < 1) keeping the frame under x where it is, between the
  // whole film and kMostColumnsPerFrame.
  void ZoomAround(double x, double factor);
  // Moves the view by `columns` pixels (positive: later in the film), within the film.
  void ScrollBy(double columns);
  void ShowWholeFilm();
  // Keeps a playing position in view: once it leaves the view, the view turns over so that it
  // comes in near the left edge. True when the view moved.
  bool Follow(double frame);
  // Brings the frames [start, end] into view when some of them are out of it: a box that fits
  // comes in a tenth of the width from the left edge, a longer one starts at the edge. True when
  // the view moved.
  bool Reveal(double start, double end);

 private:
  double WidestFramesPerColumn() const;
  void Clamp();

  int32_t frames_ = 0;
  double rate_ = 25.0;
  int width_ = 1;
  double first_ = 0;
  double framesPerColumn_ = 1;
};

}  // namespace klatkarz
