/*
 * Checks which words of a subtitle line are picked for spelling: times, style codes and words with
 * digits are left out, hyphens and apostrophes inside a word are kept. One test compares the words
 * as text, the other the spans themselves.
 */
#include "spelling/spelling_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spelling/word_text.h"

namespace klatkarz {
namespace {

struct LineCase {
  const char* line;                // UTF-8
  std::vector<std::string> words;  // UTF-8, with "." for a full stop after the word
};

// Cuts each span back out of the UTF-16 line, so a wrong start or length shows as a wrong word.
// The full stop comes from dotAfter, not from the span: "kursywie." is a span of 8 with the flag
// set.
std::vector<std::string> Checked(const std::string& utf8) {
  const std::u16string line = WordFromUtf8(utf8);
  std::vector<std::string> words;
  for (const WordSpan& w : WordsToCheck(line))
    words.push_back(WordToUtf8(line.substr(w.start, w.length)) + (w.dotAfter ? "." : ""));
  return words;
}

TEST(SpellingWords, WhatIsAndIsNotCheckedOnAFrameLine) {
  // A digit rules out the whole word, so 10-latek does not leave latek. A code without its closing
  // brace, as in {y:i, is plain text and gives two words.
  const LineCase cases[] = {
      {"{123}{456}Ala ma kota", {"Ala", "ma", "kota"}},
      {"{123}{456}Zażółć|gęślą jaźń", {"Zażółć", "gęślą", "jaźń"}},
      {"{1}{2}{y:i}Kursywa{Y:b,i}|{c:$0000FF}Niebieski", {"Kursywa", "Niebieski"}},
      {"{1}{2}{f:Times New Roman}{s:30}Duży", {"Duży"}},
      {"{C:$FF00FF}{y:u}x", {"x"}},
      // Not a style code: its letters are text.
      {"{1}{2}{komentarz}", {"komentarz"}},
      {"{1}{2}{q:abc}", {"q", "abc"}},
      {"{1}{2}Mam 25 lat, 3D, 10-latek i km2", {"Mam", "lat", "i"}},
      {"00:01:02,500 --> 00:01:04,000", {}},
      {"1:02:03:Witaj", {"Witaj"}},
      {"{1}{1}23.976", {}},
      {"biało-czerwony O'Brien rock’n’roll", {"biało-czerwony", "O'Brien", "rock’n’roll"}},
      {"-Nie- 'tak' --", {"Nie", "tak"}},
      {"np. to, itd.", {"np.", "to", "itd."}},
      {"/Myśli w kursywie.", {"Myśli", "w", "kursywie."}},
      {"{y:i", {"y", "i"}},
      {"", {}},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(Checked(c.line), c.words) << c.line;
}

TEST(SpellingWords, SpansAreEditorPositions) {
  const std::u16string line = u"{10}{20}{y:i}Żółw ą";
  // The codes take 4 + 4 + 5 = 13 units, so Żółw starts at 13; its 4 letters and the space put ą
  // at 18. Counted in UTF-8 bytes, ą would be at 21.
  const std::vector<WordSpan> expected = {{13, 4, false}, {18, 1, false}};
  EXPECT_EQ(WordsToCheck(line), expected);
}

}  // namespace
}  // namespace klatkarz
