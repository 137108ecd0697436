#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "app/subtitle_display.h"
#include "commands/message_boxes.h"
#include "overlay/form_napisy.h"
#include "overlay/overlay_controller.h"
#include "overlay/text_document_lines.h"
#include "settings/settings.h"
#include "sync/delay_commands.h"
#include "sync/editor_sync_adapter.h"
#include "sync/frame_sync_commands.h"
#include "sync/player_clock.h"
#include "video/player.h"
#include "video/video_controller.h"
#include "video/video_view.h"

namespace klatkarz {

class CommandSet;
class FileDialogs;
class SubtitleFontDialog;
class TForm1;

// The parameter dialog as the video commands use it: the go-to and shift fields, and the label
// that shows the video's last frame.
class VideoDialogFields : public ParameterFields {
 public:
  virtual void SetMaxFrameText(const std::string& text) = 0;
};

// Makes the window's player; the program makes an mpv player, tests a fake.
using PlayerFactory = std::function<std::unique_ptr<Player>()>;

// The video, the subtitle overlay and the commands that tie the text to the video, wired into
// the main window: it is the window as the video controller, the overlay and the sync commands
// see it, and it routes the command table's video handlers to them. It lives as long as the
// window, and the player it drives outlives it.
class VideoWiring : public QObject,
                    private VideoView,
                    private OverlayHost,
                    private TransportButtons,
                    private TextCommandFrame,
                    private SubtitleDisplay {
  Q_OBJECT

 public:
  VideoWiring(TForm1& form, Player& player, MessageBoxes& boxes, FileDialogs& fileDialogs,
              const Settings& settings);
  ~VideoWiring() override;

  // The parameter dialog exists after the window; until it is attached the go-to dialog counts
  // as cancelled.
  void AttachDialogFields(VideoDialogFields& fields) { fields_.target = &fields; }
  void RegisterHandlers(CommandSet& commands);

  // The display switch as the text and file commands see it.
  SubtitleDisplay& Display() { return *this; }

  // The font of the overlay, from and into the settings.
  void ApplyFontSettings(const FontSettings& fonts);
  FontSettings FontSettingsNow() const;

  VideoController& Video() { return controller_; }
  OverlayController& Overlay() { return overlay_; }
  FrameSyncCommands& Sync() { return sync_; }
  DelayCommands& Delay() { return delay_; }
  TFormNapisy& OverlayWindow() { return *formNapisy_; }
  SubtitleFontDialog& FontDialog() { return *fontDialog_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class FieldsForwarder : public VideoDialogFields {
   public:
    VideoDialogFields* target = nullptr;
    bool ShowGotoFrameDialog() override { return target && target->ShowGotoFrameDialog(); }
    std::string GotoFrameText() const override { return target ? target->GotoFrameText() : ""; }
    void SetGotoFrameText(const std::string& text) override {
      if (target)
        target->SetGotoFrameText(text);
    }
    void SetShiftText(const std::string& text) override {
      if (target)
        target->SetShiftText(text);
    }
    void SetMaxFrameText(const std::string& text) override {
      if (target)
        target->SetMaxFrameText(text);
    }
  };

  SyncSettings CurrentSyncSettings() const;

  // VideoView (video_view_adapter.cpp).
  void SetMovieNameText(const std::string& text) override;
  void SetPositionText(const std::string& text) override;
  void SetTimeText(const std::string& text) override;
  void SetAllTimeText(const std::string& text) override;
  void SetPositionTimerRunning(bool running) override;
  void SetTrackBarEnabled(bool enabled) override;
  void SetTrackBarMax(int max) override;
  void SetTrackBarPosition(int position) override;
  void SetVideoMenuEnabled(bool enabled) override;
  void SetShowSubtitlesButtonEnabled(bool enabled) override;
  void SetCloseVideoEnabled(bool enabled) override;
  void SetButtonEnabled(TransportButton button, bool enabled) override;
  void LayOutWithoutVideo() override;
  void SetSplitterVisible(bool visible) override;
  bool SplitterVisible() const override;
  void CollapseVideoArea() override;
  void SetVideoAreaHeight(int picture_height) override;
  QWidget* VideoPanel() override;
  int VideoPanelWidth() const override;
  int VideoPanelHeight() const override;
  void SetBusyCursor(bool busy) override;
  void RepaintWindow() override;
  void FocusEditor() override;  // also OverlayHost's
  void HideOverlay() override;
  bool SubtitleDisplayOn() const override;
  void ToggleSubtitleDisplay() override;
  void SetOverlayResync() override;
  void ForgetMeasurements() override;
  void SetMaxFrameText(const std::string& text) override;
  bool QuerySaveChanges() override;
  void OpenSubtitleFile(const std::string& path) override;
  bool FileExists(const std::string& path) const override;
  std::optional<std::string> ChooseVideoFile() override;
  bool MovieInWindow() const override;
  bool AutoPlayMovie() const override;
  bool RichEditFocus() const override;

  // OverlayHost.
  bool DisplayChecked() const override;
  void SetDisplayChecked(bool on) override;
  void ShowDisplayIndicators(bool on) override;

  // TransportButtons.
  void SBPlayClick() override;
  void ShowNotPlayingPattern() override;

  // TextCommandFrame.
  void RunRangeOperation(const RangeOperation& operation, bool resync) override;

  // SubtitleDisplay.
  bool IsOn() const override { return overlay_.IsOn(); }
  void Toggle() override { overlay_.Wywietlajnapisy1Click(); }
  void RequestResync() override { overlay_.RequestResync(); }

  TForm1& form_;
  Player& player_;
  FileDialogs& fileDialogs_;
  const Settings& settings_;
  FieldsForwarder fields_;
  VideoController controller_;
  std::unique_ptr<TFormNapisy> formNapisy_;
  TextDocumentLines docLines_;
  PlayerClock clock_;
  OverlayController overlay_;
  SubtitleFontDialog* fontDialog_;
  EditorSyncAdapter editorSync_;
  FrameSyncCommands sync_;
  DelayCommands delay_;
};

}  // namespace klatkarz
