#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/subtitle_display.h"
#include "video/control_strip.h"
#include "video/video_host.h"

namespace klatkarz::testing {

// The control strip, a main window and the subtitle display on paper: keeps what the video
// commands set and records the calls that have effects elsewhere. The slider raises its change
// event at once, as QSlider does.
class RecordingVideoView : public ControlStrip, public VideoHost, public SubtitleDisplay {
 public:
  std::string movie_name = "?", position_text = "?", time_text = "?", all_time_text = "?";
  bool timer_running = false, track_bar_enabled = false, video_commands_enabled = false;
  bool splitter_visible = false;
  int track_bar_max = 10, track_bar_position = 0;
  std::map<TransportButton, bool> buttons{{TransportButton::Play, false},
                                          {TransportButton::Pause, false},
                                          {TransportButton::Stop, false},
                                          {TransportButton::Step, false},
                                          {TransportButton::Back, false}};
  int panel_width = 400, panel_height = 200;
  // Only compared by the fake player; a real player needs a real widget here.
  QWidget* panel = reinterpret_cast<QWidget*>(&panel_width);
  int video_area_picture_height = -1;  // -1: collapsed
  bool busy = false;
  int overlay_resyncs = 0;
  bool subtitle_display = false;
  std::set<std::string> existing_files;
  bool query_save_answer = true;
  std::optional<std::string> chosen_video;
  VideoOptions options;
  std::function<void(int)> on_track_bar_change;
  // Calls with effects outside the video area, in order.
  std::vector<std::string> events;
  std::vector<std::string> notices;  // the information boxes about the video

  // ControlStrip.
  void SetMovieNameText(const std::string& text) override { movie_name = text; }
  void SetPositionText(const std::string& text) override { position_text = text; }
  void SetTimeText(const std::string& text) override { time_text = text; }
  void SetAllTimeText(const std::string& text) override { all_time_text = text; }
  void SetPositionTimerRunning(bool running) override { timer_running = running; }
  void SetTrackBarEnabled(bool enabled) override { track_bar_enabled = enabled; }
  void SetTrackBarMax(int max) override {
    track_bar_max = max;
    if (track_bar_position > max) {
      SetTrackBarPosition(max);
    }
  }
  void SetTrackBarPosition(int position) override {
    position = std::max(0, std::min(position, track_bar_max));
    if (position != track_bar_position) {
      track_bar_position = position;
      if (on_track_bar_change) {
        on_track_bar_change(position);
      }
    }
  }
  void SetButtonEnabled(TransportButton button, bool enabled) override {
    buttons[button] = enabled;
  }

  // VideoHost.
  void VideoOpenChanged(bool on) override { video_commands_enabled = on; }
  void LayOutWithoutVideo() override {
    events.push_back("LayOutWithoutVideo");
    video_area_picture_height = -1;
    splitter_visible = false;
    video_commands_enabled = false;
  }
  void ShowPictureArea(std::optional<int> pictureHeight) override {
    splitter_visible = pictureHeight.has_value();
    video_area_picture_height = pictureHeight.value_or(-1);
  }
  bool PictureAreaShown() const override { return splitter_visible; }
  QWidget* VideoPanel() override { return panel; }
  int VideoPanelWidth() const override { return panel_width; }
  int VideoPanelHeight() const override { return panel_height; }
  void SetBusyCursor(bool on) override { busy = on; }
  void RepaintWindow() override {}
  void FocusEditor() override { events.push_back("FocusEditor"); }
  // As the main window does it: only an existing file, and only when the prompt agrees.
  void OfferSubtitles(const std::string& path) override {
    if (!existing_files.count(path))
      return;
    events.push_back("QuerySaveChanges");
    if (query_save_answer)
      events.push_back("OpenSubtitleFile " + path);
  }
  void TellAboutVideo(const std::string& text) override { notices.push_back(text); }
  std::optional<std::string> ChooseVideoFile() override { return chosen_video; }
  VideoOptions Options() const override { return options; }

  // SubtitleDisplay.
  bool IsOn() const override { return subtitle_display; }
  void ToggleDisplay() override {
    events.push_back("ToggleDisplay");
    subtitle_display = !subtitle_display;
  }
  void SwitchOff() override {
    events.push_back("SwitchOff");
    subtitle_display = false;
  }
  void RequestResync() override { ++overlay_resyncs; }
  bool ResyncPending() const override { return overlay_resyncs > 0; }
  int ScanIndex() const override { return 0; }
};

}  // namespace klatkarz::testing
