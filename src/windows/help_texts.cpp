/*
 * Supplies the built-in help as three ready strings: a piece of prose, a description of the
 * commands and a list of keyboard shortcuts. The wording lives in constant tables, one array
 * element for one line of text, and each public function hands its table to Join, which decodes
 * the UTF-8 and puts newlines between the elements. Headings, rules, indents and columns are
 * ordinary characters inside the tables, so the layout survives only where newlines, tabs and
 * leading spaces are kept. No state is changed, so the functions can be called in any order and
 * repeatedly.
 */
#include "windows/help_texts.h"

#include <QStringList>

namespace klatkarz {

namespace {

// "Pomoc ogólna": a piece of prose to read, not a manual.
const char* const kGeneral[] = {
    "DESIDERATA",
    "",
    "Wstawaj rano bez pośpiechu, jakby dzień był listem, który ktoś napisał tylko do ciebie.",
    "Zanim otworzysz okno, posłuchaj, co mówi dom: skrzypnięcie podłogi też jest powitaniem.",
    "Chleb krój grubo, herbatę pij gorącą, a pierwszą myśl dnia zostaw na parapecie, niech "
    "obeschnie.",
    "",
    "Nie licz kroków do przystanku. Ci, którzy je liczą, zawsze dochodzą o jeden za późno.",
    "Patrz przez szybę tramwaju na miasto, które jeszcze się nie obudziło; ono też ziewa.",
    "Gdy ktoś się spieszy, przepuść go. Jego pośpiech nie jest twoim długiem.",
    "",
    "Pracuj tak, jak stolarz struga deskę: wzdłuż słojów, cierpliwie, z szacunkiem dla drewna.",
    "Pomyłki zapisuj ołówkiem, a nie atramentem; łatwiej je potem wytrzeć i nie szkoda papieru.",
    "Jeżeli coś ci się uda, nie wołaj od razu całego świata. Radość, która dojrzewa w ciszy, jest "
    "słodsza.",
    "Jeżeli coś się nie uda, zjedz jabłko i spróbuj jutro. Jabłonie też nie rodzą przez cały rok.",
    "",
    "Kłóć się rzadko, a jeśli już musisz, to o rzeczy wielkie, nie o miejsce przy stole.",
    "Pożyczaj książki, ale zapamiętaj komu. Cudze oddawaj szybciej, niż wypada.",
    "Nie zazdrość sąsiadowi ogrodu; jego róże też mają mszyce.",
    "Przepraszaj szybko i bez przypisów; przeprosiny z przypisami to tylko druga kłótnia.",
    "",
    "Nie bój się wieczorów. Zmierzch to tylko dzień, który zdejmuje buty.",
    "Zapal lampę, usiądź przy stole i pozwól myślom wracać z podróży w dowolnej kolejności.",
    "Nie wszystko trzeba zrozumieć przed snem. Niejedna sprawa wyjaśnia się dopiero rano, przy "
    "kawie.",
    "",
    "Kochaj rzeczy zwykłe: kubek z wyszczerbionym uchem, skrzypiącą furtkę, kota, który udaje, że "
    "cię nie zna.",
    "Zwykłe rzeczy są wierne. Niewiele obiecują, ale dotrzymują słowa.",
    "Odwiedzaj przyjaciół bez okazji; okazje przychodzą same, przyjaciele nie zawsze.",
    "",
    "Gdy pada deszcz, nie przeklinaj chmur. One też gdzieś się spieszą i też dźwigają ciężar.",
    "Gdy świeci słońce, nie zakładaj, że tak już zostanie; parasol noś w pamięci, nie w ręku.",
    "Jesienią wkładaj liście między kartki książek, niech tam przeczekają zimę.",
    "Zimą pamiętaj, że pod śniegiem śpią nasiona, a wiosna jest tylko spóźnionym gościem.",
    "",
    "Zmęczenia nie traktuj jak winy. Odpocznij jak wędrowiec, który wie, że droga na niego "
    "poczeka.",
    "Nie ścigaj się z zegarem; on i tak dobiegnie pierwszy, a ty przynajmniej zobaczysz drogę.",
    "Śmiej się z siebie częściej niż z innych. To tańsze, zdrowsze i nikt się nie obraża.",
    "",
    "Zostaw trochę miejsca na niespodzianki. Najlepsze chwile rzadko zapowiadają się listownie.",
    "Kiedy nadejdą, nie pytaj o powód. Podziękuj, nastaw wodę na herbatę i otwórz drzwi szerzej.",
    "A gdy wieczorem liczysz miniony dzień, licz to, co dobre; resztę zostaw jutru, ono lubi mieć "
    "zajęcie.",
    "",
    "Zapisane przy lampie, w długi listopadowy wieczór,",
    "dla każdego, kto czyta pomoc, choć wcale jej nie potrzebuje.",
};

// "Opis funkcji": what every command does, menu by menu.
const char* const kCommands[] = {
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "PLIK /",
    "  Nowy:",
    "\tZamyka aktualny plik tekstowy i rozpoczyna nowy, pusty tekst.",
    "\tJeżeli tekst nie został zapisany, program najpierw zapyta, czy go zapisać.",
    "  Otwórz plik wideo:",
    "\tZamyka otwarty plik wideo i otwiera wybrany.",
    "\tJeżeli w katalogu filmu leży plik o tej samej nazwie i rozszerzeniu TXT,",
    "\tzostaje on otwarty jako plik z napisami.",
    "  Otwórz plik z napisami:",
    "\tZamyka otwarty plik z napisami i otwiera wybrany.",
    "\tNapisy w zapisie czasowym można od razu zamienić na klatkowy.",
    "  Zamknij plik wideo:",
    "\tZamyka plik wideo; napisy pozostają w edytorze.",
    "\tWyświetlanie napisów zostaje wyłączone.",
    "  Zapisz:",
    "\tZapisuje plik z napisami pod jego aktualną nazwą.",
    "\tPolecenie jest dostępne tylko wtedy, gdy tekst został zmieniony.",
    "  Zapisz jako:",
    "\tZapisuje plik z napisami pod wybraną nazwą.",
    "  Zakończ:",
    "\tKończy działanie programu i zapisuje jego ustawienia.",
    "\tGdy napisy nie zostały zapisane, program zapyta, czy je zapisać.",
    "",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "EDYCJA /",
    "  Znajdź tekst:",
    "\tWyszukuje w napisach podany tekst. Szuka od końca zaznaczenia,",
    "\tzawsze do przodu, a na końcu tekstu mówi, że skończył.",
    "  Czas --> Klatka:",
    "\tZamienia napisy z aktualnego zapisu czasowego na zapis klatkowy.",
    "\tProgram zapyta o ilość klatek na sekundę filmu.",
    "  Klatka --> Czas:",
    "\tZamienia zapis klatkowy na wybrany zapis czasowy.",
    "\tProgram zapyta o ilość klatek na sekundę i o rodzaj zapisu czasowego.",
    "  Dodaj/odejmij klatki:",
    "\tDodaje stałą wartość do numerów klatek, które mówią,",
    "\tkiedy napis ma się pojawić (liczba ujemna przesuwa je wcześniej).",
    "  Zmień ilość klatek wyświetlania napisu:",
    "\tZmienia tylko wartość, która mówi, jak długo napis jest wyświetlany.",
    "    Nadpisz klatkę końcową:",
    "\t  Gdy opcja jest wyłączona, niepuste klatki końcowe nie są zmieniane.",
    "    Czas zależny od długości tekstu:",
    "\t  Wpisana wartość to ilość klatek dla napisu o długości 50 znaków;",
    "\t  napisy o innej długości dostają proporcjonalnie zmienioną ilość klatek.",
    "    Blokuj wielkość klatki końcowej:",
    "\t  Klatka końcowa nie wyjdzie poza początek następnego napisu.",
    "  Usuń informacje o kolorze napisu:",
    "\tUsuwa wszystkie nawiasy klamrowe razem z zawartością, oprócz",
    "\tnawiasów z numerami klatek. W formacie MicroDVD nawiasy klamrowe",
    "\tkryją dodatkowe informacje, np. kolor napisu.",
    "\tPrzykład: {100}{200}{c:$0000FF}Tekst --> {100}{200}Tekst",
    "  Posortuj napisy rosnąco:",
    "\tUkłada napisy według rosnącej klatki początkowej.",
    "\tWarto go użyć po dopisaniu napisów w przypadkowej kolejności.",
    "  Wyczyść puste linie (entery):",
    "\tUsuwa linie, w których nie ma żadnego znaku,",
    "\ta przy okazji spacje na końcu każdej linii.",
    "  Wyczyść linie z numerem klatki ale bez tekstu:",
    "\tUsuwa poprawne linie z klatkami, w których nie ma nic do pokazania.",
    "  Przesuń tekst o 5 klatek do przodu:",
    "\tZwiększa o 5 klatkę początkową i końcową aktualnej linii.",
    "\tGdy zaznaczonych jest kilka linii, przesuwa je wszystkie.",
    "  Przesuń tekst o 5 klatek do tyłu:",
    "\tZmniejsza o 5 klatkę początkową i końcową aktualnej linii.",
    "\tGdy zaznaczonych jest kilka linii, przesuwa je wszystkie.",
    "  INNE /",
    "    Usuń podwójne spacje:",
    "\t  Po tej operacji nigdzie w tekście nie stoją obok siebie dwie spacje;",
    "\t  usuwa też spacje na końcach linii.",
    "    Usuń spacje między cyframi:",
    "\t  Usuwa spację, która ma cyfrę po obu stronach. Niektóre programy",
    "\t  rozpoznające napisy rozdzielają spacją cyfry jednej liczby.",
    "    Usuń spacje za i przed |:",
    "\t  Usuwa wszystkie spacje wokół znaku | oddzielającego wiersze napisu.",
    "    Usuwa zbędne spacje na końcu linii:",
    "\t  Usuwa spacje stojące na końcu linii.",
    "  Opcje:",
    "\tOtwiera okno ustawień programu. Zmiany działają od razu,",
    "\ta do pliku Ramko.ini trafiają przy zamykaniu programu.",
    "  Czcionka napisów:",
    "\tUstala czcionkę, którą wyświetlane są napisy.",
    "",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "NARZĘDZIA /",
    "  Skok do wybranej klatki filmu:",
    "\tPrzewija film do wpisanej klatki. To i wszystkie następne polecenia",
    "\tdziałają tylko przy wczytanym filmie.",
    "  Wstaw klatkę filmu do linii jako klatkę początkową:",
    "\tWpisuje aktualną klatkę filmu do aktualnej linii",
    "\tjako klatkę, przy której napis ma się pojawić.",
    "\tOd klatki odejmowana jest szybkość reakcji (zobacz Opcje).",
    "  Wstaw klatkę filmu do linii jako klatkę końcową:",
    "\tWpisuje aktualną klatkę filmu do aktualnej linii",
    "\tjako klatkę, przy której napis ma zniknąć.",
    "\tSkrót: Alt+Insert albo prawy Alt+Insert.",
    "  Skok do linii z aktualną klatką filmu:",
    "\tPrzenosi kursor tekstu do linii, której klatki",
    "\todpowiadają aktualnej klatce filmu.",
    "\tPozwala szybko znaleźć napis do miejsca, które właśnie widać.",
    "  Odtwarzaj film od klatki z aktualnej linii:",
    "\tOdtwarza film od klatki zapisanej w aktualnej linii.",
    "\tPozwala sprawdzić, czy napis pojawia się we właściwej chwili.",
    "  Odtwarzaj film od aktualnego miejsca: ",
    "\tOdtwarza film od miejsca, w którym został zatrzymany.",
    "  Pauza / Odtwarzaj:",
    "\tNa przemian wstrzymuje i wznawia odtwarzanie.",
    "  Stop:",
    "\tZatrzymuje odtwarzanie i wraca na początek filmu.",
    "  Skok do przodu o 50 klatek:",
    "\tPrzesuwa odtwarzanie o 50 klatek do przodu.",
    "  Skok do tyłu o 50 klatek:",
    "\tPrzesuwa odtwarzanie o 50 klatek do tyłu.",
    "  Zmierz opóźnienie linii tekstu względem klatki filmu:",
    "\tOblicza różnicę między aktualną klatką filmu a klatką aktualnej linii",
    "\ti wstawia ją jako przesunięcie do opcji \"Dodaj/odejmij klatki\".",
    "\tUżywaj jej na linii w chwili, gdy jej napis powinien się pojawić.",
    "\tNadaje się do napisów przesuniętych wszędzie o tyle samo.",
    "  Zmierz początkowe opóźnienie napisów:",
    "\tTen sam pomiar, wykonany możliwie najwcześniej w filmie.",
    "\tPierwszy z dwóch pomiarów do przesunięcia geometrycznego.",
    "  Zmierz końcowe opóźnienie napisów:",
    "\tTen sam pomiar, wykonany możliwie najpóźniej w filmie.",
    "\tDrugi z dwóch pomiarów do przesunięcia geometrycznego.",
    "  Geometryczne przesunięcie napisów na podstawie opóźnień:",
    "\tDostępne po wykonaniu obu pomiarów. Poprawia napisy, które są",
    "\tprzesunięte, a do tego rozciągnięte albo ściśnięte względem filmu.",
    "\tJakość poprawki zależy od dokładności pomiarów.",
    "  Wyświetlaj napisy:",
    "\tWłącza wyświetlanie napisów w osobnym oknie u dołu ekranu,",
    "\tzawsze na wierzchu; ponowne wybranie polecenia je wyłącza.",
    "",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "EDYCJA / OPCJE (wybrane)",
    "  Ilość klatek wyświetlania napisu o nieokreślonej długości:",
    "\tNapis z pustą klatką końcową ({xxx}{}) trwa do następnego napisu.",
    "\tWartość większa od zera to ilość klatek wyświetlania takiego napisu.",
    "\tWartość 0 oznacza wyświetlanie do następnego napisu.",
    "  Ognisko na pole edycyjne po wyświetleniu napisu:",
    "\tOgnisko zostaje w polu edycyjnym, więc pisania nic nie przerywa;",
    "\tokna zawsze na wierzchu mogą jednak wtedy przykryć napisy.",
    "  Szybkość reakcji:",
    "\tCzas między usłyszeniem słów a naciśnięciem klawisza Insert.",
    "\tZmierz go z grubsza i wpisz tutaj; będzie odejmowany od każdej klatki",
    "\tpoczątkowej wstawionej klawiszem Insert.",
    "",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    " Przepraszam, że to nie jest zwykły plik pomocy, ale chcę,",
    " żeby cały program mieścił się w jednym pliku.",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "",
};

// "Skróty klawiszowe": the list as the help shows it. It is text only; the keys that work are
// those of the command table, and the two differ in places (Ctrl+Q, Ctrl+> and Ctrl+<).
const char* const kShortcuts[] = {
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    " OBSŁUGA PLIKÓW",
    "Ctrl+N\t\t- Nowy plik tekstowy",
    "Ctrl+O\t\t- Otwiera plik tekstowy",
    "Ctrl-S\t\t- Zapisuje aktualny plik tekstowy pod aktualną nazwą",
    "Shift+Ctrl+S\t- Zapisuje aktualny plik tekstowy pod inną nazwą",
    "Shift+Ctrl+O\t- Otwiera plik z filmem",
    "Shift+Ctrl+W\t- Zamyka plik z filmem",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    " USTAWIENIA PROGRAMU",
    "Ctrl+U\t\t- Ustawienia programu",
    "Shift+Ctrl+M\t- Ustawienie czcionki napisów wyświetlanych przez program",
    "Shift+Ctrl+N\t- Włącza / Wyłącza pokazywanie napisów",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    " EDYCJA TEKSTU",
    "Ctrl+F\t\t- Wyszukuje podane słowo w tekście",
    "Ctrl+R\t\t- Zamienia zapis czasowy napisów na zapis klatkowy",
    "Ctrl+T\t\t- Zamienia zapis klatkowy na zapis czasowy",
    "Ctrl+D\t\t- Przesunięcie napisów w czasie (dodaje/odejmuje klatki)",
    "Ctrl+W\t\t- Zmienia ilość klatek wyświetlania napisów",
    "Ctrl+Q\t\t- Usuwa niepotrzebne informacje w nawiasach klamrowych",
    "Ctrl+H\t\t- Sortuje napisy ustawiając klatki w porządku rosnącym",
    "Ctrl+E\t\t- Usuwa puste linie w tekście (usuwa podwójne entery)",
    "Ctrl+B\t\t- Usuwa linie z informacją o numerze ramki ale bez tekstu",
    "Ctrl+>\t\t- Przesunięcie zaznaczonego tekstu lub linii o 5 klatek do przodu",
    "Ctrl+<\t\t- Przesunięcie zaznaczonego tekstu lub linii o 5 klatek do tyłu",
    "Shift+Ctrl+R\t- Zmienia liczbę klatek na sekundę napisów",
    "F8\t\t- Sprawdza napisy (nakładanie się, czas wyświetlania, tempo czytania)",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    " NARZĘDZIA (z wczytanym filmem)",
    "Insert\t\t- Wstawia aktualną klatkę filmu do linii w której jest kursor",
    "Alt+Ctrl+Ins\t(czyli prawy Alt) oraz",
    "Alt+Ins\t\t- Wstawia aktualną klatkę filmu jako klatkę końcową",
    "\t\t  (przy której ma zniknąć napis)",
    "Shift+Ctrl+L\t- Skok do linii z napisem, który powinien wyświetlić się",
    "\t\t  w aktualnym momencie filmu",
    "Ctrl+/\t\t- Mierzy arytmetyczne opóźnienie linii tekstu względem klatki",
    "\t\t  filmu",
    "Ctrl+1\t\t- Pierwszy pomiar na początku napisów, do opóźnienia",
    "\t\t  geometrycznego.",
    "Ctrl+2\t\t- Drugi pomiar na końcu napisów, do opóźnienia geometrycznego.",
    "Ctrl+Shift+1\t- Przesunięcie geometryczne przy uwzględnieniu powyższych",
    "\t\t  dwóch pomiarów.",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    " OBSŁUGA FILMU",
    "Ctrl+G\t\t- Skok do wybranej klatki filmu",
    "Ctrl+P\t\t- Odtwarza film od klatki zapisanej w linii, w której jest kursor",
    "Shift+Ctrl+P\t- Odtwarza film od aktualnego miejsca (Play)",
    "Ctrl+L\t\t- Pauza / Odtwarzanie",
    "Ctrl+M\t\t- Zatrzymanie filmu i powrót na początek",
    "Ctrl+]\t\t- Przewija do przodu o 50 klatek",
    "Ctrl+[\t\t- Przewija do tyłu o 50 klatek",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "Alt+F4\t\t- Kończy działanie programu",
    "----------------------------------------------------------------------------------------------"
    "----------------------------------",
    "",
};

// N is deduced from the array itself, because the parameter is a reference to an array and not a
// pointer: the tables need neither a stored count nor a closing null, and adding or removing an
// element is enough to change the text. A plain pointer argument would not compile, as it carries
// no length. What counts is elements, not source literals: two literals with no comma between them
// are one element. The long dashed rules rely on that, but a comma forgotten between two entries
// also compiles and runs both into one line.
template <std::size_t N>
QString Join(const char* const (&lines)[N]) {
  // The lines are gathered first and joined afterwards, so the loop needs no test for the first or
  // last line to place the newlines. The list is local and the joined string is returned by value:
  // the caller gets text of its own, built afresh at each call, and may change it without altering
  // the tables or a later result.
  QStringList list;
  // The count is known before the loop, so room for the N entries is made at once and the list
  // need not grow while it is filled. This concerns allocation alone: reserve adds no entries, the
  // list is still empty after it, and the loop has to append rather than assign by index.
  list.reserve(N);
  // Array order is display order, which keeps a heading above its entries. Empty strings are
  // appended like the rest and must not be skipped, because they are the blank lines:
  // "DESIDERATA", "" and the first sentence come out as title, blank line, sentence. The tables
  // hold Polish letters as UTF-8, where "ł" takes two bytes; a Latin-1 conversion would show two
  // wrong characters in its place, so the source has to stay in UTF-8 when the texts are edited.
  for (const char* line : lines)
    list << QString::fromUtf8(line);
  // The newline goes between entries and not after the last, so N elements give N - 1 newlines:
  // "PLIK /" and "  Nowy:" alone would become "PLIK /\n  Nowy:". A table whose text should end
  // with a line break therefore closes with an empty element, as kCommands and kShortcuts do;
  // kGeneral has none and ends right after its last sentence. An empty element in the middle gives
  // two newlines in a row, seen as one blank line.
  return list.join('\n');
}

}  // namespace

// A table entry here may be a long sentence or several, with no break put in to fit a width, so
// wrapping is left to the widget that shows it. Where one entry is spread over two source
// literals, the space that parts the words stands at the end of the first: "niech " and
// "obeschnie." join to "niech obeschnie.". Without that space the words would run together, since
// adjacent literals are joined with nothing between them.
QString HelpGeneralText() {
  return Join(kGeneral);
}
// Leading characters alone carry the menu structure: a menu heading stands at the left edge, a
// command has two spaces and its explanation a tab, while a deeper entry has four spaces and its
// explanation a tab with two spaces. So "    Usuń podwójne spacje:" reads as an entry below "
// INNE /". Figures and names in the text, such as the shift by 5 frames, the jumps of 50 and
// Ramko.ini, are typed into the table and not taken from constants; when a command changes, its
// entry has to be edited by hand.
QString HelpCommandsText() {
  return Join(kCommands);
}
// The dashes line up through tabs, counted for a fixed-width font with stops every eight
// characters: "Ctrl+N" has 6 characters and two tabs carry it to 8 and then 16, while
// "Shift+Ctrl+S" has 12 and one tab takes it to 16. A new key of up to seven characters thus needs
// two tabs, one of eight to fifteen a single tab. Continuation lines start with two tabs and two
// spaces, which is column 18, where the wording after "- " begins. Another font or tab width moves
// the columns but leaves the text the same.
QString HelpShortcutsText() {
  return Join(kShortcuts);
}

}  // namespace klatkarz
