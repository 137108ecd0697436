#pragma once

#include <string>
#include <vector>

namespace klatkarz {

// A subtitle file read into frame lines. Input that does not parse is kept, line by line, as
// text lines in its place and listed here, so the caller can tell the user; nothing is dropped.
struct ConvertedDocument {
  std::vector<std::string> lines;
  // How many subtitles were read.
  int subtitles = 0;
  // Line numbers (from 1) in the input where a part kept as text begins.
  std::vector<int> keptAsText;
  // The first line began with a UTF-8 byte-order mark, which is not part of the result.
  bool byteOrderMark = false;
};

}  // namespace klatkarz
