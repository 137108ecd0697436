// The entry point of the benchmarks that need a Qt application: widgets and the editor's
// document want one, but no screen.
#include "qt_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <utility>
#include <vector>

namespace klatkarz::bench {
namespace {

std::vector<std::function<void()>>& CleanUps() {
  static std::vector<std::function<void()>> cleanUps;
  return cleanUps;
}

}  // namespace

void AtBenchmarksEnd(std::function<void()> cleanUp) {
  CleanUps().push_back(std::move(cleanUp));
}

}  // namespace klatkarz::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& cleanUp : klatkarz::bench::CleanUps())
    cleanUp();
  benchmark::Shutdown();
  return 0;
}
