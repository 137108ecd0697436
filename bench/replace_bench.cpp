// Replace all of a word over 100,000 subtitle lines: the search and replacement alone, and the
// whole command in the editor (one undo step, view kept).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

#include "bench_window_doubles.h"
#include "commands/message_boxes.h"
#include "commands/replace_text.h"
#include "dialogs/replace_dialog.h"
#include "editor/replace_controller.h"
#include "editor/spelling_controller.h"
#include "editor/subtitle_editor.h"
#include "spelling/dictionaries.h"

namespace {

using namespace klatkarz;

constexpr int kLines = 100000;

// Frame lines of Polish text; every `nth` line holds the word "Ala" once.
QString HundredThousandLines(int nth = 1) {
  QString text;
  for (int i = 0; i < kLines; ++i) {
    text += QString("{%1}{%2}").arg(i * 50).arg(i * 50 + 40) +
            (i % nth ? QString("Kot ma Alę, a Ewa|{y:i}nie lubi mleka.")
                     : QString("Ala ma kota i psa.|Żółw śpi w ogródku."));
    text += '\n';
  }
  return text;
}

std::u16string_view View(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

void BM_ReplaceAllCore(benchmark::State& state) {
  const QString text = HundredThousandLines();
  const ReplaceOptions options{false, true, true};
  for (auto _ : state) {
    LiteralMatcher matcher(u"ala", u"Ola", false);
    const ReplaceAllResult result = ReplaceAll(View(text), 0, text.size(), matcher, options);
    benchmark::DoNotOptimize(result.replacements);
  }
}
BENCHMARK(BM_ReplaceAllCore)->Unit(benchmark::kMillisecond);

// state.range(0): 0 a literal word, 1 a regular expression; state.range(1): the word is on every
// line (1) or on every tenth (10); state.range(2): spelling as you type on (1) or off (0). Each
// run turns every "Ala" into "Ola" or back.
void BM_ReplaceAllInEditor(benchmark::State& state) {
  const bool regular = state.range(0) != 0;
  SubtitleEditor editor;
  editor.resize(800, 600);
  editor.show();
  editor.setPlainText(HundredThousandLines(static_cast<int>(state.range(1))));
  QCoreApplication::processEvents();
  bench::OkMessageBoxes boxes;
  SpellingController spelling(editor, boxes, DictionaryFolders(), "/nonexistent/slownik.txt");
  if (state.range(2) != 0) {
    if (!spelling.SetEnabled(true, false)) {
      state.SkipWithError("no Polish dictionary installed");
      return;
    }
    while (!spelling.Ready())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ReplaceController replace(editor, boxes, nullptr);
  ReplaceDialog& dialog = replace.Dialog();
  dialog.CheckBoxMatchCase->setChecked(true);
  dialog.CheckBoxWholeWords->setChecked(true);
  dialog.CheckBoxRegularExpression->setChecked(regular);
  bool back = false;
  for (auto _ : state) {
    const QString from = back ? "Ola" : "Ala";
    const QString to = back ? "Ala" : "Ola";
    dialog.EditFind->setText(regular ? "\\b" + from.left(2) + "(a)\\b" : from);
    dialog.EditReplace->setText(regular ? to.left(2) + "\\1" : to);
    replace.ReplaceAllInEditor();
    QCoreApplication::processEvents();
    back = !back;
  }
}
BENCHMARK(BM_ReplaceAllInEditor)
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 10, 0})
    ->Args({1, 10, 0})
    ->Args({0, 1, 1})
    ->Args({0, 10, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
