// The editor side on a 300000-character file: opening it, running text commands on the whole
// document with the editor updated, and starting the window with the file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "bench_documents.h"
#include "bench_window_doubles.h"
#include "dialogs/parameter_dialog.h"
#include "document/document_files.h"
#include "document/text_commands.h"
#include "editor/subtitle_editor.h"
#include "main_window/main_window.h"
#include "program/program.h"
#include "settings/settings.h"

namespace {

using namespace klatkarz;

// Closes the window's parameter dialog with OK at its starting values, the shift set to 25
// frames, whenever it opens.
class OkParameters : public QObject {
 public:
  explicit OkParameters(ParameterDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.shiftField->setText("25");
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show)
      QMetaObject::invokeMethod(
          &dialog_, [this] { dialog_.okButton->click(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  ParameterDialog& dialog_;
};

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size())) {
    std::abort();
  }
}

struct Fixture {
  Fixture() {
    path = dir.filePath("napisy.txt");
    WriteFile(path, bench::FrameDocument({300000, 1000000}));
    largePath = dir.filePath("duze.txt");
    WriteFile(largePath, bench::FrameDocument({100000000, 100000}));
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
  }
  QTemporaryDir dir;
  QString path;
  QString largePath;  // 100,000 lines
  bench::YesMessageBoxes boxes;
  bench::NoFileDialogs dialogs;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

std::unique_ptr<Program> NewWindow(QStringList arguments = {}) {
  Fixture& f = Shared();
  auto form = std::make_unique<Program>(bench::BenchFacts(std::move(arguments)), f.boxes, f.dialogs,
                                        bench::FakePlayers());
  new OkParameters(form->Parameters());  // the dialog's child: goes with the window
  return form;
}

void BM_OpenSubtitleFile(benchmark::State& state) {
  auto form = NewWindow();
  for (auto _ : state) {
    form->Files().OpenSubtitleFile(Shared().path);
    form->Window().Editor()->document()->setModified(false);
  }
}
BENCHMARK(BM_OpenSubtitleFile)->Unit(benchmark::kMillisecond);

template <void (TextCommands::*Command)()>
void BM_TextCommand(benchmark::State& state) {
  auto form = NewWindow();
  for (auto _ : state) {
    state.PauseTiming();
    form->Files().OpenSubtitleFile(Shared().path);
    form->Window().Editor()->document()->setModified(false);
    state.ResumeTiming();
    (form->Text().*Command)();
  }
}
BENCHMARK(BM_TextCommand<&TextCommands::ShiftFrames>)
    ->Name("TextCommand/ShiftFrames(shift)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::SetDisplayLength>)
    ->Name("TextCommand/SetDisplayLength(display length)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::SortByStart>)
    ->Name("TextCommand/SortByStart(sort)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::DeleteEmptyLines>)
    ->Name("TextCommand/DeleteEmptyLines(delete empty lines)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::RemoveDoubleSpaces>)
    ->Name("TextCommand/RemoveDoubleSpaces(double spaces)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::FramesToTime>)
    ->Name("TextCommand/FramesToTime(frames to time)")
    ->Unit(benchmark::kMillisecond);

// A shift of every line of a 100,000-line document in a shown window, as the user runs it: the
// window must not stand still for seconds.
void BM_ShiftLargeDocument(benchmark::State& state) {
  auto form = NewWindow();
  form->Window().show();
  for (auto _ : state) {
    state.PauseTiming();
    form->Files().OpenSubtitleFile(Shared().largePath);
    form->Window().Editor()->document()->setModified(false);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->Text().ShiftFrames();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ShiftLargeDocument)
    ->Name("TextCommand/ShiftFrames(100000 lines, shown)")
    ->Unit(benchmark::kMillisecond);

// From nothing to a shown window holding the file, as the command line opens it.
void BM_StartUpWithFile(benchmark::State& state) {
  for (auto _ : state) {
    auto form = NewWindow({Shared().path});
    form->Window().show();
    while (form->Window().Editor()->document()->characterCount() < 1000)
      QCoreApplication::processEvents();
    state.PauseTiming();
    form->Window().Editor()->document()->setModified(false);
    form.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWithFile)->Unit(benchmark::kMillisecond);

}  // namespace
