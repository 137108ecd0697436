// Runs the built klatkarz-batch on small files in a temporary folder and checks what a user sees:
// the bytes written, the lines on standard error and the exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "batch_tool_fixture.h"
#include "files/safe_write.h"
#include "interrupted_save.h"

namespace {

using namespace klatkarz::batch_test;
namespace files = klatkarz::files;

// --- Every operation family: document in, document and messages out. ---

struct RunCase {
  // Also becomes the test's name through the generator at the end of the table, so it must be
  // unique there and made of letters, digits and underscores.
  const char* name;
  // Names no file, so the tool reads the document from standard input and writes the result to
  // standard output.
  Args args;
  // A std::string rather than a C string, since one row holds a zero byte and gives its length
  // explicitly.
  std::string input;
  std::string output;
  // A line break inside a message is printed as a backslash and an n, so one message stays on one
  // line.
  std::string messages;  // standard error, line by line
};

// Lets googletest show the row by name; otherwise it would dump the bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

// BatchToolTest is already a fixture, so only the parameter interface is added. TestWithParam
// would bring in ::testing::Test a second time.
class OperationTest : public BatchToolTest, public ::testing::WithParamInterface<RunCase> {};

// Sends the document through the tool once and compares both streams in full, so an unexpected
// message fails a row as surely as a wrong byte.
TEST_P(OperationTest, RewritesTheDocumentAndReportsItsMessages) {
  const RunCase& c = GetParam();
  Outcome r = Run(c.args, c.input);
  // Questions and notices do not make a run fail: the status is 0 even when the answer No ended
  // the work early.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.output);
  EXPECT_EQ(r.err, c.messages);
}

// Messages count lines from 1: "plain" is the second line of the rows that use this text. The
// --lines option counts from 0.
const std::string kShiftPrompt = "Błąd: Błąd w linii : 2\\nplain\\n\\nKontynuować zamianę\n";

// Numbers worth tracing: DisplayLength takes 100 + 150 = 250, which passes the next start at 200,
// so the end becomes 199. By length, seven characters get 7 * 2 + 10 = 24 frames and one gets 12;
// without the cap 1024 may run past the next start at 1001. In Geometric the delay grows from 100
// at frame 1000 to 300 at frame 100000, so frame 50000 moves by 198.99 to 50198.99, written as
// 50198. At 23.976 frames a second, 10 seconds are 239.76 frames, written as 240.
INSTANTIATE_TEST_SUITE_P(
    Commands, OperationTest,
    ::testing::Values(
        RunCase{"TimeToFrames",
                {"time-to-frames", "--fps", "25"},
                "00:00:02:Ala\r\n00:01:00:ma|kota\r\n",
                "{50}{}Ala\r\n{1500}{}ma|kota\r\n",
                ""},
        // The style stored before the run lets a leading empty line through, as the dialog's OK
        // does.
        RunCase{"TimeToFramesPassesALeadingEmptyLine",
                {"time-to-frames", "--fps", "23.976", "--style", "3"},
                "\n00:00:10 Ala\n",
                "\n{240}{}Ala\n",
                ""},
        RunCase{"TimeToFramesReadsADecimalComma",
                {"time-to-frames", "--fps", "25,5"},
                "00:00:02:Ala\n",
                "{51}{}Ala\n",
                ""},
        RunCase{"FramesToTimeReadsADecimalComma",
                {"frames-to-time", "--fps", "23,976", "--style", "2"},
                "{2398}{}Ala\n",
                "00:01:40:Ala\n",
                ""},
        RunCase{"FramesToTimeAppendsTheClosingLineInStyle1",
                {"frames-to-time", "--fps", "25", "--style", "1"},
                "{50}{60}Ala\n{75}{80}Ola\n",
                "0:00:02:Ala\n0:00:03:Ola\n0:00:00:\n",
                ""},
        RunCase{"FramesToTimeWarnsAboutTheSameTime",
                {"frames-to-time", "--fps", "25", "--style", "2"},
                "{50}{60}Ala\r\n{55}{80}Ola\r\n",
                "00:00:02:Ala\r\n00:00:02:Ola\r\n",
                "Uwaga: Linia nr 2 ma taki sam czas jak linia poprzednia\\nTekst linii "
                "poprzedniej nie będzie wyświetlany\n"},
        RunCase{"Shift",
                {"shift", "--frames", "25"},
                "{100}{200}Ala\r\n{100}{}Ala\r\n\r\n",
                "{125}{225}Ala\r\n{125}{}Ala\r\n\r\n",
                ""},
        RunCase{"ShiftStartsOnly",
                {"shift", "--frames", "1", "--no-end"},
                "{0012}{abc}x\n{5}{9}y\n",
                "{13}{}x\n{6}{9}y\n",
                ""},
        // The shift is the value the strict check accepted, not the text read again leniently.
        RunCase{
            "ShiftByAHexadecimalValue", {"shift", "--frames", "$10"}, "{1}{}a\n", "{17}{}a\n", ""},
        RunCase{"ShiftPromptAnsweredYes",
                {"shift", "--frames", "5", "--answers", "Y"},
                "{1}{2}a\nplain\n{3}{4}b\n",
                "{6}{7}a\nplain\n{8}{9}b\n",
                kShiftPrompt},
        RunCase{"ShiftPromptAnsweredNo",
                {"shift", "--frames", "5", "--answers", "N"},
                "{1}{2}a\nplain\n{3}{4}b\n",
                "{6}{7}a\nplain\n{3}{4}b\n",
                kShiftPrompt},
        RunCase{"ShiftPromptAnsweredCancel",
                {"shift", "--frames", "5", "--answers", "C"},
                "{1}{2}a\nplain\n{3}{4}b\n",
                "{6}{7}a\nplain\n{8}{9}b\n",
                kShiftPrompt},
        // The notice after the loop comes also when No ended it.
        RunCase{"ShiftNegativeNoticeAfterNo",
                {"shift", "--frames", "-5", "--answers", "N"},
                "{3}{}x\nplain\n{1}{2}y\n",
                "{-2}{-5}x\nplain\n{1}{2}y\n",
                "Błąd: Błąd w linii : 2\\nplain\\n\\nKontynuować zamianę\n"
                "Informacja: Wystąpiła przynajmniej jedna\\nlinia z ujemną wartością\n"},
        // Answers are used in order; when they run out the answer is Yes.
        RunCase{"AnswersRunOut",
                {"shift", "--frames", "1", "--answers", "C"},
                "a\nb\nc\n{1}{}d\n",
                "a\nb\nc\n{2}{}d\n",
                "Błąd: Błąd w linii : 1\\na\\n\\nKontynuować zamianę\n"
                "Błąd: Błąd w linii : 2\\nb\\n\\nKontynuować zamianę\n"
                "Błąd: Błąd w linii : 3\\nc\\n\\nKontynuować zamianę\n"},
        RunCase{"DisplayLength",
                {"display-length", "--frames", "150"},
                "{100}{}Ala\n{200}{260}Ola\n",
                "{100}{199}Ala\n{200}{260}Ola\n",
                ""},
        RunCase{"DisplayLengthByLengthWithoutCap",
                {"display-length", "--frames", "100", "--overwrite", "--by-length", "--no-cap"},
                "{1000}{1010}abcdefg\n{1001}{}x",
                "{1000}{1024}abcdefg\n{1001}{1013}x",
                ""},
        RunCase{"Sort",
                {"sort"},
                "{50}{60}x\r\n{50}{70}y\r\n{10}{20}z\r\n",
                "{10}{20}z\r\n{50}{70}y\r\n{50}{60}x\r\n",
                ""},
        RunCase{"SortPromptAnsweredNo",
                {"sort", "--answers", "N"},
                "{10}{20}a\nplain\n{5}{8}b\n",
                "{10}{20}a\nplain\n{5}{8}b\n",
                "Błąd: Błąd w linii : 2\\nplain\\n\\nKontynuować sortowanie?\n"},
        RunCase{"DeleteEmptyLines", {"delete-empty-lines"}, "a\n   \n\nb  \n", "a\nb  \n", ""},
        RunCase{"DeleteLinesWithoutText",
                {"delete-lines-without-text"},
                "{10}{20}\r\n{10}{20}   \r\n{10}{20}|\r\n\r\nplain\r\n",
                "{10}{20}|\r\n\r\nplain\r\n",
                ""},
        RunCase{"RemoveColour",
                {"remove-colour"},
                "{10}{20}{y:i}Ala|{c:$0000FF}kot\n{007}{}x\n{10}{20}a{b\n",
                "{10}{20}Ala|kot\n{7}{}x\n{10}{20}a{b\n",
                ""},
        RunCase{"RemoveDoubleSpaces",
                {"remove-double-spaces"},
                "{1}{2}Ala   ma    kota  \n  \n",
                "{1}{2}Ala ma kota\n  \n",
                ""},
        RunCase{"RemoveDigitSpaces",
                {"remove-digit-spaces"},
                "{1 0}{2 0}Rok 19 9 9\n",
                "{10}{20}Rok 1999\n",
                ""},
        RunCase{"RemoveBarSpaces",
                {"remove-bar-spaces"},
                "{1}{2}Ala | kot\n{1}{2}Ala  |  kot\n",
                "{1}{2}Ala|kot\n{1}{2}Ala | kot\n",
                ""},
        RunCase{"RemoveTrailingSpaces",
                {"remove-trailing-spaces"},
                "{1}{2}Ala    \n    \n",
                "{1}{2}Ala\n\n",
                ""},
        RunCase{"Geometric",
                {"geometric", "--first", "1000:1100", "--second", "100000:100300"},
                "{1000}{}a\r\n{100000}{100050}b\r\n{50000}{50100}x\r\n",
                "{1100}{}a\r\n{100300}{100350}b\r\n{50198}{50299}x\r\n",
                ""},
        // Lines the command leaves alone keep every byte; a lone CR stays in its line.
        RunCase{"UnchangedLinesKeepTheirBytes",
                {"remove-trailing-spaces", "--lines", "1:2"},
                std::string("a\rb  \n{1}{2}x  \n\x81\x00\xFF  \n", 20),
                std::string("a\rb  \n{1}{2}x\n\x81\x00\xFF  \n", 18),
                ""},
        RunCase{"MixedBreaksComeBackAsCrLf",
                {"remove-trailing-spaces"},
                "a \nb\r\nc",
                "a\r\nb\r\nc",
                ""},
        RunCase{"EmptyInput", {"sort"}, "", "", ""},
        RunCase{"EmptyResultIsWrittenEmpty", {"delete-empty-lines"}, "\r\n  \r\n", "", ""},
        RunCase{"OnlyABreak", {"shift", "--frames", "3"}, "\n", "\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Refused parameters: the warning line, status 2 and nothing written. ---

struct RefusalCase {
  const char* name;
  // Without a file: the test appends --in-place and the path itself.
  Args args;
  // Without the line end, which the test adds before it compares.
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusalTest : public BatchToolTest, public ::testing::WithParamInterface<RefusalCase> {};

// Runs on a real file in place, so that a write made in spite of the refusal would show up as
// changed contents.
TEST_P(RefusalTest, PrintsTheWarningAndWritesNothing) {
  const RefusalCase& c = GetParam();
  // Both lines are good frame lines, so the parameters are the only reason to refuse.
  const std::string original = "{10}{20}Ala\r\n{30}{40}Ola\r\n";
  Args args = c.args;
  args.push_back("--in-place");
  args.push_back(File("napisy.txt", original));
  Outcome r = Run(args);
  // Status 2 is shared with bad usage; the tests for files that cannot be read or written expect
  // 1.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // The warning must be the whole of standard error, with no usage text around it.
  EXPECT_EQ(r.err, c.message + "\n");
  EXPECT_EQ(ReadFile(Path("napisy.txt")), original);
  // The listing also catches a temporary file or a copy left next to the document.
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"napisy.txt"});
}

// The order of the checks is fixed as well: a zero shift is reported even when both switches leave
// nothing to shift. For the measurements equality is already refused, as with 1000 and 1000 for T1
// and T2.
INSTANTIATE_TEST_SUITE_P(
    Parameters, RefusalTest,
    ::testing::Values(RefusalCase{"ZeroShift",
                                  {"shift", "--frames", "0"},
                                  "Ostrzeżenie: Zerowa wartość przesunięcia"},
                      RefusalCase{"ZeroShiftBeforeTheSwitches",
                                  {"shift", "--frames", "0", "--no-start", "--no-end"},
                                  "Ostrzeżenie: Zerowa wartość przesunięcia"},
                      RefusalCase{"NothingToShift",
                                  {"shift", "--frames", "5", "--no-start", "--no-end"},
                                  "Ostrzeżenie: Nie ma czego przesuwać"},
                      RefusalCase{"ShiftNotAnInteger",
                                  {"shift", "--frames", "12abc"},
                                  "Ostrzeżenie: '12abc' is not a valid integer value"},
                      RefusalCase{"ShiftEmpty",
                                  {"shift", "--frames", ""},
                                  "Ostrzeżenie: '' is not a valid integer value"},
                      RefusalCase{"DisplayLengthZero",
                                  {"display-length", "--frames", "0"},
                                  "Ostrzeżenie: Nieprawidłowa ilość klatek"},
                      RefusalCase{"DisplayLengthNegative",
                                  {"display-length", "--frames", "-5"},
                                  "Ostrzeżenie: Nieprawidłowa ilość klatek"},
                      RefusalCase{"DisplayLengthNotAnInteger",
                                  {"display-length", "--frames", "1.5"},
                                  "Ostrzeżenie: '1.5' is not a valid integer value"},
                      RefusalCase{"FpsNotANumber",
                                  {"time-to-frames", "--fps", "abc"},
                                  "Ostrzeżenie: Nieprawidłowa ilość klatek na sekundę"},
                      RefusalCase{"FpsNegative",
                                  {"frames-to-time", "--fps", "-25", "--style", "2"},
                                  "Ostrzeżenie: Nieprawidłowa ilość klatek na sekundę"},
                      RefusalCase{"FpsZero",
                                  {"time-to-frames", "--fps", "0"},
                                  "Ostrzeżenie: Nieprawidłowa ilość klatek na sekundę"},
                      RefusalCase{"GeometricTextFramesOutOfOrder",
                                  {"geometric", "--first", "1000:1100", "--second", "1000:2000"},
                                  "Ostrzeżenie: Pomiary muszą spełniać T2 > T1 i V2 > V1"},
                      RefusalCase{"GeometricVideoFramesOutOfOrder",
                                  {"geometric", "--first", "1000:1100", "--second", "2000:1100"},
                                  "Ostrzeżenie: Pomiary muszą spełniać T2 > T1 i V2 > V1"},
                      RefusalCase{"GeometricNotAnInteger",
                                  {"geometric", "--first", "1000:11x", "--second", "2000:3000"},
                                  "Ostrzeżenie: '11x' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Bad usage: a message naming the problem, status 2, nothing written. ---

struct UsageCase {
  const char* name;
  // The command comes first, because the test inserts the file right behind it.
  Args args;
  // Just a part of the message, enough to tell which problem was found; the rest of the wording is
  // free to change.
  std::string problem;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class UsageTest : public BatchToolTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, ExplainsTheProblemAndWritesNothing) {
  const UsageCase& c = GetParam();
  // Two lines of seven characters. With two characters for a line break that makes 18, the number
  // the SelectionPastTheEnd row expects to be told.
  const std::string original = "{1}{2}a\n{3}{4}b\n";
  // The file right after the command, so that a missing value at the end stays missing.
  Args args = c.args;
  // Needs at least one argument, since begin() + 1 would otherwise lie past the end. With exactly
  // one it equals end(), and the file is appended.
  args.insert(args.begin() + 1, File("napisy.txt", original));
  Outcome r = Run(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // Searching backwards from position 0 can match only there, so this tests that the message
  // starts with the tool's name.
  EXPECT_EQ(r.err.rfind("klatkarz-batch: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(Path("napisy.txt")), original);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"napisy.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageTest,
    ::testing::Values(
        UsageCase{"UnknownCommand", {"frobnicate"}, "nieznane polecenie"},
        UsageCase{"UnknownOption", {"sort", "--in-placee"}, "nieznana opcja"},
        UsageCase{"MissingValue", {"sort", "--lines"}, "wymaga wartości"},
        UsageCase{"BadLines", {"sort", "--in-place", "--lines", "1-2"}, "--lines"},
        UsageCase{"LinesPastTheEnd", {"sort", "--in-place", "--lines", "1:3"}, "2 linii"},
        UsageCase{
            "SelectionPastTheEnd", {"sort", "--in-place", "--selection", "10:9"}, "18 znaków"},
        UsageCase{"BadStyle", {"frames-to-time", "--fps", "25", "--style", "4"}, "--style"},
        UsageCase{
            "BadMeasurement", {"geometric", "--first", "1000", "--second", "1:2"}, "--first"}),
    [](const auto& info) { return std::string(info.param.name); });

// FFmpeg's libraries load only for the command that reads a film: the dynamic loader's own log
// (LD_DEBUG) names every library it opens.
TEST_F(BatchToolTest, OnlySyncLoadsTheAudioLibrary) {
  // An ordinary document, so that shift and convert have real work to do without the audio
  // library.
  const std::string subs = File("a.txt", "{10}{20}a\n");
  struct Case {
    Args args;
    bool loadsAudio;
  };
  // The test creates no brak.mkv. The attempt to read it is enough to have the library loaded, so
  // no film is needed.
  const Case cases[] = {
      {{"shift", "--frames", "5", subs}, false},
      {{"convert", "--to", "srt", "--fps", "25", subs}, false},
      {{"sync", "--video", Path("brak.mkv").string(), subs}, true},
  };
  ::setenv("LD_DEBUG", "files", 1);
  // LD_DEBUG is set in this process for the tool to inherit, and has to be unset after the loop so
  // that later tests do not find the loader's log in their messages. The exit status is left
  // unchecked here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Outcome o = Run(c.args);
    // The loader writes its log to standard error. Comparing with the flag checks both directions:
    // present for sync, absent for the other two.
    EXPECT_EQ(o.err.find("libklatkarz-audio.so") != std::string::npos, c.loadsAudio);
    EXPECT_EQ(o.err.find("libavcodec") != std::string::npos, c.loadsAudio);
    // A library that was found but could not be used would still be named in the log, so the
    // tool's own complaint about it has to be ruled out separately.
    EXPECT_EQ(o.err.find("biblioteki dźwięku"), std::string::npos) << o.err;
  }
  ::unsetenv("LD_DEBUG");
}

TEST_F(BatchToolTest, NoArgumentsIsBadUsage) {
  // UsageTest cannot cover this, because it needs a command to put the file behind.
  Outcome r = Run({});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("brak polecenia"), std::string::npos) << r.err;
}

// --- Input and output. ---

TEST_F(BatchToolTest, ReadsStandardInputWithoutAFileOrWithADash) {
  // A missing file name and a single dash mean the same: both runs get the document through the
  // second parameter of Run.
  for (const Args& args : {Args{"shift", "--frames", "1"}, Args{"shift", "--frames", "1", "-"}}) {
    Outcome r = Run(args, "{1}{}a\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{2}{}a\n");
  }
}

TEST_F(BatchToolTest, WritesToTheOutputFileAndLeavesTheInputAlone) {
  const std::string in = File("in.txt", "{1}{}a\r\n");
  // The result goes to the file named after -o; the input is given last, as a plain argument.
  Outcome r = Run({"shift", "--frames", "1", "-o", Path("out.txt").string(), in});
  EXPECT_EQ(r.status, 0) << r.err;
  // With an output file nothing may appear on standard output, or a pipeline would receive the
  // document twice.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(Path("out.txt")), "{2}{}a\r\n");
  EXPECT_EQ(ReadFile(in), "{1}{}a\r\n");
  // The listing shows that no temporary file stays behind. The extra parentheses keep the macro
  // from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"in.txt", "out.txt"}));
}

TEST_F(BatchToolTest, ReplacesAnExistingOutputFile) {
  const std::string in = File("in.txt", "{1}{}a\n");
  // Longer than the new contents on purpose: overwriting without cutting the file would leave a
  // tail of the old text.
  File("out.txt", "old contents that are longer than the new ones\n");
  Outcome r = Run({"shift", "--frames", "1", "-o", Path("out.txt").string(), in});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(Path("out.txt")), "{2}{}a\n");
}

TEST_F(BatchToolTest, InPlaceRewritesTheFileKeepingItsPermissions) {
  const std::string in = File("napisy.txt", "{1}{}a\n{2}{}b\n");
  // Mode 0640, which a newly created file would not get under the common umask of 022, so lost
  // permissions would show.
  fs::permissions(in, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Outcome r = Run({"shift", "--frames", "10", "--lines", "1:2", "--in-place", in});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(in), "{1}{}a\n{12}{}b\n");
  EXPECT_EQ(fs::status(in).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"napisy.txt"});
}

// Stages a save that stopped halfway and runs the tool with both answers. The answer decides which
// text is shifted: y brings back the old contents, n keeps the mixed ones. The question takes its
// answer from --answers, like the questions about lines.
TEST_F(BatchToolTest, AnInterruptedSaveOfTheInputIsOfferedBeforeItIsRead) {
  const std::string old = "{1}{}pierwsza\n{2}{}druga\n";
  struct Case {
    const char* answer;
    // For n the first 11 bytes are new and the rest is old. "{9}{}krótk" is 11 bytes, as ó takes
    // two, and the old first line continues with "za", giving "{9}{}krótkza". The shift by 10 then
    // makes {19} of {9} and {12} of {2}.
    std::string expected;
  };
  for (const Case& c :
       {Case{"y", "{11}{}pierwsza\n{12}{}druga\n"}, Case{"n", "{19}{}krótkza\n{12}{}druga\n"}}) {
    SCOPED_TRACE(c.answer);
    // Written afresh for each answer, because the run before has changed it.
    const std::string in = File("napisy.txt", old);
    klatkarz::testing::InterruptSaveOf(in, "{9}{}krótka\n", 11);
    // An assertion that stops the test: without a copy to restore there would be no question, and
    // the checks below would mean nothing.
    ASSERT_EQ(files::InterruptedSaveCopies(in).size(), 1u);
    Outcome r = Run({"shift", "--frames", "10", "--answers", c.answer, "--in-place", in});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Zapis pliku \"" + in + "\" został przerwany"), std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(in), c.expected);
    // The copy is gone after either answer, so the question will not come again at the next run.
    EXPECT_TRUE(files::InterruptedSaveCopies(in).empty());
    // Clears the path for the next round. When nothing is there, remove just returns false.
    fs::remove(in + ".link");
  }
}

TEST_F(BatchToolTest, InPlaceThroughASymbolicLinkKeepsTheLink) {
  const std::string target = File("napisy.txt", "{1}{}a\n");
  // The link's target is relative, so it is resolved from the folder of the link and not from the
  // working directory.
  fs::create_symlink("napisy.txt", Path("link.txt"));
  Outcome r = Run({"shift", "--frames", "1", "--in-place", Path("link.txt").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // Putting a new file at the link's own path would have replaced the link by a regular file.
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(ReadFile(target), "{2}{}a\n");
}

TEST_F(BatchToolTest, OutputToADanglingLinkCreatesItsTargetAndKeepsTheLink) {
  const std::string in = File("in.txt", "{1}{}a\n");
  // wynik.txt does not exist yet; the link points to a name the save has to create.
  fs::create_symlink("wynik.txt", Path("link.txt"));
  Outcome r = Run({"shift", "--frames", "1", "-o", Path("link.txt").string(), in});
  EXPECT_EQ(r.status, 0) << r.err;
  // Checked together with the contents below: the text must arrive at the target while the link
  // stays a link.
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(ReadFile(Path("wynik.txt")), "{2}{}a\n");
}

TEST_F(BatchToolTest, InPlaceKeepsHardLinksAndTheOwner) {
  const std::string in = File("napisy.txt", "{1}{}a\n");
  fs::create_hard_link(in, Path("drugi.txt"));
  // Giving a file to another user needs root, so the checks of the owner run only then.
  const bool root = ::geteuid() == 0;
  if (root) {
    // The tool still runs as root, so a file it created anew would belong to root and not to
    // 65534.
    ASSERT_EQ(::chown(in.c_str(), 65534, 65534), 0);
  }
  Outcome r = Run({"shift", "--frames", "1", "--in-place", in});
  EXPECT_EQ(r.status, 0) << r.err;
  // Reading through the second name proves that the save went into the shared file: a replacement
  // under the first name would leave the old text here.
  EXPECT_EQ(ReadFile(Path("drugi.txt")), "{2}{}a\n");
  // A file replaced by a new one would have a single link left.
  EXPECT_EQ(fs::hard_link_count(in), 2u);
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"drugi.txt", "napisy.txt"}));

  if (!root)
    return;
  // The only link of a file of another user: still that user's after the save.
  fs::remove(Path("drugi.txt"));
  // Starts from the result of the first run, so {2} becomes {3}. With one link left the save may
  // go another way, and the owner has to survive that too.
  r = Run({"shift", "--frames", "1", "--in-place", in});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(in), "{3}{}a\n");
  struct stat info {};
  // The fields of info mean something only if the call succeeded, so a failure ends the test.
  ASSERT_EQ(::stat(in.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(BatchToolTest, AFileThatCannotBeReadEndsWithStatus1) {
  const std::string missing = Path("brak.txt").string();
  // An output file is named to show that a failed read does not create it; the listing below must
  // be empty.
  Outcome r = Run({"sort", "-o", Path("out.txt").string(), missing});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The whole message is compared, including the system's reason in Polish, so the tool may not
  // depend on an untranslated error text.
  EXPECT_EQ(r.err, "klatkarz-batch: nie można odczytać pliku " + missing +
                       ": Nie ma takiego pliku ani katalogu.\n");
  EXPECT_EQ(FolderContents(), std::vector<std::string>{});

  r = Run({"sort", Path("io").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // Only the tool's own words are checked here, not the reason that follows them.
  EXPECT_NE(r.err.find("nie można odczytać pliku"), std::string::npos) << r.err;
}

TEST_F(BatchToolTest, AFileThatCannotBeWrittenEndsWithStatus1) {
  const std::string in = File("in.txt", "{1}{}a\n");
  // The folder brak does not exist, and the tool is expected to fail rather than to create it.
  const std::string out = Path("brak/out.txt").string();
  Outcome r = Run({"shift", "--frames", "1", "-o", out, in});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "klatkarz-batch: nie można zapisać pliku " + out +
                       ": Nie ma takiego pliku ani katalogu.\n");
  EXPECT_EQ(ReadFile(in), "{1}{}a\n");
  // Neither the output nor a missing folder may have appeared, and no temporary file either.
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"in.txt"});
}

TEST_F(BatchToolTest, RunningOutOfMemoryEndsWithStatus1AndWritesNothing) {
#ifdef KLATKARZ_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#endif
  // Room to start and read the file, not to sort or convert it.
  const rlim_t limit = StartingAddressSpace() + (16 << 20);
  // Grows to 9089890 bytes over 400000 lines. One copy fits into the 16 MiB above the starting
  // size, but not a second one beside it, so the memory runs out during the work and not while the
  // file is read.
  std::string big;
  for (int i = 0; i < 400000; ++i)
    big.append("{").append(std::to_string(i)).append("}{}linia napisu\n");
  const std::string in = File("in.txt", big);
  const std::string out = Path("out.txt").string();
  // Two commands with different work on the lines: one puts them in order, the other builds a new
  // document. Both name the same output file, which must not exist after either run.
  for (const Args& args : {Args{"sort", "-o", out, in},
                           Args{"convert", "--to", "srt", "--fps", "25", "-o", out, in}}) {
    SCOPED_TRACE(args[0]);
    // Standard input is empty because the document comes from the file; the third argument limits
    // the address space of the tool.
    Outcome r = Run(args, "", limit);
    EXPECT_EQ(r.status, 1);
    // The exact text shows an orderly end: a crash would leave another status and another message.
    EXPECT_EQ(r.err, "klatkarz-batch: za mało pamięci; nic nie zostało zapisane\n");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"in.txt"});
  }
}

// --- Messages and ranges. ---

TEST_F(BatchToolTest, QuotesAWindows1250LineInUtf8) {
  // "Zażółć gęślą jaźń" in Windows-1250 bytes, a line without frame groups.
  const std::string polish =
      "Za\xBF\xF3\xB3\xE6 g\xEA\x9C"
      "l\xB9 ja\x9F\xF1";
  // No --encoding is passed, so the tool has to recognise Windows-1250 by itself.
  const std::string document = "{1}{}a\r\n" + polish + "\r\n";
  // The frame line comes first and is shifted; the Polish line then raises the question, and No
  // ends the run there.
  Outcome r = Run({"shift", "--frames", "1", "--answers", "N"}, document);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Błąd: Błąd w linii : 2\\nZażółć gęślą jaźń\\n\\nKontynuować zamianę\n");
  // Only the message is converted to UTF-8. The line itself comes back in its single-byte form.
  EXPECT_EQ(r.out, "{2}{}a\r\n" + polish + "\r\n");
}

TEST_F(BatchToolTest, SelectionCountsEveryLineBreakAsTwoCharacters) {
  // Lines of 7 bytes in an LF file: with two-character breaks line i starts at offset 9 * i.
  const std::string document = "{1}{2}a\n{3}{4}b\n{5}{6}c\n{7}{8}d\n";
  // From the first character of line 1 to the first character of line 3: lines 1 and 2.
  Outcome r = Run({"shift", "--frames", "10", "--selection", "9:18"}, document);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{1}{2}a\n{13}{14}b\n{15}{16}c\n{7}{8}d\n");

  // Only the two break characters after line 2.
  r = Run({"shift", "--frames", "10", "--selection", "25:2"}, document);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{1}{2}a\n{3}{4}b\n{15}{16}c\n{7}{8}d\n");
}

TEST_F(BatchToolTest, LinesLimitTheCommandAndTheCapStillLooksPastThem) {
  // The range holds the first line alone, but the start that caps it, 200, stands on the line
  // after the range.
  Outcome r = Run({"display-length", "--frames", "150", "--lines", "0:1"},
                  "{100}{}Ala\n{200}{260}Ola\n{300}{}Ela\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // 100 + 150 = 250 would run past 200, so the end becomes 199. The last line keeps its empty end
  // group because it lies outside the range.
  EXPECT_EQ(r.out, "{100}{199}Ala\n{200}{260}Ola\n{300}{}Ela\n");
}

TEST_F(BatchToolTest, HelpListsEveryCommand) {
  // Asking for help is no error: the text goes to standard output with status 0, whereas a call
  // without arguments gives a message and status 2.
  Outcome r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* command :
       {"time-to-frames", "frames-to-time", "shift", "display-length", "sort", "delete-empty-lines",
        "delete-lines-without-text", "remove-colour", "remove-double-spaces", "remove-digit-spaces",
        "remove-bar-spaces", "remove-trailing-spaces", "geometric", "--answers", "--selection",
        "--lines", "--in-place", "-o OUT", "--encoding"}) {
    // Looks for the names as plain parts of the text, so layout and wording may change. A new
    // command is covered only once it is added to the list above.
    EXPECT_NE(r.out.find(command), std::string::npos) << command;
  }
}

}  // namespace
