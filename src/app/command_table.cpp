#include "app/command_table.h"

#include <algorithm>

namespace klatkarz {
namespace {

constexpr CommandEntry Row(EntryKind kind, std::string_view name, std::string_view parent) {
  CommandEntry e;
  e.kind = kind;
  e.name = name;
  e.parent = parent;
  return e;
}

constexpr CommandEntry Menu(std::string_view name, std::string_view parent,
                            std::string_view caption) {
  CommandEntry e = Row(EntryKind::Menu, name, parent);
  e.caption = caption;
  return e;
}

constexpr CommandEntry Item(std::string_view name, std::string_view parent,
                            std::string_view caption, std::string_view shortcut,
                            std::string_view handler) {
  CommandEntry e = Row(EntryKind::Item, name, parent);
  e.caption = caption;
  e.shortcut = shortcut;
  e.handler = handler;
  return e;
}

constexpr CommandEntry Separator(std::string_view name, std::string_view parent) {
  CommandEntry e = Row(EntryKind::Separator, name, parent);
  e.caption = "-";
  return e;
}

constexpr CommandEntry Tool(std::string_view name, std::string_view hint, std::string_view handler,
                            std::string_view icon) {
  CommandEntry e = Row(EntryKind::ToolButton, name, "ToolBar1");
  e.hint = hint;
  e.handler = handler;
  e.icon = icon;
  return e;
}

constexpr CommandEntry Divider(std::string_view name) {
  return Row(EntryKind::ToolDivider, name, "ToolBar1");
}

std::vector<CommandEntry> MakeTable() {
  return {
      // clang-format off
      Menu("Plik1", "", "&Plik"),
      Item("Nowy1", "Plik1", "&Nowy", "Ctrl+N", "Nowy1Click"),
      Separator("N6", "Plik1"),
      Item("Otwrzplikwideo1", "Plik1", "Otwórz plik wideo", "Shift+Ctrl+O", "Otwrzplikwideo1Click"),
      Item("Open1", "Plik1", "&Otwórz plik z napisami", "Ctrl+O", "Open1Click"),
      Separator("N3", "Plik1"),
      Item("Zamknijplikwideo1", "Plik1", "Zamknij plik wideo", "Shift+Ctrl+W", "Zamknijplikwideo1Click").Disabled(),
      Item("Zamknijpliktekstowy1", "Plik1", "Zamknij plik tekstowy", "Shift+Ctrl+T", "Zamknijpliktekstowy1Click").Disabled().Hidden(),
      Separator("N11", "Plik1"),
      Item("Zapisz1", "Plik1", "Zapi&sz", "Ctrl+S", "Zapisz1Click").Disabled(),
      Item("ZapiszJako1", "Plik1", "&Zapisz jako", "Shift+Ctrl+S", "ZapiszJako1Click"),
      Separator("N4", "Plik1"),
      Item("Exit1", "Plik1", "Za&kończ", "", "Exit1Click"),

      Menu("Edycja1", "", "&Edycja"),
      Item("ZnajdzTekst1", "Edycja1", "&Znajdź tekst...", "Ctrl+F", "ZnajdzTekst1Click"),
      Item("Znajdramk1", "Edycja1", "Znajdź &ramkę...", "", "Znajdramk1Click").Hidden(),
      Separator("N10", "Edycja1"),
      Item("Kopiuj1", "Edycja1", "&Kopiuj", "Ctrl+C", "Kopiuj1Click"),
      Item("Wklej1", "Edycja1", "&Wklej", "Ctrl+V", "Wklej1Click"),
      Separator("N1", "Edycja1"),
      Item("Ustawieniaprogramu1", "Edycja1", "&Opcje", "Ctrl+U", "Ustawieniaprogramu1Click"),
      Item("Opcjenapisw1", "Edycja1", "Czcionka &napisów", "Shift+Ctrl+M", "Opcjenapisw1Click"),

      Menu("Tekst1", "", "&Tekst"),
      Item("CzasKlatka1", "Tekst1", "&Czas --> Klatka", "Ctrl+R", "Dodajklatki1Click"),
      Item("KlatkaCzas1", "Tekst1", "&Klatka --> Czas", "Ctrl+T", "KlatkaCzas1Click"),
      Separator("N5", "Tekst1"),
      Item("Dodajodejmijklatki1", "Tekst1", "&Dodaj/odejmij klatki", "Ctrl+D", "Dodajklatki2Click"),
      Item("Zmieiloklatekwywietlanianapisu1", "Tekst1", "Z&mień ilość klatek wyświetlania napisu", "Ctrl+W", "Zmieczaswywietlaniatekstu1Click"),
      Item("Posortujnapisyrosnco1", "Tekst1", "Posortuj napisy rosnąco", "Ctrl+H", "Posortujnapisyrosnco1Click"),
      Item("Wyczypustelinieentery1", "Tekst1", "Wyczyść &puste linie (entery)", "Ctrl+E", "Wyczypustelinieentery1Click"),
      Item("Wyczylinieznremklatkialebeztekstu1", "Tekst1", "Wyczyść linie z nr'em klatki ale bez tekstu", "Ctrl+B", "WyczyscLinieBezTekstuFClick"),
      Item("Przesuteksto5klatekdoprzodu1", "Tekst1", "Przesuń tekst o 5 klatek do przodu", "Ctrl+.", "Przesuni1Click"),
      Item("Przesuteksto5klatekdotyu1", "Tekst1", "Przesuń tekst o 5 klatek do tyłu", "Ctrl+,", "Przesunicietekstuo5klatekdotyu1Click"),
      Menu("Inne1", "Tekst1", "&Inne"),
      Item("Usupodwjnespacje1", "Inne1", "Usuń podwójne spacje. ('  '->' ')", "", "Usupodwjnespacje1Click"),
      Item("Ususpacjemidzycyframi10101", "Inne1", "Usuń spacje między &cyframi. ('1 0'->'10')", "", "Ususpacjemi1Click"),
      Item("Ususpacjezaiprzed1", "Inne1", "Usuń spacje &za i przed '|'. (' | '->'|')", "", "Ususpacjezaiprzed1Click"),
      Item("Usuzbdnespacjenakoculiniitexttext1", "Inne1", "Usuń zbędne spacje na końcu linii. ('text  '->'text')", "", "Usuzbspacjenakoculinii1Click"),
      Item("Usuinformacjeokolorzenapisu1", "Inne1", "&Usuń informacje o kolorze napisu", "", "Wyczyinformacjeokolorze1Click"),

      // The whole menu is disabled while no video file is open.
      Menu("Obraz1", "", "&Obraz").Disabled(),
      Item("Skokdowybranejklatkifilmu1", "Obraz1", "&Skok do wybranej klatki filmu", "Ctrl+G", "Przewidowybranejklatki1Click"),
      Separator("N2", "Obraz1"),
      Item("Wstawklatkfilmudoliniijakoklatkpoczrkow1", "Obraz1", "Wstaw klatkę filmu do linii (jako klatkę &począrkową)", "Ins", "Wstawklatkfilmudolinii1Click"),
      Item("Wstawklatkfilmudoliniijakoklatkkocow1", "Obraz1", "Wstaw klatkę filmu do linii (jako klatkę &końcową)", "Alt+Ins", "Wstawjakokocowklatkfilmudoliniijako1Click"),
      // Right Alt (AltGr) + Insert on a Polish keyboard; hidden, but its shortcut works.
      Item("Wstawklatkinnyskrt1", "Obraz1", "Wstaw klatkę, (inny skrót)", "Ctrl+Alt+Ins", "Wstawjakokocowklatkfilmudoliniijako1Click").Hidden(),
      Item("Skokdoliniizaktualnklatkfilmu1", "Obraz1", "Skok do &linii z aktualną klatką filmu", "Shift+Ctrl+L", "Skokdoliniizaktualnklatkfilmu1Click"),
      Separator("N7", "Obraz1"),
      Item("Odtwarzajfilmodklatkizaktualnejlinii1", "Obraz1", "&Odtwarzaj film od klatki z aktualnej linii", "Ctrl+P", "Skokdoklatkizaktualnejlinii1Click"),
      Item("Odtwarzajfilmodaktualnegomiejsca1", "Obraz1", "Odtwarzaj film od &aktualnego miejsca", "Shift+Ctrl+P", "Odtwarzajodaktualnegomiejsca1Click"),
      Item("PauzaOdtwarzaj1", "Obraz1", "P&auza / Odtwarzaj", "Ctrl+L", "ZatrzymajOdtwarzaj1Click"),
      Item("Stop1", "Obraz1", "S&top", "Ctrl+M", "Zatrzymaj1Click"),
      Item("Skokdoprzoduo50klatek1", "Obraz1", "Skok &do przodu o 50 klatek", "Ctrl+]", "DoPrzodu1Click"),
      Item("Skokwsteczo50klatek1", "Obraz1", "Skok &wstecz o 50 klatek", "Ctrl+[", "Wsteczo501Click"),
      Separator("N8", "Obraz1"),
      Item("Zmierzopnienieliniitekstuwzgldemklatkifilmu1", "Obraz1", "Zmierz opóź&nienie linii tekstu względem klatki filmu", "Ctrl+/", "Opnieniefilmuwzgl1Click"),
      Separator("N9", "Obraz1"),
      Item("Zmierzpocztkoweopnienienapisw1", "Obraz1", "Zmierz początkowe opóźnienie napisów", "Ctrl+1", "Zbadajpoczatkoweopnienietekstu1Click"),
      Item("Zmierzkocoweopnienienapisw1", "Obraz1", "Zmierz końcowe opóźnienie napisów", "Ctrl+2", "Zbadajkocoweopnienietekstu1Click"),
      Item("GeometryczneOp", "Obraz1", "Geometryczne przesunięcie napisów na podstawie opóźnień", "Shift+Ctrl+1", "GeometryczneOpClick").Disabled(),
      Separator("N12", "Obraz1"),
      Item("Wywietlajnapisy1", "Obraz1", "W&yświetlaj napisy", "Shift+Ctrl+N", "Wywietlajnapisy1Click").Checkable(false),

      Menu("Pomoc1", "", "P&omoc"),
      Item("Pomoc2", "Pomoc1", "&Pomoc", "F1", "Pomoc2Click"),
      Item("Informacjeoprogramie1", "Pomoc1", "Eb&ałt", "", "Informacjeoprogramie1Click"),

      Tool("SpeedButtonNew", "Nowy tekst (Ctrl+N)", "Nowy1Click", "new"),
      Tool("SpeedButtonOpenVideo", "Otwiera plik wideo (Shift+Ctrl+O)", "Otwrzplikwideo1Click", "open-video"),
      Tool("SpeedButtonOpen", "Otwiera plik z napisami (Ctrl+O)", "Open1Click", "open"),
      Tool("SpeedButtonSave", "Zapisuje tekst z aktualną nazwą pliku (Ctrl+S)", "Zapisz1Click", "save").Disabled(),
      Divider("ToolButton1"),
      Tool("SpeedButton1", "Wyszukuje podany tekst w napisach (Ctrl+F)", "ZnajdzTekst1Click", "find"),
      Divider("ToolButton4"),
      Tool("SpeedButtonTime2Frm", "Zamienia zapis czasowy na klatkowy (Ctrl+R)", "Dodajklatki1Click", "time-to-frames"),
      Tool("SpeedButtonFrm2Time", "Zamienia zapis klatkowy na czasowy (Ctrl+T)", "KlatkaCzas1Click", "frames-to-time"),
      Divider("ToolButton2"),
      Tool("SpeedButtonAddFrames", "Przesuwa czas wyświetlania napisów (Ctrl+D)", "Dodajklatki2Click", "shift-frames"),
      Tool("SpeedButtonChangeShowTime", "Zmienia czas wyświetlania napisów (Ctrl+W)", "Zmieczaswywietlaniatekstu1Click", "display-length"),
      Tool("SpeedButtonCutEnters", "Usuwa puste linie (Ctrl+E)", "Wyczypustelinieentery1Click", "cut-empty-lines"),
      Tool("SpeedButtonSort", "Sortuje napisy rosnąco według klatki początkowej (Ctrl+H)", "Posortujnapisyrosnco1Click", "sort"),
      Divider("ToolButton3"),
      // Never shown: it only holds the down state of the pair while the display is off.
      Tool("SpeedButtonShowSubTit2", "Napisy wyłączone", "", "").Hidden().Checkable(true).InGroup(1),
      Tool("SpeedButtonShowSubTit", "Włącza/wyłącza wyświetlanie napisów (Shift+Ctrl+N)", "Wywietlajnapisy1Click", "show-subtitles").Disabled().Checkable(false).InGroup(1),
      // clang-format on
  };
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = MakeTable();
  return table;
}

const CommandEntry* FindCommandEntry(std::string_view name) {
  const auto& table = CommandTable();
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.name == name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace klatkarz
