#pragma once

#include <string>

#include "checks/subtitle_checks.h"

namespace klatkarz {

// The row the problem list shows, in UTF-8, numbering lines from 1:
// "Linia 12: początek po końcu ({3016}{41})".
std::string DescribeProblem(const SubtitleProblem& problem);

}  // namespace klatkarz
