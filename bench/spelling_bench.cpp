// Spelling with the system's Polish dictionary: loading it, checking one typical subtitle line
// (words seen before, and words seen for the first time), and a keystroke in a 20,000-line
// document with spelling on and off.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTextCursor>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_window_doubles.h"
#include "commands/message_boxes.h"
#include "editor/spelling_controller.h"
#include "editor/spelling_highlighter.h"
#include "editor/subtitle_editor.h"
#include "spelling/dictionaries.h"
#include "spelling/speller.h"
#include "spelling/spelling_words.h"

namespace {

using namespace klatkarz;

constexpr char16_t kTypicalLine[] =
    u"{12034}{12110}Nie wiem, co się właściwie stało.|{y:i}Może jutro będzie lepiej?";

std::unique_ptr<Speller> LoadPolish() {
  const auto files = FindDictionary(DictionaryFolders(), kDefaultSpellingLanguage);
  return files ? Speller::Load(files->aff, files->dic) : nullptr;
}

Speller* Polish() {
  static const std::unique_ptr<Speller> speller = LoadPolish();
  return speller.get();
}

// Misspelt words of the line, as the highlighter finds them.
int CheckLine(Speller& speller, std::u16string_view line, std::vector<WordSpan>& words) {
  words.clear();
  AppendWordsToCheck(line, words);
  int misspelt = 0;
  for (const WordSpan& w : words) {
    if (!speller.IsCorrect(line.substr(w.start, w.length)))
      ++misspelt;
  }
  return misspelt;
}

void BM_LoadPolishDictionary(benchmark::State& state) {
  for (auto _ : state) {
    auto speller = LoadPolish();
    if (!speller) {
      state.SkipWithError("no Polish dictionary installed");
      return;
    }
    benchmark::DoNotOptimize(speller.get());
  }
}
BENCHMARK(BM_LoadPolishDictionary)->Unit(benchmark::kMillisecond)->Iterations(3);

// Typing and scrolling meet the same words again and again.
void BM_CheckTypicalLine(benchmark::State& state) {
  Speller* speller = Polish();
  if (!speller) {
    state.SkipWithError("no Polish dictionary installed");
    return;
  }
  std::vector<WordSpan> words;
  for (auto _ : state)
    benchmark::DoNotOptimize(CheckLine(*speller, kTypicalLine, words));
}
BENCHMARK(BM_CheckTypicalLine)->Unit(benchmark::kMicrosecond);

// The worst case: every word of the line is new to the cache (words of the dictionary file, in
// lines of eight).
void BM_CheckLineOfNewWords(benchmark::State& state) {
  const auto files = FindDictionary(DictionaryFolders(), kDefaultSpellingLanguage);
  auto speller = files ? Speller::Load(files->aff, files->dic) : nullptr;
  if (!speller) {
    state.SkipWithError("no Polish dictionary installed");
    return;
  }
  // The dictionary's code page is ISO-8859-2; the letters ASCII shares are enough to make words.
  std::ifstream dic(files->dic);
  std::string entry;
  std::getline(dic, entry);
  std::vector<std::u16string> lines;
  std::u16string line = u"{100}{200}";
  int inLine = 0;
  while (lines.size() < 20000 && std::getline(dic, entry)) {
    entry = entry.substr(0, entry.find('/'));
    bool ascii = !entry.empty();
    for (char c : entry)
      ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii)
      continue;
    line += std::u16string(entry.begin(), entry.end()) + u" ";
    if (++inLine == 8) {
      lines.push_back(line);
      line = u"{100}{200}";
      inLine = 0;
    }
  }
  std::vector<WordSpan> words;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == lines.size()) {
      state.PauseTiming();
      speller = Speller::Load(files->aff, files->dic);
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(CheckLine(*speller, lines[next++], words));
  }
}
BENCHMARK(BM_CheckLineOfNewWords)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// One keystroke in the middle of a 20,000-line document in view, spelling off (0) or on (1).
void BM_KeystrokeIn20000Lines(benchmark::State& state) {
  const bool on = state.range(0) != 0;
  SubtitleEditor editor;
  editor.resize(800, 600);
  editor.show();
  QString text;
  for (int i = 0; i < 20000; ++i) {
    text += QString("{%1}{%2}").arg(i * 50).arg(i * 50 + 40) +
            QString::fromUtf16(kTypicalLine + 14) + "\n";
  }
  editor.setPlainText(text);
  bench::OkMessageBoxes boxes;
  SpellingController spelling(editor, boxes, DictionaryFolders(), "/nonexistent/slownik.txt");
  if (on) {
    if (!spelling.SetEnabled(true, false)) {
      state.SkipWithError("no Polish dictionary installed");
      return;
    }
    while (!spelling.Ready())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  QTextCursor caret(editor.document()->findBlockByNumber(10000));
  caret.movePosition(QTextCursor::EndOfBlock);
  editor.setTextCursor(caret);
  editor.ensureCursorVisible();
  QCoreApplication::processEvents();
  int typed = 0;
  for (auto _ : state) {
    QTextCursor cursor = editor.textCursor();
    if (++typed % 2)
      cursor.insertText("a");
    else
      cursor.deletePreviousChar();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_KeystrokeIn20000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
