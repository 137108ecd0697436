#include "commands/frame_line_rewrite.h"

#include "commands/line_error_prompt.h"

namespace klatkarz {

void RewriteFrameLines(LineList& lines, MessageBoxes& boxes, LineRange range,
                       const std::function<std::string(const FrameParts&, int index)>& rewrite) {
  for (int i = range.first; i < range.end; ++i) {
    const std::string line = lines.Get(i);
    if (!IsFrameLine(line)) {
      if (LineErrorPrompt(boxes, i, line, kContinueConversion) == LineErrorAnswer::Stop)
        break;
      continue;
    }
    if (line.empty())
      continue;
    std::string rewritten = rewrite(SplitFrameLine(line), i);
    lines.Delete(i);
    lines.Insert(i, std::move(rewritten));
  }
}

}  // namespace klatkarz
