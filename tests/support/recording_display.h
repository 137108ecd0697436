#pragma once

#include <vector>

#include "commands/subtitle_display.h"

namespace klatkarz::testing {

// A subtitle display that records what the commands ask of it.
class RecordingDisplay : public SubtitleDisplay {
 public:
  bool on = false;
  std::vector<bool> toggles;  // the state after each toggle
  int resyncs = 0;
  int switchOffs = 0;
  bool pending = false;
  int scanIndex = 0;

  bool IsOn() const override { return on; }
  void ToggleDisplay() override {
    on = !on;
    toggles.push_back(on);
  }
  void SwitchOff() override {
    ++switchOffs;
    if (on)
      ToggleDisplay();
  }
  void RequestResync() override { ++resyncs; }
  bool ResyncPending() const override { return pending; }
  int ScanIndex() const override { return scanIndex; }
};

}  // namespace klatkarz::testing
