/*
 * Tidies subtitle lines: sorting by start frame, dropping lines that are empty or carry no text,
 * and stripping brace groups from the text. The deleting operations edit the list directly and ask
 * nothing, while sorting and brace removal are given the message boxes for questions about
 * malformed lines.
 */
#include "commands/line_cleanup.h"

#include <string>
#include <utility>

#include "commands/frame_line_rewrite.h"
#include "commands/start_frame_sorter.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

void TrimTrailingSpaces(std::string& text) {
  const std::size_t keep = text.find_last_not_of(' ');
  text.erase(keep == std::string::npos ? 0 : keep + 1);
}

void TrimLeadingSpaces(std::string& text) {
  // With nothing but spaces the search yields npos, and erasing npos characters clears the string.
  text.erase(0, text.find_first_not_of(' '));
}

void RemoveBraceGroups(std::string& text) {
  // Removing the first {…} and starting over never finds a "{" before the removed group again,
  // so one forward pass gives the same result without the restarts.
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t open = text.find('{', pos);
    // A missing "{" is passed on as a missing "}", so one test ends the loop for both. For
    // "a{b}c{d" the first round copies "a" and sets pos to 4; the second finds no "}", and the
    // tail "c{d" is appended, giving "ac{d".
    const std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    if (close == std::string::npos)
      break;
    out.append(text, pos, open - pos);
    pos = close + 1;
  }
  // A removed group leaves pos at 2 or more, so 0 means there was none and the text can stay as it
  // is.
  if (pos == 0)
    return;
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

void SortByStartFrame(LineList& lines, MessageBoxes& boxes, LineRange range,
                      TextEncoding encoding) {
  StartFrameSorter sorter(lines, range);
  sorter.Run(boxes, encoding);
}

void DeleteEmptyLines(LineList& lines, LineRange range) {
  int end = range.end;
  for (int i = range.first; i < end; ++i) {
    // Trimming works on a copy, so a line that is kept retains its trailing spaces.
    std::string copy = lines.Get(i);
    TrimTrailingSpaces(copy);
    if (copy.empty()) {
      lines.Delete(i);
      // The next line has moved into index i, so i steps back to look at it; end shrinks too, or
      // lines after the range would be drawn in.
      --i;
      --end;
    }
  }
}

void DeleteLinesWithoutText(LineList& lines, LineRange range) {
  int end = range.end;
  for (int i = range.first; i < end; ++i) {
    const std::string line = lines.Get(i);
    // Lines of another form are left in place without a prompt.
    if (line.empty() || !IsFrameLine(line))
      continue;
    std::string text = GetLineText(line);
    TrimLeadingSpaces(text);
    if (text.empty()) {
      lines.Delete(i);
      --i;
      --end;
    }
  }
}

void RemoveColourInfo(LineList& lines, MessageBoxes& boxes, LineRange range,
                      TextEncoding encoding) {
  RewriteFrameLines(
      lines, boxes, range,
      [](const FrameParts& f, int) {
        std::string text = f.text;
        RemoveBraceGroups(text);
        return MakeFrameLine(f.start, f.end, text);
      },
      encoding);
}

}  // namespace klatkarz
