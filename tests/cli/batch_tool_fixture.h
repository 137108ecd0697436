#pragma once

// Runs the built klatkarz-batch on small files in a temporary folder, so that a test sees what a
// user sees: the bytes written, the lines on standard error and the exit status.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace klatkarz::batch_test {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class BatchToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "klatkarz-batch-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directory(folder_ / "io");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }

  fs::path Path(const std::string& name) const { return folder_ / name; }

  std::string File(const std::string& name, const std::string& bytes) const {
    WriteFile(Path(name), bytes);
    return Path(name).string();
  }

  // The files of the work folder, to show that nothing was left behind.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != "io")
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The least address space (to 4 MB) in which the tool starts and prints its help: the shared
  // libraries it links take most of it, and their size differs between machines.
  rlim_t StartingAddressSpace() const {
    rlim_t low = 4 << 20;     // fails
    rlim_t high = 4ul << 30;  // starts
    while (high - low > (4 << 20)) {
      const rlim_t middle = low + (high - low) / 2;
      (Run({"--help"}, "", middle).status == 0 ? high : low) = middle;
    }
    return high;
  }

  // `memoryLimit` (bytes of address space, 0 for none) makes the tool run short of memory.
  Outcome Run(const Args& args, const std::string& input = "", rlim_t memoryLimit = 0) const {
    const fs::path in = folder_ / "io" / "stdin";
    const fs::path out = folder_ / "io" / "stdout";
    const fs::path err = folder_ / "io" / "stderr";
    WriteFile(in, input);
    pid_t pid = ::fork();
    if (pid == 0) {
      int inFd = ::open(in.c_str(), O_RDONLY);
      int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (inFd < 0 || outFd < 0 || errFd < 0)
        ::_exit(127);
      ::dup2(inFd, 0);
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      if (memoryLimit != 0) {
        const rlimit limit{memoryLimit, memoryLimit};
        ::setrlimit(RLIMIT_AS, &limit);
      }
      std::vector<char*> argv;
      std::string program = KLATKARZ_BATCH_PATH;
      argv.push_back(program.data());
      std::vector<std::string> copy = args;
      for (auto& a : copy)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    Outcome outcome;
    int wstatus = 0;
    if (pid < 0 || ::waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus))
      return outcome;
    outcome.status = WEXITSTATUS(wstatus);
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
  }

 private:
  fs::path folder_;
};

}  // namespace klatkarz::batch_test
