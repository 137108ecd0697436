/*
 * Recognises and writes the {1}{1}rate line that heads a document. The document-level functions
 * all rest on `ReadRateHeader`, which checks the two groups and leaves the verdict on the text to
 * `FrameRate::Parse`.
 */
#include "model/rate_header.h"

#include "model/frame_line.h"

namespace klatkarz {

std::string_view WithoutByteOrderMark(std::string_view line) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (line.starts_with(kMark))
    line.remove_prefix(kMark.size());
  return line;
}

std::optional<FrameRate> ReadRateHeader(std::string_view line) {
  // The mark has to go first, since `IsFrameLine` expects the opening brace as the very first
  // character.
  line = WithoutByteOrderMark(line);
  if (line.empty() || !IsFrameLine(line))
    return std::nullopt;
  const FrameParts parts = SplitFrameLine(line);
  if (parts.start != 1 || parts.end != 1)
    return std::nullopt;
  return FrameRate::Parse(parts.text);
}

std::optional<FrameRate> DocumentFrameRate(const LineSource& lines) {
  if (lines.Count() == 0)
    return std::nullopt;
  return ReadRateHeader(lines.Get(0));
}

bool IsRateHeaderLine(const LineSource& lines, int index) {
  // The index is tested first, so other lines cost no read of the document.
  return index == 0 && DocumentFrameRate(lines).has_value();
}

std::string MakeRateHeader(FrameRate rate) {
  return MakeFrameLine(1, 1, rate.ToText());
}

}  // namespace klatkarz
