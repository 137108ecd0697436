#pragma once

#include <string>

#include "commands/message_boxes.h"

namespace klatkarz::recovery {

// Before a file is read: when an in-place save of it was ended half-way, its old text is in a
// copy beside it and the file may hold new text followed by old. Says so and asks: Yes puts the
// old text back, No keeps the file as it is; both remove the copy. Cancel leaves both. Returns
// false when the old text could not be put back (the copy then stays, and a message says why).
// The hidden files of new text that killed saves of the file left behind are removed first.
bool OfferInterruptedSave(const std::string& path, MessageBoxes& boxes);

}  // namespace klatkarz::recovery
