#include "commands/time_conversion.h"

#include <string>

#include "commands/frame_line_rewrite.h"
#include "commands/line_error_prompt.h"
#include "model/frame_line.h"
#include "model/numbers.h"

namespace klatkarz {

void TimeToFrames(LineList& lines, MessageBoxes& boxes, TimeStyle& style, float fps,
                  LineRange range, TextEncoding encoding) {
  int end = range.end;
  // A prompt numbers its line as in the document before the command, which the user still sees,
  // so the lines removed so far count.
  int removed = 0;
  for (int i = range.first; i < end; ++i) {
    const std::string line = lines.Get(i);
    if (!IsTimeLine(line, style)) {
      if (LineErrorPrompt(boxes, i + removed, line, kContinueConversion, encoding) ==
          LineErrorAnswer::Stop)
        break;
      continue;
    }
    if (line.empty())
      continue;
    const TimeOfLine t = ParseTimeLine(line, style);
    const int32_t seconds =
        WrapAdd(WrapAdd(WrapMul(t.hours, 3600), WrapMul(t.minutes, 60)), t.seconds);
    const int32_t frame =
        TruncToInt32(static_cast<long double>(seconds) * static_cast<long double>(fps) + 0.5L);
    std::string text = GetTimeLineText(line, style);
    lines.Delete(i);
    if (!text.empty() || frame != 0) {
      lines.Insert(i, MakeFrameLine(frame, 0, text));
    } else {
      // A bare time-0 line (such as the closing line of a conversion to time) goes away; the
      // line that moved up is handled next.
      --i;
      --end;
      ++removed;
    }
  }
}

void FramesToTime(LineList& lines, MessageBoxes& boxes, const TimeStyle& style, float fps,
                  LineRange range, TextEncoding encoding) {
  int previous[3] = {0, 0, 0};
  const int stoppedAt = RewriteFrameLines(
      lines, boxes, range,
      [&](const FrameParts& f, int i) -> std::optional<std::string> {
        const int32_t total =
            TruncToInt32(static_cast<long double>(f.start) / static_cast<long double>(fps) + 0.5L);
        const int h = total / 3600;
        const int m = (total - h * 3600) / 60;
        const int s = total - h * 3600 - m * 60;
        if (i != 0 && h == previous[0] && m == previous[1] && s == previous[2]) {
          boxes.Show("Uwaga",
                     "Linia nr " + std::to_string(static_cast<long long>(i) + 1) +
                         " ma taki sam czas jak linia poprzednia\nTekst linii poprzedniej nie "
                         "będzie wyświetlany",
                     MessageIcon::Warning, MessageButtons::Ok);
        }
        previous[0] = h;
        previous[1] = m;
        previous[2] = s;
        std::string timeLine;
        if (!MakeTimeLine(h, m, s, f.text, style, timeLine))
          return std::nullopt;
        return timeLine;
      },
      encoding);
  // The closing line comes only when the loop ran to the end of the document.
  if (lines.Count() == stoppedAt && style.value == 1) {
    std::string closing;
    MakeTimeLine(0, 0, 0, "", style, closing);
    lines.Insert(stoppedAt, std::move(closing));
  }
}

}  // namespace klatkarz
