/*
 * Checks the user's word list by way of its file: words are added, the raw bytes read back and the
 * list loaded again. Add answers with text, empty on success and otherwise a Polish message with
 * the path and the reason. The tests work in scratch folders, some of which hold an obstacle where
 * the list or its folder should be.
 */
#include "spelling/personal_word_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "test_dictionary.h"

namespace klatkarz {
namespace {

using testing::ScratchFolder;

// Reads the bytes as they are; a file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PersonalWordList, AddedWordsPersistInUtf8OnePerLine) {
  ScratchFolder folder;
  // The configuration folder may not exist yet.
  const std::string path = folder.File("klatkarz/slownik.txt");
  EXPECT_TRUE(PersonalWordList(path).Load().empty());
  // Each step makes a new object, so the earlier words can only be known from the file.
  EXPECT_EQ(PersonalWordList(path).Add(u"Kowalski"), "");
  EXPECT_EQ(PersonalWordList(path).Add(u"Żebrowski"), "");
  EXPECT_EQ(PersonalWordList(path).Add(u"Kowalski"), "");  // once only
  EXPECT_EQ(Read(path), "Kowalski\nŻebrowski\n");
  EXPECT_EQ(PersonalWordList(path).Load(),
            (std::vector<std::u16string>{u"Kowalski", u"Żebrowski"}));
}

TEST(PersonalWordList, ReadsWhatAnEditorWrites) {
  ScratchFolder folder;
  const std::string path = folder.File("slownik.txt");
  // A byte order mark, CRLF line ends, an empty line and no newline after the last word. The
  // escape \xBF ends at K, which is no hex digit; a letter from A to F there would be taken into
  // it.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFKraków\r\n\r\nŁódź";
  const PersonalWordList list(path);
  EXPECT_EQ(list.Load(), (std::vector<std::u16string>{u"Kraków", u"Łódź"}));
  // The last line is unfinished, so it must be ended first, or Łódź and Gdańsk would load as one
  // word.
  EXPECT_EQ(list.Add(u"Gdańsk"), "");
  EXPECT_EQ(list.Load(), (std::vector<std::u16string>{u"Kraków", u"Łódź", u"Gdańsk"}));
}

TEST(PersonalWordList, AFileThatCannotBeWrittenIsSaidInPolish) {
  ScratchFolder folder;
  std::ofstream(folder.File("plik")) << "x";
  // A file where the folder should be.
  const std::string path = folder.File("plik/slownik.txt");
  EXPECT_EQ(PersonalWordList(path).Add(u"słowo"), "Nie można zapisać słownika użytkownika " + path +
                                                      ": Część ścieżki nie jest katalogiem.");
}

// Something other than a file under the list's name is neither waited on nor written to: a named
// pipe would hold the program until someone writes to it.
TEST(PersonalWordList, WhatIsNoFileIsNotWaitedOn) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "To nie jest zwykły plik."},
      {"a link to a named pipe",
       [](const std::string& path) {
         // The pipe has a name of its own and the list's name only links to it, so a check that
         // looked at the link and not its target would miss the pipe.
         ASSERT_EQ(::mkfifo((path + ".fifo").c_str(), 0600), 0);
         ASSERT_EQ(::symlink((path + ".fifo").c_str(), path.c_str()), 0);
       },
       "To nie jest zwykły plik."},
      {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
       "To jest katalog, nie plik."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("slownik.txt");
    // A failed ASSERT in make leaves only the lambda; the checks below still run.
    c.make(path);
    const PersonalWordList list(path);
    EXPECT_TRUE(list.Load().empty());
    EXPECT_EQ(list.Add(u"Kowalski"),
              "Nie można zapisać słownika użytkownika " + path + ": " + c.reason);
  }
}

}  // namespace
}  // namespace klatkarz
