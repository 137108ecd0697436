// The main window as the video controller sees it (the VideoView half of VideoWiring).

#include <QApplication>
#include <QFileInfo>

#include "app/command_set.h"
#include "app/file_commands.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/splitter_bar.h"
#include "app/subtitle_editor.h"
#include "app/video_wiring.h"
#include "video/video_controls.h"

namespace klatkarz {

// Movie name, times, position timer, slider and transport buttons belong to PanelControl, so their
// setters only pass the value on.
void VideoWiring::SetMovieNameText(const std::string& text) {
  form_.PanelControl->SetMovieNameText(text);
}

void VideoWiring::SetPositionText(const std::string& text) {
  form_.PanelControl->SetPositionText(text);
}

void VideoWiring::SetTimeText(const std::string& text) {
  form_.PanelControl->SetTimeText(text);
}

void VideoWiring::SetAllTimeText(const std::string& text) {
  form_.PanelControl->SetAllTimeText(text);
}

void VideoWiring::SetPositionTimerRunning(bool running) {
  form_.PanelControl->SetPositionTimerRunning(running);
}

void VideoWiring::SetTrackBarEnabled(bool enabled) {
  form_.PanelControl->SetTrackBarEnabled(enabled);
}

void VideoWiring::SetTrackBarMax(int max) {
  form_.PanelControl->SetTrackBarMax(max);
}

void VideoWiring::SetTrackBarPosition(int position) {
  form_.PanelControl->SetTrackBarPosition(position);
}

// Menu entries and toolbar buttons are reached by name through the command set, so the string here
// must match the name used there.
void VideoWiring::SetVideoMenuEnabled(bool enabled) {
  form_.Commands().SetEnabled("Obraz1", enabled);
}

void VideoWiring::SetShowSubtitlesButtonEnabled(bool enabled) {
  form_.Commands().SetEnabled("SpeedButtonShowSubTit", enabled);
}

void VideoWiring::SetCloseVideoEnabled(bool enabled) {
  form_.Commands().SetEnabled("Zamknijplikwideo1", enabled);
}

void VideoWiring::SetButtonEnabled(TransportButton button, bool enabled) {
  form_.PanelControl->SetButtonEnabled(button, enabled);
}

// Only direct children of the video panel are hidden, after FormCreate() has run; widgets nested
// deeper go out of sight with their parent. The slider's maximum then drops to 0.
void VideoWiring::LayOutWithoutVideo() {
  form_.FormCreate();
  // The strip left of the video area must not keep the last picture; the player shows its
  // surface again when it opens a video there.
  for (QWidget* picture : form_.PanelVideo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    picture->hide();
  // Nor does the slider stay where the closed video was.
  form_.PanelControl->SetTrackBarMax(0);
}

void VideoWiring::SetSplitterVisible(bool visible) {
  form_.Splitter->setVisible(visible);
}

// isHidden() asks about the splitter's own state. isVisible() would also be false while the main
// window itself is not shown, and would misreport a splitter that is switched on.
bool VideoWiring::SplitterVisible() const {
  return !form_.Splitter->isHidden();
}

void VideoWiring::CollapseVideoArea() {
  form_.CollapseVideoArea();
}

void VideoWiring::SetVideoAreaHeight(int picture_height) {
  form_.SetVideoAreaHeight(picture_height);
}

QWidget* VideoWiring::VideoPanel() {
  return form_.PanelVideo;
}

int VideoWiring::VideoPanelWidth() const {
  return form_.PanelVideo->width();
}

int VideoWiring::VideoPanelHeight() const {
  return form_.PanelVideo->height();
}

// Qt keeps override cursors on a stack, so each call with true needs exactly one with false. Two
// of the first and one of the second would leave the wait cursor on.
void VideoWiring::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// repaint() draws before it returns, whereas update() would wait for the event loop, which does
// not run during a long step.
void VideoWiring::RepaintWindow() {
  form_.repaint();
}

void VideoWiring::FocusEditor() {
  form_.RichEdit->setFocus();
}

// The overlay controller is told first, then the overlay window itself is hidden too.
void VideoWiring::HideOverlay() {
  overlay_.HideOverlay();
  formNapisy_->Hide();
}

bool VideoWiring::SubtitleDisplayOn() const {
  return overlay_.IsOn();
}

// Runs the same handler as the menu command, so switching from the video side acts just as the
// user's click does.
void VideoWiring::ToggleSubtitleDisplay() {
  overlay_.Wywietlajnapisy1Click();
}

void VideoWiring::SetOverlayResync() {
  overlay_.RequestResync();
}

void VideoWiring::ForgetMeasurements() {
  delay_.ForgetMeasurements();
}

// Goes through the forwarder, which drops the text while no parameter dialog is attached.
void VideoWiring::SetMaxFrameText(const std::string& text) {
  fields_.SetMaxFrameText(text);
}

bool VideoWiring::QuerySaveChanges() {
  return form_.Files().QuerySaveChanges();
}

void VideoWiring::OpenSubtitleFile(const std::string& path) {
  form_.Files().OpenSubtitleFile(QString::fromStdString(path));
}

// False for a folder as well as for a missing path; a link to a file counts as a file.
bool VideoWiring::FileExists(const std::string& path) const {
  return QFileInfo(QString::fromStdString(path)).isFile();
}

// An empty result means that no file was chosen. A chosen path is handed over as UTF-8, the form
// the other path methods here read.
std::optional<std::string> VideoWiring::ChooseVideoFile() {
  const std::optional<QString> chosen = fileDialogs_.ChooseVideoFileToOpen();
  if (!chosen)
    return std::nullopt;
  return chosen->toStdString();
}

// Read through a reference to the settings, so a change there counts from the next call on.
bool VideoWiring::MovieInWindow() const {
  return settings_.MovieInWindow;
}

bool VideoWiring::AutoPlayMovie() const {
  return settings_.AutoPlayMovie;
}

bool VideoWiring::RichEditFocus() const {
  return settings_.RichEditFocus;
}

}  // namespace klatkarz
