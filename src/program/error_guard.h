#pragma once

#include <functional>

#include "commands/message_boxes.h"

namespace klatkarz {

// Runs one handler. An error it raises ends it and is shown in the standard error box; the
// program goes on. Returns false when the handler ended with an error.
bool RunGuarded(MessageBoxes& boxes, const std::function<void()>& handler);

}  // namespace klatkarz
