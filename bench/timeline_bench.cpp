// The timeline strip: one repaint with a 20,000-subtitle document over a two-hour film, the whole
// film in view and zoomed to half a minute, and the spans' rebuild after a change of the text.
// With ffmpeg on the machine, also the first paint of a two-hour film's waveform: the half minute
// in view read by seeking, and the whole summary read back from the cache.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_analysis.h"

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

// A two-hour film's audio (48 kHz stereo AAC, as films carry it): ten minutes of tones and noise
// made once, repeated by copying. Empty when ffmpeg is missing.
struct LongFilm {
  std::filesystem::path folder;
  std::string path;
  std::string cache;
  LongFilm() {
    folder = std::filesystem::temp_directory_path() / "klatkarz-timeline-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string piece = (folder / "piece.m4a").string();
    const std::string film = (folder / "film.m4a").string();
    const std::string make =
        "ffmpeg -loglevel error -y -f lavfi -i "
        "\"sine=frequency=220:sample_rate=48000:duration=600,volume='0.2+0.6*gt(sin(t),0)':eval="
        "frame\" "
        "-f lavfi -i \"anoisesrc=color=pink:sample_rate=48000:amplitude=0.05:duration=600\" "
        "-filter_complex amix=inputs=2,aformat=channel_layouts=stereo -c:a aac -b:a 128k '" +
        piece + "' && ffmpeg -loglevel error -y -stream_loop 11 -i '" + piece + "' -c copy '" +
        film + "'";
    if (std::system(make.c_str()) == 0) {
      path = film;
      cache = (folder / "cache").string();
    }
  }
  ~LongFilm() { std::filesystem::remove_all(folder); }
};

LongFilm& Film() {
  static LongFilm film;
  return film;
}

// Paints the waveform of a 30 s view in the film's second hour, from `summary`.
void PaintView(const audio::WaveformSummary& summary, QImage& image) {
  TimelineView view;
  view.SetWidth(kWidth);
  view.SetFilm(kFilmFrames, 25);
  view.ZoomAround(0, view.VisibleFrames() / (30 * 25));
  view.ScrollBy(view.XOf(3600 * 25));
  std::vector<audio::Peak> peaks;
  std::vector<bool> known;
  summary.PeaksForColumns(view.StartSeconds(), view.SecondsPerColumn(), kWidth, peaks, &known);
  TimelineScene scene;
  scene.view = &view;
  scene.peaks = &peaks;
  scene.known = &known;
  QPainter painter(&image);
  PaintTimeline(painter, kWidth, kHeight, scene);
}

void BM_FirstPaintOfTheViewByItsSpan(benchmark::State& state) {
  if (Film().path.empty()) {
    state.SkipWithError("ffmpeg could not make the film");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    const std::optional<audio::WaveformSummary> summary =
        audio::SummariseSpan(audio::AudioSource{Film().path, 0}, 3600, 30);
    if (!summary) {
      state.SkipWithError("the span could not be read");
      return;
    }
    PaintView(*summary, image);
  }
}
BENCHMARK(BM_FirstPaintOfTheViewByItsSpan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPaintFromTheCache(benchmark::State& state) {
  if (Film().path.empty()) {
    state.SkipWithError("ffmpeg could not make the film");
    return;
  }
  const audio::AudioSource source{Film().path, 0};
  // The first opening reads the whole film and fills the cache; this one is not timed.
  const audio::AnalysisResult first = audio::AnalyseAudio(source, {}, Film().cache);
  if (first.status != audio::AnalysisStatus::Ok) {
    state.SkipWithError("the film could not be analysed");
    return;
  }
  state.counters["summary_MB"] = first.analysis->waveform.MemoryBytes() / 1e6;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    const audio::AnalysisResult again = audio::AnalyseAudio(source, {}, Film().cache);
    if (!again.analysis || !again.analysis->fromCache) {
      state.SkipWithError("the cache was not used");
      return;
    }
    PaintView(again.analysis->waveform, image);
  }
}
BENCHMARK(BM_FirstPaintFromTheCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
