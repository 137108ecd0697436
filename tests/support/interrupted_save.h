#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "files/safe_write.h"

namespace klatkarz::testing {

// Saves `text` over the file at `path` in place (a second hard link, `path` + ".link", makes the
// writer keep the file's inode) in a child process that is ended, as by a kill, once the old
// text's copy and `newBytes` bytes of the new text have gone out.
inline void InterruptSaveOf(const std::string& path, const std::string& text,
                            std::size_t newBytes) {
  std::string old;
  {
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    for (int c; (c = std::fgetc(in)) != EOF;)
      old.push_back(static_cast<char>(c));
    std::fclose(in);
  }
  ASSERT_EQ(::link(path.c_str(), (path + ".link").c_str()), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::size_t written = 0;
    files::SystemCalls calls = files::PosixCalls();
    calls.write = [&written, allowed = old.size() + newBytes](int fd, const void* data,
                                                              size_t size) -> ssize_t {
      if (written >= allowed)
        ::_exit(9);
      const size_t n = std::min(size, allowed - written);
      written += n;
      return ::write(fd, data, n);
    };
    files::WriteFileSafely(path, text, calls);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 9);
}

}  // namespace klatkarz::testing
