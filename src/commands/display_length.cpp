#include "commands/display_length.h"

#include <string>

#include "commands/frame_line_rewrite.h"
#include "model/encoded_text.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

int32_t ComputedEndFrame(int32_t start, int32_t frames, bool byLength, std::size_t textLength) {
  if (!byLength)
    return WrapAdd(start, frames);
  // Extended precision in this exact order; the constants are the nearest 80-bit 0.02 and the
  // nearest double 0.1, which is what makes 45 characters come out at exactly N frames.
  const long double factor =
      static_cast<long double>(textLength) * 0.02L + static_cast<long double>(0.1);
  return TruncToInt32(factor * static_cast<long double>(frames) + static_cast<long double>(start));
}

void SetDisplayLength(LineList& lines, MessageBoxes& boxes, const DisplayLengthOptions& options,
                      LineRange range, TextEncoding encoding) {
  RetimeFrameLines(
      lines, boxes, range,
      [&](const FrameParts& f, int i) {
        int32_t end = f.end;
        if (options.overwrite || (f.end == 0 && f.start >= 0)) {
          end = ComputedEndFrame(f.start, options.frames, options.byLength,
                                 CountCharacters(f.text, encoding));
        }
        // The cap looks at the next line of the document, inside the range or not.
        if (options.cap && i + 1 < lines.Count()) {
          const std::string next = lines.Get(i + 1);
          if (!next.empty() && IsFrameLine(next)) {
            const int32_t nextStart = ReadInteger(GetStartFrame(next));
            if (nextStart != 0 && nextStart <= end)
              end = WrapSub(nextStart, 1);
          }
        }
        return MakeFrameLine(f.start, end, f.text);
      },
      encoding);
}

}  // namespace klatkarz
