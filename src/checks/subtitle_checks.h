#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

struct CheckLimits {
  double minimumSeconds = 0.7;
  double maximumSeconds = 7.0;
  // 0 or less switches the reading-speed check off; a maximum of 0 or less the too-long check.
  double charactersPerSecond = 25.0;
  // Frames per second; a rate that is not above 0 counts as 25.
  double frameRate = 25.0;
};

enum class ProblemKind {
  NotFrameLine,
  StartAfterEnd,
  StartsBeforePreviousEnds,
  TooShort,
  TooLong,
  TooFast,
  Misspelt,  // found by the spelling check, when the list asks for it
};

// One problem of one line. Only the fields of its kind are set; the others keep their defaults.
struct SubtitleProblem {
  int line = 0;  // index in the document
  ProblemKind kind = ProblemKind::NotFrameLine;
  int32_t start = 0;
  int32_t end = 0;
  // StartsBeforePreviousEnds: the nearest subtitle above, also one outside the checked range.
  int previousLine = -1;
  int32_t previousStart = 0;
  int32_t previousEnd = 0;
  // TooShort, TooLong, TooFast: end - start, and in seconds.
  int64_t frames = 0;
  double seconds = 0;
  // TooShort: the fewest frames allowed; TooLong: the most.
  int64_t limitFrames = 0;
  // TooFast
  std::size_t characters = 0;
  double charactersPerSecond = 0;
  double limitCharactersPerSecond = 0;
  // Misspelt: the word, in UTF-8.
  std::string word = {};
  bool operator==(const SubtitleProblem&) const = default;
};

// Lets another thread follow a long check and stop it. Both are read or written every few
// thousand lines; a stopped check returns the problems found so far.
struct CheckProgress {
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<int>* linesDone = nullptr;  // lines of the range checked so far
};

// The problems of the lines in `range`, in line order and, within a line, in the order of
// `ProblemKind`. Empty lines are passed over, and so is a frame-rate line such as {1}{1}23.976
// at the top of the document. A subtitle without an end frame (empty or 0) is checked only for
// starting before the previous one ends. The previous subtitle "ends" at its end frame, or at its
// start when it has no end or its end lies before its start; starting at the very frame at which
// it ends is no overlap. A subtitle whose start lies after its end is checked for nothing else.
// Equal start and end frames are a subtitle shown for 0 frames: always too short. Characters
// are counted in `encoding` without style codes and without "|".
std::vector<SubtitleProblem> CheckSubtitles(const LineList& lines, LineRange range,
                                            const CheckLimits& limits, TextEncoding encoding,
                                            CheckProgress progress = {});

// The fewest frames a subtitle may be shown for (at least 1).
int64_t MinimumFrames(const CheckLimits& limits);
// The frames `text` (a subtitle's text, in `encoding`) takes at the reading speed, counted as
// the check counts its characters; 0 when the reading-speed check is off.
int64_t ReadingFrames(std::string_view text, const CheckLimits& limits, TextEncoding encoding);

// The rate the checks run at: the open video's, else the document's rate header, else 25.
double FrameRateForChecks(std::optional<double> videoRate, const LineSource& lines);

}  // namespace klatkarz
