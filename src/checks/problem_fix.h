#pragma once

#include <optional>
#include <string>

#include "checks/subtitle_checks.h"
#include "model/line_list.h"

namespace klatkarz {

// One line rewritten: the whole repair of a problem.
struct LineFix {
  int line = 0;      // index in the document
  std::string text;  // the new line, in the document's encoding
  bool operator==(const LineFix&) const = default;
};

// The obvious repair of `problem`, read against the lines as they are now:
// - a subtitle starting before the one above ends: the one above ends one frame before it starts;
// - a subtitle too short on screen: its end moves to the fewest frames allowed, but never past one
//   frame before the next subtitle starts.
// Nothing when the problem has no obvious repair, when the repair would leave a subtitle of no
// frames or move an end backwards, or when the lines no longer hold the frames the problem names
// (the text changed since the check).
std::optional<LineFix> FixForProblem(const SubtitleProblem& problem, const LineSource& lines);

}  // namespace klatkarz
