#pragma once

#include <ostream>

#include "cli/convert_request.h"
#include "cli/options.h"
#include "commands/message_boxes.h"

namespace klatkarz::cli {

// convert: reads the input (its encoding detected), converts the whole file and writes the result
// in the input's encoding. A missing rate is refused before anything is written; parts that
// could not be read are reported in one message and the conversion goes on. Gives the exit
// status.
int RunConversion(const BatchOptions& options, const ConvertRequest& request, MessageBoxes& boxes,
                  std::ostream& messages);

}  // namespace klatkarz::cli
