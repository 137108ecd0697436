#include "overlay/subtitle_scanner.h"

#include "model/frame_line.h"
#include "model/numbers.h"
#include "model/rate_header.h"

#include <utility>

namespace klatkarz {

void EffectiveEndFrame(Subtitle& current, const Subtitle& next, int32_t showSubtitleFrames) {
  if (current.end == 0 || current.end <= current.start)
    current.end = WrapAdd(current.start, showSubtitleFrames);
  if (current.end >= next.start)
    current.end = WrapSub(next.start, 1);
}

bool SubtitleScanner::ReadNextSubtitle(Subtitle& out) {
  const int count = lines_.Count();
  if (ScanIndex < 0)
    ScanIndex = 0;
  std::string line;
  while (ScanIndex < count) {
    line = lines_.Get(ScanIndex);
    // The rate line is read by players as the rate, never shown.
    if (!line.empty() && IsFrameLine(line) && !(ScanIndex == 0 && ReadRateHeader(line)))
      break;
    ++ScanIndex;
  }
  if (ScanIndex >= count) {
    ScanIndex = count;
    out.start = NoMoreSubtitles;
    out.text = kNoMoreSubtitlesText;
    return false;
  }
  FrameParts parts = SplitFrameLine(line);
  out.start = parts.start;
  out.end = parts.end;
  out.text = std::move(parts.text);
  ++ScanIndex;
  return true;
}

int SubtitleScanner::FindLineForFrame(int32_t frame, int32_t showSubtitleFrames, Subtitle& current,
                                      Subtitle& next) {
  ScanIndex = 0;
  ReadNextSubtitle(current);
  for (;;) {
    const int pastCurrent = ScanIndex;
    ReadNextSubtitle(next);
    const int pastNext = ScanIndex;
    ScanIndex = pastCurrent;
    EffectiveEndFrame(current, next, showSubtitleFrames);
    if (current.start >= frame || current.end > frame || current.end == 0 ||
        current.start == NoMoreSubtitles)
      break;
    // The next pass would read the same line again as its current record: take it over instead
    // of reading every line twice.
    current = std::move(next);
    ScanIndex = pastNext;
  }
  return ScanIndex - 1;
}

}  // namespace klatkarz
