// Frame documents built from the input, with the edge values a timed form has trouble with
// (ends before starts, an end at frame 0, no end near the last frame, negative and extreme
// frames), written as SubRip and MPL2 and read back: every line comes back as it was, or as the
// same text where the form cannot hold it.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/mpl2.h"
#include "formats/subrip.h"
#include "model/frame_line.h"
#include "model/frame_rate.h"

namespace {

using namespace klatkarz;
using Lines = std::vector<std::string>;

constexpr int32_t kMissingEndFrames = 200;
constexpr std::size_t kMaxLines = 64;

void Check(bool condition) {
  if (!condition)
    std::abort();
}

int32_t ConsumeFrame(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) {
    return data.PickValueInArray<int32_t>({0, 1, -1, 25, -25, INT32_MAX, INT32_MAX - 1,
                                           INT32_MAX - kMissingEndFrames, INT32_MIN, INT32_MIN + 1,
                                           1000000, -1000000});
  }
  return data.ConsumeIntegral<int32_t>();
}

// Rows of letters and inner spaces, joined by "|": text every form carries unchanged.
std::string ConsumeText(FuzzedDataProvider& data) {
  std::string text;
  const int rows = data.ConsumeIntegralInRange(0, 3);
  for (int r = 0; r < rows; ++r) {
    if (r > 0)
      text += '|';
    text += data.PickValueInArray({"Ala", "ma kota", "żółw", "A", "tak tak"});
  }
  return text;
}

struct Line {
  std::string text;
  bool frame = false;
  int32_t start = 0;
  bool hasEnd = false;
  int32_t end = 0;
};

Line ConsumeLine(FuzzedDataProvider& data) {
  Line line;
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
      line.text = "uwaga " + ConsumeText(data);
      return line;
    default:
      break;
  }
  line.frame = true;
  line.start = ConsumeFrame(data);
  line.hasEnd = data.ConsumeBool();
  if (line.hasEnd) {
    line.end = data.ConsumeBool() ? ConsumeFrame(data)
                                  : static_cast<int32_t>(std::clamp<int64_t>(
                                        int64_t{line.start} + data.ConsumeIntegral<int8_t>(),
                                        INT32_MIN, INT32_MAX));
  }
  const std::string text = ConsumeText(data);
  line.text = line.hasEnd ? MakeFrameLineWithEnd(line.start, line.end, text)
                          : MakeFrameLine(line.start, 0, text);
  return line;
}

bool WrittenAsText(const Line& line) {
  return !line.frame || (line.hasEnd && line.end < line.start);
}

void CheckSubRip(const std::vector<Line>& doc, const Lines& frames, FrameRate rate) {
  const ConvertedDocument back = ReadSubRip(WriteSubRip(frames, rate, kMissingEndFrames), rate);
  Check(back.lines.size() == frames.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const Line& line = doc[i];
    if (WrittenAsText(line) || line.hasEnd) {
      Check(back.lines[i] == line.text);
      continue;
    }
    // No end: it gets one, not before its start and not past the display length.
    const FrameParts parts = SplitFrameLine(back.lines[i]);
    Check(parts.start == line.start);
    Check(GetLineText(back.lines[i]) == GetLineText(line.text));
    Check(int64_t{parts.end} >= parts.start || parts.end == 0);
    Check(int64_t{parts.end} <= int64_t{parts.start} + kMissingEndFrames);
  }
}

void CheckMpl2(const std::vector<Line>& doc, const Lines& frames, FrameRate rate) {
  const Lines mpl2 = WriteMpl2(frames, rate);
  Check(mpl2.size() == frames.size());
  const ConvertedDocument back = ReadMpl2(mpl2, rate);
  Check(back.lines.size() == frames.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    if (WrittenAsText(doc[i]))
      Check(mpl2[i] == doc[i].text && back.lines[i] == doc[i].text);
  }
  // Once on tenths of a second, the lines stay put.
  Check(WriteMpl2(back.lines, rate) == mpl2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const FrameRate rate =
      *FrameRate::Parse(data.PickValueInArray({"23.976", "24", "25", "29.97", "30"}));
  std::vector<Line> doc;
  Lines frames;
  while (data.remaining_bytes() > 0 && doc.size() < kMaxLines) {
    doc.push_back(ConsumeLine(data));
    frames.push_back(doc.back().text);
  }
  CheckSubRip(doc, frames, rate);
  CheckMpl2(doc, frames, rate);
  return 0;
}
