#include "formats/timed_subtitles.h"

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
  ConvertedDocument read =
      format == SubtitleFormat::SubRip ? ReadSubRip(lines, rate) : ReadMpl2(lines, rate);
  read.lines.insert(read.lines.begin(), MakeRateHeader(rate));
  return read;
}

std::vector<std::string> WriteTimedSubtitles(SubtitleFormat format,
                                             const std::vector<std::string>& frameLines,
                                             FrameRate rate, int32_t missingEndFrames) {
  return format == SubtitleFormat::SubRip ? WriteSubRip(frameLines, rate, missingEndFrames)
                                          : WriteMpl2(frameLines, rate);
}

std::string KeptAsTextMessage(const std::vector<int>& lineNumbers) {
  std::string text =
      "Części pliku, których nie udało się odczytać, przepisano jako tekst; "
      "zaczynają się w liniach: ";
  for (std::size_t i = 0; i < lineNumbers.size() && i < kLinesListed; ++i) {
    if (i > 0)
      text += ", ";
    text += std::to_string(lineNumbers[i]);
  }
  if (lineNumbers.size() > kLinesListed)
    text += " i " + std::to_string(lineNumbers.size() - kLinesListed) + " dalszych";
  return text;
}

}  // namespace klatkarz
