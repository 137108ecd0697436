#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace klatkarz {

// A word of a line that the spelling check looks at, in UTF-16 units of the line.
struct WordSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  // A full stop right after the word: the dictionary may know it as an abbreviation ("np.").
  bool dotAfter = false;
  bool operator==(const WordSpan&) const = default;
};

// The words of one line (UTF-16, as the editor holds it) worth checking. Letters make words; an
// apostrophe or a hyphen between two letters stays inside one ("biało-czerwony", "O'Brien").
// Never checked: the style codes ({y:i}, {C:$0000FF}, {f:…}, {s:…}), and any word with a digit,
// so frame groups ({123}{456}), numbers and time stamps (00:01:02,500) are passed over; "|",
// braces and punctuation only separate words.
void AppendWordsToCheck(std::u16string_view line, std::vector<WordSpan>& out);
std::vector<WordSpan> WordsToCheck(std::u16string_view line);

}  // namespace klatkarz
