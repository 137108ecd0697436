/*
 * Keeps the text of one help page as a table of headings and lines, and joins that table into a
 * single string. The table is built once and handed out by reference; the joining function walks
 * it from top to bottom and sets every topic between separator lines, so the order of the entries
 * is the order on the page. The help window shows the result in a box that does not wrap and
 * measures its longest line to choose its own width, so the length of the lines written here
 * decides how wide the window opens.
 */
#include "dialogs/help_topics.h"

#include <QStringList>

namespace klatkarz {

// The table is a function-local static: it is built at the first call, safely even when threads
// race for it, and lives until the program ends, so the returned reference stays valid. The
// entries point at string literals and own nothing. Each literal is one line of the page without
// its line break, which HelpTopicsText adds. The compiler glues neighbouring literals together, so
// a comma lost between two lines turns them into one long line without any error. A leading tab
// moves the text to the next tab stop, eight spaces wide in the help box.
const std::vector<HelpTopic>& HelpTopics() {
  static const std::vector<HelpTopic> topics = {
      {"KLATKA PO KLATCE /",
       {
           "  Obraz / Klatka do przodu, Klatka do tyłu:",
           "\tPrzesuwa film o jedną klatkę (Alt+Strzałka w prawo / w lewo)",
           "\ti zatrzymuje go na osiągniętej klatce.",
           "  Obraz / Sekunda do przodu, Sekunda do tyłu:",
           "\tPrzesuwa film o sekundę (Shift+Alt+Strzałka w prawo / w lewo);",
           "\tfilm też stoi na osiągniętej klatce. Niektóre menedżery okien",
           "\tzajmują te klawisze dla siebie; pozycje menu działają zawsze.",
       }},
      {"ZMIANA LICZBY KLATEK NA SEKUNDĘ /",
       {
           "  Tekst / Zmień liczbę klatek na sekundę…:",
           "\tPrzelicza klatki z liczby klatek tekstu na inną tak, że każdy",
           "\tnapis zostaje w tej samej chwili filmu. Okno podpowiada liczbę",
           "\tz linii {1}{1}R na początku tekstu i liczbę klatek filmu;",
           "\tlinia {1}{1}R dostaje nową wartość. Ctrl+Z cofa całą zmianę.",
       }},
      {"SPRAWDZANIE NAPISÓW /",
       {
           "  Tekst / Sprawdź napisy…:",
           "\tW osobnym oknie wypisuje napisy, które kończą się przed",
           "\tpoczątkiem, zaczynają się przed końcem poprzedniego, są",
           "\twyświetlane za krótko, za długo albo za szybko do przeczytania,",
           "\toraz linie, które nie są liniami z klatkami.",
           "\tEnter albo dwuklik na wierszu zaznacza tę linię w tekście.",
           "\tLista odświeża się sama chwilę po każdej zmianie tekstu.",
           "\tPod listą widać wybrane linie, przy nakładaniu się obie.",
           "\t\"Popraw\" naprawia wybrany problem: z dwóch nakładających się",
           "\tnapisów ten, który ma więcej zapasu, kończy się klatkę przed",
           "\tdrugim albo zaczyna klatkę po nim; za krótki napis wydłuża do",
           "\tnajmniejszej długości, za szybki do długości czytania, najwyżej",
           "\tdo klatki przed następnym; za długi skraca do największej",
           "\tdługości albo do długości czytania, gdy ta jest dłuższa.",
           "\t\"Popraw wszystkie\" naprawia wszystkie problemy wybranego",
           "\trodzaju (albo wszystkich rodzajów) z listy; Ctrl+Z cofa całość.",
           "\tGranice ustala się w Edycja / Opcje, grupa Sprawdzanie napisów.",
       }},
      {"NAPISY SUBRIP I MPL2 /",
       {
           "\tPliki SubRip (.srt) i MPL2 ([początek][koniec]tekst) program",
           "\trozpoznaje po zawartości i przy otwieraniu proponuje zamianę",
           "\tna zapis klatkowy. Po \"Tak\" pyta o liczbę klatek na sekundę,",
           "\ta wynik zaczyna się linią {1}{1}R; Ctrl+Z przywraca tekst pliku.",
           "\t\"Nie\" otwiera tekst pliku bez zmian.",
           "\tPierwszy zapis zamienionego pliku pyta: \"Tak\" zapisuje go",
           "\tw jego formacie, \"Nie\" zapisuje napisy klatkowe pod nową",
           "\tnazwą, \"Anuluj\" niczego nie zapisuje.",
           "\t\"Zapisz jako\" pozwala wybrać format i kodowanie zapisu;",
           "\tdla SubRip i MPL2 podpowiada UTF-8, które czytają odtwarzacze",
           "\ti telewizory. Pasek nad tekstem pokazuje, co zapisze następny",
           "\tzapis (na przykład \"SubRip, UTF-8\").",
       }},
      {"KODOWANIE ZNAKÓW /",
       {
           "\tProgram sam rozpoznaje kodowanie otwieranego pliku:",
           "\tWindows-1250, ISO-8859-2, UTF-8 albo UTF-16. Pasek nad tekstem",
           "\tpokazuje je obok pozycji kursora. Zapis zachowuje kodowanie",
           "\tpliku, jego znacznik BOM i znaki końca linii.",
           "  Plik / Kodowanie:",
           "\tUstala kodowanie następnego zapisu. Gdy wybrane kodowanie",
           "\tnie mieści jakichś znaków tekstu, program najpierw zapyta.",
           "  Plik / Wczytaj ponownie jako…:",
           "\tWczytuje plik jeszcze raz w wybranym kodowaniu, gdy program",
           "\trozpoznał je źle.",
       }},
      {"KOPIA ZAPASOWA /",
       {
           "\tGdy tekst ma niezapisane zmiany, program co pewien czas zapisuje",
           "\tich kopię (Edycja / Opcje, grupa Pliki; 0 wyłącza kopie).",
           "\tSam plik z napisami pozostaje nietknięty. Po awarii następne",
           "\turuchomienie pyta, czy przywrócić zmiany: \"Tak\" otwiera je",
           "\tjako zmieniony tekst, \"Nie\" usuwa kopię, \"Anuluj\" zostawia",
           "\tją na później. Zapis, Nowy i zamknięcie z odpowiedzią \"Nie\"",
           "\tusuwają kopię.",
       }},
      {"NAPISY NA OBRAZIE /",
       {
           "\tOpcja \"Napisy na obrazie\" (Edycja / Opcje) rysuje napis",
           "\tbieżącej klatki także na filmie, tą samą czcionką i w tym samym",
           "\tczasie co okno napisów u dołu ekranu.",
       }},
      {"OŚ CZASU /",
       {
           "  Obraz / Pokaż oś czasu:",
           "\tPod filmem pokazuje przebieg dźwięku, napisy jako prostokąty",
           "\tw ich klatkach i miejsce filmu jako pionową linię. Dźwięk",
           "\tjest czytany w tle; raz odczytany film otwiera się od razu.",
           "\tKółko myszy przewija, Ctrl+kółko powiększa wokół wskaźnika,",
           "\tCtrl+Shift+kółko powiększa przebieg dźwięku w pionie.",
           "\tKlik przewija film do tej klatki, także nad prostokątem",
           "\tnapisu. Klik w pasek z tekstem u góry prostokąta albo dwuklik",
           "\tna prostokącie przenosi kursor do jego linii. Przeciągnięcie",
           "\tkrawędzi zmienia klatkę początkową albo końcową, a paska",
           "\tz tekstem przesuwa cały napis, zawsze o całe klatki i nie",
           "\tdalej niż do sąsiedniego napisu. Ctrl+Z cofa przeciągnięcie.",
           "\tOś czasu pokazuje napis z linii kursora, gdy kursor przejdzie",
           "\tdo innej linii. F10 odtwarza ten napis, F9 pół sekundy przed",
           "\tjego początkiem, F11 pół sekundy po jego końcu.",
       }},
      {"DOPASOWANIE DO DŹWIĘKU /",
       {
           "  Tekst / Dopasuj napisy do dźwięku… (Shift+Ctrl+A):",
           "\tSłucha mowy w otwartym filmie i przesuwa napisy tak, by",
           "\tzaczynały się razem z nią: znajduje przesunięcie, zmianę",
           "\tliczby klatek na sekundę (na przykład 25 i 23,976) i do pięciu",
           "\tmiejsc, w których film ma wyciętą albo dodaną scenę. Przed",
           "\tzmianą pokazuje, co znalazł, i pyta; Ctrl+Z cofa całość.",
           "\tGdy napisy nie pasują do mowy filmu, niczego nie zmienia.",
           "\tDźwięk raz odczytanego filmu program pamięta, więc następne",
           "\tdopasowanie trwa chwilę. To samo robi klatkarz-batch sync.",
       }},
      {"NAPISY WZORCOWE /",
       {
           "  Plik / Otwórz napisy wzorcowe…:",
           "\tOtwiera drugi plik z napisami (dowolny format, który program",
           "\tczyta, w jego własnym kodowaniu) tylko do odczytu w panelu obok",
           "\ttekstu; nagłówek panelu podaje nazwę pliku i kodowanie. Każda",
           "\tlinia tekstu dostaje za parę linie wzorca, które trwają w tym",
           "\tsamym czasie; panel zaznacza parę linii z kursorem i przewija",
           "\tsię razem z tekstem. Linie bez pary są zaznaczone po obu stronach.",
           "  Tekst / Dopasuj napisy do napisów wzorcowych…:",
           "\tDopasowuje czasy tekstu do wzorca tak jak dopasowanie do",
           "\tdźwięku: przesunięcie, zmiana liczby klatek na sekundę i do",
           "\tpięciu cięć, także gdy linie są inaczej podzielone. Ctrl+Z cofa",
           "\tcałość. To samo robi klatkarz-batch sync --reference PLIK.",
           "  Plik / Nowe tłumaczenie z napisów wzorcowych:",
           "\tNowy tekst z czasami wzorca i pustymi liniami do przetłumaczenia.",
           "\tCtrl+Enter przechodzi do następnej linii bez tłumaczenia,",
           "\tShift+Ctrl+Enter do poprzedniej; pasek nad tekstem podaje,",
           "\tile linii zostało.",
       }},
      {"PISOWNIA /",
       {
           "  Edycja / Sprawdzanie pisowni:",
           "\tPodkreśla na czerwono słowa, których nie ma w słowniku",
           "\t(pakiet hunspell-pl); numery klatek, kody stylu i liczby",
           "\tsą pomijane. Prawy przycisk myszy na słowie podpowiada",
           "\tpoprawki, \"Dodaj do słownika\" i \"Ignoruj\".",
           "  Edycja / Język pisowni:",
           "\tWybiera jeden z zainstalowanych słowników.",
           "  Edycja / Następny błąd pisowni:",
           "\tPrzenosi kursor do następnego podkreślonego słowa (F7).",
           "  Edycja / Zamień…:",
           "\tZamienia tekst na inny (Shift+Ctrl+H), także wyrażeniem",
           "\tregularnym; \"Zamień wszystkie\" cofa jedno Ctrl+Z.",
           "\tDomyślnie numery klatek i kody stylu zostają nietknięte.",
       }},
      {"PASEK NAD TEKSTEM /",
       {
           "\tObok pozycji kursora pasek pokazuje czas początku i końca napisu",
           "\tz aktualnej linii (h:mm:ss,ms) przy liczbie klatek filmu, a bez",
           "\tfilmu przy liczbie z linii {1}{1}R albo 25.",
           "\tPo Ctrl+1 i Ctrl+2 pokazuje zmierzone klatki tekstu i filmu.",
       }},
  };
  // Callers get the one shared table, not a copy, and it is const, so nobody can change the page
  // for the others.
  return topics;
}

QString HelpTopicsText() {
  // The count comes first and the character second: 128 dashes. The separator is measured with the
  // other lines when the help window picks its width, so a longer one can widen the window.
  const QString separator(128, '-');
  // The entries carry no line breaks of their own; they are gathered here and joined once at the
  // end, which gives one break fewer than there are entries.
  QStringList lines;
  for (const HelpTopic& topic : HelpTopics()) {
    // The literals hold Polish letters as UTF-8, where such a letter takes two bytes; read as
    // Latin-1 it would come out as two wrong characters. The source must therefore stay compiled
    // with UTF-8 literals. The separator goes in front of the heading, so two neighbouring topics
    // share one separator instead of getting two.
    lines << separator << QString::fromUtf8(topic.heading);
    // The lines go in as they stand, with their indents. Text such as {1}{1}R is plain text here
    // and nothing is put in its place.
    for (const char* line : topic.lines)
      lines << QString::fromUtf8(line);
    // An empty string is an entry like the others, so the join leaves one blank line between a
    // topic's last line and the next separator.
    lines << QString();
  }
  // The loop puts a separator before each topic but none after the last, so the page is closed
  // here. The empty entry behind it makes the text end with a line break, since the join puts
  // breaks only between entries. With no topics at all the page would be this one separator and
  // its break.
  lines << separator << QString();
  return lines.join('\n');
}

}  // namespace klatkarz
