/*
 * Checks replacing text in subtitle lines held as UTF-16. ReplaceAll asks a TextMatcher for
 * matches and returns only the changed lines with a count, so Apply here puts the whole text
 * together again for comparison. LiteralMatcher covers plain searches, while two small matchers
 * defined here imitate an expression engine that finds empty matches or gives up. The rest covers
 * the selection, the stretches that may be searched, group references, progress with cancelling,
 * and the Polish wording of the count.
 */
#include "commands/replace_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace klatkarz {
namespace {

// The whole text after a literal replace all, and how many were replaced.
struct Replaced {
  std::u16string text;
  std::size_t count = 0;
  // Lets one EXPECT_EQ compare text and count together, so a right text with a wrong count still
  // fails.
  bool operator==(const Replaced&) const = default;
};

std::u16string Apply(std::u16string_view text, const ReplaceAllResult& result) {
  std::u16string out;
  std::size_t index = 0;
  std::size_t next = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(u'\n', start);
    const bool last = end == std::u16string_view::npos;
    if (last)
      end = text.size();
    if (next < result.lines.size() && result.lines[next].index == index)
      out += result.lines[next++].text;
    else
      out += text.substr(start, end - start);
    // The last line has no line break after it, so the loop ends before adding one. A text that
    // ends in a break still gets its final empty line.
    if (last)
      break;
    out += u'\n';
    start = end + 1;
    ++index;
  }
  return out;
}

// The scope is the half-open range from scopeStart to scopeEnd in UTF-16 units. The default end,
// npos, is cut down to the text's size before it reaches ReplaceAll.
Replaced ReplaceLiteral(std::u16string_view text, std::u16string what, std::u16string with,
                        const ReplaceOptions& options, std::size_t scopeStart = 0,
                        std::size_t scopeEnd = std::u16string::npos) {
  LiteralMatcher matcher(std::move(what), std::move(with), options.matchCase);
  const ReplaceAllResult result =
      ReplaceAll(text, scopeStart, std::min(scopeEnd, text.size()), matcher, options);
  return {Apply(text, result), result.replacements};
}

struct OptionCase {
  const char16_t* name;
  std::u16string text;
  std::u16string what;
  std::u16string with;
  ReplaceOptions options;
  Replaced expected;
};

TEST(ReplaceText, ReplaceAllWithTheOptions) {
  // The three flags are, in order, matching case, whole words only, and leaving the codes in
  // braces alone.
  const ReplaceOptions plain{false, false, true};
  const ReplaceOptions matchCase{true, false, true};
  const ReplaceOptions wholeWords{false, true, true};
  const ReplaceOptions everywhere{false, false, false};
  // In the frame code case only the 12 in the text of the first line changes, so the count is 1.
  // In the bar case "|" ends a word. Where the replacement holds the searched text, the search
  // must go on after what was inserted: "aa" becomes "aaaa" with two replacements and does not
  // grow without end.
  const OptionCase cases[] = {
      {u"case folded",
       u"{1}{2}Kot i KOT|kot",
       u"kot",
       u"pies",
       plain,
       {u"{1}{2}pies i pies|pies", 3}},
      {u"Polish letters folded", u"{1}{2}ŻÓŁW żółw", u"żółw", u"ż", plain, {u"{1}{2}ż ż", 2}},
      {u"case kept",
       u"{1}{2}Kot i KOT|kot",
       u"kot",
       u"pies",
       matchCase,
       {u"{1}{2}Kot i KOT|pies", 1}},
      {u"whole words",
       u"{1}{2}kot kotek młotkot kot.",
       u"kot",
       u"pies",
       wholeWords,
       {u"{1}{2}pies kotek młotkot pies.", 2}},
      {u"whole words by the bar", u"{1}{2}kot|kot", u"kot", u"X", wholeWords, {u"{1}{2}X|X", 2}},
      {u"frame codes kept",
       u"{12}{34}12 34\n{34}{12}x",
       u"12",
       u"99",
       plain,
       {u"{12}{34}99 34\n{34}{12}x", 1}},
      {u"style codes kept",
       u"{1}{2}{y:i}i {c:$0000FF}c",
       u"i",
       u"oraz",
       wholeWords,
       {u"{1}{2}{y:i}oraz {c:$0000FF}c", 1}},
      {u"not a code is text", u"{1}{2}{xyz}", u"xyz", u"abc", plain, {u"{1}{2}{abc}", 1}},
      {u"codes too, when asked",
       u"{12}{34}{y:i}12",
       u"12",
       u"99",
       everywhere,
       {u"{99}{34}{y:i}99", 2}},
      {u"a match never spans a code",
       u"{1}{2}ab{y:i}cd",
       u"bc",
       u"X",
       plain,
       {u"{1}{2}ab{y:i}cd", 0}},
      {u"replacement holding the text", u"{1}{2}aa", u"a", u"aa", plain, {u"{1}{2}aaaa", 2}},
      {u"deleted", u"{1}{2}a-b-c", u"-", u"", plain, {u"{1}{2}abc", 2}},
      {u"empty search", u"{1}{2}abc", u"", u"x", plain, {u"{1}{2}abc", 0}},
      {u"line without frames", u"kot\n\nkot", u"kot", u"pies", plain, {u"pies\n\npies", 2}},
  };
  for (const OptionCase& c : cases) {
    const std::u16string name = c.name;
    // Copying each UTF-16 unit into a char is enough here because the case names are plain ASCII.
    EXPECT_EQ(ReplaceLiteral(c.text, c.what, c.with, c.options), c.expected)
        << std::string(name.begin(), name.end());
  }
}

