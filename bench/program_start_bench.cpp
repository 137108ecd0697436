// How long a one-line batch command takes from exec to exit, beside a bare C++ program: the
// libraries loaded before main() are most of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the program to its end with standard output and error thrown away.
void RunToEnd(benchmark::State& state, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      return;
    }
  }
}

std::string OneLineFile() {
  static const std::string path = [] {
    char name[] = "/tmp/klatkarz-start-XXXXXX";
    const int fd = ::mkstemp(name);
    const char line[] = "{10}{20}Ala ma kota\n";
    if (fd < 0 || ::write(fd, line, sizeof line - 1) < 0)
      std::abort();
    ::close(fd);
    return std::string(name);
  }();
  return path;
}

void BM_BareProgram(benchmark::State& state) {
  RunToEnd(state, {KLATKARZ_BARE_PROGRAM_PATH});
}
BENCHMARK(BM_BareProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchShiftOneLine(benchmark::State& state) {
  RunToEnd(state, {KLATKARZ_BATCH_PATH, "shift", "--frames", "5", OneLineFile()});
}
BENCHMARK(BM_BatchShiftOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
