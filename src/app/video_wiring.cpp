/*
 * Joins the player, the subtitle overlay, and the sync and delay commands to the main window. The
 * constructor builds them around one player and one editor and passes this object as the interface
 * through which they reach the window. RegisterHandlers then ties command names to their methods.
 * Sync settings are read afresh on request, and the overlay font travels between the settings, the
 * overlay window and the font dialog.
 */
#include "app/video_wiring.h"

#include <QEvent>
#include <QPlainTextEdit>

#include "app/command_set.h"
#include "app/main_window.h"
#include "app/platform_choice.h"
#include "app/subtitle_editor.h"
#include "app/text_commands.h"
#include "overlay/overlay_desktop_rule.h"
#include "overlay/overlay_font.h"
#include "overlay/subtitle_font_dialog.h"
#include "video/video_controls.h"

namespace klatkarz {

// Members are built in the order the class declares them, not in the order of this list. The
// overlay needs its window, the document lines and the clock, and the sync commands need the
// overlay and the editor adapter, so moving a declaration can hand over something not built yet.
VideoWiring::VideoWiring(TForm1& form, Player& player, MessageBoxes& boxes,
                         FileDialogs& fileDialogs, const Settings& settings)
    : form_(form),
      player_(player),
      fileDialogs_(fileDialogs),
      settings_(settings),
      controller_(player, *this),
      formNapisy_(std::make_unique<TFormNapisy>()),
      docLines_(*form.RichEdit->document()),
      clock_(player),
      overlay_(*this, *formNapisy_, docLines_, clock_, settings),
      fontDialog_(new SubtitleFontDialog(&form)),
      editorSync_(*form.RichEdit),
      sync_(editorSync_, player, *this, fields_, overlay_,
            [this] { return CurrentSyncSettings(); }),
      delay_(
          editorSync_, player, boxes, fields_, *this,
          [this](bool on) { form_.Commands().SetEnabled("GeometryczneOp", on); },
          [this] { return CurrentSyncSettings(); }) {
  form_.PanelControl->Connect(controller_);
  // The picture follows the panel: a resized window and a moved splitter both resize it.
  form_.PanelVideo->installEventFilter(this);
  // Starts the panel and the buttons in the off state, so that they agree with each other before
  // the first switch.
  ShowDisplayIndicators(false);
  overlay_.SetPicturePlayer(&player_);                         // "Napisy na obrazie"
  FitOverlayToDesktop(*formNapisy_, form_, CurrentDesktop());  // Wayland: no focus, its place
}

// The font dialog is not deleted here: the main window is its Qt parent and owns it.
VideoWiring::~VideoWiring() = default;

// Built anew for each request; the sync and delay commands hold a lambda that calls it, so changed
// settings reach them without being passed on.
SyncSettings VideoWiring::CurrentSyncSettings() const {
  return SyncSettings{settings_.ReactionSpeed, settings_.ReactionForEndFrameToo,
                      settings_.ReactionForDelayCheckToo, settings_.ShowSubtitleFrames};
}

// The lambdas capture references to members of this object, not to locals, so they stay valid
// after this method returns but must not run once the object is gone.
void VideoWiring::RegisterHandlers(CommandSet& c) {
  VideoController& v = controller_;
  c.Register("Otwrzplikwideo1Click", [&v] { v.Otwrzplikwideo1Click(); });
  c.Register("Zamknijplikwideo1Click", [&v] { v.Zamknijplikwideo1Click(); });
  c.Register("Odtwarzajodaktualnegomiejsca1Click",
             [&v] { v.Odtwarzajodaktualnegomiejsca1Click(); });
  c.Register("ZatrzymajOdtwarzaj1Click", [&v] { v.ZatrzymajOdtwarzaj1Click(); });
  c.Register("Zatrzymaj1Click", [&v] { v.Zatrzymaj1Click(); });
  c.Register("DoPrzodu1Click", [&v] { v.DoPrzodu1Click(); });
  c.Register("Wsteczo501Click", [&v] { v.Wsteczo501Click(); });

  FrameSyncCommands& s = sync_;
  c.Register("Przewidowybranejklatki1Click", [&s] { s.Przewidowybranejklatki1Click(); });
  c.Register("Wstawklatkfilmudolinii1Click", [&s] { s.Wstawklatkfilmudolinii1Click(); });
  c.Register("Wstawjakokocowklatkfilmudoliniijako1Click",
             [&s] { s.Wstawjakokocowklatkfilmudoliniijako1Click(); });
  c.Register("Skokdoklatkizaktualnejlinii1Click", [&s] { s.Skokdoklatkizaktualnejlinii1Click(); });
  c.Register("Skokdoliniizaktualnklatkfilmu1Click",
             [&s] { s.Skokdoliniizaktualnklatkfilmu1Click(); });

  DelayCommands& d = delay_;
  c.Register("Opnieniefilmuwzgl1Click", [&d] { d.Opnieniefilmuwzgl1Click(); });
  c.Register("Zbadajpoczatkoweopnienietekstu1Click",
             [&d] { d.Zbadajpoczatkoweopnienietekstu1Click(); });
  c.Register("Zbadajkocoweopnienietekstu1Click", [&d] { d.Zbadajkocoweopnienietekstu1Click(); });
  c.Register("GeometryczneOpClick", [&d] { d.GeometryczneOpClick(); });

  c.Register("Wywietlajnapisy1Click", [this] { overlay_.Wywietlajnapisy1Click(); });
  c.Register("Opcjenapisw1Click", [this] { overlay_.Opcjenapisw1Click(*fontDialog_); });
}

// The dialog gets the font that the overlay window reports after applying the settings, not the
// settings themselves, so both start from the same font.
void VideoWiring::ApplyFontSettings(const FontSettings& fonts) {
  formNapisy_->ApplyOverlayFont(OverlayFontFromSettings(fonts));
  fontDialog_->SetOverlayFont(formNapisy_->CurrentFont());
}

// Taken from the overlay window, so what is saved is the font in use.
FontSettings VideoWiring::FontSettingsNow() const {
  return OverlayFontToSettings(formNapisy_->CurrentFont());
}

bool VideoWiring::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_.PanelVideo && event->type() == QEvent::Resize)
    controller_.SplitterMoved();
  // The resize is only observed: the base class returns false, and the panel still handles the
  // event itself.
  return QObject::eventFilter(watched, event);
}

