/*
 * Moves a subtitle file onto the timing of a second, reference file. Both are turned into spans in
 * milliseconds and aligned, and the outcome decides the rest: no match writes nothing, a file that
 * already fits is written back byte for byte, and otherwise its frame lines are moved and written
 * in the input's own format. The input's rate has to be settled before the reference is read,
 * because the reference's reader is given that rate.
 */
#include "cli/reference_sync_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_tool.h"
#include "cli/encoded_document.h"
#include "cli/file_io.h"
#include "cli/sync_file.h"
#include "commands/parameter_checks.h"
#include "formats/format_detection.h"
#include "formats/timed_subtitles.h"
#include "model/rate_header.h"
#include "reference/reference_file.h"
#include "sync/reference_alignment.h"
#include "sync/sync_frame_lines.h"

namespace klatkarz::cli {

namespace {

// Timed formats are read as frames of one millisecond, so no time is rounded on the way.
constexpr FrameRate kMilliseconds{1000, 1};
// Without a rate (timed files on both sides), two frames of an ordinary film.
constexpr double kFallbackRate = 25;
constexpr const char* kErrorCaption = "Błąd";
constexpr const char* kNeedsRate =
    "Brak liczby klatek na sekundę: podaj --fps (plik nie zaczyna się nagłówkiem {1}{1}R)";

}  // namespace

int RunReferenceSync(const BatchOptions& options, const SyncRequest& request,
                     std::ostream& messages) {
  const auto fail = [&](const std::string& text) {
    messages << kErrorCaption << ": " << text << '\n' << std::flush;
    return kExitFileError;
  };
  // A missing rate has its own exit code, apart from file errors. It is raised for a frame file
  // without a rate and also when the reference's reader asks for one.
  const auto needsRate = [&] {
    messages << kWarningCaption << ": " << kNeedsRate << '\n' << std::flush;
    return kExitUsage;
  };
  std::variant<SyncInput, std::string> input = ReadSyncInput(options);
  if (const std::string* error = std::get_if<std::string>(&input))
    return fail(*error);
  // These references point into input, which therefore has to stay in place until the output is
  // written.
  const std::string& original = std::get<SyncInput>(input).original;
  EncodedDocument& document = std::get<SyncInput>(input).document;
  const std::vector<std::string>& lines = document.text.lines;

  const std::vector<std::string> head(lines.begin(),
                                      lines.begin() + std::min<size_t>(lines.size(), 200));
  // Standard input has no file name to offer, so detection gets an empty one and has only the
  // lines to go by.
  const std::string_view name = options.input == "-" ? std::string_view() : options.input;
  const SubtitleFormat format = DetectSubtitleFormat(head, name);
  const bool timed = IsTimedFormat(format);
  // From here on both kinds of input are frame lines; in a timed file frame 1500 stands for 1500
  // ms.
  const std::vector<std::string> frameLines =
      timed ? ReadTimedSubtitles(format, lines, kMilliseconds).lines : lines;
  const std::optional<FrameRate> header =
      timed || frameLines.empty() ? std::nullopt : ReadRateHeader(frameLines.front());
  // The subtitles' frames count at their rate line, else at --fps.
  const std::optional<FrameRate> textRate = header ? header : request.fps;
  if (!timed && !textRate)
    return needsRate();
  const FrameRate inRate = timed ? kMilliseconds : *textRate;

  std::string referenceBytes;
  if (IoResult read = ReadAll(request.reference, referenceBytes); !read.ok)
    return fail(read.error);
  const reference::ReferenceFile referenceFile =
      reference::ReadReferenceFile(referenceBytes, request.reference, textRate);
  if (referenceFile.status == reference::ReadStatus::NeedsRate)
    return needsRate();
  if (referenceFile.status != reference::ReadStatus::Ok)
    return fail(referenceFile.message);
  // The index i ties each span to its line in the reference file.
  std::vector<audio::SubtitleSpan> referenceSpans;
  for (size_t i = 0; i < referenceFile.lines.size(); ++i)
    referenceSpans.push_back({referenceFile.lines[i].startMs, referenceFile.lines[i].endMs, i});

  const audio::FrameLineSpans read = audio::ReadFrameLineSpans(frameLines, inRate);
  if (read.spans.empty())
    return fail("w pliku nie ma żadnej linii z klatkami");

  audio::AlignmentOptions alignOptions;
  alignOptions.allowCuts = request.allowCuts;
  // Two frames in milliseconds: 80 at 25 frames per second, about 83.4 at 23.976.
  alignOptions.fitToleranceMs = 2 * 1000.0 / (textRate ? textRate->ToDouble() : kFallbackRate);
  const audio::AlignmentResult result =
      audio::AlignToReference(read.spans, referenceSpans, alignOptions);

  // This returns ahead of both WriteAll calls, so the target, which may be the input file itself,
  // stays untouched.
  if (result.outcome == audio::AlignmentOutcome::NoMatch) {
    messages << kWarningCaption << ": napisy nie pasują do napisów wzorcowych (pewność "
             << std::lround(result.confidence * 100) << "%); nic nie zapisano\n"
             << std::flush;
    return kExitFileError;
  }
  const std::string target = options.inPlace ? options.input : options.output;
  if (result.outcome == audio::AlignmentOutcome::AlreadyFits) {
    messages << "Napisy już pasują do napisów wzorcowych (" << audio::DescribeAlignment(result)
             << "); plik zapisany bez zmian\n"
             << std::flush;
    // The bytes as they were read are written, not the decoded lines, so encoding and line breaks
    // stay exactly the same.
    if (IoResult written = WriteAll(target, original); !written.ok)
      return fail(written.error);
    return kExitRan;
  }

  // The rate used for reading serves for writing too, unlike in RunSync, which writes a frame file
  // at the film's rate.
  std::vector<std::string> moved = audio::MoveFrameLines(frameLines, read, result, inRate);
  // The rate stays the file's own: its rate line stays as it was written.
  if (header)
    moved.front() = frameLines.front();
  if (timed)
    moved = WriteTimedSubtitles(format, moved, kMilliseconds, audio::kMissingEndMs);

  // A line that the document's encoding cannot hold ends the run here, before the target is opened
  // for writing.
  DocumentOutput output = WriteDocument(std::move(moved), document);
  if (!output.unwritableLines.empty())
    return fail(UnwritableLinesMessage(output.unwritableLines, document.encoding));
  messages << "Dopasowano: " << audio::DescribeAlignment(result) << '\n' << std::flush;
  if (IoResult written = WriteAll(target, output.bytes); !written.ok)
    return fail(written.error);
  return kExitRan;
}

}  // namespace klatkarz::cli
