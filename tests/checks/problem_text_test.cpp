/*
 * Compares the Polish sentence DescribeProblem makes of a problem with the exact text expected.
 * The problems are filled in by hand, without running a check, so each row sets just the fields
 * its kind of sentence uses. The rows together pin down line numbers, plural forms, decimal commas
 * and rounding.
 */
#include "checks/problem_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klatkarz {
namespace {

// A row's problem counts lines from 0 and its text from 1: .line = 11 reads "Linia 12".
struct TextCase {
  const char* name;
  SubtitleProblem problem;
  std::string text;
};

// The rows get numbers as test names, since no name generator is given below, so this printed name
// is what tells which row failed.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class TextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTable, Row) {
  EXPECT_EQ(DescribeProblem(GetParam().problem), GetParam().text);
}

// Fields not named here keep their defaults. The named ones must follow their order in
// SubtitleProblem, or the initialiser does not compile.
SubtitleProblem Timed(ProblemKind kind, int64_t frames, double seconds, int64_t limit) {
  return {.line = 4, .kind = kind, .frames = frames, .seconds = seconds, .limitFrames = limit};
}

// The speed is passed in beside the count and the time, not worked out here, so a row must keep
// them in step: 30 characters in 0.8 s are 37.5 a second.
SubtitleProblem Fast(std::size_t characters, double seconds, double cps, double limit) {
  return {.line = 0,
          .kind = ProblemKind::TooFast,
          .seconds = seconds,
          .characters = characters,
          .charactersPerSecond = cps,
          .limitCharactersPerSecond = limit};
}

INSTANTIATE_TEST_SUITE_P(
    Problems, TextTable,
    ::testing::Values(
        TextCase{"NotFrameLine",
                 {.line = 0, .kind = ProblemKind::NotFrameLine},
                 "Linia 1: to nie jest linia {początek}{koniec}tekst"},
        TextCase{"StartAfterEnd",
                 {.line = 11, .kind = ProblemKind::StartAfterEnd, .start = 3016, .end = 41},
                 "Linia 12: początek po końcu ({3016}{41})"},
        TextCase{"Overlap",
                 {.line = 11,
                  .kind = ProblemKind::StartsBeforePreviousEnds,
                  .start = 150,
                  .previousLine = 9,
                  .previousStart = 100,
                  .previousEnd = 200},
                 "Linia 12: początek ({150}) przed końcem napisu z linii 10 ({100}{200})"},
        TextCase{"OverlapPreviousWithoutEnd",
                 {.line = 1,
                  .kind = ProblemKind::StartsBeforePreviousEnds,
                  .start = -5,
                  .previousLine = 0,
                  .previousStart = 100},
                 "Linia 2: początek ({-5}) przed końcem napisu z linii 1 ({100}{})"},
        TextCase{"TooShort", Timed(ProblemKind::TooShort, 10, 0.4, 18),
                 "Linia 5: za krótko na ekranie: 10 klatek (0,4 s), najmniej 18 klatek"},
        TextCase{"TooShortOneFrame", Timed(ProblemKind::TooShort, 1, 1 / 23.976, 17),
                 "Linia 5: za krótko na ekranie: 1 klatka (0,04 s), najmniej 17 klatek"},
        TextCase{"TooShortNoFrames", Timed(ProblemKind::TooShort, 0, 0, 22),
                 "Linia 5: za krótko na ekranie: 0 klatek (0 s), najmniej 22 klatki"},
        TextCase{"TooLong", Timed(ProblemKind::TooLong, 200, 8, 175),
                 "Linia 5: za długo na ekranie: 200 klatek (8 s), najwyżej 175 klatek"},
        TextCase{"TooLongFewForms", Timed(ProblemKind::TooLong, 224, 8.96, 212),
                 "Linia 5: za długo na ekranie: 224 klatki (8,96 s), najwyżej 212 klatek"},
        TextCase{"TooFast", Fast(30, 0.8, 37.5, 25),
                 "Linia 1: za szybko do przeczytania: 30 znaków w 0,8 s (37,5 zn./s), "
                 "najwyżej 25 zn./s"},
        TextCase{"TooFastFewForms", Fast(23, 0.5, 46, 17.5),
                 "Linia 1: za szybko do przeczytania: 23 znaki w 0,5 s (46 zn./s), "
                 "najwyżej 17,5 zn./s"},
        TextCase{"TooFastRounded", Fast(2, 1 / 25.0, 50.04, 25),
                 "Linia 1: za szybko do przeczytania: 2 znaki w 0,04 s (50 zn./s), "
                 "najwyżej 25 zn./s"}));

}  // namespace
}  // namespace klatkarz
