/*
 * Converts the overlay's font and colour from the settings record and back, field by field.
 */
#include "overlay/overlay_font.h"

namespace klatkarz {

OverlayFont OverlayFontFromSettings(const FontSettings& settings) {
  OverlayFont out;
  out.font.setFamily(settings.Name);
  // A size of zero or less falls back to 22 points. QFont reports -1 for a font sized in pixels,
  // so such a font comes back from the settings at 22 points.
  out.font.setPointSize(settings.Size > 0 ? settings.Size : 22);
  out.font.setBold(settings.Bold);
  out.font.setItalic(settings.Italic);
  out.font.setUnderline(settings.Underline);
  out.font.setStrikeOut(settings.StrikeOut);
  // The file keeps colours as 0x00BBGGRR.
  const uint32_t c = static_cast<uint32_t>(settings.Color);
  // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
  out.color = QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                     static_cast<int>((c >> 16) & 0xFF));
  return out;
}

FontSettings OverlayFontToSettings(const OverlayFont& font) {
  FontSettings out;
  out.Name = font.font.family();
  out.Size = font.font.pointSize();
  out.Bold = font.font.bold();
  out.Italic = font.font.italic();
  out.Underline = font.font.underline();
  out.StrikeOut = font.font.strikeOut();
  out.Color = static_cast<int32_t>(static_cast<uint32_t>(font.color.red()) |
                                   (static_cast<uint32_t>(font.color.green()) << 8) |
                                   (static_cast<uint32_t>(font.color.blue()) << 16));
  return out;
}

}  // namespace klatkarz
