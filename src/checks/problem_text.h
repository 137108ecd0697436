#pragma once

#include <string>
#include <vector>

#include "checks/subtitle_checks.h"

namespace klatkarz {

// The row the problem list shows, in UTF-8, numbering lines from 1:
// "Linia 12: początek po końcu ({3016}{41})".
std::string DescribeProblem(const SubtitleProblem& problem);
// The same without the line: "początek po końcu ({3016}{41})".
std::string DescribeProblemAlone(const SubtitleProblem& problem);
// The kind's name in the list's menus, in UTF-8, capitalised: "Za długo na ekranie".
std::string ProblemKindName(ProblemKind kind);
// The lines a problem involves, numbered from 1: "12", or "11 i 12" for a subtitle starting
// before the one in line 11 ends.
std::string ProblemLines(const SubtitleProblem& problem);
// The index of the problem with the longest DescribeProblemAlone text, or -1 when there is none:
// a list wide enough for it shows every row whole.
int LongestDescription(const std::vector<SubtitleProblem>& problems);

}  // namespace klatkarz
