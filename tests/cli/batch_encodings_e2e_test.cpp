// The same Polish subtitles in every form a file comes in, through every command of the batch
// tool: each form gives the same text, the same messages, and its own bytes back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "batch_tool_fixture.h"
#include "polish_forms.h"

namespace {

using namespace klatkarz::batch_test;

// The first line is a frame line (a byte-order mark before it must not hide it); line 3 and line 7
// are in no frame form, so every frame command asks about them.
const std::string kSubtitles =
    "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
    "{200}{}Świeże  źdźbło,  Ąę.  \n"
    "Źle ułożona linia\n"
    "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
    "\n"
    "{300}{310}\n"
    "00:00:20:Żółw idzie\n";

const FileForm kForms[] = {
    {"Windows1250CrLf", Charset::Windows1250},
    {"Windows1250Lf", Charset::Windows1250, false, false},
    {"Iso88592CrLf", Charset::Iso88592},
    {"Iso88592Lf", Charset::Iso88592, false, false},
    {"Utf8CrLf", Charset::Utf8},
    {"Utf8Lf", Charset::Utf8, false, false},
    {"Utf8WithMarkCrLf", Charset::Utf8, true},
    {"Utf8WithMarkLf", Charset::Utf8, true, false},
    {"Utf16LeWithMarkCrLf", Charset::Utf16Le, true},
    {"Utf16BeWithMarkLf", Charset::Utf16Be, true, false},
    // Without a mark UTF-16 is not detected: the user names it.
    {"Utf16LeCrLf", Charset::Utf16Le},
};

const std::string kPromptLine3 =
    "Błąd: Błąd w linii : 3\\nŹle ułożona linia\\n\\nKontynuować zamianę\n";
const std::string kPromptLine7 =
    "Błąd: Błąd w linii : 7\\n00:00:20:Żółw idzie\\n\\nKontynuować zamianę\n";

struct CommandCase {
  const char* name;
  Args args;
  std::string output;    // UTF-8, LF breaks
  std::string messages;  // standard error
};

const CommandCase kCommands[] = {
    {"TimeToFrames",
     {"time-to-frames", "--fps", "25"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "{500}{}Żółw idzie\n",
     "Błąd: Błąd w linii : 1\\n{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\\n\\n"
     "Kontynuować zamianę\n"
     "Błąd: Błąd w linii : 2\\n{200}{}Świeże  źdźbło,  Ąę.  \\n\\nKontynuować zamianę\n" +
         kPromptLine3 +
         "Błąd: Błąd w linii : 4\\n{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\\n\\nKontynuować "
         "zamianę\n"
         "Błąd: Błąd w linii : 5\\n\\n\\nKontynuować zamianę\n"
         "Błąd: Błąd w linii : 6\\n{300}{310}\\n\\nKontynuować zamianę\n"},
    {"FramesToTime",
     {"frames-to-time", "--fps", "25", "--style", "2"},
     "00:00:04:Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "00:00:08:Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "00:00:02:{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "00:00:12:\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3 + kPromptLine7},
    {"Shift",
     {"shift", "--frames", "25"},
     "{125}{175}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{225}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{75}{105}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{325}{335}\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3 + kPromptLine7},
    // No at line 3 ends the run: the lines after it stay as they were.
    {"ShiftStoppedAtThePrompt",
     {"shift", "--frames", "25", "--answers", "N"},
     "{125}{175}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{225}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3},
    // Line 4 begins after 47 + 31 + 19 characters; counted in UTF-8 bytes it would be line 2.
    {"ShiftSelectedLine",
     {"shift", "--frames", "25", "--selection", "97:1"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{75}{105}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     ""},
    // Two frames a character: 35, 22, 28 and 0 characters of text.
    {"DisplayLengthByLength",
     {"display-length", "--frames", "100", "--overwrite", "--by-length", "--no-cap"},
     "{100}{180}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{254}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{116}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3 + kPromptLine7},
    {"DisplayLength",
     {"display-length", "--frames", "150"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{350}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3 + kPromptLine7},
    {"Sort",
     {"sort"},
     "Źle ułożona linia\n"
     "\n"
     "00:00:20:Żółw idzie\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "{300}{310}\n",
     "Błąd: Błąd w linii : 3\\nŹle ułożona linia\\n\\nKontynuować sortowanie?\n"
     "Błąd: Błąd w linii : 7\\n00:00:20:Żółw idzie\\n\\nKontynuować sortowanie?\n"},
    {"DeleteEmptyLines",
     {"delete-empty-lines"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     ""},
    {"DeleteLinesWithoutText",
     {"delete-lines-without-text"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "00:00:20:Żółw idzie\n",
     ""},
    {"RemoveColour",
     {"remove-colour"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3 + kPromptLine7},
    {"RemoveDoubleSpaces",
     {"remove-double-spaces"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże źdźbło, Ąę.\n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     ""},
    {"RemoveDigitSpaces",
     {"remove-digit-spaces"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1999\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     ""},
    {"RemoveBarSpaces",
     {"remove-bar-spaces"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma|nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     ""},
    {"RemoveTrailingSpaces",
     {"remove-trailing-spaces"},
     "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{200}{}Świeże  źdźbło,  Ąę.\n"
     "Źle ułożona linia\n"
     "{50}{80}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{300}{310}\n"
     "00:00:20:Żółw idzie\n",
     ""},
    // The delay grows from 10 frames at frame 100 to 30 at frame 300.
    {"Geometric",
     {"geometric", "--first", "100:90", "--second", "300:270"},
     "{90}{135}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
     "{180}{}Świeże  źdźbło,  Ąę.  \n"
     "Źle ułożona linia\n"
     "{45}{72}{y:i}Ćma | nad  łąką 1 9 9 9\n"
     "\n"
     "{270}{279}\n"
     "00:00:20:Żółw idzie\n",
     kPromptLine3 + kPromptLine7},
};

const CommandCase& CommandNamed(std::string_view name) {
  for (const auto& command : kCommands) {
    if (command.name == name)
      return command;
  }
  throw std::logic_error("no such command case");
}

const FileForm& FormNamed(std::string_view name) {
  for (const auto& form : kForms) {
    if (form.name == name)
      return form;
  }
  throw std::logic_error("no such form");
}

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class EveryCommandInEveryForm
    : public BatchToolTest,
      public ::testing::WithParamInterface<std::tuple<CommandCase, FileForm>> {};

TEST_P(EveryCommandInEveryForm, GivesTheSameTextAndKeepsTheFilesForm) {
  const auto& [command, form] = GetParam();
  Args args = command.args;
  if (form.charset == Charset::Utf16Le && !form.mark) {
    args.push_back("--encoding");
    args.push_back("utf-16");
  }
  const Outcome r = Run(args, Encode(kSubtitles, form));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Decode(r.out, form), command.output);
  // Byte for byte: the mark, the breaks and every line the command left alone.
  EXPECT_EQ(r.out, Encode(command.output, form));
  EXPECT_EQ(r.err, command.messages);
}

INSTANTIATE_TEST_SUITE_P(Corpus, EveryCommandInEveryForm,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kForms)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace

// --- An encoding forced on bytes that are not in it: the file still opens and every byte it
// holds comes back. ---

struct ForcedCase {
  const char* name;
  FileForm form;
  const char* encoding;
  // The frame groups still read as such, so the lines are shifted; otherwise no line is a frame
  // line and the file comes back as it was.
  bool shifted;
};

void PrintTo(const ForcedCase& c, std::ostream* os) {
  *os << c.name;
}

class ForcedEncoding : public BatchToolTest, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedEncoding, KeepsTheBytes) {
  const ForcedCase& c = GetParam();
  const std::string input = Encode(kSubtitles, c.form);
  const Outcome r = Run({"shift", "--frames", "25", "--encoding", c.encoding}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string& shift = CommandNamed("Shift").output;
  EXPECT_EQ(r.out, c.shifted ? Encode(shift, c.form) : input);
}

INSTANTIATE_TEST_SUITE_P(
    WrongEncodings, ForcedEncoding,
    ::testing::Values(
        ForcedCase{"Utf8AsWindows1250", FormNamed("Utf8CrLf"), "windows-1250", true},
        ForcedCase{"Iso88592AsWindows1250", FormNamed("Iso88592Lf"), "windows-1250", true},
        ForcedCase{"Windows1250AsUtf8", FormNamed("Windows1250CrLf"), "utf-8", true},
        ForcedCase{"Windows1250AsUtf16", FormNamed("Windows1250CrLf"), "utf-16", false},
        ForcedCase{"Utf16AsWindows1250", FormNamed("Utf16LeWithMarkCrLf"), "windows-1250", false},
        ForcedCase{"Utf16AsUtf8", FormNamed("Utf16BeWithMarkLf"), "utf-8", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte that starts no UTF-8 sequence shows as U+FFFD in the message and stays in the file.
TEST_F(BatchToolTest, AForcedUtf8QuotesUndecodableBytesAsReplacementCharacters) {
  const std::string input = Encode("Źle ułożona linia\n{1}{}Żółw\n", FormNamed("Windows1250CrLf"));
  const Outcome r = Run({"shift", "--frames", "1", "--encoding", "utf-8"}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "Błąd: Błąd w linii : 1\\n\uFFFDle u\uFFFDo\uFFFDona linia\\n\\nKontynuować zamianę\n");
  EXPECT_EQ(r.out, Encode("Źle ułożona linia\n{2}{}Żółw\n", FormNamed("Windows1250CrLf")));
}

// Detection reads a UTF-8 file as such; forced to ISO-8859-2 its mark is the start of the first
// line, which is then no frame line.
TEST_F(BatchToolTest, AMarkReadAsSingleByteTextBelongsToTheFirstLine) {
  const std::string input = Encode("{1}{}Ćma\n{2}{}Łąka\n", FormNamed("Utf8WithMarkCrLf"));
  const Outcome r = Run({"shift", "--frames", "1", "--encoding", "iso-8859-2"}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.rfind("Błąd: Błąd w linii : 1\\n", 0), 0u) << r.err;
  EXPECT_EQ(r.out, Encode("{1}{}Ćma\n{3}{}Łąka\n", FormNamed("Utf8WithMarkCrLf")));
}
