#include "cli/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace klatkarz::cli {
namespace {

// Another process cuts the input short while it is being converted: the tool ends with status 1
// and says why instead of dying of a bus error.
TEST(MappedInput, AnInputCutShortWhileReadEndsWithAMessage) {
  std::string folder = ::testing::TempDir() + "file_io_XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/napisy.txt";
  std::ofstream(path, std::ios::binary) << std::string(1 << 20, 'x');
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe[1], STDERR_FILENO);
    MappedInput input;
    if (!input.Load(path).ok)
      ::_exit(50);
    if (::truncate(path.c_str(), 0) != 0)
      ::_exit(51);
    unsigned sum = 0;
    for (const char c : input.Bytes())
      sum += static_cast<unsigned char>(c);
    ::_exit(sum == 0 ? 52 : 0);
  }
  ::close(pipe[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::system(("rm -rf '" + folder + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(message.find("klatkarz-batch: plik " + path + " zmienił się"), std::string::npos)
      << message;
}

}  // namespace
}  // namespace klatkarz::cli
