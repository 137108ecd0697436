/*
 * Finds text in the editor's UTF-16 content and reports matches as selections. FindNext derives a
 * start offset from the current selection and lets FindTextForward try each offset in turn; if
 * that fails, it searches once more from the top. A candidate must first match character by
 * character, with FoldCase applied to both sides unless case matters, and then pass the whole-word
 * test if asked for. No state is kept between calls: passing the returned selection into the next
 * call is what moves the search on.
 */
#include "commands/find_text.h"

namespace klatkarz {

bool IsWordCharacter(char16_t c) {
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
    return true;
  // The feminine ordinal, micro sign and masculine ordinal are letters that sit among the Latin-1
  // symbols, below the range tested next.
  if (c == 0x00AA || c == 0x00B5 || c == 0x00BA)
    return true;
  if (c >= 0x00C0 && c <= 0x024F)
    return c != 0x00D7 && c != 0x00F7;  // multiplication and division signs
  // Greek, Cyrillic and the other alphabets up to the general punctuation block.
  if (c >= 0x0370 && c < 0x2000)
    return c != 0x037E && c != 0x0387;  // Greek question mark and ano teleia
  return false;
}

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z')
    return c + 0x20;
  if (c < 0x00C0)
    return c;
  if (c <= 0x00DE)
    return c == 0x00D7 ? c : c + 0x20;
  // Here capitals are even and their small letters the odd code after, so setting the low bit
  // folds a capital and leaves a small letter alone: 0x0104 (Ą) gives 0x0105 (ą).
  if (c >= 0x0100 && c <= 0x0137)
    return c | 1;
  // In these two stretches the parity is reversed, capitals being odd: 0x0141 (Ł) becomes 0x0142
  // (ł), while 0x0142 stays. Using c | 1 here would pair the wrong letters.
  if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
    return (c & 1) ? c + 1 : c;
  if (c >= 0x014A && c <= 0x0177)
    return c | 1;
  // The capital of ÿ stands apart from its small letter, which is in Latin-1, so no range rule
  // covers it.
  if (c == 0x0178)
    return 0x00FF;
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2)
    return c + 0x20;
  if (c >= 0x0400 && c <= 0x040F)
    return c + 0x50;
  if (c >= 0x0410 && c <= 0x042F)
    return c + 0x20;
  return c;
}

namespace {

bool SameCharacter(char16_t a, char16_t b, bool matchCase) {
  return a == b || (!matchCase && FoldCase(a) == FoldCase(b));
}

// The caller must ensure that at + what.size() does not pass the end of text; there is no bounds
// check here.
bool MatchesAt(std::u16string_view text, std::u16string_view what, std::size_t at, bool matchCase) {
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (!SameCharacter(text[at + i], what[i], matchCase))
      return false;
  }
  return true;
}

// A match glued to a word character on a side where the searched text itself ends in one would
// cut a word apart.
bool IsWholeWordAt(std::u16string_view text, std::u16string_view what, std::size_t at) {
  // Searching "kot" in "kotek kot" rejects offset 0, because "e" follows the match, and accepts
  // offset 6. front() and back() need a non-empty `what`, which FindTextForward has checked.
  if (at > 0 && IsWordCharacter(what.front()) && IsWordCharacter(text[at - 1]))
    return false;
  const std::size_t end = at + what.size();
  if (end < text.size() && IsWordCharacter(what.back()) && IsWordCharacter(text[end]))
    return false;
  return true;
}

}  // namespace

long long FindTextForward(std::u16string_view text, std::u16string_view what, long long start,
                          FindOptions options) {
  // The size test also keeps the unsigned subtraction below from wrapping round to a huge offset.
  if (what.empty() || start < 0 || what.size() > text.size())
    return -1;
  const std::size_t last = text.size() - what.size();
  for (std::size_t at = static_cast<std::size_t>(start); at <= last; ++at) {
    if (!MatchesAt(text, what, at, options.matchCase))
      continue;
    if (options.wholeWord && !IsWholeWordAt(text, what, at))
      continue;
    return static_cast<long long>(at);
  }
  return -1;
}

long long FindStartAfter(TextSelection selection) {
  return selection.length != 0 ? selection.start + selection.length : 0;
}

std::optional<TextSelection> FindNext(std::u16string_view text, TextSelection selection,
                                      std::u16string_view what, FindOptions options,
                                      MessageBoxes& boxes) {
  const long long start = FindStartAfter(selection);
  long long found = FindTextForward(text, what, start, options);
  // A search that began at 0 has already covered everything, so it is not repeated. The second
  // pass covers the whole text and may return the current selection again when that is the only
  // occurrence.
  if (found < 0 && start > 0) {
    found = FindTextForward(text, what, 0, options);
    if (found >= 0)
      boxes.Show(kFindCaption, kFindWrappedText, MessageIcon::Information, MessageButtons::Ok);
  }
  if (found < 0) {
    boxes.Show(kFindCaption, kFindNotFoundText, MessageIcon::Information, MessageButtons::Ok);
    return std::nullopt;
  }
  // Folding maps one code unit to one, so a match is as long as `what`.
  return TextSelection{found, static_cast<long long>(what.size())};
}

}  // namespace klatkarz
