// The timeline strip: one repaint with a 20,000-subtitle document over a two-hour film, the whole
// film in view and zoomed to half a minute, and the spans' rebuild after a change of the text.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <string>
#include <vector>

#include "model/frame_line.h"
#include "timeline/subtitle_spans.h"
#include "timeline/timeline_painter.h"
#include "timeline/timeline_view.h"

namespace {

using namespace klatkarz;

constexpr int kSubtitles = 20000;
constexpr int32_t kFilmFrames = 2 * 3600 * 25;  // two hours at 25 frames a second
constexpr int kWidth = 1600;
constexpr int kHeight = 120;

// A rate line and 20,000 subtitles spread over the film, each shown for 3 s.
std::vector<std::string> Lines() {
  std::vector<std::string> lines{"{1}{1}25"};
  const int32_t spacing = kFilmFrames / kSubtitles;
  for (int i = 0; i < kSubtitles; ++i) {
    lines.push_back(MakeFrameLine(i * spacing, i * spacing + spacing * 3 / 4,
                                  "Napis numer " + std::to_string(i) + "|drugi wiersz napisu"));
  }
  return lines;
}

// Speech-like peaks: loud and quiet stretches.
std::vector<audio::Peak> Peaks() {
  std::vector<audio::Peak> peaks(kWidth);
  for (int x = 0; x < kWidth; ++x) {
    const auto level = static_cast<int16_t>(std::abs(std::sin(x * 0.05)) * 20000 + 500);
    peaks[static_cast<std::size_t>(x)] = {static_cast<int16_t>(-level), level};
  }
  return peaks;
}

void Repaint(benchmark::State& state, double secondsInView) {
  SubtitleSpans spans;
  spans.Rebuild(Lines());
  TimelineView view;
  view.SetWidth(kWidth);
  view.SetFilm(kFilmFrames, 25);
  view.ZoomAround(kWidth / 2.0, view.VisibleFrames() / (secondsInView * 25));
  const std::vector<audio::Peak> peaks = Peaks();
  const std::vector<bool> known(kWidth, true);
  TimelineScene scene;
  scene.view = &view;
  scene.spans = &spans;
  scene.caretSpan = kSubtitles / 2;
  scene.position = kFilmFrames / 2;
  scene.peaks = &peaks;
  scene.known = &known;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintTimeline(painter, kWidth, kHeight, scene);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_RepaintWholeFilm(benchmark::State& state) {
  Repaint(state, kFilmFrames / 25.0);
}
BENCHMARK(BM_RepaintWholeFilm)->Unit(benchmark::kMicrosecond);

void BM_RepaintHalfAMinute(benchmark::State& state) {
  Repaint(state, 30);
}
BENCHMARK(BM_RepaintHalfAMinute)->Unit(benchmark::kMicrosecond);

// After a change of the text: the editor's lines read out and the spans built again.
void BM_SpansAfterAChange(benchmark::State& state) {
  std::string text;
  for (const std::string& line : Lines())
    text += line + '\n';
  QTextDocument doc;
  doc.setPlainText(QString::fromStdString(text));
  SubtitleSpans spans;
  std::vector<std::string> lines;
  for (auto _ : state) {
    lines.clear();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
      lines.push_back(block.text().toStdString());
    spans.Rebuild(lines);
    benchmark::DoNotOptimize(spans.Count());
  }
}
BENCHMARK(BM_SpansAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
