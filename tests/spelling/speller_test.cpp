/*
 * Checks the speller against a small Polish dictionary written for the tests, and against the
 * system's where one is found. The tests of SpellerTest run once with the dictionary in ISO-8859-2
 * and once in UTF-8. Words go in and come out as UTF-16, so both runs expect the same answers. The
 * plain tests cover files that are missing or are no regular files, for which Load gives null.
 */
#include "spelling/speller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "spelling/dictionaries.h"
#include "test_dictionary.h"

namespace klatkarz {
namespace {

using testing::ScratchFolder;
using testing::WritePolishDictionary;

class SpellerTest : public ::testing::TestWithParam<bool> {
 protected:
  // ASSERT cannot be used in a constructor, so a failed load leaves speller null and each test
  // checks it first.
  SpellerTest() {
    WritePolishDictionary(folder.Path(), "pl_PL", GetParam());
    speller = Speller::Load(folder.File("pl_PL.aff"), folder.File("pl_PL.dic"));
  }

  // Declared before the speller, so the folder is removed only after the speller is gone.
  ScratchFolder folder;
  std::unique_ptr<Speller> speller;
};

TEST_P(SpellerTest, AsksTheDictionaryInItsOwnEncoding) {
  ASSERT_TRUE(speller);
  struct Case {
    std::u16string word;
    bool correct;
  };
  // The entry kot/a takes the endings a and y, which gives kota and koty but not kotu. The entry
  // np. includes its full stop, so np alone is wrong.
  const Case cases[] = {
      {u"kot", true},
      {u"kota", true},
      {u"Kot", true},
      {u"KOTY", true},
      {u"żółw", true},
      {u"Żółw", true},
      {u"źdźbło", true},
      {u"np.", true},
      {u"np", false},
      {u"kotu", false},
      {u"zolw", false},
      {u"żółf", false},
      // Letters ISO-8859-2 cannot hold.
      {u"kот", false},
      {u"ñot", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(speller->IsCorrect(c.word), c.correct) << std::string(c.word.begin(), c.word.end());
    // The remembered answer is the same.
    EXPECT_EQ(speller->IsCorrect(c.word), c.correct);
  }
}

TEST_P(SpellerTest, SuggestionsComeBackAsUnicode) {
  ASSERT_TRUE(speller);
  const std::vector<std::u16string> forTurtle = speller->Suggest(u"żółf");
  // Stops here on an empty list, as front() below needs an element.
  ASSERT_FALSE(forTurtle.empty());
  EXPECT_EQ(forTurtle.front(), u"żółw");
  // The second argument caps the count; an empty list passes too.
  EXPECT_LE(speller->Suggest(u"kotx", 1).size(), 1u);
  const std::vector<std::u16string> forCat = speller->Suggest(u"kotx");
  EXPECT_NE(std::find(forCat.begin(), forCat.end(), u"kot"), forCat.end());
}

TEST_P(SpellerTest, AcceptedWordsAreCorrectInEveryCase) {
  ASSERT_TRUE(speller);
  // Both forms are asked before Accept, so a remembered "wrong" that outlived it would fail the
  // checks below.
  ASSERT_FALSE(speller->IsCorrect(u"Kowalski"));
  ASSERT_FALSE(speller->IsCorrect(u"KOWALSKI"));
  speller->Accept(u"Kowalski");
  EXPECT_TRUE(speller->IsCorrect(u"Kowalski"));
  EXPECT_TRUE(speller->IsCorrect(u"KOWALSKI"));
  // A word the dictionary's code page cannot hold is still accepted as it is.
  speller->Accept(u"Muñoz");
  EXPECT_TRUE(speller->IsCorrect(u"Muñoz"));
}

// The parameter is the utf8 flag of WritePolishDictionary; the lambda turns it into the ending of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Encodings, SpellerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Utf8" : "Latin2"; });

TEST(Speller, MissingFilesLoadNothing) {
  ScratchFolder folder;
  EXPECT_EQ(Speller::Load(folder.File("xx.aff"), folder.File("xx.dic")), nullptr);
  // Now the .aff is there and only the .dic is missing.
  WritePolishDictionary(folder.Path(), "pl_PL", false);
  EXPECT_EQ(Speller::Load(folder.File("pl_PL.aff"), folder.File("xx.dic")), nullptr);
}

// A named pipe under a dictionary's name is not waited on: it loads nothing, at once.
TEST(Speller, DictionaryThatIsNoFileLoadsNothing) {
  for (const char* pipe : {"pl_PL.aff", "pl_PL.dic"}) {
    SCOPED_TRACE(pipe);
    ScratchFolder folder;
    WritePolishDictionary(folder.Path(), "pl_PL", false);
    // mkfifo fails on a name already taken, so the real file goes first. The other file stays
    // real, which tests each of the two alone.
    std::filesystem::remove(folder.File(pipe));
    ASSERT_EQ(::mkfifo(folder.File(pipe).c_str(), 0600), 0);
    EXPECT_EQ(Speller::Load(folder.File("pl_PL.aff"), folder.File("pl_PL.dic")), nullptr);
  }
}

// The system's Polish dictionary, where it is installed.
TEST(Speller, InstalledPolishDictionary) {
  const auto files = FindDictionary(DictionaryFolders(), kDefaultSpellingLanguage);
  // GTEST_SKIP returns from the test, so files is only dereferenced when a dictionary was found.
  if (!files)
    GTEST_SKIP() << "no Polish dictionary installed";
  const auto speller = Speller::Load(files->aff, files->dic);
  ASSERT_TRUE(speller);
  for (const std::u16string word : {u"Zażółć", u"gęślą", u"jaźń", u"źdźbło", u"Ala", u"kota"})
    EXPECT_TRUE(speller->IsCorrect(word)) << std::string(word.begin(), word.end());
  for (const std::u16string word : {u"kotaa", u"żułw", u"zażółćx"})
    EXPECT_FALSE(speller->IsCorrect(word)) << std::string(word.begin(), word.end());
  // In Polish ó and u sound alike, so żułw is a mistake of one letter. The right word may stand
  // anywhere in the list.
  const auto suggestions = speller->Suggest(u"żułw");
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"żółw"), suggestions.end());
}

}  // namespace
}  // namespace klatkarz
