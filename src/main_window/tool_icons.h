#pragma once

#include <QIcon>
#include <string_view>

class QStyle;

namespace klatkarz {

// The picture of a tool bar or transport button by the name the command table gives it: the
// style's standard icon where one says the same, otherwise a small drawing of our own.
QIcon ToolIcon(std::string_view name, QStyle* style);

// The picture of a transport button ("play", "pause", "stop", "step", "back") for the black strip
// under the video: light while the button can be pressed, dim while it cannot.
QIcon TransportIcon(std::string_view name, QStyle* style);

}  // namespace klatkarz
