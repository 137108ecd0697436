/*
 * Converts between MPL2 lines, timed in tenths of a second, and frame lines at a given rate.
 * Reading parses two bracket groups, turns the tenths into frames and passes the remaining text
 * through the style conversion; a line that fails at any step is kept as text and its number
 * noted. Writing splits each frame line and does the reverse. Both directions work line by line
 * and never merge or split lines.
 */
#include "formats/mpl2.h"

#include <optional>
#include <string_view>

#include "formats/style_rows.h"
#include "model/frame_line.h"
#include "model/rate_header.h"

namespace klatkarz {
namespace {

constexpr int64_t kTenthsPerSecond = 10;
// Twelve digits give at most 999999999999, so the multiply-and-add below cannot overflow int64_t.
constexpr int kMaxDigits = 12;

// "[-?digits]" at `at`, or "[]" when `emptyAllowed`; moves `at` past it.
std::optional<std::optional<int64_t>> ReadGroup(std::string_view line, std::size_t& at,
                                                bool emptyAllowed) {
  // The outer optional is empty when there is no valid group, the inner one when the group is
  // "[]". Callers must test the outer one before looking inside.
  std::size_t i = at;
  if (i >= line.size() || line[i] != '[')
    return std::nullopt;
  ++i;
  const bool negative = i < line.size() && line[i] == '-';
  if (negative)
    ++i;
  int64_t value = 0;
  int digits = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    if (++digits > kMaxDigits)
      return std::nullopt;
    value = value * 10 + (line[i] - '0');
    ++i;
  }
  if (i >= line.size() || line[i] != ']')
    return std::nullopt;
  at = i + 1;
  if (digits == 0) {
    if (negative || !emptyAllowed)
      return std::nullopt;
    return std::optional<int64_t>();
  }
  return std::optional<int64_t>(negative ? -value : value);
}

// At 25 frames per second "[10][20]Hi" starts at 1 s and ends at 2 s, giving frames 25 and 50.
std::optional<std::string> ReadLine(std::string_view line, FrameRate rate) {
  std::size_t at = 0;
  const auto start = ReadGroup(line, at, false);
  if (!start)
    return std::nullopt;
  const auto end = ReadGroup(line, at, true);
  // The order is checked in tenths, before any rounding to frames. An end equal to the start is
  // accepted.
  if (!end || (end->has_value() && **end < **start))
    return std::nullopt;
  const auto startFrame = TicksToFrame(**start, kTenthsPerSecond, rate);
  // Only "[]" comes here; "[0]" holds a value and goes on below as a real end.
  if (!end->has_value()) {
    if (!startFrame)
      return std::nullopt;
    return MakeFrameLine(*startFrame, 0, Mpl2TextToFrameText(line.substr(at)));
  }
  const auto endFrame = TicksToFrame(**end, kTenthsPerSecond, rate);
  if (!startFrame || !endFrame)
    return std::nullopt;
  return MakeFrameLineWithEnd(*startFrame, *endFrame, Mpl2TextToFrameText(line.substr(at)));
}

}  // namespace

ConvertedDocument ReadMpl2(const std::vector<std::string>& input, FrameRate rate) {
  ConvertedDocument doc;
  doc.byteOrderMark = !input.empty() && WithoutByteOrderMark(input[0]).size() != input[0].size();
  doc.lines.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    std::string_view line = input[i];
    // Lines from a CRLF file still carry their '\r'. It is removed before the empty test, so that
    // a line holding nothing else counts as empty.
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    if (i == 0)
      line = WithoutByteOrderMark(line);
    if (line.empty()) {
      doc.lines.emplace_back();
      continue;
    }
    if (auto converted = ReadLine(line, rate)) {
      doc.lines.push_back(std::move(*converted));
      ++doc.subtitles;
    } else {
      // The index is from 0, the reported line number from 1. The text kept is the trimmed view,
      // without '\r' or byte-order mark.
      doc.keptAsText.push_back(static_cast<int>(i) + 1);
      doc.lines.emplace_back(line);
    }
  }
  return doc;
}

std::vector<std::string> WriteMpl2(const std::vector<std::string>& frameLines, FrameRate rate) {
  std::vector<std::string> out;
  out.reserve(frameLines.size());
  // Only a rate header on the very first line is skipped, which makes the output one line shorter
  // than the input.
  const std::size_t first = !frameLines.empty() && ReadRateHeader(frameLines[0]) ? 1 : 0;
  for (std::size_t i = first; i < frameLines.size(); ++i) {
    const std::string& line = frameLines[i];
    if (line.empty() || !IsFrameLine(line)) {
      out.push_back(line);
      continue;
    }
    const FrameParts parts = SplitFrameLine(line);
    // "{5}{}" has no end, "{5}{0}" ends at frame 0.
    const std::size_t endGroup = line.find('}') + 2;
    // In "{5}{}" the first '}' is at index 2, so index 4 is looked at and holds '}'. In "{5}{0}"
    // it holds '0'. IsFrameLine has already accepted the line, and the index relies on that.
    const bool hasEnd = line[endGroup] != '}';
    // An end before its start has no form a reader takes back: the line goes as it is, which
    // reads back as the same line.
    if (hasEnd && parts.end < parts.start) {
      out.push_back(line);
      continue;
    }
    std::string written = "[";
    written += std::to_string(FrameToTicks(parts.start, kTenthsPerSecond, rate));
    written += "][";
    if (hasEnd)
      written += std::to_string(FrameToTicks(parts.end, kTenthsPerSecond, rate));
    written += ']';
    written += FrameTextToMpl2Text(parts.text);
    out.push_back(std::move(written));
  }
  return out;
}

}  // namespace klatkarz
