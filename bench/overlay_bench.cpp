// The overlay's tick and its resync over documents of growing size, read from a plain line list
// and from the editor's own text document (the path the program takes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "document/subtitle_document.h"
#include "editor/subtitle_editor.h"
#include "model/frame_line.h"
#include "model/line_list.h"
#include "overlay/overlay_ticker.h"

namespace {

using namespace klatkarz;

constexpr int32_t kSpacing = 100;  // frames from one subtitle's start to the next
constexpr int32_t kDuration = 60;

class NoView : public OverlayView {
 public:
  void ShowText(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void Hide() override {}
};

// Frame lines of two rows, every tenth followed by an empty line, up to `chars` characters with
// one line break after each line.
std::vector<std::string> Subtitles(std::size_t chars) {
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (int i = 0;; ++i) {
    std::string line = MakeFrameLine(i * kSpacing, i * kSpacing + kDuration,
                                     "Napis numer " + std::to_string(i) + "|drugi wiersz napisu");
    if (total + line.size() + 1 > chars)
      break;
    total += line.size() + 1;
    lines.push_back(std::move(line));
    if (i % 10 == 9 && total + 1 <= chars) {
      lines.emplace_back();
      total += 1;
    }
  }
  return lines;
}

int32_t SubtitleCount(const std::vector<std::string>& lines) {
  int32_t n = 0;
  for (const std::string& l : lines)
    n += l.empty() ? 0 : 1;
  return n;
}

// Both sources of the same lines.
struct Document {
  explicit Document(std::size_t chars) : lines(Subtitles(chars)), list(lines) {
    std::string text;
    for (const std::string& l : lines) {
      text += l;
      text += '\n';
    }
    editor.setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  std::vector<std::string> lines;
  VectorLineList list;
  SubtitleEditor editor;
  SubtitleDocument document{editor};
};

const LineSource& Source(const Document& doc, bool editor) {
  if (editor)
    return doc.document;
  return doc.list;
}

// A tick inside the subtitle on screen: two comparisons, no line read.
void BM_TickWithinSubtitle(benchmark::State& state) {
  Document doc(static_cast<std::size_t>(state.range(0)));
  const LineSource& source = Source(doc, state.range(1) != 0);
  NoView view;
  const int32_t showFrames = 200;
  OverlayTicker ticker(source, view, showFrames);
  const int32_t middle = SubtitleCount(doc.lines) / 2 * kSpacing;
  ticker.Tick(middle, 1 << 30);
  int32_t f = middle;
  for (auto _ : state) {
    f = f == middle + kDuration ? middle : f + 1;
    ticker.Tick(f, 1 << 30);
  }
  state.SetLabel(std::to_string(doc.lines.size()) + " lines");
}

// Each tick passes one subtitle: hide, take the next, read one more line, show.
void BM_TickAdvancing(benchmark::State& state) {
  Document doc(static_cast<std::size_t>(state.range(0)));
  const LineSource& source = Source(doc, state.range(1) != 0);
  NoView view;
  const int32_t showFrames = 200;
  OverlayTicker ticker(source, view, showFrames);
  const int32_t last = (SubtitleCount(doc.lines) - 1) * kSpacing;
  int32_t f = 0;
  ticker.Tick(f, 1 << 30);
  for (auto _ : state) {
    f += kSpacing;
    if (f > last) {
      state.PauseTiming();
      f = 0;
      ticker.RequestResync();
      ticker.Tick(f, 1 << 30);
      state.ResumeTiming();
      continue;
    }
    ticker.Tick(f, 1 << 30);
  }
  state.SetLabel(std::to_string(doc.lines.size()) + " lines");
}

// A resync at the last subtitle: the lookup reads the whole document from the first line.
void BM_ResyncAtTheEnd(benchmark::State& state) {
  Document doc(static_cast<std::size_t>(state.range(0)));
  const LineSource& source = Source(doc, state.range(1) != 0);
  NoView view;
  const int32_t showFrames = 200;
  OverlayTicker ticker(source, view, showFrames);
  const int32_t last = (SubtitleCount(doc.lines) - 1) * kSpacing + 1;
  for (auto _ : state) {
    ticker.RequestResync();
    ticker.Tick(last, 1 << 30);
  }
  state.SetLabel(std::to_string(doc.lines.size()) + " lines");
}

// Arguments: document size in characters; 0 = line list, 1 = the editor's text document.
BENCHMARK(BM_TickWithinSubtitle)->ArgsProduct({{1000, 300000}, {0, 1}});
BENCHMARK(BM_TickAdvancing)->ArgsProduct({{1000, 300000}, {0, 1}});
BENCHMARK(BM_ResyncAtTheEnd)->ArgsProduct({{1000, 300000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
