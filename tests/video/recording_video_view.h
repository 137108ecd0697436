#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "video/video_view.h"

namespace klatkarz::testing {

// A main window on paper: keeps what the video commands set and records the calls that have
// effects elsewhere. The slider raises its change event at once, as QSlider does.
class RecordingVideoView : public VideoView {
 public:
  std::string movie_name = "?", position_text = "?", time_text = "?", all_time_text = "?";
  bool timer_running = false, track_bar_enabled = false, video_menu_enabled = false;
  bool show_subtitles_enabled = false, close_video_enabled = false, splitter_visible = false;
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
  std::string max_frame_text = "?";
  std::set<std::string> existing_files;
  bool query_save_answer = true;
  std::optional<std::string> chosen_video;
  bool movie_in_window = false, auto_play = false, rich_edit_focus = false;
  std::function<void(int)> on_track_bar_change;
  // Calls with effects outside the video area, in order.
  std::vector<std::string> events;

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
  void SetVideoMenuEnabled(bool enabled) override { video_menu_enabled = enabled; }
  void SetShowSubtitlesButtonEnabled(bool enabled) override { show_subtitles_enabled = enabled; }
  void SetCloseVideoEnabled(bool enabled) override { close_video_enabled = enabled; }
  void SetButtonEnabled(TransportButton button, bool enabled) override {
    buttons[button] = enabled;
  }
  void LayOutWithoutVideo() override {
    events.push_back("FormCreate");
    video_area_picture_height = -1;
    splitter_visible = false;
    video_menu_enabled = false;
  }
  void SetSplitterVisible(bool visible) override { splitter_visible = visible; }
  bool SplitterVisible() const override { return splitter_visible; }
  void CollapseVideoArea() override { video_area_picture_height = -1; }
  void SetVideoAreaHeight(int picture_height) override {
    video_area_picture_height = picture_height;
  }
  QWidget* VideoPanel() override { return panel; }
  int VideoPanelWidth() const override { return panel_width; }
  int VideoPanelHeight() const override { return panel_height; }
  void SetBusyCursor(bool on) override { busy = on; }
  void RepaintWindow() override {}
  void FocusEditor() override { events.push_back("FocusEditor"); }
  void HideOverlay() override { events.push_back("HideOverlay"); }
  bool SubtitleDisplayOn() const override { return subtitle_display; }
  void ToggleSubtitleDisplay() override {
    events.push_back("Wywietlajnapisy1Click");
    subtitle_display = !subtitle_display;
  }
  void SetOverlayResync() override { ++overlay_resyncs; }
  void ForgetMeasurements() override { events.push_back("ForgetMeasurements"); }
  void SetMaxFrameText(const std::string& text) override { max_frame_text = text; }
  bool QuerySaveChanges() override {
    events.push_back("QuerySaveChanges");
    return query_save_answer;
  }
  void OpenSubtitleFile(const std::string& path) override {
    events.push_back("OpenSubtitleFile " + path);
  }
  bool FileExists(const std::string& path) const override { return existing_files.count(path) > 0; }
  std::optional<std::string> ChooseVideoFile() override { return chosen_video; }
  bool MovieInWindow() const override { return movie_in_window; }
  bool AutoPlayMovie() const override { return auto_play; }
  bool RichEditFocus() const override { return rich_edit_focus; }
};

}  // namespace klatkarz::testing
