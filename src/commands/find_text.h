#pragma once

#include <optional>
#include <string_view>

#include "commands/message_boxes.h"

namespace klatkarz {

// The find command's search over the editor's text. The text is UTF-16, as the editor holds it,
// so every offset here is an editor position.

struct FindOptions {
  bool wholeWord = false;
  bool matchCase = false;
};

struct TextSelection {
  long long start = 0;
  long long length = 0;
  bool operator==(const TextSelection&) const = default;
};

inline constexpr const char* kFindCaption = "Szukaj tekstu";
inline constexpr const char* kFindWrappedText = "Osiągnięto koniec tekstu, szukam od początku.";
inline constexpr const char* kFindNotFoundText = "Nie znaleziono szukanego tekstu.";

// Letters (Latin, Greek, Cyrillic and the like) and digits make up words; white space,
// punctuation, braces and the row separator "|" end them.
bool IsWordCharacter(char16_t c);

// Lower case for case-insensitive matching: ASCII, Latin-1, Latin Extended-A (every Polish
// letter), Greek and Cyrillic. Other characters are returned unchanged.
char16_t FoldCase(char16_t c);

// Offset of the first occurrence of `what` that begins at or after `start`, or -1. An empty
// `what` is never found. With wholeWord a match may neither begin nor end inside a word: the
// characters just outside it are checked against the whole text, also before `start`.
long long FindTextForward(std::u16string_view text, std::u16string_view what, long long start,
                          FindOptions options);

// Where the next search begins: right after a selection, or at the top of the document when
// nothing is selected (the caret alone does not count).
long long FindStartAfter(TextSelection selection);

// One press of "find next": the occurrence after `selection`; past the last one the search goes
// on once from the top, after saying so; nullopt after saying the text is nowhere.
std::optional<TextSelection> FindNext(std::u16string_view text, TextSelection selection,
                                      std::u16string_view what, FindOptions options,
                                      MessageBoxes& boxes);

}  // namespace klatkarz
