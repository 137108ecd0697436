/*
 * Checks what happens when a file is opened after a save of it was cut off part way. One test
 * breaks a save after ten bytes, feeds a scripted answer to OfferInterruptedSave and compares the
 * file and its list of copies before and after. The other plants hidden files beside the text and
 * looks at which of them the same call deletes. Scripted message boxes stand in for the user and
 * record what was shown.
 */
#include "recovery/interrupted_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "files/safe_write.h"
#include "interrupted_save.h"
#include "recovery_fixture.h"
#include "scripted_message_boxes.h"

namespace klatkarz::recovery {
namespace {

const std::string kOld = "{1}{2}stary tekst\r\n{3}{4}druga linia\r\n";
const std::string kNew = "{10}{20}nowy, dłuższy tekst\r\n{30}{40}i jeszcze jedna linia\r\n";

class InterruptedSave : public testing::RecoveryFolderTest {};

TEST_F(InterruptedSave, TheUserChoosesBetweenTheOldTextAndTheFileAsItIs) {
  // The first 10 bytes are new and the rest is old, as after a save cut at byte 10: "{10}{20}no"
  // is followed by "y tekst" and the remaining old text.
  const std::string mixed = kNew.substr(0, 10) + kOld.substr(10);
  struct Case {
    MessageAnswer answer;
    std::string expected;
    bool copyStays;
  };
  for (const Case& c :
       {Case{MessageAnswer::Yes, kOld, false}, Case{MessageAnswer::No, mixed, false},
        Case{MessageAnswer::Cancel, mixed, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    std::system(("rm -rf '" + root_ + "'/*").c_str());
    const std::string path = root_ + "/napisy.txt";
    std::ofstream(path, std::ios::binary) << kOld;
    klatkarz::testing::InterruptSaveOf(path, kNew, 10);
    ASSERT_EQ(ReadFile(path), mixed);
    const std::vector<std::string> copies = files::InterruptedSaveCopies(path);
    ASSERT_EQ(copies.size(), 1u);

    klatkarz::testing::ScriptedMessageBoxes boxes({c.answer});
    EXPECT_TRUE(OfferInterruptedSave(path, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(copies[0]), std::string::npos);
    EXPECT_EQ(ReadFile(path), c.expected);
    EXPECT_EQ(files::InterruptedSaveCopies(path).size(), c.copyStays ? 1u : 0u);
  }
  // Nothing to say about a file whose saves all ended.
  klatkarz::testing::ScriptedMessageBoxes boxes;
  // The Cancel case ran last, so the copy for napisy.txt is still there; a longer name that begins
  // the same must not pick it up.
  EXPECT_TRUE(OfferInterruptedSave(root_ + "/napisy.txt.link", boxes));
  EXPECT_TRUE(boxes.shown.empty());
}

// Opening a file removes the new text its killed saves left in hidden files beside it: only the
// user's own, only the file's, and none that a running save still writes.
TEST_F(InterruptedSave, OpeningRemovesWhatKilledSavesLeftBehind) {
  const std::string path = root_ + "/napisy.txt";
  std::ofstream(path, std::ios::binary) << kOld;
  struct Case {
    const char* name;
    bool removed;
    std::function<void(const std::string& hidden)> make = {};
    bool needsRoot = false;  // to give a file to another user
  };
  // Declared outside the loop that runs make, because the lock has to hold until
  // OfferInterruptedSave has returned; closing the descriptor ends it.
  int held = -1;
  const std::vector<Case> cases = {
      {".napisy.txt.new-a1b2c3", true},
      {".napisy.txt.new-d4e5f6", false,
       [&](const std::string& hidden) {
         // flock belongs to the open file, not to the process, so this lock also shuts out a
         // second open made by the test's own process.
         held = ::open(hidden.c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a save in progress
       }},
      {".napisy.txt.new-g7h8i9", false,
       [](const std::string& hidden) { ASSERT_EQ(::chown(hidden.c_str(), 65534, 65534), 0); },
       true},
      {".inny.txt.new-a1b2c3", false},
      {".napisy.txt.old-a1b2c3", false},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0)
      continue;
    const std::string hidden = root_ + "/" + c.name;
    std::ofstream(hidden, std::ios::binary) << kNew;
    if (c.make)
      c.make(hidden);
  }
  klatkarz::testing::ScriptedMessageBoxes boxes({MessageAnswer::Cancel});
  EXPECT_TRUE(OfferInterruptedSave(path, boxes));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0)
      continue;
    EXPECT_EQ(std::filesystem::exists(root_ + "/" + c.name), !c.removed);
  }
  EXPECT_EQ(ReadFile(path), kOld);
  ::close(held);
}

}  // namespace
}  // namespace klatkarz::recovery
