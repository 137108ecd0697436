// A 1,000,000-line frame document turned into SubRip (and MPL2) bytes, the whole way from the
// file's bytes to the output's bytes. With --write-document=FILE it only writes that document
// (with a {1}{1}25 rate header in front), so other tools can be timed on the same input.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "bench_documents.h"
#include "cli/document_bytes.h"
#include "formats/mpl2.h"
#include "formats/subrip.h"

namespace {

using namespace klatkarz;

constexpr std::size_t kLines = 1000000;

const std::string& Document() {
  static const std::string bytes =
      "{1}{1}25\r\n" + bench::FrameDocument({.maxChars = 1u << 30, .maxLines = kLines - 1});
  return bytes;
}

const FrameRate k25{25, 1};

void FramesToSubRip(benchmark::State& state) {
  const std::string& bytes = Document();
  for (auto _ : state) {
    // As klatkarz-batch convert does it: the lines stay in the file's bytes.
    const cli::DocumentViews doc = cli::SplitDocumentInPlace(bytes);
    std::string out = WriteSubRipFile(doc.lines, k25, 200, doc.lineBreak);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(FramesToSubRip)->Unit(benchmark::kMillisecond)->UseRealTime();

void FramesToMpl2(benchmark::State& state) {
  const std::string& bytes = Document();
  for (auto _ : state) {
    cli::DocumentBytes doc = cli::SplitDocument(bytes);
    const std::vector<std::string> mpl2 = WriteMpl2(doc.lines, k25);
    std::string out = cli::JoinDocument(mpl2, doc.lineBreak, doc.endsWithBreak);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(FramesToMpl2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The way back, from the SubRip bytes the first benchmark writes.
void SubRipToFrames(benchmark::State& state) {
  const cli::DocumentBytes frames = cli::SplitDocument(Document());
  const std::string bytes = WriteSubRipFile(frames.lines, k25, 200, frames.lineBreak);
  for (auto _ : state) {
    cli::DocumentBytes doc = cli::SplitDocument(bytes);
    const ConvertedDocument read = ReadSubRip(doc.lines, k25);
    std::string out = cli::JoinDocument(read.lines, doc.lineBreak, true);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(SubRipToFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kWrite = "--write-document=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(kWrite)) {
      std::ofstream file(std::string(arg.substr(kWrite.size())), std::ios::binary);
      file << Document();
      return file.good() ? 0 : 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
