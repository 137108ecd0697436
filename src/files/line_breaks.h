#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klatkarz::files {

// What ends a line of a text file; None only after a last line without a break.
enum class LineBreak { None, CrLf, Lf, Cr };

// A text as lines (bytes, without their breaks) and the break after each line.
struct BrokenLines {
  std::vector<std::string> lines;
  std::vector<LineBreak> breaks;  // one per line
};

// CR LF, LF and a lone CR each end a line. A final break gives no empty line after it.
BrokenLines SplitLines(std::string_view bytes);

// The bytes of the lines with their breaks.
std::string JoinLines(const BrokenLines& text);

// The most common break of the text (CR LF on a tie or when there is none): the one new lines
// get.
LineBreak DominantBreak(const std::vector<LineBreak>& breaks);

// Gives `lines`, an edited version of `original`'s lines, the breaks they had: a line that is
// still there (matched in order, by the unchanged lines around it) keeps its break, and so does a
// line edited in place (as many lines between two kept ones as before). Other lines get the
// original's dominant break. The last line has a break exactly when `finalBreak` is set.
BrokenLines CarryBreaks(const BrokenLines& original, std::vector<std::string> lines,
                        bool finalBreak);

}  // namespace klatkarz::files
