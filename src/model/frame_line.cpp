/*
 * Takes lines of the form {start}{end}text apart by looking for closing braces, and puts them
 * together again. Only `IsFrameLine` checks the shape; the getters and `SplitFrameLine` assume it
 * and return whatever lies between the positions they find.
 */
#include "model/frame_line.h"

#include "model/numbers.h"

namespace klatkarz {

bool IsFrameLine(std::string_view line) {
  if (line.empty())
    return true;
  if (line[0] != '{')
    return false;
  const std::size_t first = line.find('}', 1);
  if (first == std::string_view::npos)
    return false;
  if (first + 1 >= line.size() || line[first + 1] != '{')
    return false;
  return line.find('}', first + 2) != std::string_view::npos;
}

// The first character is dropped unseen, and without a closing brace everything after it is
// returned.
std::string GetStartFrame(std::string_view line) {
  if (line.empty())
    return {};
  std::size_t k = line.find('}', 1);
  if (k == std::string_view::npos)
    k = line.size();
  return std::string(line.substr(1, k - 1));
}

std::string GetEndFrame(std::string_view line) {
  if (line.empty())
    return {};
  std::size_t k = line.find('}', 1);
  if (k == std::string_view::npos)
    k = line.size();
  // In "{10}{20}Hi" k is 3, so `GetStartFrame` receives "{20}Hi" and returns "20".
  return GetStartFrame(k + 1 <= line.size() ? line.substr(k + 1) : std::string_view());
}

std::string GetLineText(std::string_view line) {
  const std::size_t k = line.find('}', 1);
  if (k == std::string_view::npos)
    return {};
  const std::size_t m = line.find('}', k + 1);
  if (m == std::string_view::npos)
    return {};
  return std::string(line.substr(m + 1));
}

std::string MakeFrameLineWithEnd(int32_t start, int32_t end, std::string_view text) {
  std::string out = MakeFrameLine(start, end, text);
  // A zero end comes back as "{5}{}text": the first closing brace is at 2, so the 0 goes in at 4,
  // inside the second group.
  if (end == 0)
    out.insert(out.find('}') + 2, 1, '0');
  return out;
}

std::string MakeFrameLine(int32_t start, int32_t end, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 24);
  out += '{';
  out += std::to_string(start);
  out += "}{";
  if (end != 0)
    out += std::to_string(end);
  out += '}';
  out += text;
  return out;
}

FrameParts SplitFrameLine(std::string_view line) {
  return {ReadInteger(GetStartFrame(line)), ReadInteger(GetEndFrame(line)), GetLineText(line)};
}

}  // namespace klatkarz
