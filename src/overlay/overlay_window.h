#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "model/text_encoding.h"
#include "overlay/overlay_font.h"

namespace klatkarz {

// The overlay window: borderless, black, above every other window, at the bottom centre of the
// primary screen, with one or two rows of subtitle text. It never takes the keyboard focus, so
// typing in the editor goes on while subtitles come and go.
class OverlayWindow : public QWidget {
  Q_OBJECT

 public:
  explicit OverlayWindow(QWidget* parent = nullptr);

  // The encoding of the texts ShowText gets: the document's (Windows-1250 until set).
  void SetTextEncoding(TextEncoding encoding) { encoding_ = encoding; }
  // Shows a text of the document's bytes, its rows split at the first "|", as a viewer sees it:
  // the style codes are applied and hidden. A row wider than the screen is shortened on screen
  // (the document keeps it whole).
  void ShowText(std::string_view text);
  void Hide() { hide(); }

  // Sizes the window to its rows and puts it at the bottom centre of the primary screen.
  void LayOutOverlay();

  // Where LayOutOverlay puts the window at the bottom centre of: the primary screen unless set.
  void SetPlacementArea(std::function<QRect()> area) { placementArea_ = std::move(area); }

  // Both rows take the font; the window is laid out again.
  void ApplyOverlayFont(const OverlayFont& font);
  OverlayFont CurrentFont() const { return font_; }

  QLabel* LabelNapis1;
  QLabel* LabelNapis2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TextEncoding encoding_ = TextEncoding::Windows1250;
  void SetRows(std::string_view text);

  OverlayFont font_;
  std::function<QRect()> placementArea_;
};

}  // namespace klatkarz
