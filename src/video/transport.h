#pragma once

namespace klatkarz {

// Playback as the sync commands start and stop it. The video controller is the implementation;
// the sync commands' tests record the calls.
class Transport {
 public:
  virtual ~Transport() = default;
  // Plays from the current frame: the playing pattern of the buttons, play, and an overlay resync.
  virtual void Play() = 0;
  // Play enabled, Pause and Stop disabled.
  virtual void ShowNotPlaying() = 0;
};

}  // namespace klatkarz
