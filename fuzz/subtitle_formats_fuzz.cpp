// The subtitle formats on arbitrary files: format detection, SubRip and MPL2 read at a rate
// taken from the input, written back and read again, and a frame-rate change of the result.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/format_detection.h"
#include "formats/frame_rate_change.h"
#include "formats/mpl2.h"
#include "formats/subrip.h"
#include "fuzz_input.h"
#include "model/frame_rate.h"
#include "model/line_list.h"
#include "model/text_encoding.h"

namespace {

using namespace klatkarz;
using Lines = std::vector<std::string>;

void Check(bool condition) {
  if (!condition)
    std::abort();
}

// A rate the user could type: the usual ones, or free text read the way the settings read it.
FrameRate ChooseRate(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) {
    // Dereferenced unchecked, so each rate in this list has to be one that Parse accepts.
    return *FrameRate::Parse(
        data.PickValueInArray({"23.976", "24", "25", "29.97", "30", "1", "0.001", "1000000"}));
  }
  const std::string text = data.ConsumeRandomLengthString(16);
  const std::optional<FrameRate> rate = FrameRate::Parse(text);
  // Text that is no rate does not end the run; the default rate is used instead.
  if (!rate)
    return FrameRate{};
  // The denominator must be known to be positive before the loop below, since zero would divide by
  // ten forever.
  Check(rate->numerator > 0 && rate->denominator > 0 && rate->ToDouble() <= 1e6);
  int64_t power = rate->denominator;
  while (power % 10 == 0)
    power /= 10;
  // Only powers of ten get down to 1: 1000 goes to 100, 10, 1, while 125 stays 125 and aborts.
  Check(power == 1);
  // The shortest form reads back as the same rate.
  const std::optional<FrameRate> again = FrameRate::Parse(rate->ToText());
  Check(again && again->ToText() == rate->ToText());
  return *rate;
}

