/*
 * Turns the options of a named batch command into an operation to run over a range of lines.
 * FindCommand picks a row of the command table, and the row's preparing function reads the
 * options. Those defined here check them before any line is touched and return either a Ready
 * closure or a message, with BadUsage for an option of the wrong shape and Refused for a value
 * that fails its check. An option's name is spelled in the option table, in the command's row and
 * in the preparing function, and the three must match.
 */
#include "cli/batch_commands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cli/format_commands.h"
#include "cli/sync_file.h"
#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "commands/geometric.h"
#include "commands/line_cleanup.h"
#include "commands/parameter_checks.h"
#include "commands/parameter_prompt.h"
#include "commands/space_cleanup.h"
#include "commands/time_conversion.h"
#include "model/time_line.h"

namespace klatkarz::cli {

namespace {

using Status = PreparedCommand::Status;

// The message stays empty here, while the two helpers below leave the operation empty instead, so
// the status has to be looked at before the operation is run.
PreparedCommand Ready(RangeOperation run) {
  return {Status::Ready, {}, std::move(run)};
}
PreparedCommand Refused(std::string message) {
  return {Status::Refused, std::move(message), {}};
}
PreparedCommand BadUsage(std::string message) {
  return {Status::BadUsage, std::move(message), {}};
}

// An absent option and one given with empty text both come back empty; Has tells them apart. The
// result is a copy, so it may outlive the map.
std::string Value(const CommandOptions& options, std::string_view name) {
  auto it = options.find(name);
  return it == options.end() ? std::string() : it->second;
}

bool Has(const CommandOptions& options, std::string_view name) {
  return options.find(name) != options.end();
}

// The radio buttons of the dialog: a time style is 1, 2 or 3 and nothing else.
std::optional<int> StyleFrom(const CommandOptions& options, int fallback) {
  if (!Has(options, "--style"))
    return fallback;
  std::string text = Value(options, "--style");
  // The whole text is compared, so 02, or 2 with a trailing space, is turned down rather than read
  // as 2. After that the first character is the only one, and subtracting '0' gives the number.
  if (text == "1" || text == "2" || text == "3")
    return text[0] - '0';
  return std::nullopt;
}

constexpr const char* kBadStyle = "opcja --style przyjmuje 1, 2 albo 3";

// Shared by both directions, which differ only in the closure they return. The style is checked
// first, so when both options are wrong the message is about --style. Style 2 stands in for a
// missing option.
PreparedCommand PrepareTimeConversion(const CommandOptions& options, bool toFrames) {
  std::optional<int> style = StyleFrom(options, 2);
  if (!style)
    return BadUsage(kBadStyle);
  const ParsedRequest<TimeConversionRequest> parsed =
      ReadTimeConversion(Value(options, "--fps"), *style);
  if (!parsed.accepted())
    return Refused(parsed.check.message);
  // Plain copies are captured because parsed is destroyed when this function returns, before the
  // closure runs.
  const float fps = parsed.request.frameRate;
  TimeStyle timeStyle{parsed.request.style};
  if (toFrames) {
    // mutable makes the captured timeStyle a non-const object inside the call; the closure for the
    // other direction passes it as const.
    return Ready([fps, timeStyle](LineList& lines, MessageBoxes& boxes, LineRange range,
                                  TextEncoding encoding) mutable {
      TimeToFrames(lines, boxes, timeStyle, fps, range, encoding);
    });
  }
  return Ready([fps, timeStyle](LineList& lines, MessageBoxes& boxes, LineRange range,
                                TextEncoding encoding) {
    FramesToTime(lines, boxes, timeStyle, fps, range, encoding);
  });
}

// A row of the command table holds a function that takes only the options, so this wrapper and the
// next fix the direction.
PreparedCommand PrepareTimeToFrames(const CommandOptions& options) {
  return PrepareTimeConversion(options, true);
}

PreparedCommand PrepareFramesToTime(const CommandOptions& options) {
  return PrepareTimeConversion(options, false);
}

// The switches are negative and the request positive, hence the negations: with --no-end alone,
// ReadShift gets true for the start and false for the end.
PreparedCommand PrepareShift(const CommandOptions& options) {
  const ParsedRequest<ShiftRequest> parsed =
      ReadShift(Value(options, "--frames"), !Has(options, "--no-start"), !Has(options, "--no-end"));
  if (!parsed.accepted())
    return Refused(parsed.check.message);
  return Ready([r = parsed.request](LineList& lines, MessageBoxes& boxes, LineRange range,
                                    TextEncoding encoding) {
    ShiftFrames(lines, boxes, r.frames, r.shiftStart, r.shiftEnd, range, encoding);
  });
}

// --overwrite and --by-length switch something on, while --no-cap switches a default off and is
// therefore negated. The arguments are three bools in a row, so swapping two would still compile.
PreparedCommand PrepareDisplayLength(const CommandOptions& options) {
  const ParsedRequest<DisplayLengthOptions> parsed =
      ReadDisplayLength(Value(options, "--frames"), Has(options, "--overwrite"),
                        Has(options, "--by-length"), !Has(options, "--no-cap"));
  if (!parsed.accepted())
    return Refused(parsed.check.message);
  return Ready([settings = parsed.request](LineList& lines, MessageBoxes& boxes, LineRange range,
                                           TextEncoding encoding) {
    SetDisplayLength(lines, boxes, settings, range, encoding);
  });
}

// "T:V" as the two texts around its one colon.
std::optional<std::pair<std::string, std::string>> SplitMeasurement(const std::string& text) {
  // Exactly one colon is needed: 100:250 gives 100 and 250, while 100 and 1:2:3 give nothing.
  // Either side may be empty, as in :250; that is left to the integer reading in PrepareGeometric.
  std::size_t colon = text.find(':');
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
    return std::nullopt;
  }
  return std::make_pair(text.substr(0, colon), text.substr(colon + 1));
}

// Checks in three steps: the shape of both measurements, then each number, then their order. A
// missing option reads as empty text, has no colon and ends as BadUsage.
PreparedCommand PrepareGeometric(const CommandOptions& options) {
  auto first = SplitMeasurement(Value(options, "--first"));
  if (!first)
    return BadUsage("opcja --first przyjmuje T1:V1 (klatka tekstu:klatka filmu)");
  auto second = SplitMeasurement(Value(options, "--second"));
  if (!second)
    return BadUsage("opcja --second przyjmuje T2:V2 (klatka tekstu:klatka filmu)");
  // The pointers follow the order T1, V1, T2, V2, which is also the order in which the values fill
  // m. They point into first and second, which live until the function returns.
  const std::string* texts[] = {&first->first, &first->second, &second->first, &second->second};
  int32_t values[4] = {};
  for (int k = 0; k < 4; ++k) {
    std::optional<int32_t> v = StrictToInt(*texts[k]);
    if (!v)
      return Refused(NotAnIntegerMessage(*texts[k]));
    values[k] = *v;
  }
  DelayMeasurements m{values[0], values[1], values[2], values[3]};
  if (!MeasurementsInOrder(m))
    return Refused("Pomiary muszą spełniać T2 > T1 i V2 > V1");
  return Ready([m](LineList& lines, MessageBoxes& boxes, LineRange range, TextEncoding encoding) {
    ApplyGeometricShift(lines, boxes, m, range, encoding);
  });
}

// Commands whose operation needs no parameters and asks nothing but the per-line prompt.
template <void (*Operation)(LineList&, MessageBoxes&, LineRange, TextEncoding)>
PreparedCommand PrepareWithBoxes(const CommandOptions&) {
  // The operation is a template argument, so the lambda captures nothing, and each instantiation
  // is an ordinary function that fits the command table.
  return Ready([](LineList& lines, MessageBoxes& boxes, LineRange range, TextEncoding encoding) {
    Operation(lines, boxes, range, encoding);
  });
}

// These work on the bytes the structural characters are in, the same in every encoding.
template <void (*Operation)(LineList&, LineRange)>
PreparedCommand PrepareSilent(const CommandOptions&) {
  // The message boxes and the encoding are accepted only to match the shape of RangeOperation and
  // are not passed on.
  return Ready([](LineList& lines, MessageBoxes&, LineRange range, TextEncoding) {
    Operation(lines, range);
  });
}

}  // namespace

