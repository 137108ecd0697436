// The reference beside the text: the sync to a reference (2,000 lines with a rate change, an
// offset, a cut, lines split or merged differently and timed a little differently), with its
// start errors in frames; pairing 20,000 lines with 20,000; a keystroke in a 20,000-line text with
// the reference pane open, against one without it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "bench_window_doubles.h"
#include "editor/subtitle_editor.h"
#include "reference/line_pairing.h"
#include "reference_pane/reference_controller.h"
#include "reference_pane/reference_pane.h"
#include "sync/reference_alignment.h"

namespace {

using namespace klatkarz;
using audio::SubtitleSpan;

// Measures alignment, pairing and typing on subtitles generated from fixed seeds. MakeReference
// builds the spans, Retell turns them into another release and records the exact times, and
// Distort then moves that release by a rate, an offset and a cut. The sync benchmark runs all
// three and compares the mapping with the exact times index by index, so each step has to keep the
// order of the list. Pairing does without Distort, and the keystroke benchmark uses the plain
// spans for both file and editor.
constexpr double kFilmRate = 24000.0 / 1001.0;
constexpr double kFrameMs = 1000 / kFilmRate;

// Spans come out in time order and never touch. With 2000 ms shown and a gap of 500, the first is
// 5000 to 7000 and the second starts at 7500.
std::vector<SubtitleSpan> MakeReference(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> shown(1000, 4000), gap(100, 3000);
  std::vector<SubtitleSpan> out;
  int64_t t = 5000;
  for (size_t i = 0; i < count; ++i) {
    const int64_t end = t + shown(random);
    out.push_back({t, end, i});
    t = end + gap(random);
  }
  return out;
}

// Another release of the same lines: two lines in thirteen split or merged differently (15 %),
// every time up to a frame off the reference's; `truth` receives where each line belongs.
std::vector<SubtitleSpan> Retell(const std::vector<SubtitleSpan>& reference, unsigned seed,
                                 std::vector<SubtitleSpan>& truth) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> jitter(-40, 40);
  truth.clear();
  for (size_t i = 0; i < reference.size(); ++i) {
    const SubtitleSpan& r = reference[i];
    if (i % 13 == 3) {
      const int64_t middle = (r.startMs + r.endMs) / 2;
      truth.push_back({r.startMs, middle, 0});
      truth.push_back({middle, r.endMs, 0});
    } else if (i % 13 == 8 && i + 1 < reference.size()) {
      // The ++i takes the next line into this one and keeps the loop from visiting it again; `r`
      // still refers to the first of the two.
      truth.push_back({r.startMs, reference[++i].endMs, 0});
    } else {
      truth.push_back(r);
    }
  }
  // Copied before the jitter, so `truth` keeps the exact times; the renumbering below makes index
  // k the same line in both.
  std::vector<SubtitleSpan> out = truth;
  for (size_t k = 0; k < out.size(); ++k) {
    out[k].line = truth[k].line = k;
    out[k].startMs += jitter(random);
    out[k].endMs += jitter(random);
  }
  return out;
}

// 25/23.976 slower, 3.1 s late, and 4 s more from the middle of the film on.
std::vector<SubtitleSpan> Distort(std::vector<SubtitleSpan> spans) {
  const double ratio = 25 / kFilmRate;
  const double cutAt = static_cast<double>(spans[spans.size() / 2].startMs);
  for (SubtitleSpan& s : spans) {
    // Picked from the start before it is overwritten and used for both ends, so a line that runs
    // over the cut is not torn. Lines after the cut can come to overlap those before it.
    const double offset = 3100 + (static_cast<double>(s.startMs) >= cutAt ? 4000 : 0);
    // The inverse of time * ratio + offset, the mapping that the alignment has to find: 103100
    // before the cut becomes 100000 / 1.0427, about 95904.
    s.startMs = std::llround((static_cast<double>(s.startMs) - offset) / ratio);
    s.endMs = std::llround((static_cast<double>(s.endMs) - offset) / ratio);
  }
  return spans;
}