// A match counts only if it lies wholly in the selection. Here start is 17 and end is 32, while
// the words stand at 6, 16, 20 and 30, each three units long. The one at 16 begins too early and
// the one at 30 ends at 33, which leaves the one at 20. The second call widens the scope to 16 and
// 33, and all three are replaced.
TEST(ReplaceText, OnlyWithinTheSelection) {
  const std::u16string text = u"{1}{2}kot\n{3}{4}kot kot\n{5}{6}kot";
  // From the middle of the second line's first "kot" to the middle of the third line.
  const std::size_t start = text.find(u"kot kot") + 1;
  const std::size_t end = text.rfind(u"kot") + 2;
  EXPECT_EQ(ReplaceLiteral(text, u"kot", u"X", {}, start, end),
            (Replaced{u"{1}{2}kot\n{3}{4}kot X\n{5}{6}kot", 1}));
  const std::size_t wholeThird = text.size();
  EXPECT_EQ(ReplaceLiteral(text, u"kot", u"X", {}, text.find(u"kot kot"), wholeThird),
            (Replaced{u"{1}{2}kot\n{3}{4}X X\n{5}{6}X", 3}));
}

TEST(ReplaceText, StretchesOfSubtitleText) {
  struct Case {
    std::u16string line;
    std::vector<TextStretch> stretches;
  };
  // The pairs are a start and an end just past the last unit. In the third case the frames take 6
  // units and {y:i} takes 5, so "ab" is 11 to 13; {c:$FF} takes 7 more, so "c" is 20 to 21.
  // "abc{1}" does not begin with frames, and there the braces count as text.
  const Case cases[] = {
      {u"{1}{2}abc", {{6, 9}}},
      {u"{1}{}abc", {{5, 8}}},
      {u"{1}{2}{y:i}ab{c:$FF}c", {{11, 13}, {20, 21}}},
      {u"{1}{2}", {}},
      {u"abc{1}", {{0, 6}}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    std::vector<TextStretch> stretches;
    SearchableStretches(c.line, true, stretches);
    EXPECT_EQ(stretches, c.stretches) << std::string(c.line.begin(), c.line.end());
  }
}

// Group 0 is the whole match. A doubled backslash gives one backslash and uses up both, so the 1
// after it stays a plain digit. A backslash before another letter or at the very end is kept, and
// a reference to a group that does not exist gives nothing.
TEST(ReplaceText, ReplacementGroups) {
  const std::vector<std::u16string_view> groups = {u"Jan Kowalski", u"Jan", u"Kowalski"};
  EXPECT_EQ(ExpandReplacement(u"\\2, \\1", groups), u"Kowalski, Jan");
  EXPECT_EQ(ExpandReplacement(u"[\\0]", groups), u"[Jan Kowalski]");
  EXPECT_EQ(ExpandReplacement(u"\\\\1 \\n \\", groups), u"\\1 \\n \\");
  EXPECT_EQ(ExpandReplacement(u"\\7x", groups), u"x");
}

// True when the unit before the position is a high surrogate (D800 to DBFF) and the one at it is a
// low surrogate (DC00 to DFFF). The first two tests keep both indexes within the line, so its
// start and end are never inside a pair.
bool InsidePair(std::u16string_view line, std::size_t at) {
  return at > 0 && at < line.size() && line[at - 1] >= 0xD800 && line[at - 1] < 0xDC00 &&
         line[at] >= 0xDC00 && line[at] < 0xE000;
}

// An empty match wherever it is asked, as "a*" gives; like the expression engine, it finds
// nothing when asked to start inside a character (between the halves of a surrogate pair).
class EmptyMatcher : public TextMatcher {
 public:
  std::optional<TextMatch> Find(std::u16string_view line, TextStretch stretch, std::size_t from,
                                std::u16string& replacement) override {
    // A start equal to stretch.end is still allowed, which is what gives the empty match after the
    // last character.
    if (from > stretch.end || InsidePair(line, from))
      return std::nullopt;
    replacement = u"-";
    return TextMatch{from, 0};
  }
};

// Empty matches are replaced at every character, and a character outside the Basic Multilingual
// Plane (an emoji, two UTF-16 units) is one character.
TEST(ReplaceText, EmptyMatchesStepOverWholeCharacters) {
  struct Case {
    std::u16string text;
    ReplaceOptions options;
    Replaced expected;
  };
  // In "x😀y" the emoji fills units 1 and 2, so the matches are at 0, 1, 3 and 4. Stepping by one
  // unit would ask at 2, where this matcher finds nothing, and the matches after the emoji would
  // be lost. In the third case both stretches get a match at their start and end, and none falls
  // inside {y:i}.
  const Case cases[] = {
      {u"x😀y", {}, {u"-x-😀-y-", 4}},
      {u"😀😀", {}, {u"-😀-😀-", 3}},
      {u"{1}{2}😀{y:i}😀", {}, {u"{1}{2}-😀-{y:i}-😀-", 4}},
      {u"😀 😀", {false, true, true}, {u"-😀- -😀-", 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EmptyMatcher matcher;
    const ReplaceAllResult result = ReplaceAll(c.text, 0, c.text.size(), matcher, c.options);
    EXPECT_EQ((Replaced{Apply(c.text, result), result.replacements}), c.expected);
  }
}

// "!" found literally, but the engine gives up on any line holding "aaaa", as a regular
// expression does when it reaches the engine's limits.
class GivingUpMatcher : public TextMatcher {
 public:
  std::optional<TextMatch> Find(std::u16string_view line, TextStretch stretch, std::size_t from,
                                std::u16string& replacement) override {
    if (line.find(u"aaaa") != std::u16string_view::npos) {
      failed_ = true;
      return std::nullopt;
    }
    // Cutting the line only at its end keeps positions counted from the start of the line, as
    // TextMatch needs, while no match can lie past the stretch.
    const std::size_t at = line.substr(0, stretch.end).find(u'!', from);
    if (at == std::u16string_view::npos)
      return std::nullopt;
    replacement = u"Z";
    return TextMatch{at, 1};
  }
  bool Failed() const override { return failed_; }

 private:
  // Set once and not cleared again, so a matcher that has failed keeps reporting it and a new
  // search needs a new object.
  bool failed_ = false;
};

// A search the engine gave up on is no "not found": a replace all then changes nothing and says
// where it stopped.
TEST(ReplaceText, EngineThatGivesUpReplacesNothing) {
  const std::u16string text = u"x!\naaaa!\ny!";
  GivingUpMatcher matcher;
  const ReplaceAllResult result = ReplaceAll(text, 0, text.size(), matcher, {});
  EXPECT_EQ(result.failedLine, std::optional<std::size_t>(1));
  EXPECT_EQ(result.replacements, 0u);
  EXPECT_TRUE(result.lines.empty());

  GivingUpMatcher fresh;
  std::u16string replacement;
  EXPECT_FALSE(FindInLine(u"aaaa!", 0, 0, 5, fresh, {}, replacement).has_value());
  EXPECT_TRUE(fresh.Failed());
}

// A long replace all says how far it is after each line and stops when told, replacing nothing.
TEST(ReplaceText, ReplaceAllReportsProgressAndStopsWhenTold) {
  const std::u16string text = u"{1}{2}kot\n{3}{4}kot\n{5}{6}kot";
  struct Case {
    const char* name;
    std::size_t stopAfterLines;  // 0: never
    std::size_t replacements;
    bool cancelled;
    // The expected values of done: the offset of each line's end, without its line break. Each
    // line has 9 units, which gives 9, then 9 + 1 + 9 = 19, then 29, the size of the text.
    std::vector<std::size_t> reports;
  };
  const Case cases[] = {
      {"to the end", 0, 3, false, {9, 19, 29}},
      {"stopped after the second line", 2, 0, true, {9, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiteralMatcher matcher(u"kot", u"pies", false);
    std::atomic<bool> cancel{false};
    std::vector<std::size_t> reports;
    ReplaceProgress progress;
    progress.cancel = &cancel;
    // The flag is set from inside the report, so the third line must not be reported any more. The
    // size is at least 1 when compared, which is why a stopAfterLines of 0 never matches.
    progress.report = [&](std::size_t done, std::size_t total) {
      EXPECT_EQ(total, text.size());
      reports.push_back(done);
      if (reports.size() == c.stopAfterLines)
        cancel = true;
    };
    const ReplaceAllResult result = ReplaceAll(text, 0, text.size(), matcher, {}, progress);
    EXPECT_EQ(result.replacements, c.replacements);
    EXPECT_EQ(result.lines.empty(), c.cancelled);
    EXPECT_EQ(result.cancelled, c.cancelled);
    EXPECT_EQ(reports, c.reports);
  }
}

// Polish has three forms: one for 1, one for numbers ending in 2 to 4, and one for the rest. Those
// ending in 12 to 14 belong to the rest, which is why 12 and 22 differ.
TEST(ReplaceText, CountInPolish) {
  EXPECT_EQ(ReplacedCountText(0), "Zamieniono 0 wystąpień.");
  EXPECT_EQ(ReplacedCountText(1), "Zamieniono 1 wystąpienie.");
  EXPECT_EQ(ReplacedCountText(3), "Zamieniono 3 wystąpienia.");
  EXPECT_EQ(ReplacedCountText(12), "Zamieniono 12 wystąpień.");
  EXPECT_EQ(ReplacedCountText(22), "Zamieniono 22 wystąpienia.");
}

}  // namespace
}  // namespace klatkarz
