#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checks/subtitle_checks.h"
#include "model/line_list.h"
#include "model/text_encoding.h"

namespace klatkarz {

// One line rewritten: the whole repair of a problem.
struct LineFix {
  int line = 0;      // index in the document
  std::string text;  // the new line, in the document's encoding
  bool operator==(const LineFix&) const = default;
};

// The obvious repair of `problem`, read against the lines as they are now. A subtitle "needs" the
// longer of the fewest frames allowed and the frames its text takes at the reading speed.
// - A subtitle starting before the one above ends: the one of the two with more frames to spare
//   beyond what it needs gives up the overlap. The one above then ends one frame before the
//   other starts, or the other starts one frame after it ends; a late end and an early start
//   are both mended, and neither leaves a line long on screen because of the other.
// - Too short: the end moves to the fewest frames allowed, never past one frame before the next
//   subtitle starts.
// - Too long: the end moves to the most frames allowed, or to the frames the text takes at the
//   reading speed when that is longer.
// - Too fast: the end moves to the frames the text takes at the reading speed, never past one
//   frame before the next subtitle starts.
// - Starting after its end: the end moves to the frames the subtitle needs after its start,
//   never past one frame before the next subtitle starts.
// Nothing for a line that is no frame line or a misspelt word, when the repair would leave a
// subtitle of no frames, change nothing or move an end the wrong way, or when the lines no longer
// hold the frames the problem names (the text changed since the check).
std::optional<LineFix> FixForProblem(const SubtitleProblem& problem, const LineSource& lines,
                                     const CheckLimits& limits, TextEncoding encoding);

// Whether FixForProblem has a repair for problems of the kind at all.
bool KindHasFix(ProblemKind kind);

struct FixedLines {
  std::vector<std::string> lines;
  int fixes = 0;  // the repairs made
};

// Repairs every problem of `kinds` in `range` of `lines`: each repair is read against the lines
// as the ones before it left them, and the lines are checked again until no problem of those
// kinds has a repair left (a subtitle can have two, such as too long and too fast).
FixedLines FixAllProblems(std::vector<std::string> lines, LineRange range,
                          const CheckLimits& limits, TextEncoding encoding,
                          const std::vector<ProblemKind>& kinds);

}  // namespace klatkarz
