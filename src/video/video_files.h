#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klatkarz {

// The text file that belongs to a video: everything up to and including the last "." of the
// path (a "." of a folder name counts too) followed by "txt"; a path without "." gives "txt".
// Paths longer than 508 bytes give no name.
std::optional<std::string> SubtitleNameForVideo(const std::string& path);

// Whether `path` ends in "." + `extension`, ASCII letters compared without regard to case.
bool HasExtension(const std::string& path, const std::string& extension);

inline const std::vector<std::string>& VideoExtensions() {
  static const std::vector<std::string> extensions{
      "avi", "mpg", "mpe", "mpeg", "mov", "asf", "m1v", "mp2", "ivf", "mp2v", "mpa", "mpv2", "qt"};
  return extensions;
}

inline const std::vector<std::string>& SubtitleExtensions() {
  static const std::vector<std::string> extensions{"sub", "txt"};
  return extensions;
}

// What the command line asks to open, in the order it is to be opened: the first argument
// with a video extension and the first with a subtitle extension, each where it stands.
// Arguments of other extensions, later ones of a kind already taken and arguments longer than
// 1023 bytes are passed over.
struct CommandLineFile {
  enum class Kind { Video, Subtitles };
  Kind kind;
  std::string path;
  bool operator==(const CommandLineFile&) const = default;
};
std::vector<CommandLineFile> PlanCommandLine(const std::vector<std::string>& arguments);

// The video file dialog: default suffix and filter in the "text|patterns|text|patterns" form.
inline constexpr const char* kOpenVideoDefaultSuffix = "avi";
inline constexpr const char* kOpenVideoFilter =
    "Pliki wideo "
    "(*.avi;*.mpg;*.mpe;*mpeg;*.mov;*.asf;*.m1v;*.mp2;*.ivf;*.mp2v;*.mpa;*.mpv2;*.qt;)|*.avi;*.mpg;"
    "*"
    ".mpe;*mpeg;*.mov;*.asf;*.m1v;*.mp2;*.ivf;*.mp2v;*.mpa;*.mpv2;*.qt;|Wszystkie pliki (*.*)|*.*";

// A "text|patterns|..." filter as Qt's file dialog takes it: one entry per pair, the text
// before its parenthesis followed by the patterns in parentheses, separated by spaces (Qt reads
// the patterns from there); "*.*" becomes "*", which also takes names without a dot.
std::vector<std::string> DialogNameFilters(const std::string& filter);

}  // namespace klatkarz
