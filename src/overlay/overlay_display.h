#pragma once

namespace klatkarz {

// The subtitle display as the commands that move the video or rewrite the text see it.
class OverlayDisplay {
 public:
  virtual ~OverlayDisplay() = default;
  // Whether the display is on (the check mark of Wywietlajnapisy1).
  virtual bool IsOn() const = 0;
  // Switches the display on or off.
  virtual void Wywietlajnapisy1Click() = 0;
  // The overlay looks its subtitle up again from the first line at its next tick.
  virtual void RequestResync() = 0;
  // A resync was asked for and the overlay has not ticked since: its scan position is stale.
  virtual bool ResyncPending() const = 0;
  // The line index the overlay's scan reads on from: just past the line of the subtitle after
  // the one on screen (or waited for).
  virtual int ScanIndex() const = 0;
};

}  // namespace klatkarz
