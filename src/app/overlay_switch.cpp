/*
 * Keeps no flag of its own for the display: the check mark in the command set is the state, read
 * by IsOn() and flipped by Toggle(), which then brings the timer, the panel's colour and the tool
 * buttons into line with it.
 */
#include "app/overlay_switch.h"

#include <QPalette>
#include <QWidget>

#include "app/command_set.h"

namespace klatkarz {

OverlaySwitch::OverlaySwitch(CommandSet& commands, QWidget& statusPanel)
    : commands_(commands), statusPanel_(statusPanel) {
  TimerNapisy.setObjectName("TimerNapisy");
  TimerNapisy.setInterval(100);
  statusPanel_.setAutoFillBackground(true);
  ShowState(false);
}

bool OverlaySwitch::IsOn() const {
  return commands_.IsChecked("Wywietlajnapisy1");
}

void OverlaySwitch::Toggle() {
  const bool on = !IsOn();
  commands_.SetChecked("Wywietlajnapisy1", on);
  if (on) {
    TimerNapisy.start();
  } else {
    TimerNapisy.stop();
  }
  ShowState(on);
  OverlayResync = true;
}

void OverlaySwitch::ShowState(bool on) {
  QPalette palette = statusPanel_.palette();
  // Only the Window role is changed; the Button role stays as it was, so the colour for off can
  // still be read from the palette after red was set.
  palette.setColor(QPalette::Window, on ? QColor(Qt::red) : palette.color(QPalette::Button));
  statusPanel_.setPalette(palette);
  commands_.SetChecked(on ? "SpeedButtonShowSubTit" : "SpeedButtonShowSubTit2", true);
}

}  // namespace klatkarz
