#pragma once

#include <QColor>
#include <QFont>

#include "settings/settings.h"

namespace klatkarz {

// The font of the two overlay rows: face, size and effects, and the colour of the text.
struct OverlayFont {
  QFont font;
  QColor color = Qt::white;
};

// The font dialog offers sizes from 6 to 100 points.
inline constexpr int kMinFontPoints = 6;
inline constexpr int kMaxFontPoints = 100;

OverlayFont OverlayFontFromSettings(const FontSettings& settings);
FontSettings OverlayFontToSettings(const OverlayFont& font);

}  // namespace klatkarz
