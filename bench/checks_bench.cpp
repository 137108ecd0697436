// The subtitle checks over a whole 100,000-line document, and the style-code reader over the
// same texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/style_codes.h"
#include "checks/subtitle_checks.h"
#include "model/frame_line.h"

namespace {

using namespace klatkarz;

constexpr int kLines = 100000;

// Frame lines in rising order with style codes and Polish letters; every seventh overlaps the one
// before, every eleventh is too short and fast, every thirteenth has no end, and now and then an
// empty line or a line in no frame form, so every check has work to do.
std::vector<std::string> Document() {
  const std::string texts[] = {
      "{y:i}Zażółć gęślą jaźń,|{c:$0000FF}powiedział ktoś.",
      "Ala ma kota,|a kot ma Alę.",
      "{Y:b}{f:Arial}Nie teraz!|{y:u}Później.",
      "Krótko.",
      "{C:$00FF00}Dwa wiersze tekstu, żeby było co czytać,|i jeszcze drugi wiersz napisu.",
  };
  std::vector<std::string> lines;
  lines.reserve(kLines);
  lines.push_back("{1}{1}23.976");
  int frame = 100;
  for (int i = 1; static_cast<int>(lines.size()) < kLines; ++i) {
    if (i % 50 == 0) {
      lines.emplace_back();
      continue;
    }
    if (i % 97 == 0) {
      lines.push_back("0:01:02:linia w formie czasu");
      continue;
    }
    int start = frame;
    int end = frame + 60;
    if (i % 7 == 0)
      start -= 20;
    if (i % 11 == 0)
      end = start + 5;
    if (i % 13 == 0)
      end = 0;
    lines.push_back(MakeFrameLine(start, end, texts[i % 5]));
    frame += 70;
  }
  return lines;
}

void BM_CheckSubtitles(benchmark::State& state, TextEncoding encoding) {
  const VectorLineList lines(Document());
  const CheckLimits limits{.frameRate = 23.976};
  std::size_t problems = 0;
  for (auto _ : state) {
    const std::vector<SubtitleProblem> found =
        CheckSubtitles(lines, {0, lines.Count()}, limits, encoding);
    problems = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["problems"] = static_cast<double>(problems);
  state.SetItemsProcessed(state.iterations() * lines.Count());
}
BENCHMARK_CAPTURE(BM_CheckSubtitles, Utf8, TextEncoding::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckSubtitles, Windows1250, TextEncoding::Windows1250)
    ->Unit(benchmark::kMillisecond);

void BM_ReadStyledRows(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const std::string& line : Document()) {
    if (!line.empty() && IsFrameLine(line))
      texts.push_back(GetLineText(line));
  }
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::vector<StyledRow> rows = ReadStyledRows(text);
      benchmark::DoNotOptimize(rows.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ReadStyledRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