// The on/off mark lives in the command table, with no copy kept here.
bool VideoWiring::DisplayChecked() const {
  return form_.Commands().IsChecked("Wywietlajnapisy1");
}

void VideoWiring::SetDisplayChecked(bool on) {
  form_.Commands().SetChecked("Wywietlajnapisy1", on);
}

void VideoWiring::ShowDisplayIndicators(bool on) {
  QWidget& status = *form_.PanelShowSubStatus;
  // Without this a child widget may not paint its own background, and the red would not show.
  status.setAutoFillBackground(true);
  QPalette palette = status.palette();
  // Off takes the palette's own button colour, which this method never changes, so the red can be
  // undone without remembering an earlier colour.
  palette.setColor(QPalette::Window, on ? QColor(Qt::red) : palette.color(QPalette::Button));
  status.setPalette(palette);
  // Each state has its own button, and the one that matches is checked.
  form_.Commands().SetChecked(on ? "SpeedButtonShowSubTit" : "SpeedButtonShowSubTit2", true);
}

void VideoWiring::SBPlayClick() {
  controller_.SBPlayClick();
}

// Stop and Pause go off and Play comes on, so that Play is the only one of the three left to
// press.
void VideoWiring::ShowNotPlayingPattern() {
  form_.PanelControl->SetButtonEnabled(TransportButton::Stop, false);
  form_.PanelControl->SetButtonEnabled(TransportButton::Pause, false);
  form_.PanelControl->SetButtonEnabled(TransportButton::Play, true);
}

// Sync and delay commands change text along the same path as the menu commands, so suspending the
// display, writing back only changed lines and returning the focus apply to them too.
void VideoWiring::RunRangeOperation(const RangeOperation& operation, bool resync) {
  form_.Text().RunRangeOperation(operation, resync);
}

}  // namespace klatkarz
