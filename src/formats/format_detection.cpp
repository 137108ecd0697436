/*
 * Guesses which subtitle form a file is in by letting each known form try the first lines and
 * counting the subtitles it recognises. Frame and time lines are tested one by one here, while
 * SubRip and MPL2 are counted by running their real readers on the same head. The highest count
 * wins, and the extension is consulted only among forms that share it.
 */
#include "formats/format_detection.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "formats/converted_document.h"
#include "formats/mpl2.h"
#include "formats/subrip.h"
#include "model/frame_line.h"
#include "model/frame_rate.h"
#include "model/rate_header.h"
#include "model/time_line.h"

namespace klatkarz {
namespace {

// Enough lines to see a few dozen subtitles in any of the forms.
constexpr std::size_t kLinesLooked = 200;

// The folder part goes first, so that a dot in a folder name is not taken for an extension:
// "a.b/film" gives "", and "film.pl.SRT" gives "srt".
std::string LowerExtension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos)
    fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos)
    return {};
  std::string ext(fileName.substr(dot + 1));
  for (char& c : ext)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The forms a file name suggests, best first.
std::vector<SubtitleFormat> FormatsOfName(std::string_view fileName) {
  const std::string ext = LowerExtension(fileName);
  if (ext == "srt")
    return {SubtitleFormat::SubRip};
  if (ext == "sub")
    return {SubtitleFormat::FrameLines};
  if (ext == "mpl" || ext == "mpl2")
    return {SubtitleFormat::Mpl2};
  if (ext == "txt")
    return {SubtitleFormat::FrameLines, SubtitleFormat::TimeLines, SubtitleFormat::Mpl2};
  return {};
}

}  // namespace

SubtitleFormat DetectSubtitleFormat(const std::vector<std::string>& lines,
                                    std::string_view fileName) {
  const std::vector<std::string> head(
      lines.begin(), lines.begin() + static_cast<long>(std::min(lines.size(), kLinesLooked)));
  // Subtitles each form reads from the head; the rate used does not change what parses.
  const FrameRate anyRate{25, 1};
  // The order matters twice: the counts below are stored by index, and the earliest entry wins a
  // tie that the name does not settle.
  std::array<std::pair<SubtitleFormat, long>, 4> explained = {{
      {SubtitleFormat::FrameLines, 0},
      {SubtitleFormat::TimeLines, 0},
      {SubtitleFormat::SubRip, 0},
      {SubtitleFormat::Mpl2, 0},
  }};
  for (std::size_t i = 0; i < head.size(); ++i) {
    // A mark left on the first line would stand before its opening brace or digit, so it is taken
    // off for the per-line tests. ReadMpl2 removes it by itself.
    const std::string_view line = i == 0 ? WithoutByteOrderMark(head[i]) : head[i];
    if (!line.empty() && IsFrameLine(line))
      ++explained[0].second;
    if (!line.empty() && DetectTimeStyle(line) != 0)
      ++explained[1].second;
  }
  explained[2].second = ReadSubRip(head, anyRate).subtitles;
  explained[3].second = ReadMpl2(head, anyRate).subtitles;

  long best = 0;
  for (const auto& [format, count] : explained)
    best = std::max(best, count);
  // Without this exit all four forms would tie at zero, and the extension alone would give plain
  // text a format.
  if (best == 0)
    return SubtitleFormat::Unknown;
  std::vector<SubtitleFormat> tied;
  for (const auto& [format, count] : explained) {
    if (count == best)
      tied.push_back(format);
  }
  // A suggested form counts only if it is among the tied ones. With "x.txt" and a tie between
  // TimeLines and Mpl2, FrameLines is passed over and TimeLines is returned.
  for (SubtitleFormat named : FormatsOfName(fileName)) {
    if (std::find(tied.begin(), tied.end(), named) != tied.end())
      return named;
  }
  // Without a name to go by, the program's own form first.
  return tied.front();
}

}  // namespace klatkarz
