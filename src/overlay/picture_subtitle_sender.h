#pragma once

#include <string>
#include <string_view>

#include "overlay/overlay_font.h"
#include "overlay/picture_subtitle.h"
#include "video/player.h"

namespace klatkarz {

// The subtitle window's font as the player's on-screen layer takes it: the same face, effects
// and colour, and the pixel height the window draws with.
PictureFont PictureFontOf(const OverlayFont& font);

// Keeps the player's on-screen subtitle in step with the subtitle display. It tells the player
// only of a change, so calling it on every tick costs nothing while the subtitle stays.
class PictureSubtitleSender {
 public:
  // Without a player (none attached yet) nothing is sent.
  void SetPlayer(Player* player) { player_ = player; }

  // Draws `text` (Windows-1250, rows joined by "|") in `font` over the picture; an empty text
  // takes the subtitle away.
  void Show(std::string_view text, const PictureFont& font);
  void Clear() { Show({}, PictureFont{}); }

 private:
  Player* player_ = nullptr;
  std::string sent_;
};

}  // namespace klatkarz
