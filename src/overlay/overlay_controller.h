#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "commands/subtitle_display.h"
#include "overlay/font_chooser.h"
#include "overlay/overlay_ticker.h"
#include "overlay/overlay_window.h"
#include "overlay/picture_subtitle_sender.h"
#include "settings/settings.h"
#include "video/player.h"

namespace klatkarz {

// The subtitle display: its on/off state, the 100 ms timer, the tick that shows the subtitle of
// the current frame in the overlay window, and the font command. The menu's check mark, the
// status square and the tool button follow displayChanged.
class OverlayController : public QObject, public SubtitleDisplay, private OverlayView {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 100;

  // `lines` is the editor's document, `player` the video (read only while the display is on,
  // which needs an open video), `settings` the program's settings (ShowSubtitleFrames,
  // RichEditFocus); `focusEditor` gives the editor the keyboard focus back.
  OverlayController(OverlayWindow& window, const LineSource& lines, const Player& player,
                    const Settings& settings, std::function<void()> focusEditor,
                    QObject* parent = nullptr);

  bool IsOn() const override { return on_; }
  void ToggleDisplay() override;
  void SwitchOff() override;
  void RequestResync() override { ticker_.RequestResync(); }
  bool ResyncPending() const override { return ticker_.ResyncPending(); }
  int ScanIndex() const override { return ticker_.ScanIndex(); }

  // One step of the timer: shows, hides or changes the subtitle for the player's frame.
  void Tick();

  // "Czcionka &napisów": shows the sample rows, runs the font dialog (its Apply changes the rows
  // at once, OK applies the choice), then hides the sample; the display comes back if it was on.
  void ChooseFont(FontChooser& dialog);
  void ApplyOverlayFont(const OverlayFont& font) { window_.ApplyOverlayFont(font); }

  // The player that also draws the subtitle over the picture when SubtitlesOnPicture is on.
  void SetPicturePlayer(Player* player) { picture_.SetPlayer(player); }

  // The document's encoding, in which the subtitle window and the picture read its lines.
  void SetTextEncoding(TextEncoding encoding) {
    encoding_ = encoding;
    window_.SetTextEncoding(encoding);
  }

  const OverlayTicker& State() const { return ticker_; }
  const QTimer& Timer() const { return timer_; }

 signals:
  void displayChanged(bool on);

 private:
  // Between the tick and the window: gives the editor its focus back if the settings ask so.
  void ShowText(std::string_view text) override;
  void Hide() override { window_.Hide(); }

  OverlayWindow& window_;
  const Player& player_;
  const Settings& settings_;
  std::function<void()> focusEditor_;
  OverlayTicker ticker_;
  PictureSubtitleSender picture_;
  QTimer timer_;
  bool on_ = false;
  TextEncoding encoding_ = TextEncoding::Windows1250;
};

}  // namespace klatkarz
