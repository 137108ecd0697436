/*
 * Checks how a command line turns into batch options or into an error message. A table of bad
 * argument lists expects no options and a telling piece of the message. The remaining tests expect
 * options and look at the fields one by one, asserting first that the options are present, because
 * reading an empty optional is undefined.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace klatkarz::cli {
namespace {

using Args = std::vector<std::string>;

struct BadCase {
  const char* name;
  // Without the program's own name: the command comes first, and an empty list counts as a missing
  // command.
  Args args;
  const char* errorPart;  // a piece of the message that says what is wrong
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadArgumentsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArgumentsTest, IsRefusedWithAReason) {
  const BadCase& c = GetParam();
  ParseResult r = ParseArguments(c.args);
  EXPECT_FALSE(r.options.has_value());
  // Only a piece is compared, so the rest of the wording may change without touching the table.
  EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
}

// An option that exists but belongs to another command gets a different message from an unknown
// one, as --fps with shift shows. Encoding names must match in case: "UTF-8" is refused here,
// while "utf-8" is accepted further down. Range numbers take no sign, so both "-1:2" and "+1:2"
// fail, and a start past its end, as in "5:2", fails as well.
INSTANTIATE_TEST_SUITE_P(
    Usage, BadArgumentsTest,
    ::testing::Values(
        BadCase{"NoCommand", {}, "brak polecenia"},
        BadCase{"UnknownCommand", {"frobnicate"}, "nieznane polecenie: frobnicate"},
        BadCase{"OptionBeforeCommand", {"--fps", "25", "time-to-frames"}, "najpierw"},
        BadCase{"UnknownOption", {"sort", "--bogus"}, "nieznana opcja: --bogus"},
        BadCase{"OptionOfAnotherCommand",
                {"shift", "--frames", "5", "--fps", "25"},
                "--fps nie dotyczy polecenia shift"},
        BadCase{"MissingValue", {"shift", "--frames"}, "--frames wymaga wartości"},
        BadCase{"MissingRequired", {"shift"}, "wymaga opcji --frames"},
        BadCase{
            "FramesToTimeNeedsStyle", {"frames-to-time", "--fps", "25"}, "wymaga opcji --style"},
        BadCase{
            "SwitchWithValue", {"shift", "--frames", "5", "--no-end=1"}, "--no-end nie przyjmuje"},
        BadCase{"RepeatedOption", {"shift", "--frames", "5", "--frames", "6"}, "dwa razy"},
        BadCase{"LinesWithoutColon", {"sort", "--lines", "3"}, "--lines"},
        BadCase{"LinesBackwards", {"sort", "--lines", "5:2"}, "--lines"},
        BadCase{"LinesNegative", {"sort", "--lines", "-1:2"}, "--lines"},
        BadCase{"LinesNotNumbers", {"sort", "--lines", "a:b"}, "--lines"},
        BadCase{"SelectionNotNumbers", {"sort", "--selection", "1:x"}, "--selection"},
        BadCase{"SelectionPlusSign", {"sort", "--selection", "+1:2"}, "--selection"},
        BadCase{"LinesAndSelection", {"sort", "--lines", "0:1", "--selection", "0:1"}, "nie obie"},
        BadCase{"BadAnswer", {"sort", "--answers", "Y,X"}, "--answers"},
        BadCase{"EmptyAnswerInList", {"sort", "--answers", "Y,,N"}, "--answers"},
        BadCase{"UnknownEncoding", {"sort", "--encoding", "cp1250"}, "--encoding 'cp1250'"},
        BadCase{"EncodingInCapitals", {"sort", "--encoding", "UTF-8"}, "--encoding 'UTF-8'"},
        BadCase{"EncodingWithoutValue", {"sort", "--encoding"}, "--encoding wymaga wartości"},
        BadCase{"TwoFiles", {"sort", "a.txt", "b.txt"}, "za dużo"},
        BadCase{"InPlaceOnStandardInput", {"sort", "--in-place"}, "--in-place"},
        BadCase{"InPlaceAndOutput", {"sort", "--in-place", "-o", "x", "a.txt"}, "nie obie"}),
    [](const auto& info) { return std::string(info.param.name); });

// One command line with a value option, a switch, a range, answers and both file names, so that a
// value taken by the wrong option would show in some field.
TEST(ParseArgumentsTest, TakesCommandOptionsRangeAnswersAndFiles) {
  ParseResult r = ParseArguments({"display-length", "--frames", "150", "--no-cap", "--lines", "2:7",
                                  "--answers", "y,N,c", "-o", "out.txt", "in.txt"});
  ASSERT_TRUE(r.options.has_value()) << r.error;
  const BatchOptions& o = *r.options;
  EXPECT_EQ(o.command->name, "display-length");
  // Values of command options are kept as text at this stage.
  EXPECT_EQ(o.commandOptions.at("--frames"), "150");
  // A switch has no value to compare; its key being in the map is what says it was given.
  EXPECT_EQ(o.commandOptions.count("--no-cap"), 1u);
  EXPECT_EQ(o.commandOptions.count("--overwrite"), 0u);
  EXPECT_EQ(o.range.kind, RangeRequest::Kind::Lines);
  EXPECT_EQ(o.range.a, 2);
  EXPECT_EQ(o.range.b, 7);
  // Letters are taken in either case, and the order of the list is kept.
  EXPECT_EQ(o.answers, (std::deque<MessageAnswer>{MessageAnswer::Yes, MessageAnswer::No,
                                                  MessageAnswer::Cancel}));
  EXPECT_EQ(o.output, "out.txt");
  EXPECT_EQ(o.input, "in.txt");
  EXPECT_FALSE(o.inPlace);
}

// --frames needs a value, so the next argument is taken as one in spite of its leading dash.
TEST(ParseArgumentsTest, ANegativeValueIsAValueNotAnOption) {
  ParseResult r = ParseArguments({"shift", "--frames", "-12"});
  ASSERT_TRUE(r.options.has_value()) << r.error;
  EXPECT_EQ(r.options->commandOptions.at("--frames"), "-12");
  // With no file named, the input is "-", the same as when a dash is given outright.
  EXPECT_EQ(r.options->input, "-");
}

TEST(ParseArgumentsTest, AcceptsValuesAfterAnEqualsSign) {
  ParseResult r = ParseArguments({"time-to-frames", "--fps=25,5", "--selection=3:4", "-"});
  ASSERT_TRUE(r.options.has_value()) << r.error;
  // The decimal comma passes through unchanged.
  EXPECT_EQ(r.options->commandOptions.at("--fps"), "25,5");
  EXPECT_EQ(r.options->range.kind, RangeRequest::Kind::Selection);
  EXPECT_EQ(r.options->input, "-");
}

// Options before the double dash still count, so --in-place is set, while "-odd.txt" after it is
// not looked up as an option.
TEST(ParseArgumentsTest, AFileNamedLikeAnOptionFollowsTheDoubleDash) {
  ParseResult r = ParseArguments({"sort", "--in-place", "--", "-odd.txt"});
  ASSERT_TRUE(r.options.has_value()) << r.error;
  EXPECT_EQ(r.options->input, "-odd.txt");
  EXPECT_TRUE(r.options->inPlace);
}

TEST(ParseArgumentsTest, TakesTheEncodingByItsName) {
  // "auto" gives the same empty value as leaving the option out. "utf-16" gives the little-endian
  // form, which a big-endian mark in the file can still override when the document is read.
  const std::pair<std::string, std::optional<TextEncoding>> cases[] = {
      {"auto", std::nullopt},
      {"windows-1250", TextEncoding::Windows1250},
      {"iso-8859-2", TextEncoding::Iso88592},
      {"utf-8", TextEncoding::Utf8},
      {"utf-16", TextEncoding::Utf16Le},
  };
  for (const auto& [name, encoding] : cases) {
    ParseResult r = ParseArguments({"sort", "--encoding", name});
    ASSERT_TRUE(r.options.has_value()) << r.error;
    EXPECT_EQ(r.options->encoding, encoding) << name;
  }
  ParseResult r = ParseArguments({"sort"});
  ASSERT_TRUE(r.options.has_value()) << r.error;
  EXPECT_EQ(r.options->encoding, std::nullopt);
}

// Without the help switch, "shift" would be refused for its missing --frames and "nonsense" as an
// unknown command, so help has to be found before either check can end the parse.
TEST(ParseArgumentsTest, HelpWinsOverEverythingElse) {
  for (const Args& args : {Args{"--help"}, Args{"shift", "--help"}, Args{"nonsense", "-h"}}) {
    ParseResult r = ParseArguments(args);
    ASSERT_TRUE(r.options.has_value()) << r.error;
    EXPECT_TRUE(r.options->help);
  }
}

}  // namespace
}  // namespace klatkarz::cli
