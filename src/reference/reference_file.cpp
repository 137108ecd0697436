/*
 * Reads a subtitle file of unknown encoding and format into UTF-8 lines timed in milliseconds, or
 * gives a refusal with a message. The bytes are decoded, checked to be text, split into lines and
 * matched to a format, whose reader appends to the result. Beside it runs `missingEnd`, with one
 * flag per line read, and both must grow together. A last pass fills in the missing ends and
 * refuses lines out of order or overlapping, which the binary searches in PairLine rely on.
 */
#include "reference/reference_file.h"

#include <algorithm>

#include "formats/timed_subtitles.h"
#include "model/code_page.h"
#include "model/encoding_detection.h"
#include "model/file_text.h"
#include "model/frame_line.h"
#include "model/iso_8859_2.h"
#include "model/rate_header.h"
#include "model/time_line.h"

namespace klatkarz::reference {

namespace {

// Timed forms are read as frames of one millisecond, so no time is rounded on the way.
constexpr FrameRate kMilliseconds{1000, 1};
// Limits only the detection of the format; the readers still get every line.
constexpr std::size_t kLinesLookedAt = 200;

// A text that ends in a line break yields one empty piece after it, which is dropped at the end:
// "a\r\nb\n" gives "a", "b" and "", and the result is "a" and "b". Only one such piece goes, so
// further blank lines at the end stay.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find('\n', from);
    if (to == std::string_view::npos)
      to = text.size();
    std::string_view line = text.substr(from, to - from);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.emplace_back(line);
    from = to + 1;
  }
  if (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

std::string ToUtf8(std::string_view bytes, TextEncoding encoding) {
  const std::string core = FileToCoreText(bytes, encoding).text;
  switch (encoding) {
    case TextEncoding::Windows1250:
      return Windows1250ToUtf8(core);
    case TextEncoding::Iso88592:
      return Iso88592ToUtf8(core);
    default:
      return core;
  }
}

// Control characters other than tabs and line breaks are no subtitle's: binary data, or text in
// an encoding the detection does not know (UTF-16 without its mark, UTF-32).
bool HoldsControls(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast and count as
    // controls, and any Polish letter in UTF-8 would get the file refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f';
  });
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
}

// Takes the file by value and returns it, so the encoding and format found so far survive in the
// refusal while the lines read do not.
ReferenceFile Refuse(ReferenceFile file, ReadStatus status, std::string message) {
  file.status = status;
  file.message = std::move(message);
  file.lines.clear();
  return file;
}

// Frame lines at `rate` (a rate line on the first line is not a subtitle).
void ReadFrameLines(const std::vector<std::string>& lines, FrameRate rate,
                    std::vector<ReferenceLine>& out, std::vector<bool>& missingEnd) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || !IsFrameLine(line) || (i == 0 && ReadRateHeader(line)))
      continue;
    const FrameParts parts = SplitFrameLine(line);
    const int64_t start = FrameToTicks(parts.start, 1000, rate);
    // An end of zero or less means that the line gave none. The start then stands in for it, and
    // the flag tells the last pass to replace it.
    out.push_back({start, parts.end > 0 ? FrameToTicks(parts.end, 1000, rate) : start, parts.text});
    missingEnd.push_back(parts.end <= 0);
  }
}

void ReadTimeLines(const std::vector<std::string>& lines, std::vector<ReferenceLine>& out,
                   std::vector<bool>& missingEnd) {
  TimeStyle style;
  for (const std::string& line : lines) {
    if (line.empty() || !IsTimeLine(line, style))
      continue;
    const TimeOfLine time = ParseTimeLine(line, style);
    if (!time.ok)
      continue;
    // The 60LL makes the whole sum 64-bit. For 1:02:03 it is 62 minutes, then 3723 seconds, then
    // 3723000 ms.
    const int64_t start = ((time.hours * 60LL + time.minutes) * 60 + time.seconds) * 1000;
    std::string text = GetTimeLineText(line, style);
    // A time line with no text ends the one before it.
    if (IsBlank(text)) {
      // Only an end still open is set. With a subtitle at 10 s and blank lines at 12 s and 20 s,
      // the end becomes 12000 and the second blank line changes nothing. A blank line before the
      // first subtitle is ignored.
      if (!out.empty() && missingEnd.back()) {
        out.back().endMs = start;
        missingEnd.back() = false;
      }
      continue;
    }
    out.push_back({start, start, std::move(text)});
    missingEnd.push_back(true);
  }
}

}  // namespace

