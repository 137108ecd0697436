// Every range operation over a whole generated document, from the file's bytes to the rewritten
// bytes, against a floor that reads, splits and rewrites the same lines without changing them.
#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_documents.h"
#include "cli/document_bytes.h"
#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "commands/geometric.h"
#include "commands/line_cleanup.h"
#include "commands/space_cleanup.h"
#include "commands/time_conversion.h"

namespace {

using namespace klatkarz;

// Times every operation in kCases on every size in kSizes, and a sort of plain lines whose prompts
// are counted. main makes the documents, registers each pairing with its document held by a shared
// pointer, then starts the runs. In RunOnBytes each iteration splits the unchanged bytes again,
// lets the operation edit the lines in place and joins them, so no iteration sees another's edits.
// The two message box classes answer prompts at once, so none holds up a run.
class SilentMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const std::string&, const std::string&, MessageIcon,
                     MessageButtons buttons) override {
    // Every set of buttons but Ok gets Yes, without a check that the set offers it.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  }
};

using Operation = std::function<void(VectorLineList&, MessageBoxes&, LineRange)>;

void RunOnBytes(benchmark::State& state, const std::string& bytes, const Operation& op) {
  SilentMessageBoxes boxes;
  for (auto _ : state) {
    cli::DocumentBytes doc = cli::SplitDocument(bytes);
    VectorLineList lines(std::move(doc.lines));
    // The end is exclusive and taken before the operation runs, so the range covers all lines as
    // split, whatever is deleted later.
    op(lines, boxes, {0, lines.Count()});
    std::string out = cli::JoinDocument(lines.Lines(), doc.lineBreak, doc.endsWithBreak);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts the bytes read, not those written, so an operation that shortens the document is rated
  // on the same amount as the floor.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Each line taken out and put back as it was, the way a rewriting operation touches it.
void RewriteUnchanged(VectorLineList& lines, MessageBoxes&, LineRange range) {
  for (int i = range.first; i < range.end; ++i) {
    std::string line = lines.Get(i);
    // The copy is taken first, and the insert at the same index restores the count, so `i` and
    // `range.end` stay right for the next line.
    lines.Delete(i);
    lines.Insert(i, std::move(line));
  }
}

struct Size {
  const char* name;
  bench::DocumentShape shape;
};

const Size kSizes[] = {
    {"300000chars", {300000, std::numeric_limits<std::size_t>::max()}},
    {"1000000lines", {std::numeric_limits<std::size_t>::max(), 1000000}},
};

struct Case {
  const char* name;
  std::string (*document)(bench::DocumentShape);
  Operation op;
};

const DelayMeasurements kMeasurements{1000, 1100, 100000, 100300};

// There are two floors because time and frame operations start from different documents; compare a
// case with the floor that shares its document function.
Case kCases[] = {
    {"floor", bench::FrameDocument, RewriteUnchanged},
    {"floorTimeDocument", bench::TimeDocument, RewriteUnchanged},
    {"TimeToFrames", bench::TimeDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) {
       TimeStyle style{2};
       TimeToFrames(l, b, style, 25.0f, r);
     }},
    {"FramesToTime", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) {
       TimeStyle style{1};
       FramesToTime(l, b, style, 25.0f, r);
     }},
    {"ShiftFrames", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) { ShiftFrames(l, b, 25, true, true, r); }},
    {"SetDisplayLength", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) {
       SetDisplayLength(l, b, {150, false, false, true}, r);
     }},
    {"SetDisplayLengthByText", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) {
       SetDisplayLength(l, b, {150, true, true, true}, r);
     }},
    {"SortByStartFrame", bench::ShuffledFrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) { SortByStartFrame(l, b, r); }},
    {"DeleteEmptyLines", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes&, LineRange r) { DeleteEmptyLines(l, r); }},
    {"DeleteLinesWithoutText", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes&, LineRange r) { DeleteLinesWithoutText(l, r); }},
    {"RemoveColourInfo", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) { RemoveColourInfo(l, b, r); }},
    {"RemoveDoubleSpaces", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes&, LineRange r) { RemoveDoubleSpaces(l, r); }},
    {"RemoveSpacesBetweenDigits", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes&, LineRange r) { RemoveSpacesBetweenDigits(l, r); }},
    {"RemoveSpacesAroundBar", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes&, LineRange r) { RemoveSpacesAroundBar(l, r); }},
    {"RemoveTrailingSpaces", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes&, LineRange r) { RemoveTrailingSpaces(l, r); }},
    {"ApplyGeometricShift", bench::FrameDocument,
     [](VectorLineList& l, MessageBoxes& b, LineRange r) {
       ApplyGeometricShift(l, b, kMeasurements, r);
     }},
};

// Counts the per-line prompts the way the batch tool meets them, answering Yes.
class CountingMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const std::string&, const std::string& text, MessageIcon,
                     MessageButtons) override {
    ++shown;
    bytes += text.size();
    return MessageAnswer::Yes;
  }
  int64_t shown = 0;
  int64_t bytes = 0;
};

// Sorting a range whose lines are not frame lines (every one answered Yes): the number of prompts
// and the bytes of their texts per sort.
void SortPlainLines(benchmark::State& state) {
  std::vector<std::string> doc;
  for (int64_t i = 0; i < state.range(0); ++i)
    doc.push_back("zwykla linia " + std::to_string(i));
  // Lives for the whole run, so its totals add up over all iterations and are divided by their
  // number below.
  CountingMessageBoxes boxes;
  for (auto _ : state) {
    // Built anew each time, so every sort starts from the original order; the building is inside
    // the timed part.
    VectorLineList lines(doc);
    SortByStartFrame(lines, boxes, {0, lines.Count()});
    benchmark::DoNotOptimize(lines.Count());
  }
  const auto runs = static_cast<double>(state.iterations());
  // Ten iterations that show 20,000 prompts in all give 2,000 per sort.
  state.counters["prompts"] = static_cast<double>(boxes.shown) / runs;
  state.counters["promptBytes"] = static_cast<double>(boxes.bytes) / runs;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Size& size : kSizes) {
    // Several cases share a document; make each one once.
    std::map<std::string (*)(bench::DocumentShape), std::shared_ptr<const std::string>> made;
    for (const Case& c : kCases) {
      auto& doc = made[c.document];
      // A first lookup in the map yields a null pointer, which marks a document still to be made
      // for this size.
      if (!doc)
        doc = std::make_shared<const std::string>(c.document(size.shape));
      // The lambda holds its own share of the document, since `made` is gone before the benchmarks
      // run.
      benchmark::RegisterBenchmark(
          (std::string(c.name) + "/" + size.name).c_str(),
          [doc, op = c.op](benchmark::State& state) { RunOnBytes(state, *doc, op); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("SortByStartFramePlainLines", SortPlainLines)
      ->Arg(2000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond);
  // Filters given on the command line are read only here, so every document is made even when few
  // cases run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
