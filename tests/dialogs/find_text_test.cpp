/*
 * Checks the search functions on plain UTF-16 strings, without any editor or window.
 * FindTextForward looks for one match from an offset, FindStartAfter turns a selection into that
 * offset, and FindNext adds the wrap to the top and the messages. Feeding the selection returned
 * by FindNext into the next call walks through the occurrences. Offsets count UTF-16 units from 0,
 * and -1 stands for no match.
 */
#include "commands/find_text.h"

#include <gtest/gtest.h>

#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;

// One search with its expected offset. The name becomes part of the test's name, so it must be
// unique and made of letters and digits only.
struct SearchCase {
  const char* name;
  std::u16string text;
  std::u16string what;
  long long start;
  FindOptions options;
  long long expected;
};

class FindTextForwardTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindTextForwardTest, FindsTheFirstMatchAtOrAfterStart) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(FindTextForward(c.text, c.what, c.start, c.options), c.expected);
}

constexpr FindOptions kPlain{};
// Case is still ignored here, since only wholeWord is switched on.
constexpr FindOptions kWhole{.wholeWord = true};
constexpr FindOptions kCase{.matchCase = true};

// In WholeWordBracesAndBarSeparate the first "kot" is at 8, before the start at 9, so the one
// after the bar at 12 is found. WholeWordLooksBeforeStart shows that the start offset is no word
// boundary: the "kot" at 3 follows a "c" and is refused, which leaves the one at 7.
// WholeWordPolishLetterIsWordPart needs "ą" to count as a letter, otherwise "kotą" would match at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextForwardTest,
    ::testing::Values(
        SearchCase{"IgnoresCaseByDefault", u"Ala ma kota. Ala ma psa.", u"ala", 0, kPlain, 0},
        SearchCase{"StartsAtTheGivenOffset", u"Ala ma kota. Ala ma psa.", u"ala", 1, kPlain, 13},
        SearchCase{"NothingAfterTheLast", u"Ala ma kota. Ala ma psa.", u"ala", 14, kPlain, -1},
        SearchCase{"MatchCaseRefusesOtherCase", u"Ala ma kota. Ala ma psa.", u"ala", 0, kCase, -1},
        SearchCase{"MatchCaseFindsSameCase", u"ala Ala", u"Ala", 0, kCase, 4},
        SearchCase{"PolishLettersIgnoreCase", u"{1}{2}ŻÓŁW i źdźbło", u"żółw", 0, kPlain, 6},
        SearchCase{"PolishLettersMatchCase", u"ŻÓŁW żółw", u"żółw", 0, kCase, 5},
        SearchCase{"AllPolishPairsFold", u"ĄĆĘŁŃÓŚŹŻ", u"ąćęłńóśźż", 0, kPlain, 0},
        SearchCase{"WholeWordSkipsPartOfWord", u"kotara kot", u"kot", 0, kWhole, 7},
        SearchCase{"WholeWordSkipsWordEnd", u"szkot kot", u"kot", 0, kWhole, 6},
        SearchCase{"WholeWordPolishLetterIsWordPart", u"kotą kot", u"kot", 0, kWhole, 5},
        SearchCase{"WholeWordBracesAndBarSeparate", u"{10}{20}kot|kot", u"kot", 9, kWhole, 12},
        SearchCase{"WholeWordDigitsAreWordPart", u"{100}{1000}", u"100", 1, kWhole, 1},
        SearchCase{"WholeWordLineBreakSeparates", u"ma\nkot\n", u"kot", 0, kWhole, 3},
        SearchCase{"WholeWordLooksBeforeStart", u"abckot kot", u"kot", 3, kWhole, 7},
        SearchCase{"WholeWordTextWithSpaces", u"a ma kota, ma psa", u" ma ", 0, kWhole, 1},
        SearchCase{"EmptyTextNeverFound", u"abc", u"", 0, kPlain, -1},
        SearchCase{"LongerThanTheDocument", u"ab", u"abc", 0, kPlain, -1},
        SearchCase{"StartPastTheEnd", u"abc", u"c", 5, kPlain, -1},
        SearchCase{"MatchAtTheVeryEnd", u"abc", u"c", 2, kPlain, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindStartAfterTest, StartsAfterASelectionOrAtTheTop) {
  // Position 5 plus length 3 gives 8, the first character behind the selection.
  EXPECT_EQ(FindStartAfter({5, 3}), 8);
  // The caret alone (nothing selected) does not count: the search starts at the top.
  EXPECT_EQ(FindStartAfter({20, 0}), 0);
}

TEST(FindNextTest, WalksThroughTheOccurrencesThenWrapsOnceWithAMessage) {
  const std::u16string text = u"Ala ma kota. Ala ma psa.";
  ScriptedMessageBoxes boxes;
  // An empty selection makes the first search start at offset 0.
  TextSelection sel{};
  auto first = FindNext(text, sel, u"ala", {}, boxes);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (TextSelection{0, 3}));
  auto second = FindNext(text, *first, u"ala", {}, boxes);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, (TextSelection{13, 3}));
  EXPECT_TRUE(boxes.shown.empty());

  // Past the last one: back to the first, saying so.
  auto wrapped = FindNext(text, *second, u"ala", {}, boxes);
  // The search starts at 13 + 3 = 16, finds nothing up to the end and begins again at 0.
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(*wrapped, (TextSelection{0, 3}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Szukaj tekstu");
  EXPECT_EQ(boxes.shown[0].text, "Osiągnięto koniec tekstu, szukam od początku.");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
}

TEST(FindNextTest, SaysNotFoundWhenTheTextIsNowhere) {
  struct Case {
    const char* name;
    TextSelection from;
    FindOptions options;
  };
  const std::u16string text = u"Ala ma kota.";
  // The three cases fail in different ways: from the top there is nothing left to wrap to, from
  // the middle the part before the selection is searched too, and the last one fails on case
  // alone.
  for (const Case& c : {Case{"from the top", {}, {}}, Case{"from the middle", {4, 2}, {}},
                        Case{"case differs", {}, {false, true}}}) {
    SCOPED_TRACE(c.name);
    // Fresh boxes for each case, so the count of one below belongs to this search. It also rules
    // out a wrap message ahead of the failure.
    ScriptedMessageBoxes boxes;
    // With matchCase the text holds only "Ala", so "ala" must fail. Without it "ala" would match,
    // so a word that does not occur is used.
    const std::u16string what = c.options.matchCase ? u"ala" : u"pies";
    EXPECT_FALSE(FindNext(text, c.from, what, c.options, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Szukaj tekstu");
    EXPECT_EQ(boxes.shown[0].text, "Nie znaleziono szukanego tekstu.");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
  }
}

TEST(FindNextTest, HandSelectionInTheMiddleStartsTheSearchAfterIt) {
  ScriptedMessageBoxes boxes;
  // "ma kota" selected: the "ma" inside it is passed over.
  auto found = FindNext(u"Ala ma kota. Ala ma psa.", {4, 7}, u"ma", {}, boxes);
  ASSERT_TRUE(found);
  // The selection ends at 4 + 7 = 11. The next "ma" from there on is the one in the second
  // sentence, at 17.
  EXPECT_EQ(found->start, 17);
}

}  // namespace
}  // namespace klatkarz
