// Backups of a 100 MB document: what the window's thread spends taking the snapshot, what
// writing it costs (off that thread), and restoring it at the next start: reading the backup
// file and opening its text in the window.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTextDocument>

#include "bench_documents.h"
#include "bench_window_doubles.h"
#include "document/document_files.h"
#include "editor/subtitle_editor.h"
#include "main_window/main_window.h"
#include "program/program.h"
#include "recovery/auto_backup.h"
#include "recovery/recovery_store.h"
#include "settings/settings.h"

namespace {

using namespace klatkarz;

constexpr std::size_t kDocumentChars = 100u << 20;

struct Fixture {
  Fixture() {
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    window = std::make_unique<Program>(bench::BenchFacts(), boxes, dialogs, bench::FakePlayers());
    const std::string bytes = bench::FrameDocument({kDocumentChars, kDocumentChars});
    recovery::RecoveryContents contents;
    contents.path = dir.filePath("napisy.txt").toStdString();
    contents.encoding = "windows-1250";
    contents.text = bytes;
    window->Files().RestoreFromBackup(contents);
  }
  QTemporaryDir dir;
  bench::YesMessageBoxes boxes;
  bench::NoFileDialogs dialogs;
  std::unique_ptr<Program> window;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The part of a backup the window's thread does.
void BM_BackupSnapshot(benchmark::State& state) {
  DocumentFiles& files = Shared().window->Files();
  for (auto _ : state) {
    auto snapshot = files.TakeBackupSnapshot();
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_BackupSnapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

// The part that runs off the window's thread: composing the file's bytes and writing them.
void BM_BackupWrite(benchmark::State& state) {
  Fixture& f = Shared();
  recovery::RecoveryStore store(f.dir.filePath("state").toStdString());
  const auto snapshot = f.window->Files().TakeBackupSnapshot();
  for (auto _ : state) {
    const recovery::DocumentSnapshot document = snapshot();
    if (store.Write(document.path, document.encoding, document.lineBreak, document.text) != 0)
      state.SkipWithError("backup not written");
  }
  store.Remove();
}
BENCHMARK(BM_BackupWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The next start: the left-over backup found, read and opened in a window.
void BM_RestoreBackup(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string folder = f.dir.filePath("left").toStdString();
  {
    recovery::RecoveryStore gone(folder, std::chrono::system_clock::now, "gone");
    const recovery::DocumentSnapshot document = f.window->Files().TakeBackupSnapshot()();
    if (gone.Write(document.path, document.encoding, document.lineBreak, document.text) != 0)
      state.SkipWithError("backup not written");
  }
  for (auto _ : state) {
    recovery::RecoveryStore store(folder);
    std::vector<recovery::LeftOverBackup> found = store.FindLeftOver();
    if (found.size() != 1 || !found[0].Contents()) {
      state.SkipWithError("backup not found");
      break;
    }
    Program window(bench::BenchFacts(), f.boxes, f.dialogs, bench::FakePlayers());
    window.Files().RestoreFromBackup(*found[0].Contents());
    benchmark::DoNotOptimize(window.Window().Editor()->document()->characterCount());
    state.PauseTiming();
    window.Window().Editor()->document()->setModified(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RestoreBackup)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
