#pragma once

#include <string>

namespace klatkarz::audio {

// Which audio of which file to read.
struct AudioSource {
  std::string path;  // the video file
  int track = 0;     // index among the file's audio streams (0 = the first)
};

}  // namespace klatkarz::audio
