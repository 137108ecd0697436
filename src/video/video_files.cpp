#include "video/video_files.h"

#include <cctype>

namespace klatkarz {

namespace {

constexpr size_t kLongestVideoPath = 508;
constexpr size_t kLongestArgument = 1023;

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

bool MatchesAny(const std::string& path, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    if (HasExtension(path, extension)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> SubtitleNameForVideo(const std::string& path) {
  if (path.size() > kLongestVideoPath) {
    return std::nullopt;
  }
  const size_t dot = path.rfind('.');
  return (dot == std::string::npos ? std::string() : path.substr(0, dot + 1)) + "txt";
}

bool HasExtension(const std::string& path, const std::string& extension) {
  const size_t n = path.size();
  const size_t k = extension.size();
  if (k >= n || path[n - k - 1] != '.') {
    return false;
  }
  for (size_t i = 0; i < k; ++i) {
    const auto a = static_cast<unsigned char>(path[n - k + i]);
    const auto b = static_cast<unsigned char>(extension[i]);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    if (lower(a) != lower(b)) {
      return false;
    }
  }
  return true;
}

std::vector<CommandLineFile> PlanCommandLine(const std::vector<std::string>& arguments) {
  std::vector<CommandLineFile> plan;
  bool video = false;
  bool subtitles = false;
  for (const std::string& argument : arguments) {
    if (argument.size() > kLongestArgument) {
      continue;
    }
    if (!video && MatchesAny(argument, VideoExtensions())) {
      video = true;
      plan.push_back({CommandLineFile::Kind::Video, argument});
    }
    if (!subtitles && MatchesAny(argument, SubtitleExtensions())) {
      subtitles = true;
      plan.push_back({CommandLineFile::Kind::Subtitles, argument});
    }
  }
  return plan;
}

std::vector<std::string> DialogNameFilters(const std::string& filter) {
  const std::vector<std::string> parts = Split(filter, '|');
  std::vector<std::string> filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string text = parts[i];
    const size_t parenthesis = text.find(" (");
    if (parenthesis != std::string::npos) {
      text.erase(parenthesis);
    }
    std::string patterns;
    for (std::string pattern : Split(parts[i + 1], ';')) {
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
