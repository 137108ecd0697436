#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace klatkarz {

// {start}{end}text. An empty line counts as a frame line that every command passes over.
bool IsFrameLine(std::string_view line);
std::string GetStartFrame(std::string_view line);
std::string GetEndFrame(std::string_view line);
std::string GetLineText(std::string_view line);
// An end frame of 0 is written as an empty group.
std::string MakeFrameLine(int32_t start, int32_t end, std::string_view text);
// The same with the end always written, so an end at frame 0 stays one ("{0}{0}text").
std::string MakeFrameLineWithEnd(int32_t start, int32_t end, std::string_view text);

// A non-empty frame line taken apart and its groups read as numbers.
struct FrameParts {
  int32_t start = 0;
  int32_t end = 0;
  std::string text;
};
FrameParts SplitFrameLine(std::string_view line);

}  // namespace klatkarz
