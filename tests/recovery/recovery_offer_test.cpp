/*
 * Runs the start-up questions about left-over backups against a real folder. LeaveBackup writes a
 * file through a store that is then destroyed, which leaves it unlocked, as after a program that
 * ended. OfferLeftOverBackups then gets the test's own store and scripted answers, and the tests
 * compare the boxes shown, the text returned and the files that remain. The fixture's clock and
 * the UTC zone make the times in the questions predictable.
 */
#include "recovery/recovery_offer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <vector>

#include "recovery_fixture.h"
#include "scripted_message_boxes.h"

namespace klatkarz::recovery {
namespace {

using files::LineBreak;
using klatkarz::testing::ScriptedMessageBoxes;
using testing::RecoveryFolderTest;

// The question names the time in local time; the tests read it in UTC.
class UtcZone {
 public:
  // The old value is copied into a string because setenv may invalidate what getenv returned.
  // tzset makes the C library take up the change.
  UtcZone() {
    if (const char* tz = std::getenv("TZ"))
      old_ = tz;
    had_ = std::getenv("TZ") != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~UtcZone() {
    // An unset TZ and an empty one mean different things, so a variable that was not there is
    // removed again instead of being set to "".
    if (had_) {
      ::setenv("TZ", old_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

class RecoveryOfferTest : public RecoveryFolderTest {
 protected:
  // A backup left by an instance that has ended, written `ago` seconds before now.
  void LeaveBackup(const std::string& name, const std::string& path, const std::string& text,
                   int ago) {
    // This store gets a clock of its own, set back by `ago`. The clock is declared first because
    // the store's function points into it, and leaving the function destroys the store and frees
    // its lock.
    testing::FakeTime then;
    then.wall = time_.wall - std::chrono::seconds(ago);
    RecoveryStore gone(folder_, then.WallClock(), name);
    ASSERT_EQ(gone.Write(path, "windows-1250", LineBreak::Lf, text), 0);
  }
  std::string Question(const std::string& path, const std::string& time) {
    return "Znaleziono niezapisane zmiany pliku tekstowego\n" + path +
           "\nOstatnia kopia zmian: " + time + "\n\nPrzywrócić zmiany?";
  }

  UtcZone utc_;
  // The folder and the clock come from the base class, which is built before this member. The
  // clock function reads time_ at each call, so the store sees it move.
  RecoveryStore store_{folder_, time_.WallClock(), "me"};
};

TEST(FormatBackupTimeTest, DayMonthYearAndTime) {
  UtcZone utc;
  // 1797233000 is 20801 whole days and 26600 seconds after 1970 began, and 26600 seconds are 7 h
  // 23 min 20 s.
  EXPECT_EQ(
      FormatBackupTime(std::chrono::system_clock::time_point(std::chrono::seconds(1797233000))),
      "14.12.2026, 07:23:20");
}

TEST_F(RecoveryOfferTest, NoBackupsAskNothingAndUnfinishedWritesAreCleanedUp) {
  ::mkdir(folder_.c_str(), 0700);
  // The name an unfinished write leaves: a dot, the backup's name and a suffix of six characters.
  // It goes without a question, as it was not a complete backup.
  std::ofstream(folder_ + "/.gone.recovery.Ab12Cd", std::ios::binary) << "cut";
  ScriptedMessageBoxes boxes;
  EXPECT_FALSE(OfferLeftOverBackups(store_, boxes).has_value());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(Names().empty());
}

TEST_F(RecoveryOfferTest, YesRestoresTheTextAndTheBackupBecomesThisInstancesOwn) {
  LeaveBackup("gone", "/n/Film.txt", "{1}{2}edited\n", 0);
  ScriptedMessageBoxes boxes({MessageAnswer::Yes});
  const std::optional<RecoveryContents> restored = OfferLeftOverBackups(store_, boxes);

  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, (RecoveryContents{"/n/Film.txt", "windows-1250", LineBreak::Lf, time_.wall,
                                         "{1}{2}edited\n"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Pytanie");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(boxes.shown[0].text, Question("/n/Film.txt", "14.12.2026, 07:23:20"));

  // Kept until the restored document is saved or dropped, and offered to nobody else.
  EXPECT_EQ(Names(), std::vector<std::string>{"gone.recovery"});
  EXPECT_TRUE(store_.HasBackup());
  // The file is still on disk, but store_ took over its lock together with the file, so another
  // store must pass over it.
  RecoveryStore other(folder_, time_.WallClock(), "other");
  EXPECT_TRUE(other.FindLeftOver().empty());
  store_.Remove();
  EXPECT_TRUE(Names().empty());
}

TEST_F(RecoveryOfferTest, NoDeletesTheBackupAndAsksAboutTheNext) {
  LeaveBackup("older", "old.txt", "o", 120);
  LeaveBackup("newer", "new.txt", "n", 60);
  // The newer backup is asked about first. The clock stands at 07:23:20, so 60 and 120 seconds
  // earlier give 07:22:20 and 07:21:20. No deletes the first file, and Yes on the second ends the
  // questions.
  ScriptedMessageBoxes boxes({MessageAnswer::No, MessageAnswer::Yes});
  const std::optional<RecoveryContents> restored = OfferLeftOverBackups(store_, boxes);

  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{Question("new.txt", "14.12.2026, 07:22:20"),
                                                     Question("old.txt", "14.12.2026, 07:21:20")}));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->text, "o");
  EXPECT_EQ(Names(), std::vector<std::string>{"older.recovery"});
}

TEST_F(RecoveryOfferTest, CancelKeepsEveryBackupForTheNextStart) {
  LeaveBackup("older", "old.txt", "o", 120);
  LeaveBackup("newer", "new.txt", "n", 60);
  {
    ScriptedMessageBoxes boxes({MessageAnswer::Cancel});
    EXPECT_FALSE(OfferLeftOverBackups(store_, boxes).has_value());
    EXPECT_EQ(boxes.shown.size(), 1u) << "Cancel stops the questions";
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"newer.recovery", "older.recovery"}));
  EXPECT_FALSE(store_.HasBackup());

  // Cancel has to let go of the locks as well as keep the files; otherwise this second store would
  // find nothing while the first is still alive.
  RecoveryStore nextStart(folder_, time_.WallClock(), "next");
  ScriptedMessageBoxes boxes({MessageAnswer::No, MessageAnswer::No});
  EXPECT_FALSE(OfferLeftOverBackups(nextStart, boxes).has_value());
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_TRUE(Names().empty());
}

TEST_F(RecoveryOfferTest, AnUnreadableBackupIsReportedAndDeletedOnlyWhenTheUserSaysSo) {
  ::mkdir(folder_.c_str(), 0700);
  LeaveBackup("good", "a.txt", "a", 0);
  struct Case {
    MessageAnswer answer;
    bool kept;
  };
  // The answers work the other way round from the usual question: here Yes deletes the file and No
  // keeps it, whereas No to restoring deletes the backup. The file is written anew for each case,
  // as Yes removes it.
  for (const Case& c : {Case{MessageAnswer::No, true}, Case{MessageAnswer::Cancel, true},
                        Case{MessageAnswer::Yes, false}}) {
    std::ofstream(folder_ + "/broken.recovery", std::ios::binary) << "KLATKARZ RECOVERY 1\ns";
    // The unreadable one first, then Cancel on the question about the good one.
    ScriptedMessageBoxes boxes({c.answer, MessageAnswer::Cancel});
    OfferLeftOverBackups(store_, boxes);
    // Just the first box is examined, because the answer to it decides whether the good backup is
    // asked about as well.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].caption, "Uwaga");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(boxes.shown[0].text, "Nie można odczytać kopii niezapisanych zmian\n" + folder_ +
                                       "/broken.recovery\n(plik kopii jest niepełny lub "
                                       "uszkodzony)\n\nUsunąć plik kopii? (Nie: pozostaje na "
                                       "dysku)");
    EXPECT_EQ(Exists(folder_ + "/broken.recovery"), c.kept);
    EXPECT_TRUE(Exists(folder_ + "/good.recovery"));
  }
}

TEST_F(RecoveryOfferTest, AFolderOthersMayWriteIsRefusedWithAMessage) {
  // Must come before the permissions change, since a store refuses to write into such a folder.
  LeaveBackup("good", "a.txt", "a", 0);
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
  };
  std::vector<Case> cases = {{"writable by all", 0777, ::geteuid()},
                             {"writable by the group", 0770, ::geteuid()}};
  // Only root can give the folder away. Mode 0700 is not enough then, because the owner could
  // still write there.
  if (::geteuid() == 0)
    cases.push_back({"owned by another user", 0700, 1500});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chown(folder_.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), c.mode), 0);
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(OfferLeftOverBackups(store_, boxes).has_value());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Uwaga");
    EXPECT_EQ(boxes.shown[0].text,
              "Katalog kopii niezapisanych zmian\n" + folder_ +
                  "\nnie należy do ciebie albo mogą w nim pisać inni użytkownicy. Kopie nie będą "
                  "w nim zapisywane ani z niego odczytywane.");
    // The refusal covers writing as well as reading, and the backup already inside is left where
    // it is.
    EXPECT_NE(store_.Write("b.txt", "windows-1250", LineBreak::Lf, "b"), 0);
    EXPECT_TRUE(Exists(folder_ + "/good.recovery"));
  }
  ASSERT_EQ(::chown(folder_.c_str(), ::geteuid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0700), 0);
}

}  // namespace
}  // namespace klatkarz::recovery
