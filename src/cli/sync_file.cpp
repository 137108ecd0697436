/*
 * Fits a subtitle file to the speech in a film, and holds the steps shared with syncing to a
 * reference file. PrepareSync checks the options and fills a SyncRequest; ReadSyncInput loads the
 * subtitles, for RunReferenceSync as well; RunSync turns them into frame lines, analyses the
 * film's sound, aligns the two and writes the result. Spans are compared in milliseconds, while a
 * frame file may be read at one rate and written at another. Nothing is written when the alignment
 * finds no match.
 */
#include "cli/sync_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "audio/audio_analysis.h"
#include "audio/video_frame_rate.h"
#include "cli/batch_tool.h"
#include "cli/encoded_document.h"
#include "cli/file_io.h"
#include "commands/parameter_checks.h"
#include "formats/format_detection.h"
#include "formats/timed_subtitles.h"
#include "model/frame_line.h"
#include "model/frame_rate.h"
#include "model/rate_header.h"
#include "sync/sync_frame_lines.h"

namespace klatkarz::cli {

namespace {

using Status = PreparedCommand::Status;

// Timed formats are read as frames of one millisecond, so no time is rounded on the way.
constexpr FrameRate kMilliseconds{1000, 1};
// Without a video rate (a timed file), two frames of an ordinary film.
constexpr double kFallbackRate = 25;

constexpr const char* kErrorCaption = "Błąd";

// The input as frame lines, whatever its form; the format is kept so that a timed file can be
// written back in its own form.
struct Subtitles {
  std::vector<std::string> frameLines;  // the file as frame lines (timed forms: at 1000/s)
  SubtitleFormat format = SubtitleFormat::FrameLines;
  std::optional<FrameRate> headerRate;  // a frame file's {1}{1}R
  bool hasHeader = false;
};

// An empty line is blank, and so is one holding only a carriage return.
bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

// Chooses between a reference file and a film. An option that belongs to one way is refused with
// the other instead of being ignored: --audio-track with --reference, --fps with --video. No file
// is opened here, so a wrong path only shows when the command runs.
PreparedCommand PrepareSync(const CommandOptions& options) {
  SyncRequest request;
  auto video = options.find("--video");
  auto reference = options.find("--reference");
  if (video != options.end() && reference != options.end())
    return {Status::BadUsage, "podaj --video albo --reference, nie obie", {}};
  if (reference != options.end()) {
    if (reference->second.empty())
      return {Status::BadUsage, "opcja --reference wymaga pliku", {}};
    if (options.find("--audio-track") != options.end())
      return {Status::BadUsage, "opcja --audio-track dotyczy tylko --video", {}};
    request.reference = reference->second;
    if (auto fps = options.find("--fps"); fps != options.end()) {
      // Leaving --fps out is fine here, since the subtitles may start with a rate header. A value
      // that cannot be parsed is Refused, not BadUsage.
      request.fps = FrameRate::Parse(fps->second);
      if (!request.fps)
        return {Status::Refused, "Nieprawidłowa ilość klatek na sekundę", {}};
    }
  } else {
    if (video == options.end() || video->second.empty())
      return {
          Status::BadUsage, "polecenie sync wymaga opcji --video PLIK albo --reference PLIK", {}};
    if (options.find("--fps") != options.end())
      return {Status::BadUsage, "opcja --fps dotyczy tylko --reference", {}};
    request.video = video->second;
  }
  if (auto track = options.find("--audio-track"); track != options.end()) {
    const std::string& text = track->second;
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be one number from 1 up: "0", "2x", empty text and a number too big
    // for int are refused.
    if (ec != std::errc() || end != text.data() + text.size() || number < 1)
      return {Status::BadUsage, "opcja --audio-track przyjmuje numer ścieżki od 1", {}};
    // Tracks count from 1 on the command line and from 0 in the request, so "--audio-track 2"
    // becomes 1.
    request.audioTrack = number - 1;
  }
  request.allowCuts = options.find("--no-cuts") == options.end();
  PreparedCommand command;
  command.sync = request;
  return command;
}

// Gives back either the loaded input or, as a plain string, the reason it could not be used;
// callers test for the string first.
std::variant<SyncInput, std::string> ReadSyncInput(const BatchOptions& options) {
  std::string bytes;
  if (IoResult read = ReadAll(options.input, bytes); !read.ok)
    return read.error;
  SyncInput input;
  // Copied before bytes is moved away on the next line: this is what gets written when the
  // subtitles already fit.
  input.original = bytes;
  input.document = ReadDocument(std::move(bytes), options.encoding);
  const std::vector<std::string>& lines = input.document.text.lines;
  // all_of is also true for no lines at all, so an empty document is refused along with one of
  // blank lines.
  if (std::all_of(lines.begin(), lines.end(), IsBlank))
    return std::string("plik napisów jest pusty");
  return input;
}

// The failures in here, a refused match included, end with kExitFileError. Warnings about the
// analysis are printed and the run goes on. The cache directory is only handed on to the audio
// analysis.
int RunSync(const BatchOptions& options, const SyncRequest& request, std::ostream& messages,
            const std::string& cacheDir) {
  const auto fail = [&](const std::string& text) {
    messages << kErrorCaption << ": " << text << '\n' << std::flush;
    return kExitFileError;
  };
  std::variant<SyncInput, std::string> input = ReadSyncInput(options);
  if (const std::string* error = std::get_if<std::string>(&input))
    return fail(*error);
  const std::string& original = std::get<SyncInput>(input).original;
  EncodedDocument& document = std::get<SyncInput>(input).document;
  const std::vector<std::string>& lines = document.text.lines;

  Subtitles subs;
  const std::vector<std::string> head(lines.begin(),
                                      lines.begin() + std::min<size_t>(lines.size(), 200));
  const std::string_view name = options.input == "-" ? std::string_view() : options.input;
  subs.format = DetectSubtitleFormat(head, name);
  const bool timed = IsTimedFormat(subs.format);
  if (timed) {
    subs.frameLines = ReadTimedSubtitles(subs.format, lines, kMilliseconds).lines;
  } else {
    subs.frameLines = lines;
  }
  if (!subs.frameLines.empty()) {
    subs.headerRate = ReadRateHeader(subs.frameLines.front());
    subs.hasHeader = subs.headerRate.has_value();
  }

  // Only a frame file needs the film's rate. For a timed file this stays empty, and the tolerance
  // below uses the fallback rate.
  std::optional<double> videoRate;
  if (!timed) {
    if (const std::optional<audio::VideoRate> read = audio::VideoFrameRate(request.video))
      videoRate = read->framesPerSecond;
  }

  audio::AnalysisResult analysed =
      audio::AnalyseAudio(audio::AudioSource{request.video, request.audioTrack}, {}, cacheDir);
  if (analysed.status != audio::AnalysisStatus::Ok || !analysed.analysis)
    return fail(analysed.message.empty() ? "nie można odczytać dźwięku filmu " + request.video
                                         : analysed.message);
  const audio::AudioAnalysis& analysis = *analysed.analysis;
  if (!analysed.notice.empty())
    messages << kWarningCaption << ": " << analysed.notice << '\n' << std::flush;
  if (analysis.partial && !analysis.warning.empty())
    messages << kWarningCaption << ": " << analysis.warning << '\n' << std::flush;

  // Past this block outRate is set for a frame file and empty for a timed one, so later code has
  // to test timed before taking its value. The check comes after the audio analysis, so a film
  // that fails both ways is reported by its sound error.
  std::optional<FrameRate> outRate;
  if (!timed) {
    if (!videoRate)
      return fail("nie można odczytać liczby klatek na sekundę filmu " + request.video);
    outRate = FrameRate::Nearest(*videoRate);
    if (!outRate)
      return fail("nie można odczytać liczby klatek na sekundę filmu " + request.video);
  }
  // Frames of the file count at its header's rate, or at the video's without one.
  const FrameRate inRate = timed ? kMilliseconds : subs.headerRate.value_or(*outRate);

  const audio::FrameLineSpans read = audio::ReadFrameLineSpans(subs.frameLines, inRate);
  if (read.spans.empty())
    return fail("w pliku nie ma żadnej linii z klatkami");

  audio::AlignmentOptions alignOptions;
  alignOptions.allowCuts = request.allowCuts;
  // Two frames of the film: 40 ms at 50 frames per second, and 80 ms for a timed file.
  alignOptions.fitToleranceMs = 2 * 1000.0 / videoRate.value_or(kFallbackRate);
  const audio::AlignmentResult result = audio::AlignSubtitles(
      read.spans, audio::SpeechTrack{analysis.speech.speech, audio::SpeechProfile::kStepMs},
      alignOptions);

  // The refusal and any advice are printed and the run ends before a target is chosen, so an
  // --in-place file keeps its contents.
  if (result.outcome == audio::AlignmentOutcome::NoMatch) {
    const std::string advice = audio::RefusalAdvice(result);
    messages << kWarningCaption << ": " << audio::DescribeRefusal(result, read.spans.size())
             << "; nic nie zapisano\n";
    if (!advice.empty())
      messages << advice << '\n';
    messages << std::flush;
    return kExitFileError;
  }
  const std::string target = options.inPlace ? options.input : options.output;
  if (result.outcome == audio::AlignmentOutcome::AlreadyFits) {
    // Said once the file is written, so a write that fails is said alone.
    if (IoResult written = WriteAll(target, original); !written.ok)
      return fail(written.error);
    messages << "Napisy już pasują do filmu (" << audio::DescribeAlignment(result)
             << "); plik zapisany bez zmian\n"
             << std::flush;
    return kExitRan;
  }

  // A frame file is read at its header's rate but written at the film's. Frame 250 at 25 frames
  // per second is 10 s, which in a film of 24 is frame 240 before any shift.
  const FrameRate writeRate = timed ? kMilliseconds : *outRate;
  std::vector<std::string> moved = audio::MoveFrameLines(subs.frameLines, read, result, writeRate);
  if (timed)
    moved = WriteTimedSubtitles(subs.format, moved, kMilliseconds, audio::kMissingEndMs);

  // The document supplies the encoding for the moved lines. If some of them cannot be written in
  // it, the run stops before the target is touched.
  DocumentOutput output = WriteDocument(std::move(moved), document);
  if (!output.unwritableLines.empty())
    return fail(UnwritableLinesMessage(output.unwritableLines, document.encoding));
  if (IoResult written = WriteAll(target, output.bytes); !written.ok)
    return fail(written.error);
  // Printed only after the write has succeeded, so a failed write is never announced as a fit.
  messages << "Dopasowano: " << audio::DescribeAlignment(result) << '\n' << std::flush;
  return kExitRan;
}

}  // namespace klatkarz::cli