const std::vector<OptionDef>& CommandOptionDefs() {
  // Built on the first call and kept until the program ends, which lets FindCommandOption hand out
  // pointers into it. The second text names the option's value and is empty for switches.
  static const std::vector<OptionDef> defs = {
      {"--fps", "F",
       "klatki na sekundę (czytane jak w oknie, ułamek po kropce albo przecinku: 25,5 to 25.5)"},
      {"--style", "1|2|3", "styl czasu: 1 \"0:00:00:\", 2 \"00:00:00:\", 3 \"00:00:00 \""},
      {"--frames", "N", "liczba klatek (liczba całkowita)"},
      {"--no-start", "", "nie zmieniaj klatek startowych"},
      {"--no-end", "", "nie zmieniaj klatek końcowych"},
      {"--overwrite", "", "nadpisz klatkę końcową"},
      {"--by-length", "", "czas zależny od długości tekstu"},
      {"--no-cap", "", "nie blokuj wielkości klatki końcowej"},
      {"--first", "T1:V1", "klatka tekstu i klatka filmu pierwszego pomiaru"},
      {"--second", "T2:V2", "klatka tekstu i klatka filmu drugiego pomiaru"},
      {"--from", "R", "change-fps: liczba klatek na sekundę, w której są napisy"},
      {"--to", "R|FORMAT",
       "change-fps: nowa liczba klatek na sekundę; convert: microdvd, srt albo mpl2"},
      {"--video", "PLIK", "sync: film, do którego mowy dopasować napisy"},
      {"--audio-track", "N", "sync: ścieżka dźwiękowa filmu (od 1; domyślnie pierwsza)"},
      {"--no-cuts", "", "sync: jedno przesunięcie dla całego pliku, bez cięć"},
      {"--reference", "PLIK", "sync: napisy wzorcowe, do których czasów dopasować napisy"},
      {"--keep-negative", "", "convert: zapisz także ujemne czasy (SubRip, MPL2)"},
  };
  return defs;
}

