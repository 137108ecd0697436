/*
 * Splits bytes into lines and the break after each, joins them again, and carries the breaks over
 * to an edited version of the lines. Joining what SplitLines returned gives the same bytes back,
 * mixed breaks included. CarryBreaks gives every line the dominant break first and asks MatchLines
 * for the old line behind each new one only when the original mixes kinds. Lines and breaks are
 * parallel vectors and must stay equally long.
 */
#include "files/line_breaks.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace klatkarz::files {

// "a\r\nb\rc" gives the lines a, b, c with CrLf, Cr, None. Empty input gives no lines at all,
// while "\n" gives one empty line.
BrokenLines SplitLines(std::string_view bytes) {
  BrokenLines text;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    LineBreak kind;
    std::size_t width = 1;
    if (bytes[i] == '\n') {
      kind = LineBreak::Lf;
    } else if (bytes[i] == '\r') {
      kind = i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
      width = kind == LineBreak::CrLf ? 2 : 1;
    } else {
      continue;
    }
    text.lines.emplace_back(bytes.substr(start, i - start));
    text.breaks.push_back(kind);
    // Together with the loop's own ++i this steps over both bytes of a CR LF, so its LF does not
    // end a second, empty line.
    i += width - 1;
    start = i + 1;
  }
  if (start < bytes.size()) {
    text.lines.emplace_back(bytes.substr(start));
    text.breaks.push_back(LineBreak::None);
  }
  return text;
}

std::string JoinLines(const BrokenLines& text) {
  std::string bytes;
  std::size_t size = 0;
  for (const std::string& line : text.lines)
    size += line.size() + 2;
  // Two bytes a line is the longest break, so the estimate is never too small.
  bytes.reserve(size);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    bytes += text.lines[i];
    switch (text.breaks[i]) {
      case LineBreak::CrLf:
        bytes += "\r\n";
        break;
      case LineBreak::Lf:
        bytes += '\n';
        break;
      case LineBreak::Cr:
        bytes += '\r';
        break;
      case LineBreak::None:
        break;
    }
  }
  return bytes;
}

LineBreak DominantBreak(const std::vector<LineBreak>& breaks) {
  std::array<std::size_t, 4> counts{};
  for (LineBreak kind : breaks)
    ++counts[static_cast<std::size_t>(kind)];
  LineBreak best = LineBreak::CrLf;
  // Only a strictly higher count wins, so ties go to CrLf first and then to Lf: 3 Lf and 3 Cr
  // without any CrLf give Lf. None is counted but never compared.
  for (LineBreak kind : {LineBreak::Lf, LineBreak::Cr}) {
    if (counts[static_cast<std::size_t>(kind)] > counts[static_cast<std::size_t>(best)])
      best = kind;
  }
  return best;
}

namespace {

// For each line of `now`, the index of the same line in `before`, or -1 for a line that is new.
std::vector<long> MatchLines(const std::vector<std::string>& before,
                             const std::vector<std::string>& now) {
  const std::size_t n0 = before.size();
  const std::size_t n1 = now.size();
  std::vector<long> match(n1, -1);
  std::size_t prefix = 0;
  while (prefix < n0 && prefix < n1 && before[prefix] == now[prefix]) {
    match[prefix] = static_cast<long>(prefix);
    ++prefix;
  }
  std::size_t suffix = 0;
  // The bounds leave out the prefix, so no line is matched from both ends: with "a", "a" before
  // and "a" now, the prefix takes the line and the suffix stays 0.
  while (suffix < n0 - prefix && suffix < n1 - prefix &&
         before[n0 - 1 - suffix] == now[n1 - 1 - suffix]) {
    match[n1 - 1 - suffix] = static_cast<long>(n0 - 1 - suffix);
    ++suffix;
  }
  // Between the two ends: a line that occurs once among the old lines anchors, and the lines
  // after an anchor follow it while they go on as before.
  std::unordered_map<std::string_view, long> once;
  // The keys are views into `before`, which outlives the map. A repeated line gets -1, which can
  // never exceed `last` and so never anchors.
  for (std::size_t k = prefix; k < n0 - suffix; ++k) {
    auto [it, inserted] = once.emplace(before[k], static_cast<long>(k));
    if (!inserted)
      it->second = -1;
  }
  long last = static_cast<long>(prefix) - 1;
  const long oldEnd = static_cast<long>(n0 - suffix);
  for (std::size_t i = prefix; i < n1 - suffix; ++i) {
    // Going on from the last match comes first, which lets repeated lines match too when they
    // follow a kept one.
    if (last + 1 < oldEnd && before[static_cast<std::size_t>(last + 1)] == now[i]) {
      match[i] = ++last;
      continue;
    }
    const auto it = once.find(now[i]);
    // Anchors only lead forward, so the matches keep rising and a line moved upwards past a kept
    // one counts as new.
    if (it != once.end() && it->second > last) {
      match[i] = it->second;
      last = it->second;
    }
  }
  // As many lines between two kept ones as before: those lines were edited in place.
  long previousNow = -1;
  long previousBefore = -1;
  // The extra round at n1 pairs the two ends, which closes the last gap. From a, b, c to a, x, c
  // both gaps are 2 wide, so x is matched to b; with a, x, y, c they are 3 and 2, and x and y stay
  // new.
  for (std::size_t i = 0; i <= n1; ++i) {
    if (i < n1 && match[i] < 0)
      continue;
    const long here = static_cast<long>(i);
    const long there = i < n1 ? match[i] : static_cast<long>(n0);
    if (here - previousNow == there - previousBefore) {
      for (long k = 1; previousNow + k < here; ++k)
        match[static_cast<std::size_t>(previousNow + k)] = previousBefore + k;
    }
    previousNow = here;
    previousBefore = there;
  }
  return match;
}

}  // namespace

BrokenLines CarryBreaks(const BrokenLines& original, std::vector<std::string> lines,
                        bool finalBreak) {
  const LineBreak dominant = DominantBreak(original.breaks);
  BrokenLines text;
  text.breaks.assign(lines.size(), dominant);
  // A text with one kind of break needs no matching: every line gets that kind.
  bool mixed = false;
  for (LineBreak kind : original.breaks)
    mixed = mixed || (kind != dominant && kind != LineBreak::None);
  if (mixed) {
    const std::vector<long> match = MatchLines(original.lines, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The old last line may have had no break. If lines now follow it, it keeps the dominant
      // one, since None would join it to the next line.
      if (match[i] >= 0 && original.breaks[static_cast<std::size_t>(match[i])] != LineBreak::None)
        text.breaks[i] = original.breaks[static_cast<std::size_t>(match[i])];
    }
  }
  if (!lines.empty() && !finalBreak)
    text.breaks.back() = LineBreak::None;
  // Moved only now, because the matching and the checks above still read `lines`.
  text.lines = std::move(lines);
  return text;
}

}  // namespace klatkarz::files
