/*
 * Runs the subtitle display from a timer. Each tick hands the player's position to the ticker,
 * which calls back through ShowText and Hide to change the window; the picture is then brought in
 * line with the ticker's new state. The ticker keeps a reference to a field of the settings, so
 * the settings must outlive the controller.
 */
#include "overlay/overlay_controller.h"

#include "overlay/overlay_text.h"

namespace klatkarz {

OverlayController::OverlayController(OverlayWindow& window, const LineSource& lines,
                                     const Player& player, const Settings& settings,
                                     std::function<void()> focusEditor, QObject* parent)
    : QObject(parent),
      window_(window),
      player_(player),
      settings_(settings),
      focusEditor_(std::move(focusEditor)),
      ticker_(lines, *this, settings.ShowSubtitleFrames) {
  timer_.setObjectName("TimerNapisy");
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &OverlayController::Tick);
}

void OverlayController::ToggleDisplay() {
  on_ = !on_;
  if (on_) {
    timer_.start();
  } else {
    timer_.stop();
    window_.Hide();  // the ticker's "shown" stays: the resync at the next switch-on clears it
    picture_.Clear();
  }
  // Asked for in both directions: while the display is off, this marks the scan position as stale.
  ticker_.RequestResync();
  emit displayChanged(on_);
}

void OverlayController::Tick() {
  ticker_.Tick(player_.Position(), player_.Length());
  // The picture shows what the subtitle window shows; the player hears only of changes.
  picture_.Show(settings_.SubtitlesOnPicture && ticker_.Shown()
                    ? std::string_view(ticker_.Current().text)
                    : std::string_view(),
                PictureFontOf(window_.CurrentFont()));
}

void OverlayController::SwitchOff() {
  // Clears the ticker's "shown", which ToggleDisplay leaves as it is.
  ticker_.HideOverlay();
  if (on_)
    ToggleDisplay();
  window_.Hide();
}

void OverlayController::ChooseFont(FontChooser& dialog) {
  // ToggleDisplay flips on_, so the state is saved first. With the timer stopped, no tick can
  // replace the sample while the dialog is open.
  const bool wasOn = on_;
  if (wasOn)
    ToggleDisplay();
  ticker_.ShowOverlayText(kSampleSubtitle);
  if (const std::optional<OverlayFont> chosen =
          dialog.ChooseFont([this](const OverlayFont& font) { ApplyOverlayFont(font); }))
    ApplyOverlayFont(*chosen);
  ticker_.HideOverlay();
  if (wasOn)
    ToggleDisplay();
}

void OverlayController::ShowText(std::string_view text) {
  window_.ShowText(text);
  // Calling an empty std::function would throw, hence the second test.
  if (settings_.RichEditFocus && focusEditor_)
    focusEditor_();
}

}  // namespace klatkarz
