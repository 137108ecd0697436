// "Sprawdź napisy…" on 100,000 and 1,000,000 lines: the copy of the editor's lines the check
// works on, the checks with the list filled from them, and the whole refresh in the window (asked
// for, and after an edit) with the longest stretch the window could not answer input. Peak memory
// is reported as maxrss_MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_window_doubles.h"
#include "checks/problem_text.h"
#include "checks/subtitle_checks.h"
#include "dialogs/check_list_dialog.h"
#include "document/subtitle_check_command.h"
#include "document/subtitle_document.h"
#include "editor/subtitle_editor.h"
#include "main_window/main_window.h"
#include "model/frame_line.h"
#include "program/program.h"
#include "qt_bench_main.h"

namespace {

using namespace klatkarz;

// A film's subtitles in rising order with Polish letters and style codes; every seventh starts
// before the one above ends, every eleventh is too short (and too fast), now and then an empty
// line or one in no frame form: about one problem for every three lines.
QString Document(int count) {
  const char* const texts[] = {
      "{y:i}Zażółć gęślą jaźń,|{c:$0000FF}powiedział ktoś.",
      "Ala ma kota,|a kot ma Alę.",
      "Nie teraz!|Później.",
      "Krótko.",
      "Dwa wiersze tekstu, żeby było co czytać,|i jeszcze drugi wiersz napisu.",
  };
  QString text;
  text.reserve(count * 48);
  int frame = 100;
  for (int i = 1; i <= count; ++i) {
    if (i % 50 == 0) {
      text += '\n';
      continue;
    }
    if (i % 97 == 0) {
      text += QStringLiteral("0:01:02:linia w formie czasu\n");
      continue;
    }
    int start = frame;
    int end = frame + 60;
    if (i % 7 == 0)
      start -= 20;
    if (i % 11 == 0)
      end = start + 5;
    text += QString::fromStdString(MakeFrameLine(start, end, texts[i % 5])) + '\n';
    frame += 70;
  }
  return text;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bench::YesMessageBoxes boxes;
bench::NoFileDialogs fileDialogs;
std::map<int, std::unique_ptr<Program>> windows;  // closed before the application ends

// One window per size, kept for every benchmark of that size: filling an editor with a million
// lines takes longer than what is measured.
Program& WindowWith(int lines) {
  static QTemporaryDir config;  // the window's settings file goes here, not into the user's
  static const bool cleanUpRegistered = [] {
    bench::AtBenchmarksEnd([] { windows.clear(); });
    return true;
  }();
  (void)cleanUpRegistered;
  if (!windows.contains(lines)) {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    windows.clear();  // one large document in memory at a time
    auto form =
        std::make_unique<Program>(bench::BenchFacts(), boxes, fileDialogs, bench::FakePlayers());
    form->Window().Editor()->document()->setPlainText(Document(lines));
    form->Window().Editor()->document()->setModified(false);
    windows[lines] = std::move(form);
  }
  return *windows[lines];
}

void BM_SnapshotOfTheLines(benchmark::State& state) {
  SubtitleDocument& document = WindowWith(static_cast<int>(state.range(0))).Document();
  for (auto _ : state) {
    std::vector<std::string> lines = document.Lines();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["maxrss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SnapshotOfTheLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the background task does and the window then shows: the checks, the longest row, and the
// list filled with the problems (only the rows on screen are ever made into text).
void BM_ChecksAndListFill(benchmark::State& state) {
  Program& form = WindowWith(static_cast<int>(state.range(0)));
  const VectorLineList lines(form.Document().Lines());
  const CheckLimits limits{.frameRate = 25.0};
  CheckListDialog& dialog = form.CheckList();
  std::size_t problems = 0;
  for (auto _ : state) {
    std::vector<SubtitleProblem> found =
        CheckSubtitles(lines, {0, lines.Count()}, limits, TextEncoding::Utf8);
    const int longest = LongestDescription(found);
    problems = found.size();
    dialog.ShowProblems(std::move(found), longest);
  }
  state.counters["problems"] = static_cast<double>(problems);
  state.counters["maxrss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ChecksAndListFill)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// CPU time of the calling thread: the window's thread, whatever else the machine runs.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The window's own refresh, the list open on screen: from "Odśwież" (or, with `edit`, from a
// change of one line and the pause after it) to the list shown. freeze_ms is the longest time
// the window's thread worked in one go without answering input (its CPU time, so other programs
// on the machine do not count); the rest runs in the background.
void RefreshInTheWindow(benchmark::State& state, bool edit) {
  Program& form = WindowWith(static_cast<int>(state.range(0)));
  form.Window().show();
  CheckListDialog& dialog = form.CheckList();
  dialog.show();
  SubtitleCheckCommand& checks = form.SubtitleChecks();
  QTextDocument& doc = *form.Window().Editor()->document();
  double longest = 0;
  const auto work = [&longest](const auto& step) {
    const double before = ThreadMilliseconds();
    step();
    longest = std::max(longest, ThreadMilliseconds() - before);
  };
  for (auto _ : state) {
    if (edit) {
      work([&] {
        QTextCursor cursor(doc.findBlockByNumber(static_cast<int>(state.range(0)) / 2));
        cursor.insertText("{1}");
      });
    } else {
      work([&] { checks.Refresh(); });
    }
    while (checks.Checking() || checks.RefreshPending())
      work([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
  }
  state.counters["freeze_ms"] = longest;
  state.counters["problems"] = dialog.Problems().rowCount();
  state.counters["maxrss_MB"] = PeakMegabytes();
  dialog.hide();
  form.Window().hide();
}
BENCHMARK_CAPTURE(RefreshInTheWindow, Refresh, false)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RefreshInTheWindow, AfterAnEdit, true)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
