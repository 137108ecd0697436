#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/converted_document.h"
#include "model/frame_rate.h"

namespace klatkarz {

// SubRip lines (without line breaks; a CR left at a line's end is ignored) to a frame document.
// Each block is a number line, a time line "H:MM:SS,mmm --> H:MM:SS,mmm" (hours of any length, a
// leading "-" for times before zero) and its rows up to an empty line; the rows become one
// "|"-joined text. A line of blanks counts as an empty line, as players take it. A block with no
// number, a broken arrow or time, anything after the end time, an end before its start, or no
// empty line before the next block is kept as text lines.
ConvertedDocument ReadSubRip(const std::vector<std::string>& lines, FrameRate rate);

// A frame document to SubRip lines, numbered from 1; the last line is the empty line that ends
// the last block. Lines and text rows that are empty or blanks only are left out (players end a
// subtitle there), and so is the rate header; runs of other lines that are not frame lines are
// written as they are, followed by an empty line. A subtitle without an end frame lasts
// `missingEndFrames` frames, but not past the next subtitle's start.
std::vector<std::string> WriteSubRip(const std::vector<std::string>& frameLines, FrameRate rate,
                                     int32_t missingEndFrames);
// The same as the bytes of a file, every line (the last empty one too) ended by `lineBreak`.
std::string WriteSubRipFile(const std::vector<std::string>& frameLines, FrameRate rate,
                            int32_t missingEndFrames, std::string_view lineBreak);
// The same over lines that stay where they are (a file's text split in place), so a large file
// needs no string per line. `textRuns`, when given, receives the line numbers (from 1) where each
// run of lines written as they are begins.
std::string WriteSubRipFile(std::span<const std::string_view> frameLines, FrameRate rate,
                            int32_t missingEndFrames, std::string_view lineBreak,
                            std::vector<int>* textRuns = nullptr);

}  // namespace klatkarz
