// The subtitle checks over arbitrary documents, ranges and limits, and the style-code reader over
// every line's text: what a viewer reads is what the styled runs show.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/problem_text.h"
#include "checks/style_codes.h"
#include "checks/subtitle_checks.h"
#include "fuzz_input.h"
#include "model/line_list.h"
#include "model/text_encoding.h"
#include "valid_utf8.h"

namespace {

using namespace klatkarz;

void Check(bool condition) {
  if (!condition)
    std::abort();
}

// A limit as the settings hold it: mostly an ordinary number, sometimes any double at all.
double Limit(FuzzedDataProvider& data) {
  if (data.ConsumeBool())
    return data.ConsumeFloatingPointInRange(-100.0, 1000.0);
  return data.ConsumeFloatingPoint<double>();
}

// Pieces between line feeds, with the one after the last feed included even when empty: "a\n"
// gives "a" and "", and empty text gives one empty line. That is why the loop also runs when start
// equals the size.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void CheckStyledRows(std::string_view text) {
  const std::vector<StyledRow> rows = ReadStyledRows(text);
  // One row without a bar, two with one or more, so "a|b|c" must still come back as two rows.
  Check(rows.size() == (text.find('|') == std::string_view::npos ? 1u : 2u));
  std::string shown;
  for (const StyledRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      Check(!row[i].text.empty());
      if (i > 0) {
        // Copying the earlier run and giving it this run's text leaves only the style to decide
        // the comparison.
        StyledRun previous = row[i - 1];
        previous.text = row[i].text;
        // Adjacent text of one style is one run.
        Check(!(previous == row[i]));
      }
      for (char c : row[i].text) {
        // Bars are dropped here because the readable text compared below must contain none.
        if (c != '|')
          shown += c;
      }
    }
  }
  // The starting word shows that AppendReadableText adds to the string and keeps what it already
  // held.
  std::string readable = "kept";
  AppendReadableText(text, readable);
  Check(readable == "kept" + shown);

  for (std::size_t pos = text.find('{'); pos != std::string_view::npos;
       pos = text.find('{', pos + 1)) {
    const std::size_t length = StyleCodeLength(text, pos);
    // Zero means no style code opens at this brace. Otherwise the code must end inside the text;
    // that bound is tested before the closing brace is indexed.
    Check(length == 0 ||
          (length >= 4 && pos + length <= text.size() && text[pos + length - 1] == '}'));
  }
}

// Problems must come in strictly rising order of line, then kind, so the same kind reported twice
// for one line aborts.
void CheckProblems(const std::vector<SubtitleProblem>& problems, LineRange range) {
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const SubtitleProblem& problem = problems[i];
    Check(problem.line >= range.first && problem.line < range.end);
    if (i > 0) {
      const SubtitleProblem& previous = problems[i - 1];
      Check(previous.line < problem.line ||
            (previous.line == problem.line && previous.kind < problem.kind));
    }
    // The earlier line may lie before the checked range, so only zero bounds it from below.
    if (problem.kind == ProblemKind::StartsBeforePreviousEnds)
      Check(problem.previousLine >= 0 && problem.previousLine < problem.line);
    Check(fuzz::IsValidUtf8(DescribeProblem(problem)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size > fuzz::kMaxDocumentBytes)
    return -1;
  FuzzedDataProvider data(bytes, size);
  CheckLimits limits;
  limits.minimumSeconds = Limit(data);
  limits.maximumSeconds = Limit(data);
  limits.charactersPerSecond = Limit(data);
  limits.frameRate = Limit(data);
  const TextEncoding encoding = data.PickValueInArray(
      {TextEncoding::Windows1250, TextEncoding::Iso88592, TextEncoding::Utf8,
       TextEncoding::Utf8WithMark, TextEncoding::Utf16Le, TextEncoding::Utf16Be});
  const uint16_t rangeFirst = data.ConsumeIntegral<uint16_t>();
  const uint16_t rangeLength = data.ConsumeIntegral<uint16_t>();
  std::optional<double> videoRate;
  if (data.ConsumeBool())
    videoRate = Limit(data);

  // Taken last because it empties the provider; every choice above must be consumed first.
  const std::vector<std::string> text = SplitLines(data.ConsumeRemainingBytesAsString());
  VectorLineList lines(text);
  const int count = lines.Count();
  LineRange range;
  // The start may equal the count, giving an empty range. With 3 lines, 7 becomes 7 % 4 = 3, and
  // the end is then 3 + length % 1 = 3.
  range.first = rangeFirst % (count + 1);
  range.end = range.first + rangeLength % (count - range.first + 1);

  CheckProblems(CheckSubtitles(lines, range, limits, encoding), range);
  // A rate given for the video can be zero or negative here, so a positive result is demanded only
  // without one.
  const double rate = FrameRateForChecks(videoRate, lines);
  if (!videoRate)
    Check(rate > 0);

  for (const std::string& line : text)
    CheckStyledRows(line);
  return 0;
}
