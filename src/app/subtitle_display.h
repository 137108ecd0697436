#pragma once

namespace klatkarz {

// The subtitle display as the commands that rewrite the text see it: they switch it off around
// their work and on again if it was on, and ask the overlay to look its subtitle up afresh.
class SubtitleDisplay {
 public:
  virtual ~SubtitleDisplay() = default;
  virtual bool IsOn() const = 0;
  // Wywietlajnapisy1Click: switches the display on or off.
  virtual void Toggle() = 0;
  // Sets OverlayResync.
  virtual void RequestResync() = 0;
};

// Switches the display off for the life of the object and back on at its end if it was on, also
// when the command ends with an error.
class DisplaySuspension {
 public:
  explicit DisplaySuspension(SubtitleDisplay& display) : display_(display) {
    if (wasOn_)
      display_.Toggle();
  }
  ~DisplaySuspension() {
    if (wasOn_)
      display_.Toggle();
  }
  DisplaySuspension(const DisplaySuspension&) = delete;
  DisplaySuspension& operator=(const DisplaySuspension&) = delete;

 private:
  SubtitleDisplay& display_;
  const bool wasOn_ = display_.IsOn();
};

}  // namespace klatkarz
