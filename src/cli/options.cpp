/*
 * Turns the command line into a BatchOptions or one error text. ParseArguments first looks for a
 * help request, then takes the first argument as the command, then walks the rest once to collect
 * the file, the general options and the command's own options. The small parsers for numbers and
 * answers return nothing on bad text, and ParseArguments words the error. Checks that need the
 * whole command line, such as required options, come after the walk.
 */
#include "cli/options.h"

#include <charconv>

namespace klatkarz::cli {

namespace {

// A whole number of decimal digits only, not negative.
std::optional<long long> Count(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a leading minus and stops at the first character that is not a digit, so
  // the sign and the end position are both checked: "-0", "12x" and a number too big for long long
  // are refused.
  if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+') {
    return std::nullopt;
  }
  return value;
}

std::optional<std::pair<long long, long long>> CountPair(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    return std::nullopt;
  // Only the first colon splits: "2:5" gives 2 and 5, while "2:5:7" fails on "5:7" and ":5" on its
  // empty first part.
  auto a = Count(text.substr(0, colon));
  auto b = Count(text.substr(colon + 1));
  if (!a || !b)
    return std::nullopt;
  return std::make_pair(*a, *b);
}

// Empty text is an empty list, but an empty item is an error: "Y,n" gives Yes then No, while "Y,"
// and "Y,,N" are refused.
std::optional<std::deque<MessageAnswer>> Answers(std::string_view text) {
  std::deque<MessageAnswer> answers;
  if (text.empty())
    return answers;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (item == "Y" || item == "y") {
      answers.push_back(MessageAnswer::Yes);
    } else if (item == "N" || item == "n") {
      answers.push_back(MessageAnswer::No);
    } else if (item == "C" || item == "c") {
      answers.push_back(MessageAnswer::Cancel);
    } else {
      return std::nullopt;
    }
    if (comma == std::string_view::npos)
      return answers;
    start = comma + 1;
  }
}

bool IsGeneralOption(std::string_view name) {
  return name == "--lines" || name == "--selection" || name == "--answers" ||
         name == "--encoding" || name == "-o" || name == "--output" || name == "--in-place" ||
         name == "--help" || name == "-h";
}

bool GeneralTakesValue(std::string_view name) {
  return name != "--in-place" && name != "--help" && name != "-h";
}

ParseResult Error(std::string message) {
  return {std::nullopt, std::move(message)};
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& args) {
  BatchOptions options;
  // Help wins over the errors below, so this scan runs before the command is looked up, and
  // command is still null in that result. What follows "--" is a file name and does not count.
  for (const auto& arg : args) {
    if (arg == "--")
      break;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return {options, {}};
    }
  }
  if (args.empty())
    return Error("brak polecenia");
  options.command = FindCommand(args[0]);
  if (options.command == nullptr) {
    if (!args[0].empty() && args[0][0] == '-') {
      return Error("najpierw podaj polecenie, potem opcje (" + args[0] + ")");
    }
    return Error("nieznane polecenie: " + args[0]);
  }
  const BatchCommand& command = *options.command;

  bool haveFile = false;
  bool haveOutput = false;
  bool onlyFiles = false;
  std::vector<std::string> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short to be an option and is stored as the input, meaning standard input.
    // After "--" a name such as "-x.txt" is a file too.
    bool isOption = !onlyFiles && arg.size() > 1 && arg[0] == '-';
    if (!onlyFiles && arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (!isOption) {
      if (haveFile)
        return Error("za dużo argumentów: " + arg);
      options.input = arg;
      haveFile = true;
      continue;
    }

    std::string name = arg;
    std::optional<std::string> value;
    // Only names with two dashes may carry a value after "=": "--lines=2:5" splits into "--lines"
    // and "2:5", while "-o=x" is looked up whole.
    if (arg.rfind("--", 0) == 0) {
      std::size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
    }
    bool general = IsGeneralOption(name);
    const OptionDef* def = general ? nullptr : FindCommandOption(name);
    if (!general && def == nullptr)
      return Error("nieznana opcja: " + name);
    if (def != nullptr && !command.Accepts(name)) {
      return Error("opcja " + name + " nie dotyczy polecenia " + std::string(command.name));
    }
    // Both spellings become -o before the duplicate check, so "-o a --output b" is refused as
    // given twice.
    if (name == "--output")
      name = "-o";
    for (const auto& s : seen) {
      if (s == name)
        return Error("opcja " + name + " podana dwa razy");
    }
    seen.push_back(name);

    // def is not null here for an option that is not general: unknown names have already returned.
    bool takesValue = general ? GeneralTakesValue(name) : def->takesValue();
    if (takesValue && !value) {
      if (i + 1 >= args.size())
        return Error("opcja " + name + " wymaga wartości");
      // The next argument is taken whatever it looks like, so "-o -" works. Stepping i keeps the
      // value from being read again as a file or an option.
      value = args[++i];
    } else if (!takesValue && value) {
      return Error("opcja " + name + " nie przyjmuje wartości");
    }

    if (name == "--lines" || name == "--selection") {
      if (options.range.kind != RangeRequest::Kind::Whole) {
        return Error("podaj --lines albo --selection, nie obie");
      }
      auto pair = CountPair(*value);
      bool lines = name == "--lines";
      if (!pair || (lines && pair->first > pair->second)) {
        return Error(lines ? "zła wartość --lines '" + *value +
                                 "': oczekiwano FIRST:END (liczby od 0, END >= FIRST)"
                           : "zła wartość --selection '" + *value +
                                 "': oczekiwano START:LENGTH (liczby od 0)");
      }
      options.range = {lines ? RangeRequest::Kind::Lines : RangeRequest::Kind::Selection,
                       pair->first, pair->second};
    } else if (name == "--answers") {
      auto answers = Answers(*value);
      if (!answers) {
        return Error("zła wartość --answers '" + *value +
                     "': oczekiwano listy Y, N, C po przecinku");
      }
      options.answers = std::move(*answers);
    } else if (name == "--encoding") {
      if (*value != "auto") {
        options.encoding = EncodingFromName(*value);
        if (!options.encoding) {
          return Error("zła wartość --encoding '" + *value +
                       "': oczekiwano auto, windows-1250, iso-8859-2, utf-8 albo utf-16");
        }
      }
    } else if (name == "-o") {
      options.output = *value;
      haveOutput = true;
    } else if (name == "--in-place") {
      options.inPlace = true;
    } else {
      // An option without a value is stored with an empty one, so its key alone shows that it was
      // given; PrepareSync looks for --no-cuts that way.
      options.commandOptions[name] = value.value_or("");
    }
  }

  for (auto required : command.required) {
    if (options.commandOptions.find(required) == options.commandOptions.end()) {
      return Error("polecenie " + std::string(command.name) + " wymaga opcji " +
                   std::string(required));
    }
  }
  if (options.inPlace) {
    // haveOutput is tested rather than the output text, so "-o -" clashes with --in-place as well.
    if (haveOutput)
      return Error("podaj -o albo --in-place, nie obie");
    if (options.input == "-")
      return Error("--in-place wymaga pliku (nie standardowego wejścia)");
  }
  return {std::move(options), {}};
}

}  // namespace klatkarz::cli
