#include "checks/problem_fix.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/frame_line.h"

namespace klatkarz {

namespace {

// Line i taken apart when it is a subtitle with the frames the check saw.
std::optional<FrameParts> SubtitleWithFrames(const LineSource& lines, int i, int32_t start,
                                             int32_t end) {
  if (i < 0 || i >= lines.Count())
    return std::nullopt;
  const std::string line = lines.Get(i);
  if (line.empty() || !IsFrameLine(line))
    return std::nullopt;
  FrameParts parts = SplitFrameLine(line);
  if (parts.start != start || parts.end != end)
    return std::nullopt;
  return parts;
}

// The start of the first subtitle below line i.
std::optional<int32_t> NextStart(const LineSource& lines, int i) {
  const int count = lines.Count();
  for (int j = i + 1; j < count; ++j) {
    const std::string line = lines.Get(j);
    if (!line.empty() && IsFrameLine(line))
      return SplitFrameLine(line).start;
  }
  return std::nullopt;
}

std::optional<LineFix> EndPreviousBefore(const SubtitleProblem& p, const LineSource& lines) {
  if (!SubtitleWithFrames(lines, p.line, p.start, p.end))
    return std::nullopt;
  const std::optional<FrameParts> previous =
      SubtitleWithFrames(lines, p.previousLine, p.previousStart, p.previousEnd);
  if (!previous)
    return std::nullopt;
  const int64_t end = int64_t{p.start} - 1;
  // Ending at or before its own start would trade the overlap for a subtitle never shown; an end
  // of 0 would be written as no end at all.
  if (end <= previous->start || end == 0)
    return std::nullopt;
  return LineFix{p.previousLine,
                 MakeFrameLine(previous->start, static_cast<int32_t>(end), previous->text)};
}

std::optional<LineFix> Lengthen(const SubtitleProblem& p, const LineSource& lines) {
  const std::optional<FrameParts> current = SubtitleWithFrames(lines, p.line, p.start, p.end);
  if (!current)
    return std::nullopt;
  int64_t end =
      std::min<int64_t>(int64_t{p.start} + p.limitFrames, std::numeric_limits<int32_t>::max());
  if (const std::optional<int32_t> next = NextStart(lines, p.line))
    end = std::min<int64_t>(end, int64_t{*next} - 1);
  if (end <= current->end || end == 0)
    return std::nullopt;
  return LineFix{p.line, MakeFrameLine(current->start, static_cast<int32_t>(end), current->text)};
}

}  // namespace

std::optional<LineFix> FixForProblem(const SubtitleProblem& problem, const LineSource& lines) {
  switch (problem.kind) {
    case ProblemKind::StartsBeforePreviousEnds:
      return EndPreviousBefore(problem, lines);
    case ProblemKind::TooShort:
      return Lengthen(problem, lines);
    default:
      return std::nullopt;
  }
}

}  // namespace klatkarz
