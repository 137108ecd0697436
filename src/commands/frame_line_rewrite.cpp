/*
 * Walks a range of subtitle lines and replaces frame lines in place with what a callback composes.
 * RewriteFrameLines is the basic loop; RetimeFrameLines first steps over a rate header, and
 * RetimeEachFrame builds on that to apply one function to both frames of a line. Lines are
 * rewritten as the loop goes, so those done before a Stop stay changed.
 */
#include "commands/frame_line_rewrite.h"

#include "commands/line_error_prompt.h"
#include "model/rate_header.h"

namespace klatkarz {

int RewriteFrameLines(
    LineList& lines, MessageBoxes& boxes, LineRange range,
    const std::function<std::optional<std::string>(const FrameParts&, int index)>& rewrite,
    TextEncoding encoding) {
  int i = range.first;
  for (; i < range.end; ++i) {
    const std::string line = lines.Get(i);
    if (!IsFrameLine(line)) {
      // Stop leaves i on the offending line, and that index is returned; a loop that runs through
      // returns range.end.
      if (LineErrorPrompt(boxes, i, line, kContinueConversion, encoding) == LineErrorAnswer::Stop)
        break;
      continue;
    }
    if (line.empty())
      continue;
    std::optional<std::string> rewritten = rewrite(SplitFrameLine(line), i);
    if (!rewritten)
      continue;
    // Deleting and inserting at the same index keeps the line count, so i and range.end remain
    // valid.
    lines.Delete(i);
    lines.Insert(i, std::move(*rewritten));
  }
  return i;
}

int RetimeFrameLines(
    LineList& lines, MessageBoxes& boxes, LineRange range,
    const std::function<std::optional<std::string>(const FrameParts&, int index)>& rewrite,
    TextEncoding encoding) {
  // Passed over before the loop looks at it: a header after a byte-order mark is no frame line
  // to the loop, and would bring the per-line prompt.
  if (range.first == 0 && range.end > 0 && IsRateHeaderLine(lines, 0))
    range.first = 1;
  return RewriteFrameLines(lines, boxes, range, rewrite, encoding);
}

void RetimeEachFrame(LineList& lines, MessageBoxes& boxes, LineRange range,
                     const std::function<int32_t(int32_t frame)>& retime, TextEncoding encoding) {
  // Collected across the whole loop so that the notice appears once, after the last line, and also
  // when the user stopped early. Negative frames are still written.
  bool negativeValueSeen = false;
  RetimeFrameLines(
      lines, boxes, range,
      [&](const FrameParts& f, int) -> std::optional<std::string> {
        const int32_t start = retime(f.start);
        const int32_t end = f.end != 0 ? retime(f.end) : 0;
        if (start < 0 || end < 0)
          negativeValueSeen = true;
        return MakeFrameLine(start, end, f.text);
      },
      encoding);
  if (negativeValueSeen)
    ShowNegativeValueNotice(boxes);
}

}  // namespace klatkarz
