/*
 * Words the findings of the subtitle check in Polish for the user. Description writes the sentence
 * for one problem, and the functions that describe a problem or look for the longest text all go
 * through it, so their wording agrees. ProblemKindName gives the general name of a kind, without
 * numbers. Line indexes count from 0 in the data and from 1 in the text.
 */
#include "checks/problem_text.h"

#include <cstdio>
#include <string_view>

#include "model/frame_line.h"

namespace klatkarz {

namespace {

// Polish nouns after a count: 1 klatka, 2 klatki, 5 klatek, 22 klatki, 112 klatek.
std::string Counted(int64_t n, std::string_view one, std::string_view few, std::string_view many) {
  // The last two digits decide the teens: 22 ends in 2 and takes the few form, while 112 leaves 12
  // and keeps the many form.
  const int64_t tens = n % 100;
  const int64_t units = n % 10;
  std::string_view noun = many;
  // Only 1 itself is singular; 21 and 101 take the many form.
  if (n == 1)
    noun = one;
  else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
    noun = few;
  return std::to_string(n) + " " + std::string(noun);
}

std::string Frames(int64_t n) {
  return Counted(n, "klatka", "klatki", "klatek");
}

// At most `decimals` places, a decimal comma, no trailing zeros: 0,4 / 8 / 37,5.
std::string Decimal(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  const std::size_t point = text.find('.');
  // Without a point, as with no decimals, trimming would eat real zeros and turn 120 into 12.
  if (point == std::string::npos)
    return text;
  // Stops at the point at the latest: 0.40 becomes 0,4, while 8.00 shrinks to "8." and then loses
  // the point as well.
  while (text.back() == '0')
    text.pop_back();
  if (text.back() == '.')
    text.pop_back();
  else
    text[point] = ',';
  return text;
}

std::string Seconds(double seconds) {
  return Decimal(seconds, 2) + " s";
}

// Each kind reads just the fields that belong to it, such as the word for a misspelling. Sentences
// start in lower case because DescribeProblem puts them after "Linia N: ".
std::string Description(const SubtitleProblem& p) {
  switch (p.kind) {
    case ProblemKind::NotFrameLine:
      return "to nie jest linia {początek}{koniec}tekst";
    case ProblemKind::StartAfterEnd:
      // The empty text leaves just the frames to show.
      return "początek po końcu (" + MakeFrameLine(p.start, p.end, "") + ")";
    case ProblemKind::StartsBeforePreviousEnds:
      return "początek ({" + std::to_string(p.start) + "}) przed końcem napisu z linii " +
             std::to_string(p.previousLine + 1) + " (" +
             MakeFrameLine(p.previousStart, p.previousEnd, "") + ")";
    case ProblemKind::TooShort:
      return "za krótko na ekranie: " + Frames(p.frames) + " (" + Seconds(p.seconds) +
             "), najmniej " + Frames(p.limitFrames);
    case ProblemKind::TooLong:
      return "za długo na ekranie: " + Frames(p.frames) + " (" + Seconds(p.seconds) +
             "), najwyżej " + Frames(p.limitFrames);
    case ProblemKind::TooFast:
      return "za szybko do przeczytania: " +
             Counted(static_cast<int64_t>(p.characters), "znak", "znaki", "znaków") + " w " +
             Seconds(p.seconds) + " (" + Decimal(p.charactersPerSecond, 1) + " zn./s), najwyżej " +
             Decimal(p.limitCharactersPerSecond, 1) + " zn./s";
    case ProblemKind::Misspelt:
      return "możliwy błąd pisowni: „" + p.word + "”";
  }
  return {};
}

}  // namespace

// A new kind needs a case here and in Description; without one, both return an empty string.
std::string ProblemKindName(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::NotFrameLine:
      return "To nie jest linia {początek}{koniec}tekst";
    case ProblemKind::StartAfterEnd:
      return "Początek po końcu";
    case ProblemKind::StartsBeforePreviousEnds:
      return "Początek przed końcem poprzedniego napisu";
    case ProblemKind::TooShort:
      return "Za krótko na ekranie";
    case ProblemKind::TooLong:
      return "Za długo na ekranie";
    case ProblemKind::TooFast:
      return "Za szybko do przeczytania";
    case ProblemKind::Misspelt:
      return "Możliwy błąd pisowni";
  }
  return {};
}

std::string DescribeProblem(const SubtitleProblem& problem) {
  return "Linia " + std::to_string(problem.line + 1) + ": " + Description(problem);
}

std::string DescribeProblemAlone(const SubtitleProblem& problem) {
  return Description(problem);
}

// An overlap names both lines, the earlier subtitle first: indexes 3 and 4 give "4 i 5". A
// negative previousLine means there is no other line to name.
std::string ProblemLines(const SubtitleProblem& problem) {
  const std::string line = std::to_string(problem.line + 1);
  if (problem.kind != ProblemKind::StartsBeforePreviousEnds || problem.previousLine < 0)
    return line;
  return std::to_string(problem.previousLine + 1) + " i " + line;
}

}  // namespace klatkarz

namespace klatkarz {

// Returns an index, or -1 for an empty list. Length is counted in bytes, so a Polish letter that
// takes two counts twice, and the result need not be the widest on screen.
int LongestDescription(const std::vector<SubtitleProblem>& problems) {
  int longest = -1;
  std::size_t longestSize = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const std::size_t size = Description(problems[i]).size();
    // The first problem is taken even if its text is empty; on a tie the earlier one stays.
    if (longest < 0 || size > longestSize) {
      longest = static_cast<int>(i);
      longestSize = size;
    }
  }
  return longest;
}

}  // namespace klatkarz
