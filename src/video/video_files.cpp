/*
 * Derives a subtitle path from a video path and turns a "text|patterns" filter into Qt name
 * filters, by string work alone without touching the disk.
 */
#include "video/video_files.h"

namespace klatkarz {

namespace {

constexpr size_t kLongestVideoPath = 508;

// Keeps empty fields, so "a;b;" gives "a", "b" and ""; DialogNameFilters needs that to pair parts
// by position.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) {
      return parts;
    }
    start = end + 1;
  }
}

}  // namespace

std::optional<std::string> SubtitleNameForVideo(const std::string& path) {
  if (path.size() > kLongestVideoPath) {
    return std::nullopt;
  }
  const size_t dot = path.rfind('.');
  return (dot == std::string::npos ? std::string() : path.substr(0, dot + 1)) + "txt";
}

std::vector<std::string> DialogNameFilters(const std::string& filter) {
  const std::vector<std::string> parts = Split(filter, '|');
  std::vector<std::string> filters;
  // A last text with no patterns after it is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string text = parts[i];
    const size_t parenthesis = text.find(" (");
    if (parenthesis != std::string::npos) {
      text.erase(parenthesis);
    }
    std::string patterns;
    for (std::string pattern : Split(parts[i + 1], ';')) {
      // The patterns in kOpenVideoFilter end with ";", which yields an empty last field that must
      // not become a stray space.
      if (pattern.empty()) {
        continue;
      }
      if (pattern == "*.*") {
        pattern = "*";
      }
      patterns += (patterns.empty() ? "" : " ") + pattern;
    }
    filters.push_back(text + " (" + patterns + ")");
  }
  return filters;
}

}  // namespace klatkarz
