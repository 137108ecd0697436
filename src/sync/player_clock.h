#pragma once

#include "overlay/overlay_view.h"
#include "video/player.h"

namespace klatkarz {

// The player as the overlay's tick reads it: position and length in frames.
class PlayerClock : public VideoClock {
 public:
  explicit PlayerClock(const Player& player) : player_(player) {}
  int Position() const override { return player_.Position(); }
  int Length() const override { return player_.Length(); }

 private:
  const Player& player_;
};

}  // namespace klatkarz
