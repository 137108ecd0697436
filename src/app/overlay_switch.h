#pragma once

#include <QTimer>

#include "app/subtitle_display.h"

class QWidget;

namespace klatkarz {

class CommandSet;

// The on/off state of the subtitle display and its signs: the check mark of Wywietlajnapisy1,
// the timer TimerNapisy, the red square PanelShowSubStatus and the down state of the tool bar
// pair. The overlay window itself is not part of the program yet, so the timer's tick shows
// nothing; with no video the display cannot be switched on anyway.
class OverlaySwitch : public SubtitleDisplay {
 public:
  OverlaySwitch(CommandSet& commands, QWidget& statusPanel);

  bool IsOn() const override;
  void Toggle() override;  // Wywietlajnapisy1Click
  void RequestResync() override { OverlayResync = true; }

  // The overlay looks its subtitle up again from the first line at its next tick.
  bool OverlayResync = true;
  QTimer TimerNapisy;

 private:
  void ShowState(bool on);

  CommandSet& commands_;
  QWidget& statusPanel_;
};

}  // namespace klatkarz