// Empty text gives no lines at all, so the readers and writers also meet an empty document. A
// final line feed still leaves an empty last line.
Lines SplitLines(std::string_view text) {
  Lines lines;
  if (text.empty())
    return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Parts kept as text are listed once each, in order, by their line in the input.
void CheckKeptLines(const ConvertedDocument& doc, std::size_t inputLines) {
  Check(std::is_sorted(doc.keptAsText.begin(), doc.keptAsText.end()));
  // Looking at neighbours is enough to find duplicates because the list was just shown to be
  // sorted.
  Check(std::adjacent_find(doc.keptAsText.begin(), doc.keptAsText.end()) == doc.keptAsText.end());
  // Kept lines are numbered from 1, so the last valid number equals the input's line count.
  for (int line : doc.keptAsText)
    Check(line >= 1 && static_cast<std::size_t>(line) <= inputLines);
  Check(doc.subtitles >= 0 && static_cast<std::size_t>(doc.subtitles) <= doc.lines.size());
}

void CheckMark(const ConvertedDocument& doc, const Lines& input) {
  Check(doc.byteOrderMark == (!input.empty() && input[0].starts_with("\xEF\xBB\xBF")));
}

ConvertedDocument ReadSubRipChecked(const Lines& input, FrameRate rate) {
  ConvertedDocument doc = ReadSubRip(input, rate);
  CheckKeptLines(doc, input.size());
  CheckMark(doc, input);
  return doc;
}

ConvertedDocument ReadMpl2Checked(const Lines& input, FrameRate rate) {
  ConvertedDocument doc = ReadMpl2(input, rate);
  CheckKeptLines(doc, input.size());
  CheckMark(doc, input);
  // Line for line: every line is a subtitle, an empty line or a line kept as text.
  Check(doc.lines.size() == input.size());
  const auto empty = std::count(doc.lines.begin(), doc.lines.end(), std::string());
  // Each line falls into exactly one group: 5 lines may be 3 subtitles, 1 kept and 1 empty. A line
  // counted twice or left out breaks the sum.
  Check(static_cast<std::size_t>(doc.subtitles) + doc.keptAsText.size() +
            static_cast<std::size_t>(empty) ==
        input.size());
  return doc;
}

// The same document goes through the line writer and both forms of the file writer, which must
// agree byte for byte. The result is then read back, where only the reader's own rules are
// checked, not equality with the frames.
void WriteAndReadSubRip(const Lines& frames, FrameRate rate, int32_t missingEndFrames) {
  const Lines srt = WriteSubRip(frames, rate, missingEndFrames);
  // Anything written ends with an empty line; a document that yields nothing may give no lines.
  if (!srt.empty())
    Check(srt.back().empty());
  std::string joined;
  for (const std::string& line : srt)
    joined += line + "\r\n";
  Check(WriteSubRipFile(frames, rate, missingEndFrames, "\r\n") == joined);
  // The views point into frames, which outlives them in this call.
  const std::vector<std::string_view> views(frames.begin(), frames.end());
  std::vector<int> textRuns;
  // Asking for the text runs must not alter the output. Their line numbers count from 1 in the
  // frame document and, unlike the kept lines, may repeat.
  Check(WriteSubRipFile(views, rate, missingEndFrames, "\r\n", &textRuns) == joined);
  Check(std::is_sorted(textRuns.begin(), textRuns.end()));
  for (int line : textRuns)
    Check(line >= 1 && static_cast<std::size_t>(line) <= frames.size());
  ReadSubRipChecked(srt, rate);
}

void WriteAndReadMpl2(const Lines& frames, FrameRate rate) {
  const Lines mpl2 = WriteMpl2(frames, rate);
  // The writer may drop a single line but never adds one.
  Check(mpl2.size() == frames.size() || mpl2.size() + 1 == frames.size());
  ReadMpl2Checked(mpl2, rate);
}

// Runs the change on a part of the document with scripted answers. The outcome is not compared
// with anything; the operation only has to finish.
void ChangeRate(FuzzedDataProvider& data, const Lines& frames, FrameRate from, FrameRate to) {
  VectorLineList lines(frames);
  const int count = lines.Count();
  LineRange range;
  range.first = data.ConsumeIntegralInRange(0, count);
  // Drawn from the start upwards, so the end never precedes it; both may equal the count, which
  // gives an empty range.
  range.end = data.ConsumeIntegralInRange(range.first, count);
  fuzz::ScriptedBoxes boxes(fuzz::ConsumeAnswers(data));
  const TextEncoding encoding = data.PickValueInArray(
      {TextEncoding::Windows1250, TextEncoding::Iso88592, TextEncoding::Utf8,
       TextEncoding::Utf8WithMark, TextEncoding::Utf16Le, TextEncoding::Utf16Be});
  ChangeFrameRate(lines, boxes, from, to, range, encoding);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size > fuzz::kMaxDocumentBytes)
    return -1;
  FuzzedDataProvider data(bytes, size);
  const FrameRate rate = ChooseRate(data);
  const FrameRate otherRate = ChooseRate(data);
  const int32_t missingEndFrames = data.ConsumeIntegral<int32_t>();
  const std::string fileName = data.ConsumeRandomLengthString(16);
  // Up to 80 bytes are set aside for the rate change before the document takes the rest. They get
  // a provider of their own below, so its choices use up none of the document's bytes.
  const std::string changeBytes = data.ConsumeBytesAsString(80);
  const Lines input = SplitLines(data.ConsumeRemainingBytesAsString());

  DetectSubtitleFormat(input, fileName);

  // Lines read from either format go to both writers, so each writer also gets documents that came
  // from the other format.
  const ConvertedDocument fromSubRip = ReadSubRipChecked(input, rate);
  WriteAndReadSubRip(fromSubRip.lines, rate, missingEndFrames);
  WriteAndReadMpl2(fromSubRip.lines, rate);

  const ConvertedDocument fromMpl2 = ReadMpl2Checked(input, rate);
  WriteAndReadSubRip(fromMpl2.lines, rate, missingEndFrames);
  WriteAndReadMpl2(fromMpl2.lines, rate);

  // The input itself as a frame document.
  WriteAndReadSubRip(input, rate, missingEndFrames);
  // Here the lines need not be frame lines at all, so the writers also meet text that no reader
  // has put in order.
  WriteAndReadMpl2(input, rate);

  FuzzedDataProvider changeData(reinterpret_cast<const uint8_t*>(changeBytes.data()),
                                changeBytes.size());
  ChangeRate(changeData, input, rate, otherRate);
  return 0;
}
