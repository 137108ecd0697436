#include "formats/subrip.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

#include "formats/style_rows.h"
#include "model/frame_line.h"
#include "model/numbers.h"
#include "model/rate_header.h"

namespace klatkarz {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool IsNumberLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty())
    return false;
  for (char c : line) {
    if (!IsDigit(c))
      return false;
  }
  return true;
}

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ == s_.size(); }
  bool Take(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Take(std::string_view word) {
    if (s_.substr(i_).starts_with(word)) {
      i_ += word.size();
      return true;
    }
    return false;
  }
  void SkipBlanks() {
    while (i_ < s_.size() && IsBlank(s_[i_]))
      ++i_;
  }
  // Between min and max digits; their value and how many there were.
  std::optional<std::pair<int64_t, int>> Digits(int min, int max) {
    int64_t value = 0;
    int count = 0;
    while (i_ < s_.size() && IsDigit(s_[i_]) && count < max) {
      value = value * 10 + (s_[i_] - '0');
      ++i_;
      ++count;
    }
    if (count < min || (i_ < s_.size() && IsDigit(s_[i_])))
      return std::nullopt;
    return std::make_pair(value, count);
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

std::optional<int64_t> ReadTime(Cursor& c) {
  const bool negative = c.Take('-');
  const auto hours = c.Digits(1, 9);
  if (!hours || !c.Take(':'))
    return std::nullopt;
  const auto minutes = c.Digits(2, 2);
  if (!minutes || !c.Take(':'))
    return std::nullopt;
  const auto seconds = c.Digits(2, 2);
  if (!seconds || !(c.Take(',') || c.Take('.')))
    return std::nullopt;
  auto fraction = c.Digits(1, 3);
  if (!fraction)
    return std::nullopt;
  int64_t ms = fraction->first;
  for (int d = fraction->second; d < 3; ++d)
    ms *= 10;
  const int64_t total =
      ((hours->first * 60 + minutes->first) * 60 + seconds->first) * kMillisecondsPerSecond + ms;
  return negative ? -total : total;
}

struct Times {
  int64_t start;
  int64_t end;
};

std::optional<Times> ReadTimeLine(std::string_view line) {
  Cursor c(line);
  c.SkipBlanks();
  const auto start = ReadTime(c);
  if (!start)
    return std::nullopt;
  c.SkipBlanks();
  if (!c.Take("-->"))
    return std::nullopt;
  c.SkipBlanks();
  const auto end = ReadTime(c);
  if (!end)
    return std::nullopt;
  c.SkipBlanks();
  if (!c.AtEnd())
    return std::nullopt;
  return Times{*start, *end};
}

// Writes `value` (not negative) with at least `width` digits, right-aligned, ending at `end`;
// returns where it begins.
char* PutPadded(char* end, int64_t value, int width) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (end - p < width)
    *--p = '0';
  return p;
}

void AppendNumber(std::string& out, int64_t value) {
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  out.append(PutPadded(end, value, 1), end);
}

// [-]HH:MM:SS,mmm, the hours as long as they need to be.
void AppendTime(std::string& out, int64_t ms) {
  const bool negative = ms < 0;
  if (negative)
    ms = -ms;
  const int64_t totalSeconds = ms / kMillisecondsPerSecond;
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  char* p = PutPadded(end, ms % kMillisecondsPerSecond, 3);
  *--p = ',';
  p = PutPadded(p, totalSeconds % 60, 2);
  *--p = ':';
  p = PutPadded(p, totalSeconds / 60 % 60, 2);
  *--p = ':';
  p = PutPadded(p, totalSeconds / 3600, 2);
  if (negative)
    *--p = '-';
  out.append(p, end);
}

// A non-empty frame line taken apart without copying.
struct FrameLineView {
  int32_t start;
  int32_t end;
  std::string_view text;
  bool hasEnd;  // the end group holds a number ("{0}" is an end at frame 0, "{}" none)
};

std::optional<FrameLineView> ViewFrameLine(std::string_view line) {
  if (line.empty() || !IsFrameLine(line))
    return std::nullopt;
  const std::size_t k = line.find('}', 1);
  const std::size_t m = line.find('}', k + 2);
  return FrameLineView{ReadInteger(line.substr(1, k - 1)),
                       ReadInteger(line.substr(k + 2, m - k - 2)), line.substr(m + 1), m > k + 2};
}

// Whether the writer gives the line a time line (a frame line whose end is not before its start).
bool IsWrittenAsTime(std::string_view line) {
  const std::optional<FrameLineView> parts = ViewFrameLine(line);
  return parts && !(parts->hasEnd && parts->end < parts->start);
}

// The rows of a text, each ended by `lineBreak`. Most texts have no style group at a row's
// start and are copied straight; the others go through the style mapping.
void AppendRows(std::string_view text, std::string_view lineBreak,
                std::vector<std::string>& styledRows, std::string& out) {
  if (text.empty())
    return;
  if (text.front() == '{' || text.find("|{") != std::string_view::npos) {
    styledRows.clear();
    TextToSubRipRows(text, styledRows);
    for (const std::string& row : styledRows) {
      out += row;
      out += lineBreak;
    }
    return;
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = text.find('|', from);
    const std::string_view row =
        text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
    // An empty line would end the subtitle.
    if (!IsBlankRow(row)) {
      out += row;
      out += lineBreak;
    }
    if (bar == std::string_view::npos)
      return;
    from = bar + 1;
  }
}

}  // namespace

