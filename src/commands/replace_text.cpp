/*
 * Finds and replaces text line by line without touching the source: ReplaceAll returns the new
 * text of each changed line together with its place. It splits the text at '\n' and turns the
 * scope into offsets within each line. ReplaceInLine then rebuilds the line from repeated
 * FindInLine calls, which offer the matcher one searchable stretch at a time. A matcher reports
 * giving up through Failed(), which has to be asked before a result is used; a failure or a cancel
 * discards everything collected so far.
 */
#include "commands/replace_text.h"

#include "checks/style_codes.h"
#include "commands/find_text.h"

namespace klatkarz {

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The length of a frame group "{123}" at `pos`, or 0.
std::size_t FrameGroupLength(std::u16string_view line, std::size_t pos) {
  if (pos >= line.size() || line[pos] != u'{')
    return 0;
  std::size_t i = pos + 1;
  while (i < line.size() && IsDigit(line[i]))
    ++i;
  // `i` stands on the closing brace, so "{123}" at 0 stops at 4 and gives 5. An empty "{}" counts
  // as a group of length 2, while a missing brace or a non-digit gives 0.
  return i < line.size() && line[i] == u'}' ? i + 1 - pos : 0;
}

// A match glued to a word character on a side where the match itself ends in one would cut a
// word apart.
bool IsWholeWord(std::u16string_view line, const TextMatch& m) {
  if (m.length == 0)
    return true;
  const std::size_t end = m.start + m.length;
  if (m.start > 0 && IsWordCharacter(line[m.start]) && IsWordCharacter(line[m.start - 1]))
    return false;
  if (end < line.size() && IsWordCharacter(line[end - 1]) && IsWordCharacter(line[end]))
    return false;
  return true;
}

// The position of the character after the one at `at`: a character outside the Basic Multilingual
// Plane is two UTF-16 units, and a search must never start between them.
std::size_t NextCharacter(std::u16string_view line, std::size_t at) {
  const bool pair = at + 1 < line.size() && line[at] >= 0xD800 && line[at] < 0xDC00 &&
                    line[at + 1] >= 0xDC00 && line[at + 1] < 0xE000;
  // At the end of the line this still steps one past it, which ends the callers' loops after an
  // empty match there.
  return at + (pair ? 2 : 1);
}

}  // namespace

void SearchableStretches(std::u16string_view line, bool subtitleTextOnly,
                         std::vector<TextStretch>& out) {
  if (!subtitleTextOnly) {
    out.push_back({0, line.size()});
    return;
  }
  std::size_t start = 0;
  for (int group = 0; group < 2; ++group) {
    const std::size_t length = FrameGroupLength(line, start);
    if (length == 0)
      break;
    start += length;
  }
  std::size_t pos = line.find(u'{', start);
  while (pos != std::u16string_view::npos) {
    const std::size_t code = StyleCodeLength(line, pos);
    // A brace that opens no style code is ordinary text: `start` stays put, so the brace remains
    // inside the current stretch.
    if (code == 0) {
      pos = line.find(u'{', pos + 1);
      continue;
    }
    if (pos > start)
      out.push_back({start, pos});
    start = pos + code;
    pos = line.find(u'{', start);
  }
  if (line.size() > start)
    out.push_back({start, line.size()});
}

LiteralMatcher::LiteralMatcher(std::u16string what, std::u16string with, bool matchCase)
    : what_(std::move(what)), with_(std::move(with)), matchCase_(matchCase) {
  folded_ = what_;
  for (char16_t& c : folded_)
    c = FoldCase(c);
}

std::optional<TextMatch> LiteralMatcher::Find(std::u16string_view line, TextStretch stretch,
                                              std::size_t from, std::u16string& replacement) {
  // The length test also keeps the subtraction below from wrapping under zero.
  if (what_.empty() || stretch.end - stretch.start < what_.size())
    return std::nullopt;
  const std::size_t last = stretch.end - what_.size();
  const std::u16string_view what = matchCase_ ? std::u16string_view(what_) : folded_;
  const char16_t first = what.front();
  for (std::size_t at = from; at <= last; ++at) {
    if ((matchCase_ ? line[at] : FoldCase(line[at])) != first)
      continue;
    std::size_t i = 1;
    if (matchCase_) {
      while (i < what.size() && line[at + i] == what[i])
        ++i;
    } else {
      while (i < what.size() && FoldCase(line[at + i]) == what[i])
        ++i;
    }
    if (i == what.size()) {
      replacement = with_;
      return TextMatch{at, what.size()};
    }
  }
  return std::nullopt;
}