const OptionDef* FindCommandOption(std::string_view name) {
  // Iterates by reference: the address of a copy would dangle once the loop moved on. Unknown
  // names give null.
  for (const auto& def : CommandOptionDefs()) {
    if (def.name == name)
      return &def;
  }
  return nullptr;
}

bool BatchCommand::Accepts(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

const std::vector<BatchCommand>& Commands() {
  // The first list of a row holds the options the command takes; the second repeats those its
  // usage text shows outside brackets. sync leaves the second empty, because its usage offers
  // --video or --reference and neither is part of every call. A name added to a list also needs an
  // entry in CommandOptionDefs.
  static const std::vector<BatchCommand> commands = {
      {"time-to-frames",
       "--fps F [--style 1|2|3]",
       "czas --> klatka (domyślny styl 2)",
       {"--fps", "--style"},
       {"--fps"},
       PrepareTimeToFrames},
      {"frames-to-time",
       "--fps F --style 1|2|3",
       "klatka --> czas",
       {"--fps", "--style"},
       {"--fps", "--style"},
       PrepareFramesToTime},
      {"shift",
       "--frames D [--no-start] [--no-end]",
       "dodaj/odejmij klatki",
       {"--frames", "--no-start", "--no-end"},
       {"--frames"},
       PrepareShift},
      {"display-length",
       "--frames N [--overwrite] [--by-length] [--no-cap]",
       "zmień ilość klatek wyświetlania napisu",
       {"--frames", "--overwrite", "--by-length", "--no-cap"},
       {"--frames"},
       PrepareDisplayLength},
      {"sort", "", "posortuj napisy rosnąco", {}, {}, PrepareWithBoxes<SortByStartFrame>},
      {"delete-empty-lines", "", "wyczyść puste linie", {}, {}, PrepareSilent<DeleteEmptyLines>},
      {"delete-lines-without-text",
       "",
       "wyczyść linie z numerem klatki, ale bez tekstu",
       {},
       {},
       PrepareSilent<DeleteLinesWithoutText>},
      {"remove-colour",
       "",
       "usuń informacje o kolorze napisu",
       {},
       {},
       PrepareWithBoxes<RemoveColourInfo>},
      {"remove-double-spaces",
       "",
       "usuń podwójne spacje",
       {},
       {},
       PrepareSilent<RemoveDoubleSpaces>},
      {"remove-digit-spaces",
       "",
       "usuń spacje między cyframi",
       {},
       {},
       PrepareSilent<RemoveSpacesBetweenDigits>},
      {"remove-bar-spaces",
       "",
       "usuń spacje za i przed '|'",
       {},
       {},
       PrepareSilent<RemoveSpacesAroundBar>},
      {"remove-trailing-spaces",
       "",
       "usuń zbędne spacje na końcu linii",
       {},
       {},
       PrepareSilent<RemoveTrailingSpaces>},
      {"geometric",
       "--first T1:V1 --second T2:V2",
       "geometryczne przesunięcie napisów na podstawie dwóch pomiarów opóźnienia",
       {"--first", "--second"},
       {"--first", "--second"},
       PrepareGeometric},
      {"change-fps",
       "--from A --to B",
       "zmień liczbę klatek na sekundę (napisy z A na B klatek/s; nagłówek {1}{1}A staje się "
       "{1}{1}B)",
       {"--from", "--to"},
       {"--from", "--to"},
       PrepareChangeFrameRate},
      {"convert",
       "--to microdvd|srt|mpl2 [--fps R] [--keep-negative]",
       "zamień cały plik na inny format; czyta klatki, czas, SubRip i MPL2 (format\n"
       "      rozpoznany z treści, nazwa pliku rozstrzyga remis) w kodowaniu wykrytym jak w\n"
       "      edytorze i zapisuje wynik w tym samym kodowaniu. --fps domyślnie z nagłówka\n"
       "      {1}{1}R, bez nagłówka wymagane. W SubRip napis bez klatki końcowej trwa 200\n"
       "      klatek (domyślny czas wyświetlania edytora; narzędzie nie czyta ustawień).\n"
       "      Bloki, których nie da się odczytać, zostają jako tekst i są wymienione\n"
       "      w jednym komunikacie. Ujemnych czasów (odtwarzacze źle je odczytują) nie\n"
       "      zapisuje w SubRip ani MPL2 bez --keep-negative; plik bez żadnego napisu\n"
       "      zgłasza i niczego nie zapisuje (status 1).",
       {"--to", "--fps", "--keep-negative"},
       {"--to"},
       PrepareConvert},
      {"sync",
       "--video PLIK [--audio-track N] [--no-cuts] | --reference PLIK [--fps R] [--no-cuts]",
       "dopasuj napisy do mowy w filmie: przesunięcie, zmiana tempa i do 5 cięć;\n"
       "      klatki w tempie filmu (nagłówek {1}{1}R mówi potem tempo filmu), SubRip\n"
       "      i MPL2 zapisane we własnym formacie. Napisy innego filmu: ostrzeżenie, kod 1,\n"
       "      nic nie zapisane. Mowa filmu zostaje w ~/.cache/klatkarz/.\n"
       "      Z --reference: to samo względem czasów innego pliku napisów (dowolny format,\n"
       "      który program czyta); plik wzorcowy nie jest zmieniany. Klatki liczone\n"
       "      w tempie z nagłówka {1}{1}R, bez niego z --fps.",
       {"--video", "--audio-track", "--no-cuts", "--reference", "--fps"},
       {},
       PrepareSync},
  };
  return commands;
}

const BatchCommand* FindCommand(std::string_view name) {
  // The returned pointer leads into the static table, so the caller does not own it and it stays
  // valid.
  for (const auto& command : Commands()) {
    if (command.name == name)
      return &command;
  }
  return nullptr;
}

}  // namespace klatkarz::cli
