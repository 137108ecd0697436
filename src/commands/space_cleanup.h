/*
 * Removes surplus spaces from text, with functions for a single string and operations that apply
 * such a clean-up to the lines of a range.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/line_list.h"
#include "model/line_range.h"

namespace klatkarz {

bool IsBetweenDigits(std::string_view text, std::size_t pos);
bool IsNextToBar(std::string_view text, std::size_t pos);
std::size_t CountFollowingSpaces(std::string_view text, std::size_t pos);

// One line each, as the range operations below rewrite it.
std::string WithoutDoubleSpaces(std::string_view line);
std::string WithoutSpacesBetweenDigits(std::string_view line);
// One space of a run goes on either side: "a  | b" becomes "a |b".
std::string WithoutSpacesAroundBar(std::string_view line);

void RemoveDoubleSpaces(LineList& lines, LineRange range);
void RemoveSpacesBetweenDigits(LineList& lines, LineRange range);
void RemoveSpacesAroundBar(LineList& lines, LineRange range);
void RemoveTrailingSpaces(LineList& lines, LineRange range);

}  // namespace klatkarz
