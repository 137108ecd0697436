#pragma once

#include <string>
#include <vector>

#include "video/fake_player.h"

namespace klatkarz::testing {

// A fake player with a video of `frames` frames open, positions in frames.
class OpenFakePlayer : public FakePlayer {
 public:
  explicit OpenFakePlayer(int frames = 1500) { Load(frames); }

  void Load(int frames) {
    AddVideo("film.avi", Video{frames, frames * 40, 320, 240});
    SetFileName("film.avi");
    Open();
    SetTimeFormat(TimeUnit::Frames);
    ClearCalls();
  }
  void At(int frame) { SetCurrentFrame(frame); }

  // The seek targets asked for, in order.
  std::vector<int> Seeks() const {
    std::vector<int> out;
    for (const std::string& call : Calls())
      if (call.rfind("Seek ", 0) == 0)
        out.push_back(std::stoi(call.substr(5)));
    return out;
  }
};

}  // namespace klatkarz::testing
