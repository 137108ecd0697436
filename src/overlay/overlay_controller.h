#pragma once

#include <QObject>
#include <QTimer>

#include "overlay/font_chooser.h"
#include "overlay/form_napisy.h"
#include "overlay/overlay_display.h"
#include "overlay/overlay_ticker.h"
#include "overlay/picture_subtitle_sender.h"
#include "settings/settings.h"

namespace klatkarz {

// What the display toggle needs of the main window.
class OverlayHost {
 public:
  virtual ~OverlayHost() = default;
  // The check mark of the menu entry Wywietlajnapisy1: the display state itself.
  virtual bool DisplayChecked() const = 0;
  virtual void SetDisplayChecked(bool on) = 0;
  // PanelShowSubStatus red (on) or the button-face colour (off); SpeedButtonShowSubTit pressed
  // (on) or its partner SpeedButtonShowSubTit2 pressed (off).
  virtual void ShowDisplayIndicators(bool on) = 0;
  // Gives the keyboard focus to the editor RichEdit.
  virtual void FocusEditor() = 0;
};

// The subtitle display: its on/off state with the check mark and indicators, the 100 ms timer
// TimerNapisy, the tick that shows the subtitle of the current frame in TFormNapisy, and the
// font command.
class OverlayController : public QObject, public OverlayDisplay, private OverlayView {
  Q_OBJECT

 public:
  // `lines` is the editor's document, `clock` the player (read only while the display is on,
  // which needs an open video), `settings` the program's settings (ShowSubtitleFrames,
  // RichEditFocus).
  OverlayController(OverlayHost& host, TFormNapisy& form, const LineSource& lines,
                    VideoClock& clock, const Settings& settings, QObject* parent = nullptr);

  // OverlayDisplay.
  bool IsOn() const override { return host_.DisplayChecked(); }
  void Wywietlajnapisy1Click() override;
  void RequestResync() override { ticker_.OverlayResync = true; }
  bool ResyncPending() const override { return ticker_.OverlayResync; }
  int ScanIndex() const override { return ticker_.ScanIndex(); }

  // The tick of TimerNapisy.
  void TimerNapisyTimer();

  void ShowOverlayText(std::string_view text) { ticker_.ShowOverlayText(text); }
  void HideOverlay() { ticker_.HideOverlay(); }

  // No video any more: hides the overlay and switches the display off.
  void SwitchOffForNoVideo();

  // "Czcionka &napisów": shows the sample rows, runs the font dialog (its Apply changes the rows
  // at once, OK applies the choice), then hides the sample; the display comes back if it was on.
  void Opcjenapisw1Click(FontChooser& dialog);
  // The Apply button of the font dialog; also what OK does.
  void FontDialogApply(const OverlayFont& font) { ApplyOverlayFont(font); }
  void ApplyOverlayFont(const OverlayFont& font) { form_.ApplyOverlayFont(font); }

  // The player that also draws the subtitle over the picture when SubtitlesOnPicture is on.
  void SetPicturePlayer(Player* player) { picture_.SetPlayer(player); }

  bool OverlayResync() const { return ticker_.OverlayResync; }
  const OverlayTicker& State() const { return ticker_; }

  QTimer TimerNapisy;

 private:
  // OverlayView, between the tick and the window: gives the editor its focus back if asked to.
  void ShowText(std::string_view text) override;
  void Hide() override { form_.Hide(); }

  OverlayHost& host_;
  TFormNapisy& form_;
  VideoClock& clock_;
  const Settings& settings_;
  OverlayTicker ticker_;
  PictureSubtitleSender picture_;
};

}  // namespace klatkarz
