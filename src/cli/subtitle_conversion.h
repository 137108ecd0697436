#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert_request.h"
#include "commands/message_boxes.h"

namespace klatkarz::cli {

// How long a subtitle without an end frame lasts in SubRip: the editor's default display time
// (its ShowSubtitleFrames setting), since the batch tool reads no settings.
inline constexpr int32_t kMissingEndFrames = 200;

struct ConversionResult {
  // No --fps and no rate header, while the conversion has to turn frames into times or back.
  bool needsFrameRate = false;
  // The output, in the input's encoding as the core holds it.
  std::string text;
  // Input line numbers (from 1) where a part that could not be read, and was written out as
  // text, begins.
  std::vector<int> keptAsText;
  // Lines with negative times bound for SubRip or MPL2 (not asked to keep them): nothing is
  // written then.
  std::vector<int> negativeLines;
  // No line of the file is a subtitle in any form the tool reads.
  bool nothingParsed = false;
};

// A whole file's text, in any of the frame, time, SubRip and MPL2 forms (recognised from the
// content; the file name only breaks ties), in the requested format. Frame and time input keeps
// its line breaks; time lines become frame lines as time-to-frames makes them, asking through
// `boxes` about the lines that are not time lines. Frame output from a timed form starts with
// the rate header, so the rate travels with the file.
ConversionResult ConvertSubtitles(std::string_view text, std::string_view fileName,
                                  const ConvertRequest& request, MessageBoxes& boxes);

}  // namespace klatkarz::cli
