#include "overlay/overlay_controller.h"

#include "overlay/overlay_text.h"

namespace klatkarz {

OverlayController::OverlayController(OverlayHost& host, TFormNapisy& form, const LineSource& lines,
                                     VideoClock& clock, const Settings& settings, QObject* parent)
    : QObject(parent),
      host_(host),
      form_(form),
      clock_(clock),
      settings_(settings),
      ticker_(lines, *this, settings.ShowSubtitleFrames) {
  TimerNapisy.setObjectName("TimerNapisy");
  TimerNapisy.setInterval(100);
  connect(&TimerNapisy, &QTimer::timeout, this, &OverlayController::TimerNapisyTimer);
}

void OverlayController::Wywietlajnapisy1Click() {
  const bool on = !host_.DisplayChecked();
  host_.SetDisplayChecked(on);
  if (on)
    TimerNapisy.start();
  else
    TimerNapisy.stop();
  if (!on) {
    form_.Hide();  // OverlayShown stays: the resync at the next switch-on clears it
    picture_.Clear();
  }
  host_.ShowDisplayIndicators(on);
  ticker_.OverlayResync = true;
}

void OverlayController::TimerNapisyTimer() {
  ticker_.TimerNapisyTimer(clock_.Position(), clock_.Length());
  // The picture shows what the subtitle window shows; the player hears only of changes.
  picture_.Show(settings_.SubtitlesOnPicture && ticker_.OverlayShown
                    ? std::string_view(ticker_.CurrentSubtitle.text)
                    : std::string_view(),
                PictureFontOf(form_.CurrentFont()));
}

void OverlayController::SwitchOffForNoVideo() {
  HideOverlay();
  if (IsOn())
    Wywietlajnapisy1Click();
  form_.Hide();
}

void OverlayController::Opcjenapisw1Click(FontChooser& dialog) {
  const bool wasOn = IsOn();
  if (wasOn)
    Wywietlajnapisy1Click();
  ShowOverlayText(kSampleSubtitle);
  if (const std::optional<OverlayFont> chosen =
          dialog.ChooseFont([this](const OverlayFont& font) { FontDialogApply(font); }))
    ApplyOverlayFont(*chosen);
  HideOverlay();
  if (wasOn)
    Wywietlajnapisy1Click();
}

void OverlayController::ShowText(std::string_view text) {
  form_.ShowText(text);
  if (settings_.RichEditFocus)
    host_.FocusEditor();
}

}  // namespace klatkarz
