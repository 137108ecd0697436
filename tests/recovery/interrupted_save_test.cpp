#include "recovery/interrupted_save.h"

#include <gtest/gtest.h>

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
  EXPECT_TRUE(OfferInterruptedSave(root_ + "/napisy.txt.link", boxes));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace klatkarz::recovery
