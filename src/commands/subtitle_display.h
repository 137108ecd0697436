#pragma once

namespace klatkarz {

// The subtitle display as the commands that move the video or rewrite the text see it. The
// overlay controller is the one implementation; the tests of those commands record the calls.
class SubtitleDisplay {
 public:
  virtual ~SubtitleDisplay() = default;
  virtual bool IsOn() const = 0;
  // Switches the display on or off.
  virtual void ToggleDisplay() = 0;
  // No video any more: the overlay hides and the display goes off.
  virtual void SwitchOff() = 0;
  // The overlay looks its subtitle up again from the first line at its next tick.
  virtual void RequestResync() = 0;
  // A resync was asked for and the overlay has not ticked since: its scan position is stale.
  virtual bool ResyncPending() const = 0;
  // The line index the overlay's scan reads on from: just past the line of the subtitle after
  // the one on screen (or waited for).
  virtual int ScanIndex() const = 0;
};

// Switches the display off for the life of the object and back on at its end if it was on, also
// when the command ends with an error.
class DisplaySuspension {
 public:
  explicit DisplaySuspension(SubtitleDisplay& display) : display_(display) {
    if (wasOn_)
      display_.ToggleDisplay();
  }
  ~DisplaySuspension() {
    if (wasOn_)
      display_.ToggleDisplay();
  }
  DisplaySuspension(const DisplaySuspension&) = delete;
  DisplaySuspension& operator=(const DisplaySuspension&) = delete;

 private:
  SubtitleDisplay& display_;
  const bool wasOn_ = display_.IsOn();
};

}  // namespace klatkarz
