#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folder_names.h"

namespace klatkarz::recovery::testing {

// A clock the test moves by hand.
struct FakeTime {
  std::chrono::system_clock::time_point wall{std::chrono::seconds(1797233000)};
  std::chrono::steady_clock::time_point steady{};
  void Advance(std::chrono::seconds by) {
    wall += by;
    steady += by;
  }
  auto WallClock() {
    return [this] { return wall; };
  }
  auto SteadyClock() {
    return [this] { return steady; };
  }
};

// A fresh folder that stands for the state folder; the backups go into "klatkarz" inside it,
// which does not exist yet. Made in the constructor, so a test's members can use it.
class RecoveryFolderTest : public ::testing::Test {
 protected:
  RecoveryFolderTest() {
    std::string pattern = ::testing::TempDir() + "recovery_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
      ADD_FAILURE() << "no temporary folder";
    root_ = pattern;
    folder_ = root_ + "/klatkarz";
  }
  ~RecoveryFolderTest() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  std::vector<std::string> Names() const { return klatkarz::testing::FolderNames(folder_); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  static bool Exists(const std::string& path) { return std::ifstream(path).good(); }

  std::string root_;
  std::string folder_;
  FakeTime time_;
};

}  // namespace klatkarz::recovery::testing