std::u16string ExpandReplacement(std::u16string_view pattern,
                                 const std::vector<std::u16string_view>& groups) {
  std::u16string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c != u'\\' || i + 1 == pattern.size()) {
      out.push_back(c);
      continue;
    }
    const char16_t next = pattern[i + 1];
    if (IsDigit(next)) {
      // One digit is read, so "\12" is group 1 followed by a literal 2.
      const std::size_t group = next - u'0';
      if (group < groups.size())
        out.append(groups[group]);
      ++i;
    } else if (next == u'\\') {
      out.push_back(u'\\');
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<TextMatch> FindInLine(std::u16string_view line, std::size_t from,
                                    std::size_t scopeStart, std::size_t scopeEnd,
                                    TextMatcher& matcher, const ReplaceOptions& options,
                                    std::u16string& replacement) {
  scopeEnd = std::min(scopeEnd, line.size());
  std::vector<TextStretch> stretches;
  SearchableStretches(line, options.subtitleTextOnly, stretches);
  for (TextStretch stretch : stretches) {
    stretch.start = std::max(stretch.start, scopeStart);
    stretch.end = std::min(stretch.end, scopeEnd);
    // Clipping to the scope can leave a stretch inverted, which is skipped; one of zero length
    // still goes to the matcher, since an empty match may fit.
    if (stretch.end < stretch.start || from > stretch.end)
      continue;
    std::size_t at = std::max(from, stretch.start);
    while (at <= stretch.end) {
      const std::optional<TextMatch> m = matcher.Find(line, stretch, at, replacement);
      // Asked before the empty result is read, because a failure would otherwise pass for no match
      // and the next stretch would be searched.
      if (matcher.Failed())
        return std::nullopt;
      if (!m)
        break;
      if (!options.wholeWords || IsWholeWord(line, *m))
        return m;
      // The retry starts one character after the rejected match began, not at its end, since an
      // overlapping match may qualify: for "a a" in "ba a a" the match at 1 is glued to the b, but
      // the one at 3 stands alone.
      at = NextCharacter(line, m->start);
    }
  }
  return std::nullopt;
}

std::size_t ReplaceInLine(std::u16string_view line, std::size_t scopeStart, std::size_t scopeEnd,
                          TextMatcher& matcher, const ReplaceOptions& options,
                          std::u16string& out) {
  std::size_t count = 0;
  std::size_t copied = 0;  // line[0, copied) is in `out`
  std::size_t from = scopeStart;
  std::u16string replacement;
  while (from <= line.size()) {
    const std::optional<TextMatch> m =
        FindInLine(line, from, scopeStart, scopeEnd, matcher, options, replacement);
    if (!m)
      break;
    if (count == 0) {
      out.clear();
      out.reserve(line.size() + replacement.size());
    }
    // Copies the untouched text since the last match: with "a" replaced by "bb" in "xay", "x" and
    // "bb" go in, `copied` becomes 2 and the tail adds "y".
    out.append(line.substr(copied, m->start - copied));
    out.append(replacement);
    copied = m->start + m->length;
    ++count;
    // After an empty match the next search starts one character on, or it would find it again.
    from = m->length > 0 ? copied : NextCharacter(line, copied);
  }
  if (count > 0)
    out.append(line.substr(copied));
  return count;
}

ReplaceAllResult ReplaceAll(std::u16string_view text, std::size_t scopeStart, std::size_t scopeEnd,
                            TextMatcher& matcher, const ReplaceOptions& options,
                            const ReplaceProgress& progress) {
  ReplaceAllResult result;
  std::size_t lineStart = 0;
  std::size_t index = 0;
  std::u16string changed;
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find(u'\n', lineStart);
    if (lineEnd == std::u16string_view::npos)
      lineEnd = text.size();
    // The last condition admits the empty line after a final '\n' when the scope reaches the end
    // of the text: in "ab\n" with scope [0, 3) that line starts at 3, which is not below 3.
    if (lineEnd >= scopeStart && (lineStart < scopeEnd || scopeEnd >= text.size())) {
      const std::u16string_view line = text.substr(lineStart, lineEnd - lineStart);
      // Scope [1, 4) over "ab\ncd" gives [1, 2) on the first line and [0, 1) on the second.
      const std::size_t first = scopeStart > lineStart ? scopeStart - lineStart : 0;
      const std::size_t last = std::min(scopeEnd - lineStart, line.size());
      const std::size_t count = ReplaceInLine(line, first, last, matcher, options, changed);
      if (matcher.Failed()) {
        result = {};
        result.failedLine = index;
        return result;
      }
      if (count > 0) {
        result.replacements += count;
        result.lines.push_back({index, lineStart, line.size(), changed});
      }
    }
    if (progress.cancel != nullptr && progress.cancel->load(std::memory_order_relaxed)) {
      result = {};
      result.cancelled = true;
      return result;
    }
    if (progress.report) {
      const std::size_t done = std::min(lineEnd, scopeEnd);
      progress.report(done > scopeStart ? done - scopeStart : 0, scopeEnd - scopeStart);
    }
    if (lineEnd == text.size() || lineStart > scopeEnd)
      break;
    lineStart = lineEnd + 1;
    // Lines before the scope are walked too, since `index` counts from the start of the text.
    ++index;
  }
  return result;
}

std::string ReplacedCountText(std::size_t count) {
  // The form for 2 to 4 goes by the last digit except in the teens: 22 takes "wystąpienia", while
  // 12 and 112 take "wystąpień".
  const std::size_t tens = count % 100;
  const std::size_t units = count % 10;
  std::string noun = "wystąpień";
  if (count == 1)
    noun = "wystąpienie";
  else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
    noun = "wystąpienia";
  return "Zamieniono " + std::to_string(count) + " " + noun + ".";
}

}  // namespace klatkarz
