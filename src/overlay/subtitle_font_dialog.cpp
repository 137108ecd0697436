#include "overlay/subtitle_font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QPushButton>
#include <algorithm>

namespace klatkarz {

SubtitleFontDialog::SubtitleFontDialog(QWidget* parent) : QFontDialog(parent) {
  setObjectName("FontDialog");
  // The Apply and colour buttons live in Qt's own dialog; a native one has no room for them.
  setOption(QFontDialog::DontUseNativeDialog);
  if (auto* box = findChild<QDialogButtonBox*>()) {
    ApplyButton = box->addButton(QDialogButtonBox::Apply);
    ColorButton = box->addButton(tr("Kolor..."), QDialogButtonBox::ActionRole);
    connect(ApplyButton, &QPushButton::clicked, this, [this] { emit applied(ChosenFont()); });
    connect(ColorButton, &QPushButton::clicked, this, &SubtitleFontDialog::ChooseColor);
  }
}

void SubtitleFontDialog::SetOverlayFont(const OverlayFont& font) {
  // The dialog lists only installed families: a substituted one ("Arial" drawn with Liberation
  // Sans) would otherwise select the first family in the list, and OK would change the font.
  QFont shown = font.font;
  shown.setFamily(QFontInfo(font.font).family());
  setCurrentFont(shown);
  color_ = font.color;
}

OverlayFont SubtitleFontDialog::ChosenFont() const {
  OverlayFont out;
  out.font = currentFont();
  const int points = out.font.pointSize();
  if (points > 0)
    out.font.setPointSize(std::clamp(points, kMinFontPoints, kMaxFontPoints));
  out.color = color_;
  return out;
}

std::optional<OverlayFont> SubtitleFontDialog::ChooseFont(
    const std::function<void(const OverlayFont&)>& apply) {
  const QMetaObject::Connection connection = connect(this, &SubtitleFontDialog::applied, apply);
  const int result = exec();
  disconnect(connection);
  if (result != QDialog::Accepted)
    return std::nullopt;
  // The clamped choice is also where the next use starts.
  const OverlayFont chosen = ChosenFont();
  SetOverlayFont(chosen);
  return chosen;
}

void SubtitleFontDialog::ChooseColor() {
  const QColor c = QColorDialog::getColor(color_, this, tr("Kolor napisów"));
  if (c.isValid())
    color_ = c;
}

}  // namespace klatkarz
