#pragma once

#include <optional>
#include <string>

class QWidget;

namespace klatkarz {

// The dialog OpenVideo: Qt's own title, default suffix "avi", the video filter. The chosen
// file's path (UTF-8), or nothing when the user cancels.
std::optional<std::string> RunOpenVideoDialog(QWidget* parent);

}  // namespace klatkarz
