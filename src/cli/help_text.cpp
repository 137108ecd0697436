/*
 * Builds the text for --help and the short hint shown after a usage error. Commands and their own
 * options are listed from the tables behind Commands() and CommandOptionDefs(), so a new table
 * entry appears here without further work. The shared options and the closing notes are fixed text
 * and have to be kept in step with the program by hand.
 */
#include "cli/help_text.h"

#include "cli/batch_commands.h"

namespace klatkarz::cli {

namespace {

void AddRow(std::string& out, const std::string& left, std::string_view right) {
  out += "  ";
  out += left;
  // For "--help" the indent of 2 and the 6 characters leave 22 spaces, so the description starts
  // at column 30, counted from 0. A left side of 27 characters still gets one space; from 28 on,
  // the description moves to the next line, at the same column.
  constexpr std::size_t kColumn = 30;
  // Polish letters take two bytes but one column; the left side is ASCII.
  if (left.size() + 2 < kColumn) {
    out.append(kColumn - left.size() - 2, ' ');
  } else {
    out += "\n";
    out.append(kColumn, ' ');
  }
  out += right;
  out += '\n';
}

}  // namespace

// Ends with a line break because UsageError prints it last, right after the line that names the
// problem.
std::string UsageHint() {
  return "Użycie: klatkarz-batch COMMAND [OPTIONS] [FILE]; więcej: klatkarz-batch --help\n";
}

std::string HelpText() {
  std::string out =
      "Użycie: klatkarz-batch COMMAND [OPTIONS] [FILE]\n"
      "\n"
      "Wykonuje jedno polecenie edytora napisów Klatkarz na pliku napisów (jeden napis w linii)\n"
      "bez okna. FILE pominięty albo \"-\" to standardowe wejście; wynik idzie na standardowe\n"
      "wyjście, do -o OUT albo z powrotem do FILE (--in-place), w kodowaniu pliku FILE.\n"
      "\n"
      "Polecenia:\n";
  // Commands do not use AddRow: the synopsis gets a line to itself, whatever its length, and the
  // summary follows on the next one, indented by 6.
  for (const auto& command : Commands()) {
    std::string left(command.name);
    if (!command.synopsis.empty()) {
      left += ' ';
      left += command.synopsis;
    }
    out += "  ";
    out += left;
    out += '\n';
    out.append(6, ' ');
    out += command.summary;
    out += '\n';
  }
  out += "\nOpcje poleceń:\n";
  for (const auto& option : CommandOptionDefs()) {
    std::string left(option.name);
    // A switch has no value name, so it is listed by its name alone.
    if (option.takesValue()) {
      left += ' ';
      left += option.valueName;
    }
    AddRow(out, left, option.help);
  }
  // These options belong to all commands and are not in the option table, so their rows are
  // written out here.
  out += "\nOpcje wspólne:\n";
  AddRow(out, "--lines FIRST:END", "linie od FIRST do END-1 (liczone od 0)");
  AddRow(out, "--selection START:LENGTH",
         "linie zaznaczenia od znaku START, LENGTH znaków (koniec linii to 2 znaki)");
  AddRow(out, "--answers LIST",
         "odpowiedzi na pytania o błędne linie: Y, N, C po przecinku; potem Y");
  AddRow(out, "--encoding NAZWA",
         "kodowanie pliku: auto (domyślnie), windows-1250, iso-8859-2, utf-8, utf-16");
  AddRow(out, "-o OUT", "zapisz wynik do pliku OUT");
  AddRow(out, "--in-place", "zapisz wynik z powrotem do pliku FILE");
  AddRow(out, "--help", "ten opis");
  // The exit codes described at the end are kExitRan, kExitFileError and kExitUsage, so a change
  // to those constants or to when they are returned needs a change here too.
  out +=
      "\n"
      "Polecenie nie pyta o potwierdzenie: samo wywołanie jest zgodą. Bez --lines\n"
      "i --selection obejmuje cały dokument. Każdy komunikat trafia na\n"
      "standardowe wyjście błędów jako jedna linia \"tytuł: tekst\" (UTF-8, koniec linii jako "
      "\\n).\n"
      "\n"
      "Kodowanie auto: znacznik BOM rozstrzyga (UTF-8, UTF-16); poprawny UTF-8 z literami spoza\n"
      "ASCII to UTF-8; inaczej Windows-1250 albo ISO-8859-2, zależnie od tego, w którym polskie\n"
      "litery wychodzą poprawnie (w razie wątpliwości Windows-1250). utf-16 bez znacznika BOM to\n"
      "UTF-16 LE. Wynik ma kodowanie, znacznik BOM i końce linii pliku wejściowego; linie, "
      "których\n"
      "polecenie nie zmieniło, zostają bajt w bajt. Bajty, których wybrane kodowanie nie odczyta,\n"
      "zostają bez zmian, a komunikaty pokazują je jako znak �. Długość tekstu (--by-length)\n"
      "i --selection liczą znaki, nie bajty.\n"
      "\n"
      "Kod wyjścia: 0 polecenie wykonane (także gdy przerwane odpowiedzią N), 1 błąd odczytu lub\n"
      "zapisu pliku (także wynik, którego UTF-16 nie zapisze), 2 złe wywołanie albo odrzucone\n"
      "parametry (nic nie jest zapisywane).\n";
  return out;
}

}  // namespace klatkarz::cli
