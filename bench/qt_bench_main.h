#pragma once

#include <functional>

namespace klatkarz::bench {

// Runs `cleanUp` after the benchmarks and before the application object goes: for widgets a
// benchmark keeps between runs, which must not outlive the application.
void AtBenchmarksEnd(std::function<void()> cleanUp);

}  // namespace klatkarz::bench
