#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>

#include "settings/settings.h"

class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace klatkarz {

class SplitterBar;
class SubtitleEditor;
class TimelineWidget;
class TitleStrip;
class VideoControls;

// The main window's widgets and their layout: the tool bar, the video area with its controls,
// the bar that sizes it, the timeline under it, the title strip and the subtitle editor. What the
// widgets do is wired by Program.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The video area holds only its controls (no video, or a video in a window of its own) ...
  void CollapseVideoArea();
  // ... or a picture of the given height above them.
  void SetVideoAreaHeight(int pictureHeight);
  // The picture in the window above the controls with the bar that sizes it, or (no height)
  // only the controls.
  void ShowPictureArea(std::optional<int> pictureHeight);
  bool PictureAreaShown() const;
  // No video: only the controls, no bar, no last picture, the slider at its start.
  void LayOutWithoutVideo();
  void ShowTimeline(bool shown);
  void SetToolBarVisible(bool visible);
  void SetEditorFontSize(int points);

  // The saved bounds, held to the screens there are now, and the saved state.
  void ApplyPlacement(const WindowPlacement& placement);
  WindowPlacement CurrentPlacement() const;
  // Grows a window that is neither maximised nor full screen, within its screen, until the
  // editor shows kEditorLines lines.
  void FitEditorLines();
  // Runs `next` once a window restored maximised has its maximised size (or after a second):
  // a video opened before that would resize the window to make room and so end the maximising.
  void WhenPlaced(std::function<void()> next);
  // Asked when the window is about to close; false keeps it open.
  void SetCloseCheck(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

  QToolBar* ToolBar() const { return toolBar_; }
  // The video panel with its controls below, above the splitter.
  QWidget* VideoArea() const { return videoArea_; }
  QWidget* VideoPanel() const { return videoPanel_; }
  VideoControls* Controls() const { return controls_; }
  SplitterBar* Splitter() const { return splitter_; }
  klatkarz::TitleStrip* Title() const { return titleStrip_; }
  // The square that is red while the subtitle display is on.
  QFrame* DisplayIndicator() const;
  QLabel* FileNameLabel() const;
  QLabel* CaretLabel() const;
  QLabel* EncodingStripLabel() const;
  // The caret line's start and end as clock times; what Ctrl+1 and Ctrl+2 measured.
  QLabel* CaretTimesLabel() const;
  QLabel* MeasurementsLabel() const;
  SubtitleEditor* Editor() const { return editor_; }
  // The editor and what stands beside it (the reference pane), side by side.
  QSplitter* TextSplitter() const { return textSplitter_; }
  // The strip of the waveform and the subtitles under the video, with the bar that sizes it.
  TimelineWidget* Timeline() const { return timeline_; }
  SplitterBar* TimelineSplitter() const { return timelineSplitter_; }

 signals:
  // Once, when the window is first shown.
  void firstShown();
  // The picture's panel changed its size (the window, the splitter).
  void videoPanelResized();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // No menu of tool bars: the tool bar is shown or hidden by the settings.
  QMenu* createPopupMenu() override { return nullptr; }
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();

  bool shown_ = false;
  std::function<bool()> mayClose_;
  // What waits for the maximised size (see WhenPlaced), and the size it waits to change from.
  std::function<void()> afterPlaced_;
  QSize sizeBeforePlaced_;

  QToolBar* toolBar_ = nullptr;
  QWidget* videoArea_ = nullptr;
  QWidget* videoPanel_ = nullptr;
  VideoControls* controls_ = nullptr;
  SplitterBar* splitter_ = nullptr;
  QWidget* textArea_ = nullptr;
  klatkarz::TitleStrip* titleStrip_ = nullptr;
  SubtitleEditor* editor_ = nullptr;
  QSplitter* textSplitter_ = nullptr;
  TimelineWidget* timeline_ = nullptr;
  SplitterBar* timelineSplitter_ = nullptr;
};

}  // namespace klatkarz
