#pragma once

#include <cstdint>
#include <string>

#include "model/line_list.h"

namespace klatkarz {

// The start frame of the record that stands for "no subtitle left"; never reached by a video.
inline constexpr int32_t NoMoreSubtitles = 9999999;
// Its text, Windows-1250 bytes: "TEN TEKST NIE POWINIEN|SIĘ WYŚWIETLIĆ".
inline constexpr const char* kNoMoreSubtitlesText =
    "TEN TEKST NIE POWINIEN|SI\xCA WY\x8CWIETLI\xC6";

// One subtitle as the overlay holds it: a copy taken from the document, so edits that keep the
// line count do not reach the screen until the next resync.
struct Subtitle {
  int32_t start = 0;
  int32_t end = 0;
  std::string text;  // Windows-1250 bytes, the whole text of the line
  bool operator==(const Subtitle&) const = default;
};

// A subtitle with no usable end frame lasts showSubtitleFrames frames; none lasts into the next
// subtitle in document order.
void EffectiveEndFrame(Subtitle& current, const Subtitle& next, int32_t showSubtitleFrames);

// Reads the frame lines of a document in order, from ScanIndex on.
class SubtitleScanner {
 public:
  explicit SubtitleScanner(const LineSource& lines) : lines_(lines) {}

  // The next non-empty frame line at or after ScanIndex into `out` (the rate line {1}{1}R on
  // the first line is none), and ScanIndex just past it.
  // With none left: start NoMoreSubtitles, the marker text, end untouched, ScanIndex at the line
  // count, and false.
  bool ReadNextSubtitle(Subtitle& out);

  // Looks up from the first line the subtitle on screen at `frame` (it started before and its
  // effective end lies after it) or else the first one still to come, with the one after it.
  // ScanIndex ends just past the found subtitle's line; the result is that line's index (the
  // last line when none is left, -1 in a document without lines).
  int FindLineForFrame(int32_t frame, int32_t showSubtitleFrames, Subtitle& current,
                       Subtitle& next);

  int ScanIndex = 0;

 private:
  const LineSource& lines_;
};

}  // namespace klatkarz
