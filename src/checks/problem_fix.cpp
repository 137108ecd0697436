#include "checks/problem_fix.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/frame_line.h"

namespace klatkarz {

namespace {

// Rounds of checking again in FixAllProblems: a repair can make another one possible (an overlap
// repaired leaves a subtitle to lengthen), never an endless chain.
constexpr int kMostRounds = 8;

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

// The frames a subtitle with `text` needs on screen.
int64_t NeededFrames(const std::string& text, const CheckLimits& limits, TextEncoding encoding) {
  return std::max(MinimumFrames(limits), ReadingFrames(text, limits, encoding));
}

// The line with its end at `end` (counted from the start when `end` is too far for a frame
// number), or nothing when that end is no repair: not after the start, not beyond `after` (the
// end the line has), at 0 (written as no end at all), or past one frame before the next subtitle.
std::optional<LineFix> EndAt(int line, const FrameParts& parts, int64_t end, int64_t after,
                             const LineSource& lines) {
  end = std::min<int64_t>(end, std::numeric_limits<int32_t>::max());
  if (const std::optional<int32_t> next = NextStart(lines, line))
    end = std::min<int64_t>(end, int64_t{*next} - 1);
  if (end <= after || end <= parts.start || end == 0)
    return std::nullopt;
  return LineFix{line, MakeFrameLine(parts.start, static_cast<int32_t>(end), parts.text)};
}

std::optional<LineFix> RepairOverlap(const SubtitleProblem& p, const LineSource& lines,
                                     const CheckLimits& limits, TextEncoding encoding) {
  const std::optional<FrameParts> current = SubtitleWithFrames(lines, p.line, p.start, p.end);
  if (!current)
    return std::nullopt;
  const std::optional<FrameParts> previous =
      SubtitleWithFrames(lines, p.previousLine, p.previousStart, p.previousEnd);
  if (!previous)
    return std::nullopt;
  // The one above ends a frame before this one starts. Ending at or before its own start would
  // trade the overlap for a subtitle never shown; an end of 0 would be written as no end at all.
  std::optional<LineFix> endAbove;
  const int64_t aboveEnd = int64_t{current->start} - 1;
  if (aboveEnd > previous->start && aboveEnd != 0) {
    endAbove =
        LineFix{p.previousLine,
                MakeFrameLine(previous->start, static_cast<int32_t>(aboveEnd), previous->text)};
  }
  // Or this one starts a frame after the one above ends; it keeps its end and its place after
  // the one above's start.
  std::optional<LineFix> startLater;
  const int64_t laterStart = int64_t{previous->end} + 1;
  if (current->end != 0 && previous->end >= previous->start && current->start >= previous->start &&
      laterStart < current->end) {
    startLater = LineFix{
        p.line, MakeFrameLine(static_cast<int32_t>(laterStart), current->end, current->text)};
  }
  if (!endAbove || !startLater)
    return endAbove ? endAbove : startLater;
  // Both lose as many frames: the one with more to spare gives them.
  const int64_t aboveSpare =
      int64_t{previous->end} - previous->start - NeededFrames(previous->text, limits, encoding);
  const int64_t currentSpare =
      int64_t{current->end} - current->start - NeededFrames(current->text, limits, encoding);
  return aboveSpare >= currentSpare ? endAbove : startLater;
}

std::optional<LineFix> Lengthen(const SubtitleProblem& p, const LineSource& lines) {
  const std::optional<FrameParts> current = SubtitleWithFrames(lines, p.line, p.start, p.end);
  if (!current)
    return std::nullopt;
  return EndAt(p.line, *current, int64_t{p.start} + p.limitFrames, current->end, lines);
}

std::optional<LineFix> Shorten(const SubtitleProblem& p, const LineSource& lines,
                               const CheckLimits& limits, TextEncoding encoding) {
  const std::optional<FrameParts> current = SubtitleWithFrames(lines, p.line, p.start, p.end);
  if (!current)
    return std::nullopt;
  const int64_t frames =
      std::max<int64_t>(p.limitFrames, ReadingFrames(current->text, limits, encoding));
  const int64_t end = int64_t{current->start} + frames;
  if (end >= current->end || end <= current->start || end == 0)
    return std::nullopt;
  return LineFix{p.line, MakeFrameLine(current->start, static_cast<int32_t>(end), current->text)};
}

std::optional<LineFix> SlowDown(const SubtitleProblem& p, const LineSource& lines,
                                const CheckLimits& limits, TextEncoding encoding) {
  const std::optional<FrameParts> current = SubtitleWithFrames(lines, p.line, p.start, p.end);
  if (!current)
    return std::nullopt;
  return EndAt(p.line, *current,
               int64_t{current->start} + ReadingFrames(current->text, limits, encoding),
               current->end, lines);
}

std::optional<LineFix> EndAfterStart(const SubtitleProblem& p, const LineSource& lines,
                                     const CheckLimits& limits, TextEncoding encoding) {
  const std::optional<FrameParts> current = SubtitleWithFrames(lines, p.line, p.start, p.end);
  if (!current)
    return std::nullopt;
  return EndAt(p.line, *current,
               int64_t{current->start} + NeededFrames(current->text, limits, encoding),
               current->start, lines);
}

}  // namespace

std::optional<LineFix> FixForProblem(const SubtitleProblem& problem, const LineSource& lines,
                                     const CheckLimits& limits, TextEncoding encoding) {
  switch (problem.kind) {
    case ProblemKind::StartsBeforePreviousEnds:
      return RepairOverlap(problem, lines, limits, encoding);
    case ProblemKind::TooShort:
      return Lengthen(problem, lines);
    case ProblemKind::TooLong:
      return Shorten(problem, lines, limits, encoding);
    case ProblemKind::TooFast:
      return SlowDown(problem, lines, limits, encoding);
    case ProblemKind::StartAfterEnd:
      return EndAfterStart(problem, lines, limits, encoding);
    case ProblemKind::NotFrameLine:
    case ProblemKind::Misspelt:
      return std::nullopt;
  }
  return std::nullopt;
}

bool KindHasFix(ProblemKind kind) {
  return kind != ProblemKind::NotFrameLine && kind != ProblemKind::Misspelt;
}

FixedLines FixAllProblems(std::vector<std::string> lines, LineRange range,
                          const CheckLimits& limits, TextEncoding encoding,
                          const std::vector<ProblemKind>& kinds) {
  VectorLineList list(std::move(lines));
  int fixes = 0;
  for (int round = 0; round < kMostRounds; ++round) {
    const std::vector<SubtitleProblem> problems = CheckSubtitles(list, range, limits, encoding);
    int fixedNow = 0;
    for (const SubtitleProblem& problem : problems) {
      if (std::find(kinds.begin(), kinds.end(), problem.kind) == kinds.end())
        continue;
      if (std::optional<LineFix> fix = FixForProblem(problem, list, limits, encoding)) {
        list.Put(fix->line, std::move(fix->text));
        ++fixedNow;
      }
    }
    fixes += fixedNow;
    if (fixedNow == 0)
      break;
  }
  return {list.TakeLines(), fixes};
}

}  // namespace klatkarz
