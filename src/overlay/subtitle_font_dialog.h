#pragma once

#include <QFontDialog>

#include "overlay/font_chooser.h"

class QPushButton;

namespace klatkarz {

// The subtitle font dialog `FontDialog`: Qt's font dialog with underline and strike-out, an Apply
// button that changes the overlay at once, and a button for the colour of the text. Sizes are
// kept within 6 to 100 points. It keeps the last choice from one use to the next.
class SubtitleFontDialog : public QFontDialog, public FontChooser {
  Q_OBJECT

 public:
  explicit SubtitleFontDialog(QWidget* parent = nullptr);

  void SetOverlayFont(const OverlayFont& font);
  // The font as chosen now, its size within the allowed range.
  OverlayFont ChosenFont() const;

  std::optional<OverlayFont> ChooseFont(
      const std::function<void(const OverlayFont&)>& apply) override;

  QPushButton* ApplyButton = nullptr;
  QPushButton* ColorButton = nullptr;

 signals:
  void applied(const klatkarz::OverlayFont& font);

 private:
  void ChooseColor();

  QColor color_ = Qt::white;
};

}  // namespace klatkarz
