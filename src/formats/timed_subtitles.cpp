/*
 * Routes a subtitle file to the SubRip or MPL2 converter by its format, in both directions, and
 * words the messages that go with a conversion. Reading puts a rate header in front of the
 * converted lines; writing takes such a document back. Line numbers, from the reader or from the
 * scan for negative times, are shortened to a common list form inside the messages.
 */
#include "formats/timed_subtitles.h"

#include "model/frame_line.h"

#include "formats/mpl2.h"
#include "formats/subrip.h"
#include "model/rate_header.h"

namespace klatkarz {
namespace {

constexpr std::size_t kLinesListed = 5;

}  // namespace

bool IsTimedFormat(SubtitleFormat format) {
  return format == SubtitleFormat::SubRip || format == SubtitleFormat::Mpl2;
}

ConvertedDocument ReadTimedSubtitles(SubtitleFormat format, const std::vector<std::string>& lines,
                                     FrameRate rate) {
  // Anything but SubRip is read as MPL2, so a caller has to rule out other formats first, as
  // IsTimedFormat does.
  ConvertedDocument read =
      format == SubtitleFormat::SubRip ? ReadSubRip(lines, rate) : ReadMpl2(lines, rate);
  // The header moves the document's lines down by one, but ReadSubRip's keptAsText needs no shift:
  // it numbers the lines of the input.
  read.lines.insert(read.lines.begin(), MakeRateHeader(rate));
  return read;
}

std::vector<std::string> WriteTimedSubtitles(SubtitleFormat format,
                                             const std::vector<std::string>& frameLines,
                                             FrameRate rate, int32_t missingEndFrames) {
  return format == SubtitleFormat::SubRip ? WriteSubRip(frameLines, rate, missingEndFrames)
                                          : WriteMpl2(frameLines, rate);
}

namespace {

// The first few line numbers, and how many more there are.
std::string NumberList(const std::vector<int>& lineNumbers) {
  std::string text;
  for (std::size_t i = 0; i < lineNumbers.size() && i < kLinesListed; ++i) {
    if (i > 0)
      text += ", ";
    text += std::to_string(lineNumbers[i]);
  }
  // Seven numbers 3, 8, 12, 20, 31, 40, 52 give "3, 8, 12, 20, 31 i 2 dalszych".
  if (lineNumbers.size() > kLinesListed)
    text += " i " + std::to_string(lineNumbers.size() - kLinesListed) + " dalszych";
  return text;
}

}  // namespace

std::string KeptAsTextMessage(const std::vector<int>& lineNumbers) {
  return "Części pliku, których nie udało się odczytać, przepisano jako tekst; "
         "zaczynają się w liniach: " +
         NumberList(lineNumbers);
}

std::vector<int> NegativeTimeLines(std::span<const std::string_view> frameLines, int firstNumber) {
  std::vector<int> found;
  for (std::size_t i = 0; i < frameLines.size(); ++i) {
    const std::string_view line = frameLines[i];
    // Empty lines are dropped first, because the indexing below needs a line with both groups.
    if (line.empty() || !IsFrameLine(line))
      continue;
    // Skips "}{" to the first character of the end group: in "{10}{-5}" the first "}" is at 3, so
    // index 5 holds the "-". In "{10}{}" it holds the closing brace, which counts as no sign.
    const std::size_t endGroup = line.find('}') + 2;
    if (line[1] == '-' || line[endGroup] == '-')
      found.push_back(static_cast<int>(i) + firstNumber);
  }
  return found;
}

std::string NegativeTimesMessage(const std::vector<int>& lineNumbers) {
  return "Ujemne czasy w liniach: " + NumberList(lineNumbers) + " (odtwarzacze źle je odczytują)";
}

}  // namespace klatkarz
