/*
 * Pins down how the program reads its command line: what counts as a file extension, which files
 * are picked to open, and how options lead to an action. ParseCommandLine keeps file arguments in
 * order whatever their extension, even "-" or "offscreen", while ChooseCommandLineFiles drops
 * those it knows no kind for. Most tests run a table of cases through one function and print the
 * failing input. The refusal and help texts are checked against their Polish wording, so rewording
 * them means changing the tests too.
 */
#include <gtest/gtest.h>

#include "program/command_line.h"

namespace klatkarz {
namespace {

// The dot is required and the match must reach the end of the name: ".avi" counts, "filmavi" does
// not, and "film.mpeg" fails for "mpe" although it starts the same.
TEST(HasExtension, MatchesTheWholeExtensionAfterADotIgnoringCase) {
  struct Case {
    const char* path;
    const char* extension;
    bool expected;
  };
  const Case cases[] = {
      {"film.avi", "avi", true},   {"b.AVI", "avi", true},      {".avi", "avi", true},
      {"avi", "avi", false},       {"filmavi", "avi", false},   {"film.mpeg", "mpe", false},
      {"film.mpeg", "mpeg", true}, {"film.mp2v", "mp2", false}, {"film.mp2v", "mp2v", true},
      {"a.Txt", "txt", true},      {"film.srt", "txt", false},  {"", "txt", false},
      {"x.tżt", "txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasExtension(QString::fromUtf8(c.path), c.extension), c.expected)
        << c.path << " " << c.extension;
  }
}

TEST(ChooseCommandLineFiles, TakesTheFirstArgumentOfEachKindInOrder) {
  using Kind = CommandLineFile::Kind;
  EXPECT_EQ(ChooseCommandLineFiles({"b.AVI", "a.sub"}),
            (std::vector<CommandLineFile>{{Kind::Video, "b.AVI"}, {Kind::Subtitles, "a.sub"}}));
  EXPECT_EQ(ChooseCommandLineFiles({"a.txt", "b.txt"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "a.txt"}}));
  EXPECT_EQ(ChooseCommandLineFiles({"a.txt", "x.srt", "b.avi", "c.mpg"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "a.txt"}, {Kind::Video, "b.avi"}}));
  EXPECT_EQ(ChooseCommandLineFiles({"film.srt", "b.sub"}),
            (std::vector<CommandLineFile>{{Kind::Subtitles, "film.srt"}}));
  EXPECT_TRUE(ChooseCommandLineFiles({"film.ass", "avi"}).empty());
  EXPECT_EQ(ChooseCommandLineFiles({"film.MP4", "b.mkv"}),
            (std::vector<CommandLineFile>{{Kind::Video, "film.MP4"}}));
}

TEST(ParseCommandLine, ReadsTheOptionsAndKeepsTheFilesInOrder) {
  using Action = CommandLineRequest::Action;
  struct Case {
    QStringList arguments;  // after the program's name
    Action action;
    QStringList files;
  };
  // The cases fix a precedence: help wins over version, and version wins over an unknown option.
  // After "--" even "--help" is a file.
  const Case cases[] = {
      {{}, Action::OpenWindow, {}},
      {{"film.avi", "napisy.txt"}, Action::OpenWindow, {"film.avi", "napisy.txt"}},
      {{"--help"}, Action::ShowHelp, {}},
      {{"-h", "a.txt"}, Action::ShowHelp, {"a.txt"}},
      {{"--version"}, Action::ShowVersion, {}},
      {{"-v"}, Action::ShowVersion, {}},
      {{"-version"}, Action::ShowVersion, {}},
      {{"--version", "--help"}, Action::ShowHelp, {}},
      // Before Qt has taken its own options they are unknown; --version must still answer.
      {{"-platform", "offscreen", "--version"}, Action::ShowVersion, {"offscreen"}},
      {{"--bogus", "a.txt"}, Action::Refuse, {"a.txt"}},
      // A word after one dash is one option, so Qt's -reverse never reads as -v.
      {{"-reverse"}, Action::Refuse, {}},
      {{"--", "-v.txt", "--help"}, Action::OpenWindow, {"-v.txt", "--help"}},
      {{"-", "b.sub"}, Action::OpenWindow, {"-", "b.sub"}},
  };
  for (const Case& c : cases) {
    // The parser expects the program's name as its first argument and leaves it out of the files,
    // so the cases list only what follows it.
    const CommandLineRequest request = ParseCommandLine(QStringList{"klatkarz"} + c.arguments);
    EXPECT_EQ(request.action, c.action) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(request.files, c.files) << c.arguments.join(' ').toStdString();
  }
}

TEST(ParseCommandLine, RefusalNamesEachUnknownOptionAsWritten) {
  const CommandLineRequest request =
      ParseCommandLine({"klatkarz", "-x", "a.txt", "--colour=red", "-reverse"});
  ASSERT_EQ(request.action, CommandLineRequest::Action::Refuse);
  EXPECT_EQ(request.refusal.toStdString(),
            "klatkarz: nieznana opcja -x\n"
            "klatkarz: nieznana opcja --colour\n"
            "klatkarz: nieznana opcja -reverse\n"
            "Więcej: klatkarz --help\n");
}

TEST(CommandLineHelpText, NamesBothOptionsAndEveryExtensionThatOpens) {
  const QString help = CommandLineHelpText();
  EXPECT_TRUE(help.startsWith("Użycie: klatkarz [opcje] [plik...]\n")) << help.toStdString();
  for (const char* option : {"-h, --help", "-v, --version"})
    EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
  // Sections count from zero, so this is the sixth line of the help; a line added above it moves
  // the video extensions out of reach.
  const QString videoLine = help.section(u'\n', 5, 5);
  for (std::string_view extension : VideoExtensions) {
    EXPECT_TRUE(videoLine.contains(QString::fromLatin1(extension.data(), extension.size())))
        << videoLine.toStdString() << " lacks " << extension;
  }
  EXPECT_TRUE(help.contains("pliki napisów: sub, txt, srt\n")) << help.toStdString();
}

}  // namespace
}  // namespace klatkarz