void BM_SyncToReference(benchmark::State& state) {
  const auto lines = static_cast<size_t>(state.range(0));
  const std::vector<SubtitleSpan> reference = MakeReference(lines, 21);
  std::vector<SubtitleSpan> truth;
  const std::vector<SubtitleSpan> spans = Distort(Retell(reference, 22, truth));
  audio::AlignmentOptions options;
  // About 83 ms, twice the 40 ms by which Retell can move a time.
  options.fitToleranceMs = 2 * kFrameMs;
  audio::AlignmentResult result;
  for (auto _ : state)
    benchmark::DoNotOptimize(result = audio::AlignToReference(spans, reference, options));
  std::vector<double> errors;
  // Relies on the mapping having one entry per input line in input order, so that index i means
  // the same line in `truth`.
  for (size_t i = 0; i < truth.size(); ++i)
    errors.push_back(std::abs(static_cast<double>(result.mapping[i].startMs - truth[i].startMs)) /
                     kFrameMs);
  std::sort(errors.begin(), errors.end());
  state.counters["matched"] = result.outcome == audio::AlignmentOutcome::Matched;
  state.counters["cuts"] = static_cast<double>(result.cuts.size());
  // Indexes into the sorted errors: with 2000 lines, 1000 here and 1900 for the next counter. At
  // least one line is needed.
  state.counters["median_err_frames"] = errors[errors.size() / 2];
  state.counters["p95_err_frames"] = errors[errors.size() * 95 / 100];
  // Another film's subtitles against this reference: refused.
  std::vector<SubtitleSpan> otherTruth;
  const std::vector<SubtitleSpan> other = Retell(MakeReference(lines, 99), 23, otherTruth);
  const audio::AlignmentResult refused = audio::AlignToReference(other, reference, options);
  state.counters["other_film_refused"] = refused.outcome == audio::AlignmentOutcome::NoMatch;
  state.counters["other_film_confidence"] = refused.confidence;
}
BENCHMARK(BM_SyncToReference)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PairLines(benchmark::State& state) {
  const auto lines = static_cast<size_t>(state.range(0));
  std::vector<reference::TimeSpan> reference, editor;
  for (const SubtitleSpan& s : MakeReference(lines, 31))
    reference.push_back({s.startMs, s.endMs});
  std::vector<SubtitleSpan> truth;
  for (const SubtitleSpan& s : Retell(MakeReference(lines, 31), 32, truth))
    editor.push_back({s.startMs + 300, s.endMs + 300});
  // Splits and merges nearly cancel out: 20000 lines have 1539 splits and 1538 merges, so Retell
  // returns 20001 and one is cut off.
  editor.resize(lines);
  for (auto _ : state)
    benchmark::DoNotOptimize(reference::PairLines(editor, reference));
}
BENCHMARK(BM_PairLines)->Arg(20000)->Unit(benchmark::kMillisecond);

// Expects a time of zero or more; 3725042 gives 01:02:05,042.
std::string SrtTime(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld",
                static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

// Arg 0: the editor alone; 1: with the reference pane open beside it.
void BM_KeystrokeIn20000LinesWithReference(benchmark::State& state) {
  const bool withPane = state.range(0) != 0;
  const std::vector<SubtitleSpan> reference = MakeReference(20000, 41);
  QTemporaryDir dir;
  const QString path = dir.filePath("en.srt");
  {
    std::string srt;
    for (size_t i = 0; i < reference.size(); ++i)
      srt += std::to_string(i + 1) + "\n" + SrtTime(reference[i].startMs) + " --> " +
             SrtTime(reference[i].endMs) + "\nWhere have you been all night?\n\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(srt.data(), static_cast<qint64>(srt.size()));
  }
  SubtitleEditor editor;
  editor.resize(800, 600);
  editor.show();
  QString text = QStringLiteral("{1}{1}25\n");
  // 40 ms is one frame at 25 a second, so a start at 5000 becomes frame 125, in step with the rate
  // line above and the `rate` hook.
  for (const SubtitleSpan& s : reference)
    text += QString("{%1}{%2}Gdzie byłeś całą noc?\n").arg(s.startMs / 40).arg(s.endMs / 40);
  editor.setPlainText(text);
  bench::OkMessageBoxes boxes;
  ReferencePane pane;
  pane.resize(600, 600);
  const auto rate = []() -> std::optional<FrameRate> { return FrameRate{25, 1}; };
  ReferenceController controller(
      editor, boxes, pane,
      ReferenceController::Hooks{[&] { return std::optional<QString>(path); }, rate, rate});
  // As the window does: the untranslated lines counted whenever the pairs change.
  int untranslated = 0;
  QObject::connect(&controller, &ReferenceController::pairsChanged,
                   [&] { untranslated = controller.UntranslatedCount(); });
  // Pane and controller are built in both variants; what differs is whether a file is opened in
  // them.
  if (withPane && !controller.OpenFile(path)) {
    state.SkipWithError("the reference did not open");
    return;
  }
  QTextCursor caret(editor.document()->findBlockByNumber(10000));
  caret.movePosition(QTextCursor::EndOfBlock);
  editor.setTextCursor(caret);
  editor.ensureCursorVisible();
  // Work left over from opening and scrolling is done here, so that it does not count against the
  // first keystroke.
  QCoreApplication::processEvents();
  int typed = 0;
  for (auto _ : state) {
    QTextCursor cursor = editor.textCursor();
    // Odd turns type a letter and even turns remove it, so the text never grows by more than one
    // character.
    if (++typed % 2)
      cursor.insertText("a");
    else
      cursor.deletePreviousChar();
    QCoreApplication::processEvents();
  }
  state.counters["untranslated"] = untranslated;
}
BENCHMARK(BM_KeystrokeIn20000LinesWithReference)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
