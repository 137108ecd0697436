#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace klatkarz {

// The subtitle font as the player's on-screen layer takes it.
struct PictureFont {
  std::string family = "Arial";  // UTF-8
  int pixelSize = 29;            // the height the subtitle window draws with
  uint32_t color = 0xFFFFFF;     // 0x00BBGGRR, as the settings keep it
  bool bold = true;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool operator==(const PictureFont&) const = default;
};

// One ASS event line showing `text` (Windows-1250 bytes, rows joined by "|") at the bottom centre
// of the picture: the rows of the subtitle window (split at the first "|"), in `font`, with a
// dark outline so it reads on any picture. The text is escaped, so braces and backslashes in a
// subtitle show as typed. Empty for an empty text: nothing to draw.
std::string PictureSubtitleEvent(std::string_view text, const PictureFont& font);

// UTF-8 text made literal for an ASS event: "{" and "}" do not open or close override blocks,
// and "\" never starts an escape such as \N.
std::string EscapeAssText(std::string_view utf8);

}  // namespace klatkarz
