#pragma once

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace klatkarz {

// The dialog OpenVideo: Qt's own title, default suffix "avi", the video filter. The chosen
// file's path (UTF-8), or nothing when the user cancels.
std::optional<std::string> RunOpenVideoDialog(QWidget* parent);

// Gives a dialog the name, options, default suffix and filters of OpenVideo.
void SetUpOpenVideoDialog(QFileDialog& dialog);

}  // namespace klatkarz
