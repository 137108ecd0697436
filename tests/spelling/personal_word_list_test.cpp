#include "spelling/personal_word_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_dictionary.h"

namespace klatkarz {
namespace {

using testing::ScratchFolder;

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
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFKraków\r\n\r\nŁódź";
  const PersonalWordList list(path);
  EXPECT_EQ(list.Load(), (std::vector<std::u16string>{u"Kraków", u"Łódź"}));
  EXPECT_EQ(list.Add(u"Gdańsk"), "");
  EXPECT_EQ(list.Load(), (std::vector<std::u16string>{u"Kraków", u"Łódź", u"Gdańsk"}));
}

TEST(PersonalWordList, AFileThatCannotBeWrittenIsSaidInPolish) {
  ScratchFolder folder;
  std::ofstream(folder.File("plik")) << "x";
  // A file where the folder should be.
  const std::string error = PersonalWordList(folder.File("plik/slownik.txt")).Add(u"słowo");
  EXPECT_NE(error.find("Nie można zapisać słownika użytkownika"), std::string::npos) << error;
}

}  // namespace
}  // namespace klatkarz
