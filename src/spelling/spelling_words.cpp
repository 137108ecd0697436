/*
 * Splits a line into the words to spell-check. One index moves through the line, jumping whole
 * style codes, stepping over separators and taking each run of word characters and inner joiners
 * as one candidate.
 */
#include "spelling/spelling_words.h"

#include <string>

#include "checks/style_codes.h"
#include "commands/find_text.h"

namespace klatkarz {

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsJoiner(char16_t c) {
  return c == u'-' || c == u'\'' || c == u'\u2019';
}

}  // namespace

void AppendWordsToCheck(std::u16string_view line, std::vector<WordSpan>& out) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = line[i];
    if (c == u'{') {
      const std::size_t code = StyleCodeLength(line, i);
      // A length of 0 means the brace opens no style code; the step of 1 keeps the loop moving.
      i += code > 0 ? code : 1;
      continue;
    }
    if (!IsWordCharacter(c)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    bool digit = false;
    while (i < n) {
      const char16_t d = line[i];
      if (IsWordCharacter(d)) {
        digit = digit || IsDigit(d);
        ++i;
      } else if (IsJoiner(d) && i + 1 < n && IsWordCharacter(line[i + 1])) {
        ++i;
      } else {
        break;
      }
    }
    // A run with a digit is dropped whole. "np." gives start 0, length 2 and dotAfter true.
    if (!digit)
      out.push_back({start, i - start, i < n && line[i] == u'.'});
  }
}

std::vector<WordSpan> WordsToCheck(std::u16string_view line) {
  std::vector<WordSpan> words;
  AppendWordsToCheck(line, words);
  return words;
}

}  // namespace klatkarz
