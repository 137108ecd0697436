#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

// Find and replace over the editor's text. Lines are UTF-16, as the editor holds them, so every
// offset is an editor position within its line.

struct ReplaceOptions {
  bool matchCase = false;
  bool wholeWords = false;
  // Only the subtitles' text: the frame groups a line starts with ({10}{20}) and the style codes
  // ({y:i}, {c:$0000FF}, …) are never searched nor changed.
  bool subtitleTextOnly = true;
};

// A stretch [start, end) of a line.
struct TextStretch {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const TextStretch&) const = default;
};

// Where a search may look in `line`: with `subtitleTextOnly`, the stretches between the leading
// frame groups and the style codes; otherwise the whole line. Appended to `out`.
void SearchableStretches(std::u16string_view line, bool subtitleTextOnly,
                         std::vector<TextStretch>& out);

struct TextMatch {
  std::size_t start = 0;  // in the line
  std::size_t length = 0;
};

// Finds what is to be replaced within one stretch of a line and says what replaces it: a literal
// text, or a regular expression (in the window, where the expression engine lives).
class TextMatcher {
 public:
  virtual ~TextMatcher() = default;
  // The first match within `stretch` of `line` that starts at or after `from`, its replacement
  // written to `replacement`. A match may be empty.
  virtual std::optional<TextMatch> Find(std::u16string_view line, TextStretch stretch,
                                        std::size_t from, std::u16string& replacement) = 0;
  // True once the engine gave up on a search (a regular expression reached the engine's limits):
  // the nothing it found then proves nothing, and no result of the search is to be used.
  virtual bool Failed() const { return false; }
};

// The searched text itself, letter case folded unless `matchCase`; the replacement as given.
class LiteralMatcher : public TextMatcher {
 public:
  LiteralMatcher(std::u16string what, std::u16string with, bool matchCase);
  std::optional<TextMatch> Find(std::u16string_view line, TextStretch stretch, std::size_t from,
                                std::u16string& replacement) override;

 private:
  std::u16string what_;
  std::u16string folded_;
  std::u16string with_;
  bool matchCase_;
};

// A replacement template with \0 … \9 (the whole match, the groups) and \\ (one backslash)
// filled in from the captured texts; a group that did not take part gives nothing, any other
// backslash stays as it is.
std::u16string ExpandReplacement(std::u16string_view pattern,
                                 const std::vector<std::u16string_view>& groups);

// The next match at or after `from` in `line` that lies within [scopeStart, scopeEnd) and, with
// whole words, neither begins nor ends inside a word. Nothing, too, once the matcher Failed().
std::optional<TextMatch> FindInLine(std::u16string_view line, std::size_t from,
                                    std::size_t scopeStart, std::size_t scopeEnd,
                                    TextMatcher& matcher, const ReplaceOptions& options,
                                    std::u16string& replacement);

// Every match of `line` within [scopeStart, scopeEnd) replaced; the number of replacements.
// `out` receives the new line only when something was replaced.
std::size_t ReplaceInLine(std::u16string_view line, std::size_t scopeStart, std::size_t scopeEnd,
                          TextMatcher& matcher, const ReplaceOptions& options, std::u16string& out);

// The lines of a text (lines separated by '\n') that a replace all changes, and how often.
struct ChangedLine {
  std::size_t index = 0;
  std::size_t start = 0;      // where the line starts in the text
  std::size_t oldLength = 0;  // its length before
  std::u16string text;
};
struct ReplaceAllResult {
  std::size_t replacements = 0;
  std::vector<ChangedLine> lines;  // in order
  // The line on which the matcher gave up; nothing is replaced then.
  std::optional<std::size_t> failedLine;
  bool cancelled = false;  // stopped by the user; nothing is replaced then
};

// How far a long replace all is, and how it is stopped; both may be left out. Called from the
// thread the replace all runs on.
struct ReplaceProgress {
  // `done` of `total` characters of the range searched, after each line.
  std::function<void(std::size_t done, std::size_t total)> report;
  const std::atomic<bool>* cancel = nullptr;  // looked at after each line
};

// Replace all over `text`, limited to the editor positions [scopeStart, scopeEnd). A matcher that
// gives up stops it: a replacement of only what could be searched would be a wrong one.
ReplaceAllResult ReplaceAll(std::u16string_view text, std::size_t scopeStart, std::size_t scopeEnd,
                            TextMatcher& matcher, const ReplaceOptions& options,
                            const ReplaceProgress& progress = {});

// "Zamieniono 3 wystąpienia." and the like, in UTF-8.
std::string ReplacedCountText(std::size_t count);

}  // namespace klatkarz
