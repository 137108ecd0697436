/*
 * Looks up spelling dictionaries in a list of folders, with scratch folders holding near-empty
 * files under dictionary names. The folder list itself is checked with DICPATH set for a moment.
 */
#include "spelling/dictionaries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "test_dictionary.h"

namespace klatkarz {
namespace {

using testing::ScratchFolder;

void Touch(const std::string& path) {
  std::ofstream(path) << "x\n";
}

TEST(Dictionaries, FoundInTheFirstFolderWithBothFiles) {
  ScratchFolder first;
  ScratchFolder second;
  Touch(first.File("pl_PL.aff"));  // no .dic here
  Touch(second.File("pl_PL.aff"));
  Touch(second.File("pl_PL.dic"));
  Touch(second.File("hyph_pl_PL.dic"));  // hyphenation patterns, not a dictionary
  Touch(first.File("en_GB.aff"));
  Touch(first.File("en_GB.dic"));
  const std::vector<std::string> folders = {first.Path(), second.Path()};

  // The first folder has only the .aff for pl_PL, so both paths must come from the second.
  const auto polish = FindDictionary(folders, "pl_PL");
  ASSERT_TRUE(polish);
  EXPECT_EQ(polish->aff, second.File("pl_PL.aff"));
  EXPECT_EQ(polish->dic, second.File("pl_PL.dic"));
  EXPECT_FALSE(FindDictionary(folders, "de_DE"));
  EXPECT_FALSE(FindDictionary(folders, ""));
  EXPECT_FALSE(FindDictionary({first.Path() + "/missing"}, "pl_PL"));

  // pl_PL is listed once though its .aff lies in both folders.
  EXPECT_EQ(InstalledLanguages(folders), (std::vector<std::string>{"en_GB", "pl_PL"}));
  EXPECT_TRUE(InstalledLanguages({first.Path() + "/missing"}).empty());
}

TEST(Dictionaries, DicpathFoldersComeFirst) {
  const char* old = std::getenv("DICPATH");
  const std::string saved = old ? old : "";
  // The empty entry between the two colons must give no folder: /two comes right after /one.
  setenv("DICPATH", "/one::/two", 1);
  const std::vector<std::string> folders = DictionaryFolders();
  // Restored before the checks: a failed ASSERT_GE returns at once and would leave DICPATH changed
  // for later tests.
  if (old)
    setenv("DICPATH", saved.c_str(), 1);
  else
    unsetenv("DICPATH");
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders[0], "/one");
  EXPECT_EQ(folders[1], "/two");
  EXPECT_EQ(folders[2], "/usr/share/hunspell");
}

}  // namespace
}  // namespace klatkarz
