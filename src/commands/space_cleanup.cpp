#include "commands/space_cleanup.h"

#include <string>

#include "commands/line_cleanup.h"

namespace klatkarz {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The space scan shared by three operations: positions 1 .. length-2 of the current text are
// examined in turn, and after a removal the scan goes on at the next position of the shortened
// text. Built forward into `out` (the text before the position) so that a removal costs nothing.
// `rule` gets the character before the space, the rest of the line from the space on, and
// returns how many characters to drop: the space itself (-1) or that many spaces after it.
template <typename Rule>
std::string ScanSpaces(std::string_view in, Rule rule) {
  if (in.size() < 3)
    return std::string(in);
  std::string out;
  out.reserve(in.size());
  out += in[0];
  std::size_t k = 1;  // the character at the scan position
  while (k + 1 < in.size()) {
    if (in[k] == ' ') {
      const long drop = rule(out.back(), in.substr(k));
      if (drop < 0) {
        // The space goes; the character that moves into its place is passed over.
        out += in[k + 1];
        k += 2;
        continue;
      }
      out += in[k];
      k += 1 + static_cast<std::size_t>(drop);
      continue;
    }
    out += in[k];
    ++k;
  }
  if (k < in.size())
    out.append(in.substr(k));
  return out;
}

template <typename Rewrite>
void RewriteLines(LineList& lines, LineRange range, Rewrite rewrite) {
  for (int i = range.first; i < range.end; ++i) {
    std::string line = lines.Get(i);
    if (!rewrite(line))
      continue;
    lines.Delete(i);
    lines.Insert(i, std::move(line));
  }
}

}  // namespace

bool IsBetweenDigits(std::string_view text, std::size_t pos) {
  return pos >= 1 && pos + 1 < text.size() && IsDigit(text[pos - 1]) && IsDigit(text[pos + 1]);
}

bool IsNextToBar(std::string_view text, std::size_t pos) {
  return (pos + 1 < text.size() && text[pos + 1] == '|') || (pos >= 1 && text[pos - 1] == '|');
}

std::size_t CountFollowingSpaces(std::string_view text, std::size_t pos) {
  std::size_t n = 0;
  while (pos + 1 + n < text.size() && text[pos + 1 + n] == ' ')
    ++n;
  return n;
}

std::string WithoutSpacesBetweenDigits(std::string_view line) {
  return ScanSpaces(line, [](char before, std::string_view rest) {
    return IsDigit(before) && IsDigit(rest[1]) ? -1L : 0L;
  });
}

std::string WithoutSpacesAroundBar(std::string_view line) {
  return ScanSpaces(line, [](char before, std::string_view rest) {
    return before == '|' || rest[1] == '|' ? -1L : 0L;
  });
}

std::string WithoutDoubleSpaces(std::string_view line) {
  if (line.size() < 3)
    return std::string(line);
  std::string out = ScanSpaces(line, [](char, std::string_view rest) {
    return static_cast<long>(CountFollowingSpaces(rest, 0));
  });
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

namespace {

// The scans never examine a line of fewer than 3 characters, so those are not rewritten.
void RewriteScannedLines(LineList& lines, LineRange range, std::string (*scan)(std::string_view)) {
  RewriteLines(lines, range, [scan](std::string& line) {
    if (line.size() < 3)
      return false;
    line = scan(line);
    return true;
  });
}

}  // namespace

void RemoveDoubleSpaces(LineList& lines, LineRange range) {
  RewriteScannedLines(lines, range, WithoutDoubleSpaces);
}

void RemoveSpacesBetweenDigits(LineList& lines, LineRange range) {
  RewriteScannedLines(lines, range, WithoutSpacesBetweenDigits);
}

void RemoveSpacesAroundBar(LineList& lines, LineRange range) {
  RewriteScannedLines(lines, range, WithoutSpacesAroundBar);
}

void RemoveTrailingSpaces(LineList& lines, LineRange range) {
  RewriteLines(lines, range, [](std::string& line) {
    if (line.empty())
      return false;
    TrimTrailingSpaces(line);
    return true;
  });
}

}  // namespace klatkarz
