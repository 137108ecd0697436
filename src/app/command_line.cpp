/*
 * Picks the first video file and the first subtitle file out of the arguments, judging by the
 * extension alone and keeping the arguments' order.
 */
#include "app/command_line.h"

namespace klatkarz {
namespace {

char ToLowerAscii(char16_t c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

bool MatchesAny(const QString& path, const auto& table) {
  for (std::string_view extension : table) {
    if (HasExtension(path, extension))
      return true;
  }
  return false;
}

}  // namespace

bool HasExtension(const QString& path, std::string_view extension) {
  const qsizetype n = path.size();
  const qsizetype k = static_cast<qsizetype>(extension.size());
  // One character more than the extension is needed, for the dot: "srt" (3 and 3) fails, ".srt"
  // passes with its dot at index 0.
  if (k >= n)
    return false;
  if (path[n - k - 1] != u'.')
    return false;
  for (qsizetype i = 0; i < k; ++i) {
    const char16_t c = path[n - k + i].unicode();
    // The range test comes first because the cast to char keeps only the low byte: U+0173 would
    // otherwise turn into 's'.
    if (c > 0x7f || ToLowerAscii(c) != ToLowerAscii(extension[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

std::vector<CommandLineFile> ChooseCommandLineFiles(const QStringList& arguments) {
  std::vector<CommandLineFile> files;
  bool videoSeen = false;
  bool subtitlesSeen = false;
  for (const QString& argument : arguments) {
    if (!videoSeen && MatchesAny(argument, VideoExtensions)) {
      videoSeen = true;
      files.push_back({CommandLineFile::Kind::Video, argument});
    }
    if (!subtitlesSeen && MatchesAny(argument, SubtitleExtensions)) {
      subtitlesSeen = true;
      files.push_back({CommandLineFile::Kind::Subtitles, argument});
    }
  }
  return files;
}

}  // namespace klatkarz
