// The editor side on a 300000-character file: opening it, running text commands on the whole
// document with the editor updated, and starting the window with the file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/file_commands.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/parameter_source.h"
#include "app/subtitle_editor.h"
#include "app/text_commands.h"
#include "app/video_wiring.h"
#include "bench_documents.h"
#include "video/fake_player.h"

namespace {

using namespace klatkarz;

class YesMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const std::string&, const std::string&, MessageIcon,
                     MessageButtons buttons) override {
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  }
};

class NoFileDialogs : public FileDialogs {
 public:
  std::optional<QString> ChooseSubtitleFileToOpen() override { return std::nullopt; }
  std::optional<QString> ChooseSubtitleFileToSave(const QString&) override { return std::nullopt; }
  std::optional<QString> ChooseVideoFileToOpen() override { return std::nullopt; }
};

// The video fields of the parameter dialog; no video is opened here.
class NoVideoFields : public VideoDialogFields {
 public:
  bool ShowGotoFrameDialog() override { return false; }
  std::string GotoFrameText() const override { return "0"; }
  void SetGotoFrameText(const std::string&) override {}
  void SetShiftText(const std::string&) override {}
  void SetMaxFrameText(const std::string&) override {}
};

// The parameter dialog closed with OK at its starting values, the shift set to 25 frames. Like
// the real dialog's OK it stores the checked time style, "00:00:00:".
class OkParameters : public ParameterSource {
 public:
  explicit OkParameters(TimeStyle& style) : style_(style) {}
  bool ShowParameterDialog(int) override {
    style_.value = 2;
    return true;
  }
  QString FrameRateText() const override { return "25.000"; }
  QString ShiftText() const override { return "25"; }
  bool ShiftStart() const override { return true; }
  bool ShiftEnd() const override { return true; }
  QString DisplayLengthText() const override { return length_; }
  void SetDisplayLengthText(const QString& text) override { length_ = text; }
  bool Overwrite() const override { return false; }
  bool ByLength() const override { return false; }
  bool Cap() const override { return true; }

 private:
  TimeStyle& style_;
  QString length_ = "150";
};

struct Fixture {
  Fixture() {
    const std::string bytes = bench::FrameDocument({300000, 1000000});
    path = dir.filePath("napisy.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
      std::abort();
    }
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
  }
  QTemporaryDir dir;
  QString path;
  YesMessageBoxes boxes;
  NoFileDialogs dialogs;
  TimeStyle timeStyle;
  OkParameters parameters{timeStyle};
  NoVideoFields videoFields;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

std::unique_ptr<TForm1> NewWindow(QStringList arguments = {}) {
  Fixture& f = Shared();
  auto form = std::make_unique<TForm1>(
      f.boxes, f.dialogs, f.timeStyle, [] { return std::make_unique<FakePlayer>(); },
      std::move(arguments));
  form->AttachParameterDialog(f.parameters, f.videoFields);
  return form;
}

void BM_OpenSubtitleFile(benchmark::State& state) {
  auto form = NewWindow();
  for (auto _ : state) {
    form->Files().OpenSubtitleFile(Shared().path);
    form->RichEdit->document()->setModified(false);
  }
}
BENCHMARK(BM_OpenSubtitleFile)->Unit(benchmark::kMillisecond);

template <void (TextCommands::*Command)()>
void BM_TextCommand(benchmark::State& state) {
  auto form = NewWindow();
  for (auto _ : state) {
    state.PauseTiming();
    form->Files().OpenSubtitleFile(Shared().path);
    form->RichEdit->document()->setModified(false);
    state.ResumeTiming();
    (form->Text().*Command)();
  }
}
BENCHMARK(BM_TextCommand<&TextCommands::Dodajklatki2Click>)
    ->Name("TextCommand/Dodajklatki2Click(shift)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::Zmieczaswywietlaniatekstu1Click>)
    ->Name("TextCommand/Zmieczaswywietlaniatekstu1Click(display length)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::Posortujnapisyrosnco1Click>)
    ->Name("TextCommand/Posortujnapisyrosnco1Click(sort)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::Wyczypustelinieentery1Click>)
    ->Name("TextCommand/Wyczypustelinieentery1Click(delete empty lines)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::Usupodwjnespacje1Click>)
    ->Name("TextCommand/Usupodwjnespacje1Click(double spaces)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCommand<&TextCommands::KlatkaCzas1Click>)
    ->Name("TextCommand/KlatkaCzas1Click(frames to time)")
    ->Unit(benchmark::kMillisecond);

// From nothing to a shown window holding the file, as the command line opens it.
void BM_StartUpWithFile(benchmark::State& state) {
  for (auto _ : state) {
    auto form = NewWindow({Shared().path});
    form->show();
    while (form->RichEdit->document()->characterCount() < 1000)
      QCoreApplication::processEvents();
    state.PauseTiming();
    form->RichEdit->document()->setModified(false);
    form.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWithFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
