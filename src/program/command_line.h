#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <string_view>
#include <vector>

namespace klatkarz {

// Searched in this order; an entry matches only the whole extension ("mpe" never matches ".mpeg").
// The containers of today's films follow the classic ones: the player opens them all.
inline constexpr std::array<std::string_view, 19> VideoExtensions = {
    "avi", "mpg",  "mpe", "mpeg", "mov", "asf", "m1v",  "mp2", "ivf", "mp2v",
    "mpa", "mpv2", "qt",  "mp4",  "m4v", "mkv", "webm", "wmv", "ogv"};
inline constexpr std::array<std::string_view, 3> SubtitleExtensions = {"sub", "txt", "srt"};

// Whether `path` ends in "." + extension, ASCII letters compared without regard to case. A path
// that is nothing but the extension does not match; ".avi" does.
bool HasExtension(const QString& path, std::string_view extension);

// A file the command line names, in the order the arguments give them: the first argument of
// each kind only, the others ignored.
struct CommandLineFile {
  enum class Kind { Video, Subtitles };
  Kind kind;
  QString path;
  bool operator==(const CommandLineFile&) const = default;
};
std::vector<CommandLineFile> ChooseCommandLineFiles(const QStringList& arguments);

// What the window program's command line asks for: the window with the files after the options,
// the help or the version text, or a refusal of an option the program does not know.
struct CommandLineRequest {
  enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };
  Action action = Action::OpenWindow;
  QStringList files;  // the arguments that are not options, in order
  QString refusal;    // for Refuse: the lines to write to standard error
};
// `arguments` begin with the program's name, as QCoreApplication::arguments() gives them.
// --help wins over --version, and both over an unknown option.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// The texts of --help and --version, each ending in a line break.
QString CommandLineHelpText();
QString CommandLineVersionText();

}  // namespace klatkarz
