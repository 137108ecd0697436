/*
 * Converts the window's font for the player's on-screen layer and passes on a subtitle event only
 * when it differs from the last one sent.
 */
#include "overlay/picture_subtitle_sender.h"

#include <QFontInfo>

namespace klatkarz {

PictureFont PictureFontOf(const OverlayFont& font) {
  PictureFont out;
  out.family = font.font.family().toStdString();
  // Taken from QFontInfo because QFont::pixelSize() gives -1 for a font sized in points.
  out.pixelSize = QFontInfo(font.font).pixelSize();
  out.color = static_cast<uint32_t>(font.color.red()) |
              (static_cast<uint32_t>(font.color.green()) << 8) |
              (static_cast<uint32_t>(font.color.blue()) << 16);
  out.bold = font.font.bold();
  out.italic = font.font.italic();
  out.underline = font.font.underline();
  out.strikeOut = font.font.strikeOut();
  return out;
}

void PictureSubtitleSender::Show(std::string_view text, const PictureFont& font) {
  if (!player_)
    return;
  std::string event = PictureSubtitleEvent(text, font);
  // Clearing before anything was sent stops here: both strings are empty.
  if (event == sent_)
    return;
  sent_ = std::move(event);
  player_->SetOnScreenText(sent_);
}

}  // namespace klatkarz
