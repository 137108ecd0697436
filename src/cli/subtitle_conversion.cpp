#include "cli/subtitle_conversion.h"

#include <algorithm>
#include <utility>

#include "cli/document_bytes.h"
#include "commands/time_conversion.h"
#include "formats/format_detection.h"
#include "formats/mpl2.h"
#include "formats/subrip.h"
#include "formats/timed_subtitles.h"
#include "model/frame_line.h"
#include "model/line_list.h"
#include "model/rate_header.h"

namespace klatkarz::cli {

namespace {

// Enough to tell the forms apart; the detection looks at no more.
constexpr std::size_t kLinesLookedAt = 200;

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A frame line whose end comes before its start: the timed writers keep it as text.
bool EndsBeforeItStarts(const std::string& line) {
  if (line.empty() || !IsFrameLine(line) || GetEndFrame(line).empty())
    return false;
  const FrameParts parts = SplitFrameLine(line);
  return parts.end < parts.start;
}

// Where runs of lines that are neither frame lines nor blank begin: a timed format can only
// carry them as text.
std::vector<int> NonFrameRuns(const std::vector<std::string>& lines) {
  std::vector<int> starts;
  bool inRun = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool other = !IsBlankLine(line) && (!IsFrameLine(line) || EndsBeforeItStarts(line));
    if (other && !inRun)
      starts.push_back(static_cast<int>(i) + 1);
    inRun = other;
  }
  return starts;
}

}  // namespace

ConversionResult ConvertSubtitles(std::string_view text, std::string_view fileName,
                                  const ConvertRequest& request, MessageBoxes& boxes) {
  ConversionResult result;
  // The lines stay in `text`: a frame file going to SubRip, the large case, needs no copy of
  // them; the other paths copy them once.
  const DocumentViews views = SplitDocumentInPlace(text);
  const std::size_t looked = std::min(views.lines.size(), kLinesLookedAt);
  const std::vector<std::string> head(views.lines.begin(), views.lines.begin() + looked);
  SubtitleFormat from = DetectSubtitleFormat(head, fileName);
  if (from == SubtitleFormat::Unknown) {
    result.nothingParsed = std::none_of(views.lines.begin(), views.lines.end(), [](auto line) {
      return !IsBlankLine(line) && IsFrameLine(line);
    });
    if (result.nothingParsed && std::any_of(views.lines.begin(), views.lines.end(),
                                            [](auto line) { return !IsBlankLine(line); }))
      return result;
    result.nothingParsed = false;
    from = SubtitleFormat::FrameLines;  // written out as it is, every line reported below
  }

  const bool frameInput = from == SubtitleFormat::FrameLines;
  std::optional<FrameRate> rate = request.fps;
  if (!rate && frameInput && !head.empty())
    rate = ReadRateHeader(head.front());
  if (!rate && !(frameInput && request.to == OutputFormat::FrameLines)) {
    result.needsFrameRate = true;
    return result;
  }
  const bool timedOutput = request.to != OutputFormat::FrameLines;
  if (frameInput && timedOutput && !request.keepNegative) {
    result.negativeLines = NegativeTimeLines(views.lines, 1);
    if (!result.negativeLines.empty())
      return result;
  }
  if (frameInput && request.to == OutputFormat::SubRip) {
    result.text =
        WriteSubRipFile(views.lines, *rate, kMissingEndFrames, views.lineBreak, &result.keptAsText);
    return result;
  }

  DocumentBytes doc{std::vector<std::string>(views.lines.begin(), views.lines.end()),
                    views.lineBreak, views.endsWithBreak};
  // Frames from a timed form are led by the rate header, so the rate travels with them; the
  // timed writers leave it out again.
  std::vector<std::string> frames;
  switch (from) {
    case SubtitleFormat::SubRip:
    case SubtitleFormat::Mpl2: {
      ConvertedDocument read = ReadTimedSubtitles(from, doc.lines, *rate);
      if (read.subtitles == 0 && !read.keptAsText.empty()) {
        result.nothingParsed = true;
        return result;
      }
      frames = std::move(read.lines);
      result.keptAsText = std::move(read.keptAsText);
      break;
    }
    case SubtitleFormat::TimeLines: {
      VectorLineList lines(std::move(doc.lines));
      TimeStyle style{2};
      TimeToFrames(lines, boxes, style, static_cast<float>(rate->ToDouble()), {0, lines.Count()});
      frames = lines.TakeLines();
      frames.insert(frames.begin(), MakeRateHeader(*rate));
      if (timedOutput && !request.keepNegative) {
        const std::vector<std::string_view> views(frames.begin() + 1, frames.end());
        result.negativeLines = NegativeTimeLines(views, 1);
        if (!result.negativeLines.empty())
          return result;
      }
      break;
    }
    default:
      frames = std::move(doc.lines);
      if (request.to != OutputFormat::FrameLines)
        result.keptAsText = NonFrameRuns(frames);
      break;
  }
  switch (request.to) {
    case OutputFormat::FrameLines:
      result.text = JoinDocument(frames, doc.lineBreak, doc.endsWithBreak);
      break;
    case OutputFormat::SubRip:
      result.text = WriteSubRipFile(frames, *rate, kMissingEndFrames, doc.lineBreak);
      break;
    case OutputFormat::Mpl2:
      result.text = JoinDocument(WriteMpl2(frames, *rate), doc.lineBreak, doc.endsWithBreak);
      break;
  }
  return result;
}

}  // namespace klatkarz::cli