ReferenceFile ReadReferenceFile(std::string_view bytes, std::string_view fileName,
                                std::optional<FrameRate> rate) {
  ReferenceFile file;
  file.encoding = DetectEncoding(bytes);
  const std::string text = ToUtf8(bytes, file.encoding);
  // Past this check the text has some visible or control character, so `lines` below cannot be
  // empty and taking its front is valid.
  if (IsBlank(text))
    return Refuse(std::move(file), ReadStatus::Empty, "Plik napisów wzorcowych jest pusty.");
  // Tested on the decoded text, because the raw bytes of UTF-16 hold zeros even for plain letters.
  if (HoldsControls(text))
    return Refuse(std::move(file), ReadStatus::UnknownEncoding,
                  "Nie można rozpoznać kodowania pliku napisów wzorcowych (to nie jest plik "
                  "tekstowy w Windows-1250, ISO-8859-2, UTF-8 ani UTF-16).");
  const std::vector<std::string> lines = SplitLines(text);
  const std::vector<std::string> head(lines.begin(),
                                      lines.begin() + std::min(lines.size(), kLinesLookedAt));
  file.format = DetectSubtitleFormat(head, fileName);

  std::vector<bool> missingEnd;
  switch (file.format) {
    case SubtitleFormat::Unknown:
      // Leaves the lines empty, so an unknown format gets the same NoTiming refusal as a known one
      // without a usable line.
      break;
    case SubtitleFormat::SubRip:
    case SubtitleFormat::Mpl2:
      // The timed forms come back as frame lines at one frame per millisecond, so the frame reader
      // serves them too.
      ReadFrameLines(ReadTimedSubtitles(file.format, lines, kMilliseconds).lines, kMilliseconds,
                     file.lines, missingEnd);
      break;
    case SubtitleFormat::FrameLines: {
      const std::optional<FrameRate> header = ReadRateHeader(lines.front());
      if (!header && !rate)
        return Refuse(std::move(file), ReadStatus::NeedsRate,
                      "Plik napisów wzorcowych nie ma linii z liczbą klatek na sekundę.");
      // The file's own rate line wins over the caller's rate. The innermost default is not
      // reached, as having neither was refused above.
      ReadFrameLines(lines, header.value_or(rate.value_or(FrameRate{})), file.lines, missingEnd);
      break;
    }
    case SubtitleFormat::TimeLines:
      ReadTimeLines(lines, file.lines, missingEnd);
      break;
  }
  if (file.lines.empty())
    return Refuse(std::move(file), ReadStatus::NoTiming,
                  "W pliku napisów wzorcowych nie ma napisów z czasem (to zwykły tekst?).");

  // Each end is settled before the next round compares a start with it, so filling in and checking
  // must stay in one pass, in this order.
  for (size_t i = 0; i < file.lines.size(); ++i) {
    ReferenceLine& line = file.lines[i];
    const std::string number = std::to_string(i + 1);
    if (i > 0 && line.startMs < file.lines[i - 1].startMs)
      return Refuse(std::move(file), ReadStatus::Unsorted,
                    "Napisy wzorcowe nie są ułożone według czasu: napis nr " + number +
                        " zaczyna się przed poprzednim.");
    if (missingEnd[i]) {
      line.endMs = line.startMs + kReferenceMissingEndMs;
      // The assumed end is cut back to the next start, so it cannot cause an overlap by itself. If
      // the next line starts earlier than this one, the max keeps the end from falling before the
      // start, and the next round refuses the file as unsorted.
      if (i + 1 < file.lines.size())
        line.endMs = std::max(line.startMs, std::min(line.endMs, file.lines[i + 1].startMs));
    }
    // Touching lines are allowed: after a line ending at 2000, a start at 2000 passes and one at
    // 1999 is refused.
    if (i > 0 && line.startMs < file.lines[i - 1].endMs)
      return Refuse(std::move(file), ReadStatus::Overlapping,
                    "Napisy wzorcowe nachodzą na siebie: napis nr " + number +
                        " zaczyna się przed końcem poprzedniego.");
  }
  return file;
}

}  // namespace klatkarz::reference
