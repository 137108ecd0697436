/*
 * Turns the argument list into a request for the window, help, version or a refusal, and picks the
 * files to open from a list of paths. ParseCommandLine leaves the positional arguments unfiltered;
 * ChooseCommandLineFiles reduces such a list to at most one video and one subtitle file by way of
 * HasExtension. The help text is built from the same extension tables that do the matching, so the
 * two stay in step.
 */
#include "program/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "program/version.h"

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

QString JoinExtensions(const auto& table) {
  QStringList names;
  for (std::string_view extension : table)
    names << QString::fromLatin1(extension.data(), static_cast<qsizetype>(extension.size()));
  return names.join(QStringLiteral(", "));
}

// The option as the user wrote it: QCommandLineParser reports only the name, and with single-dash
// words read as long options "-xyz" and "--xyz" both give "xyz".
QString AsWritten(const QString& name, const QStringList& arguments) {
  for (const QString& argument : arguments) {
    // Cut at the equals sign because the parser reports the name alone: "--foo=3" is compared as
    // "--foo".
    const QString bare = argument.section(u'=', 0, 0);
    if (bare == u'-' + name || bare == QStringLiteral("--") + name)
      return bare;
  }
  return QStringLiteral("--") + name;
}

}  // namespace

bool HasExtension(const QString& path, std::string_view extension) {
  const qsizetype n = path.size();
  const qsizetype k = static_cast<qsizetype>(extension.size());
  // The dot needs a place of its own. For ".avi" n is 4 and k is 3, so the dot is looked for at
  // index 0; for "avi" both are 3 and the path is turned down.
  if (k >= n)
    return false;
  if (path[n - k - 1] != u'.')
    return false;
  for (qsizetype i = 0; i < k; ++i) {
    const char16_t c = path[n - k + i].unicode();
    // The range check must come first, since ToLowerAscii narrows to one byte: U+0161 would become
    // 0x61 and pass for the letter "a".
    if (c > 0x7f || ToLowerAscii(c) != ToLowerAscii(extension[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

std::vector<CommandLineFile> ChooseCommandLineFiles(const QStringList& arguments) {
  std::vector<CommandLineFile> files;
  // One flag per kind keeps the first match. The tables share no extension, so an argument adds at
  // most one entry: "a.srt b.avi c.mkv" gives a.srt, then b.avi.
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

CommandLineRequest ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-version" is an option, not the letters v, e, r, ...; Qt's own "-reverse" must never read as
  // -v before the application has taken it out.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // An unknown option fails the parse, yet the known ones are still read.
  const bool parsed = parser.parse(arguments);

  CommandLineRequest request;
  // Filled in whatever the action turns out to be, so a caller has to look at the action first.
  request.files = parser.positionalArguments();
  if (parser.isSet(help)) {
    request.action = CommandLineRequest::Action::ShowHelp;
  } else if (parser.isSet(version)) {
    request.action = CommandLineRequest::Action::ShowVersion;
  } else if (!parsed) {
    request.action = CommandLineRequest::Action::Refuse;
    for (const QString& name : parser.unknownOptionNames())
      request.refusal +=
          QStringLiteral("klatkarz: nieznana opcja %1\n").arg(AsWritten(name, arguments));
    request.refusal += QStringLiteral("Więcej: klatkarz --help\n");
  }
  return request;
}

QString CommandLineHelpText() {
  return QStringLiteral(
             "Użycie: klatkarz [opcje] [plik...]\n"
             "\n"
             "Klatkarz, edytor napisów do filmów w formacie klatkowym {start}{koniec}tekst.\n"
             "Spośród plików otwiera pierwszy plik napisów i pierwszy plik wideo; pozostałe "
             "pomija.\n"
             "  pliki napisów: %1\n"
             "  pliki wideo: %2\n"
             "\n"
             "Opcje:\n"
             "  -h, --help       pokazuje tę pomoc\n"
             "  -v, --version    pokazuje wersję programu\n"
             "  --               dalsze argumenty są plikami, także gdy zaczynają się od \"-\"\n")
      .arg(JoinExtensions(SubtitleExtensions), JoinExtensions(VideoExtensions));
}

QString CommandLineVersionText() {
  return QStringLiteral("Klatkarz %1 (build %2)\n")
      .arg(QLatin1String(VersionNumber), QLatin1String(BuildNumber));
}

}  // namespace klatkarz