ConvertedDocument ReadSubRip(const std::vector<std::string>& input, FrameRate rate) {
  ConvertedDocument doc;
  const int n = static_cast<int>(input.size());
  auto line = [&](int i) {
    std::string_view s = input[static_cast<std::size_t>(i)];
    if (s.ends_with('\r'))
      s.remove_suffix(1);
    return i == 0 ? WithoutByteOrderMark(s) : s;
  };
  // Players take a line of blanks for the empty line that ends a block; so do we.
  auto blank = [&](int i) { return Trimmed(line(i)).empty(); };
  doc.byteOrderMark = n > 0 && WithoutByteOrderMark(input[0]).size() != input[0].size();
  doc.lines.reserve(input.size() / 4 + 1);
  std::vector<std::string_view> rows;
  int i = 0;
  while (i < n) {
    if (blank(i)) {
      ++i;
      continue;
    }
    // A block runs to the next empty line, or to the next number line that a time line follows:
    // then the empty line between them is missing.
    int end = i + 1;
    bool nextBlockFollows = false;
    for (; end < n && !blank(end); ++end) {
      if (end + 1 < n && IsNumberLine(line(end)) && ReadTimeLine(line(end + 1))) {
        nextBlockFollows = true;
        break;
      }
    }
    std::optional<int32_t> startFrame;
    std::optional<int32_t> endFrame;
    if (!nextBlockFollows && end - i >= 2 && IsNumberLine(line(i))) {
      if (const auto times = ReadTimeLine(line(i + 1)); times && times->end >= times->start) {
        startFrame = TicksToFrame(times->start, kMillisecondsPerSecond, rate);
        endFrame = TicksToFrame(times->end, kMillisecondsPerSecond, rate);
      }
    }
    if (startFrame && endFrame) {
      rows.clear();
      for (int r = i + 2; r < end; ++r)
        rows.push_back(line(r));
      doc.lines.push_back(MakeFrameLineWithEnd(*startFrame, *endFrame, SubRipRowsToText(rows)));
      ++doc.subtitles;
    } else {
      doc.keptAsText.push_back(i + 1);
      for (int r = i; r < end; ++r)
        doc.lines.emplace_back(line(r));
    }
    i = end;
  }
  return doc;
}

std::string WriteSubRipFile(const std::vector<std::string>& frameLines, FrameRate rate,
                            int32_t missingEndFrames, std::string_view lineBreak) {
  const std::vector<std::string_view> views(frameLines.begin(), frameLines.end());
  return WriteSubRipFile(views, rate, missingEndFrames, lineBreak);
}

std::string WriteSubRipFile(std::span<const std::string_view> frameLines, FrameRate rate,
                            int32_t missingEndFrames, std::string_view lineBreak,
                            std::vector<int>* textRuns) {
  std::string out;
  const std::size_t count = frameLines.size();
  std::size_t inputBytes = 0;
  for (const std::string_view line : frameLines)
    inputBytes += line.size();
  // Numbers, times and line breaks add about forty bytes to a subtitle.
  out.reserve(inputBytes + count * (40 + 4 * lineBreak.size()));
  const std::size_t first = count > 0 && ReadRateHeader(frameLines[0]) ? 1 : 0;
  int64_t number = 0;
  std::vector<std::string> styledRows;
  bool inTextRun = false;
  for (std::size_t i = first; i < count; ++i) {
    const std::string_view line = frameLines[i];
    if (IsBlankRow(line)) {
      inTextRun = false;
      continue;
    }
    const std::optional<FrameLineView> parts = ViewFrameLine(line);
    // An end before its start has no time form a reader takes back: the line goes as text,
    // which reads back as the same line.
    if (!parts || (parts->hasEnd && parts->end < parts->start)) {
      if (textRuns != nullptr && !inTextRun)
        textRuns->push_back(static_cast<int>(i) + 1);
      inTextRun = true;
      out += line;
      out += lineBreak;
      // A run of such lines stays together, as one block that does not parse.
      const bool runGoesOn =
          i + 1 < count && !IsWrittenAsTime(frameLines[i + 1]) && !IsBlankRow(frameLines[i + 1]);
      if (!runGoesOn)
        out += lineBreak;
      continue;
    }
    inTextRun = false;
    int32_t endFrame = parts->end;
    if (!parts->hasEnd) {
      // Not past the last frame there is: a wrapped end would come before the start.
      endFrame = static_cast<int32_t>(
          std::clamp<int64_t>(int64_t{parts->start} + missingEndFrames, parts->start, INT32_MAX));
      for (std::size_t k = i + 1; k < count; ++k) {
        const std::optional<FrameLineView> next = ViewFrameLine(frameLines[k]);
        if (!next)
          continue;
        if (next->start > parts->start && next->start < endFrame)
          endFrame = next->start;
        break;
      }
    }
    AppendNumber(out, ++number);
    out += lineBreak;
    AppendTime(out, FrameToTicks(parts->start, kMillisecondsPerSecond, rate));
    out += " --> ";
    AppendTime(out, FrameToTicks(endFrame, kMillisecondsPerSecond, rate));
    out += lineBreak;
    AppendRows(parts->text, lineBreak, styledRows, out);
    out += lineBreak;
  }
  return out;
}

std::vector<std::string> WriteSubRip(const std::vector<std::string>& frameLines, FrameRate rate,
                                     int32_t missingEndFrames) {
  // Lines never hold a line feed, so the file's lines are its pieces between line feeds.
  const std::string bytes = WriteSubRipFile(frameLines, rate, missingEndFrames, "\n");
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', from)) {
    lines.emplace_back(bytes, from, lf - from);
    from = lf + 1;
  }
  return lines;
}

}  // namespace klatkarz
