#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

// A frame text's style groups and the tags of the row-based formats, mapped both ways.
//
// A frame text is rows joined by "|". A group {y:i}, {y:b} or {y:u} at the start of a row styles
// that row; {Y:i}, {Y:b} or {Y:u} at the start of the text styles every row, the way MicroDVD
// players read them. Only a tag that encloses a whole row (or, for the capital groups, the whole
// subtitle: opened at the start of the first row, closed at the end of the last, and used nowhere
// else in it) becomes a group; every other tag, and any other brace group, stays as text. A
// mapping is only made when it reads back the same, so texts round-trip; the one normalisation
// is a single-row text with a capital group, which comes back with the small one (same meaning).

// Empty, or blanks only: such a row ends a SubRip subtitle.
bool IsBlankRow(std::string_view row);

// SubRip rows (<i>, <b>, <u>) to a frame text.
std::string SubRipRowsToText(const std::vector<std::string_view>& rows);
// A frame text to SubRip rows, appended to `out`. Rows that are empty or blanks only are left
// out: such a line ends the subtitle in players, which would then lose the rows after it.
void TextToSubRipRows(std::string_view text, std::vector<std::string>& out);

// MPL2 marks an italic row with a leading "/"; every row italic (two rows or more) becomes {Y:i}.
std::string Mpl2TextToFrameText(std::string_view text);
std::string FrameTextToMpl2Text(std::string_view text);

}  // namespace klatkarz
