/*
 * Lists the menus, menu items, tool bar buttons and shortcuts as one table of rows, and ties the
 * rows that run something to the code that does it. Small templates turn a method such as
 * &FileCommands::Copy into a plain function taking CommandTargets, so commands of different
 * classes share one handler type. The row builders fill in single entries and MakeTable puts them
 * in display order. The table is made once, on first use, and both the lookup by name and the
 * shortcut map read that same copy. It describes the starting state only; CommandSet keeps what
 * changes afterwards.
 */
#include "app/command_table.h"

#include <algorithm>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/text_commands.h"
#include "overlay/overlay_controller.h"
#include "overlay/subtitle_font_dialog.h"
#include "sync/delay_commands.h"
#include "sync/frame_sync_commands.h"
#include "video/video_controller.h"
#include "windows/find_controller.h"

namespace klatkarz {
namespace {

// The target that owns a command, by the command's class.
template <typename Target>
Target& Owner(CommandTargets& t);
// The general template is declared without a body, so a command of a class that has no
// specialization here does not build. A new command class needs a member in CommandTargets and one
// more specialization that returns it.
template <>
MainWindow& Owner(CommandTargets& t) {
  return t.window;
}
template <>
FileCommands& Owner(CommandTargets& t) {
  return t.files;
}
template <>
TextCommands& Owner(CommandTargets& t) {
  return t.text;
}
template <>
FindController& Owner(CommandTargets& t) {
  return t.find;
}
template <>
VideoController& Owner(CommandTargets& t) {
  return t.video;
}
template <>
FrameSyncCommands& Owner(CommandTargets& t) {
  return t.sync;
}
template <>
DelayCommands& Owner(CommandTargets& t) {
  return t.delay;
}
template <>
OverlayController& Owner(CommandTargets& t) {
  return t.overlay;
}

// Left undefined on purpose of the match below: a method with parameters, a result or a const
// qualifier has no ClassOf, so putting it in the table is a compile error.
template <typename Method>
struct ClassOf;
// Takes the class out of the method's type: &FileCommands::Copy is a void (FileCommands::*)(), so
// type is FileCommands, and Call asks Owner for t.files and runs Copy on it. For an inherited
// method the language gives the class that declares it, so Owner would need a specialization for
// that base class.
template <typename Target>
struct ClassOf<void (Target::*)()> {
  using type = Target;
};

// The handler that runs `Command` on the target that owns it.
template <auto Command>
void Call(CommandTargets& t) {
  (Owner<typename ClassOf<decltype(Command)>::type>(t).*Command)();
}

// The handlers of the encoding entries, one per encoding.
template <TextEncoding Encoding>
void ChooseEncoding(CommandTargets& t) {
  // The encoding is a template argument because a handler receives nothing but the targets. Each
  // encoding thus gets a function of its own, and the row needs no extra field to carry the value.
  t.files.ChooseEncoding(Encoding);
}
template <TextEncoding Encoding>
void ReloadAs(CommandTargets& t) {
  // Built like ChooseEncoding, so a further encoding in the reload menu takes only one more row
  // and no new handler code.
  t.files.ReloadAs(Encoding);
}

// Written by hand because it needs two members of the targets, the overlay and the font dialog,
// while Call can only run a method without arguments on a single owner.
void ChooseSubtitleFont(CommandTargets& t) {
  t.overlay.ChooseFont(t.fontDialog);
}

// Common start of all the row builders. Fields that a builder does not set keep the defaults of
// CommandEntry, and the calls chained to a row in the table change them from there.
constexpr CommandEntry Row(EntryKind kind, std::string_view name, std::string_view parent) {
  CommandEntry e;
  e.kind = kind;
  e.name = name;
  e.parent = parent;
  return e;
}

// An empty parent puts the menu on the menu bar; otherwise it becomes a submenu at the current end
// of the named menu. The '&' in a caption marks the letter that opens it from the keyboard.
constexpr CommandEntry Menu(std::string_view name, std::string_view parent,
                            std::string_view caption) {
  CommandEntry e = Row(EntryKind::Menu, name, parent);
  e.caption = caption;
  return e;
}

// The shortcut is written in Qt's portable form, such as "Shift+Ctrl+O", whatever the user's
// language; Build translates it for display. An empty string means that no key is bound and none
// is shown.
constexpr CommandEntry Item(std::string_view name, std::string_view parent,
                            std::string_view caption, std::string_view shortcut,
                            CommandHandler handler) {
  CommandEntry e = Row(EntryKind::Item, name, parent);
  e.caption = caption;
  e.shortcut = shortcut;
  e.handler = handler;
  return e;
}

// The name becomes the object name of the line in the menu. CommandSet keeps no state under it, so
// SetVisible and SetEnabled with this name change nothing.
constexpr CommandEntry Separator(std::string_view name, std::string_view parent) {
  CommandEntry e = Row(EntryKind::Separator, name, parent);
  e.caption = "-";
  return e;
}

// A button has no shortcut of its own: the "(Ctrl+N)" in a hint is only text, and the key belongs
// to the menu item with the same handler. The two rows also have separate states, so Zapisz1 and
// SpeedButtonSave, which both start disabled, must each be enabled by name.
constexpr CommandEntry Tool(std::string_view name, std::string_view hint, CommandHandler handler,
                            std::string_view icon) {
  CommandEntry e = Row(EntryKind::ToolButton, name, "ToolBar1");
  e.hint = hint;
  e.handler = handler;
  e.icon = icon;
  return e;
}

// Splits the tool bar at the point its row has in the table. As with a menu separator, no state is
// kept for it.
constexpr CommandEntry Divider(std::string_view name) {
  return Row(EntryKind::ToolDivider, name, "ToolBar1");
}

// Rows are built from top to bottom, each at the end of its menu or of the tool bar, so their
// order is the order on screen. Rows of one menu need not be adjacent: Sprawdnapisy1 belongs to
// Tekst1 although it stands among the rows of Obraz1. Names must be unique. The maps of CommandSet
// keep the first entry under a name and FindCommandEntry returns the first, so a second row with
// that name would appear on screen but run the first one's handler.
std::vector<CommandEntry> MakeTable() {
  // Each shortcut may appear once: Qt does not activate either of two window shortcuts with equal
  // keys, but reports them as ambiguous. The encoding items are checkable one by one and form no
  // group, so marking one does not clear the others; whoever changes the mark has to do both. The
  // two buttons of group 1 are exclusive, and SpeedButtonShowSubTit2 starts checked, which leaves
  // SpeedButtonShowSubTit up until the display is switched on.
  return {
      // clang-format off
      Menu("Plik1", "", "&Plik"),
      Item("Nowy1", "Plik1", "&Nowy", "Ctrl+N", Call<&FileCommands::NewDocument>),
      Separator("N6", "Plik1"),
      Item("Otwrzplikwideo1", "Plik1", "Otwórz plik wideo", "Shift+Ctrl+O", Call<&VideoController::OpenVideo>),
      Item("Open1", "Plik1", "&Otwórz plik z napisami", "Ctrl+O", Call<&FileCommands::OpenSubtitles>),
      // Filled with the files last opened or saved.
      Menu("Ostatniepliki1", "Plik1", "Ostatnie p&liki"),
      Separator("N3", "Plik1"),
      Item("Zamknijplikwideo1", "Plik1", "Zamknij plik wideo", "Shift+Ctrl+W", Call<&VideoController::CloseVideo>).Disabled(),
      Item("Zamknijpliktekstowy1", "Plik1", "Zamknij plik tekstowy", "Shift+Ctrl+T", Call<&FileCommands::CloseSubtitles>).Disabled().Hidden(),
      Separator("N11", "Plik1"),
      Item("Zapisz1", "Plik1", "Zapi&sz", "Ctrl+S", Call<&FileCommands::SaveDocument>).Disabled(),
      Item("ZapiszJako1", "Plik1", "&Zapisz jako", "Shift+Ctrl+S", Call<&FileCommands::SaveDocumentAs>),
      Separator("NKodowanie", "Plik1"),
      Menu("Kodowanie1", "Plik1", "Ko&dowanie"),
      Item("KodowanieWindows1250", "Kodowanie1", "Windows-1250", "", ChooseEncoding<TextEncoding::Windows1250>).Checkable(true),
      Item("KodowanieIso88592", "Kodowanie1", "ISO-8859-2", "", ChooseEncoding<TextEncoding::Iso88592>).Checkable(false),
      Item("KodowanieUtf8", "Kodowanie1", "UTF-8", "", ChooseEncoding<TextEncoding::Utf8>).Checkable(false),
      Item("KodowanieUtf8Bom", "Kodowanie1", "UTF-8 z BOM", "", ChooseEncoding<TextEncoding::Utf8WithMark>).Checkable(false),
      Item("KodowanieUtf16", "Kodowanie1", "UTF-16", "", ChooseEncoding<TextEncoding::Utf16Le>).Checkable(false),
      Menu("Wczytajponowniejako1", "Plik1", "&Wczytaj ponownie jako…"),
      Item("WczytajWindows1250", "Wczytajponowniejako1", "Windows-1250", "", ReloadAs<TextEncoding::Windows1250>),
      Item("WczytajIso88592", "Wczytajponowniejako1", "ISO-8859-2", "", ReloadAs<TextEncoding::Iso88592>),
      Item("WczytajUtf8", "Wczytajponowniejako1", "UTF-8", "", ReloadAs<TextEncoding::Utf8>),
      Item("WczytajUtf16", "Wczytajponowniejako1", "UTF-16", "", ReloadAs<TextEncoding::Utf16Le>),
      Separator("N4", "Plik1"),
      Item("Exit1", "Plik1", "Za&kończ", "", Call<&FileCommands::Exit>),

      Menu("Edycja1", "", "&Edycja"),
      Item("ZnajdzTekst1", "Edycja1", "&Znajdź tekst...", "Ctrl+F", Call<&FindController::OpenFindDialog>),
      Item("Zamie1", "Edycja1", "Za&mień…", "Shift+Ctrl+H", Call<&MainWindow::OpenReplaceDialog>),
      Item("Znajdramk1", "Edycja1", "Znajdź &ramkę...", "", Call<&FindController::FindFrame>).Hidden(),
      Separator("N10", "Edycja1"),
      Item("Kopiuj1", "Edycja1", "&Kopiuj", "Ctrl+C", Call<&FileCommands::Copy>),
      Item("Wklej1", "Edycja1", "&Wklej", "Ctrl+V", Call<&FileCommands::Paste>),
      Separator("N1", "Edycja1"),
      Item("Ustawieniaprogramu1", "Edycja1", "&Opcje", "Ctrl+U", Call<&MainWindow::EditSettings>),
      Item("Opcjenapisw1", "Edycja1", "Czcionka &napisów", "Shift+Ctrl+M", ChooseSubtitleFont),
      Separator("NPisownia", "Edycja1"),
      Item("Sprawdzaniepisowni1", "Edycja1", "Sprawdzanie &pisowni", "", Call<&MainWindow::ToggleSpelling>).Checkable(false),
      // Filled with the installed dictionaries when the window is built.
      Menu("Jzykpisowni1", "Edycja1", "&Język pisowni"),
      Item("Nastpnybdpisowni1", "Edycja1", "Następny &błąd pisowni", "F7", Call<&MainWindow::NextMisspeltWord>),

      Menu("Tekst1", "", "&Tekst"),
      Item("CzasKlatka1", "Tekst1", "&Czas --> Klatka", "Ctrl+R", Call<&TextCommands::TimeToFrames>),
      Item("KlatkaCzas1", "Tekst1", "&Klatka --> Czas", "Ctrl+T", Call<&TextCommands::FramesToTime>),
      Separator("N5", "Tekst1"),
      Item("Dodajodejmijklatki1", "Tekst1", "&Dodaj/odejmij klatki", "Ctrl+D", Call<&TextCommands::ShiftFrames>),
      Item("Zmieiloklatekwywietlanianapisu1", "Tekst1", "Z&mień ilość klatek wyświetlania napisu", "Ctrl+W", Call<&TextCommands::SetDisplayLength>),
      Item("Zmieliczbklateknasekund1", "Tekst1", "Zmień &liczbę klatek na sekundę…", "Shift+Ctrl+R", Call<&TextCommands::ChangeFrameRate>),
      Item("Ustawliczbklateknasekundfilmu1", "Tekst1", "Ustaw liczbę klatek na sekundę &filmu", "", Call<&TextCommands::SetVideoFrameRate>).Disabled(),
      Item("Posortujnapisyrosnco1", "Tekst1", "Posortuj napisy rosnąco", "Ctrl+H", Call<&TextCommands::SortByStart>),
      Item("Wyczypustelinieentery1", "Tekst1", "Wyczyść &puste linie (entery)", "Ctrl+E", Call<&TextCommands::DeleteEmptyLines>),
      Item("Wyczylinieznremklatkialebeztekstu1", "Tekst1", "Wyczyść linie z nr'em klatki ale bez tekstu", "Ctrl+B", Call<&TextCommands::DeleteLinesWithoutText>),
      Item("Przesuteksto5klatekdoprzodu1", "Tekst1", "Przesuń tekst o 5 klatek do przodu", "Ctrl+.", Call<&TextCommands::NudgeForward>),
      Item("Przesuteksto5klatekdotyu1", "Tekst1", "Przesuń tekst o 5 klatek do tyłu", "Ctrl+,", Call<&TextCommands::NudgeBack>),
      Menu("Inne1", "Tekst1", "&Inne"),
      Item("Usupodwjnespacje1", "Inne1", "Usuń podwójne spacje. ('  '->' ')", "", Call<&TextCommands::RemoveDoubleSpaces>),
      Item("Ususpacjemidzycyframi10101", "Inne1", "Usuń spacje między &cyframi. ('1 0'->'10')", "", Call<&TextCommands::RemoveSpacesBetweenDigits>),
      Item("Ususpacjezaiprzed1", "Inne1", "Usuń spacje &za i przed '|'. (' | '->'|')", "", Call<&TextCommands::RemoveSpacesAroundBar>),
      Item("Usuzbdnespacjenakoculiniitexttext1", "Inne1", "Usuń zbędne spacje na końcu linii. ('text  '->'text')", "", Call<&TextCommands::RemoveTrailingSpaces>),
      Item("Usuinformacjeokolorzenapisu1", "Inne1", "&Usuń informacje o kolorze napisu", "", Call<&TextCommands::RemoveColour>),

      // The whole menu is disabled while no video file is open.
      Menu("Obraz1", "", "&Obraz").Disabled(),
      Item("Skokdowybranejklatkifilmu1", "Obraz1", "&Skok do wybranej klatki filmu", "Ctrl+G", Call<&FrameSyncCommands::GoToFrame>),
      Separator("N2", "Obraz1"),
      Item("Wstawklatkfilmudoliniijakoklatkpoczrkow1", "Obraz1", "Wstaw klatkę filmu do linii (jako klatkę &początkową)", "Ins", Call<&FrameSyncCommands::SetStartFromVideo>),
      Item("Wstawklatkfilmudoliniijakoklatkkocow1", "Obraz1", "Wstaw klatkę filmu do linii (jako klatkę &końcową)", "Alt+Ins", Call<&FrameSyncCommands::SetEndFromVideo>),
      // Right Alt (AltGr) + Insert on a Polish keyboard; hidden, but its shortcut works.
      Item("Wstawklatkinnyskrt1", "Obraz1", "Wstaw klatkę, (inny skrót)", "Ctrl+Alt+Ins", Call<&FrameSyncCommands::SetEndFromVideo>).Hidden(),
      Item("Skokdoliniizaktualnklatkfilmu1", "Obraz1", "Skok do &linii z aktualną klatką filmu", "Shift+Ctrl+L", Call<&FrameSyncCommands::CaretToVideoFrame>),
      Separator("N7", "Obraz1"),
      Item("Odtwarzajfilmodklatkizaktualnejlinii1", "Obraz1", "&Odtwarzaj film od klatki z aktualnej linii", "Ctrl+P", Call<&FrameSyncCommands::PlayFromCaretLine>),
      Item("Odtwarzajfilmodaktualnegomiejsca1", "Obraz1", "Odtwarzaj film od &aktualnego miejsca", "Shift+Ctrl+P", Call<&VideoController::Play>),
      Item("PauzaOdtwarzaj1", "Obraz1", "P&auza / Odtwarzaj", "Ctrl+L", Call<&VideoController::TogglePause>),
      Item("Stop1", "Obraz1", "S&top", "Ctrl+M", Call<&VideoController::Stop>),
      Item("Skokdoprzoduo50klatek1", "Obraz1", "Skok &do przodu o 50 klatek", "Ctrl+]", Call<&VideoController::JumpForward>),
      Item("Skokwsteczo50klatek1", "Obraz1", "Skok &wstecz o 50 klatek", "Ctrl+[", Call<&VideoController::JumpBack>),
      // Frame-exact steps (the video holds on the frame reached) and the subtitle checks.
      Item("Klatkadoprzodu1", "Obraz1", "Klatka do pr&zodu", "Alt+Right", Call<&VideoController::FrameForward>),
      Item("Klatkadotyu1", "Obraz1", "Klatka do tył&u", "Alt+Left", Call<&VideoController::FrameBack>),
      Item("Sekundadoprzodu1", "Obraz1", "Sekunda do p&rzodu", "Shift+Alt+Right", Call<&VideoController::SecondForward>),
      Item("Sekundadotyu1", "Obraz1", "S&ekunda do tyłu", "Shift+Alt+Left", Call<&VideoController::SecondBack>),
      // At the end of "Tekst", after "Inne".
      Separator("N13", "Tekst1"),
      Item("Sprawdnapisy1", "Tekst1", "&Sprawdź napisy…", "F8", Call<&MainWindow::CheckSubtitles>),
      Item("DopasujDoDzwieku1", "Tekst1", "Dopas&uj napisy do dźwięku…", "", Call<&MainWindow::SyncToAudio>).Disabled(),
      Separator("N8", "Obraz1"),
      Item("Zmierzopnienieliniitekstuwzgldemklatkifilmu1", "Obraz1", "Zmierz opóź&nienie linii tekstu względem klatki filmu", "Ctrl+/", Call<&DelayCommands::MeasureLineDelay>),
      Separator("N9", "Obraz1"),
      Item("Zmierzpocztkoweopnienienapisw1", "Obraz1", "Zmierz początkowe opóźnienie napisów", "Ctrl+1", Call<&DelayCommands::MeasureFirst>),
      Item("Zmierzkocoweopnienienapisw1", "Obraz1", "Zmierz końcowe opóźnienie napisów", "Ctrl+2", Call<&DelayCommands::MeasureSecond>),
      Item("GeometryczneOp", "Obraz1", "Geometryczne przesunięcie napisów na podstawie opóźnień", "Shift+Ctrl+1", Call<&DelayCommands::ApplyGeometric>).Disabled(),
      Separator("N12", "Obraz1"),
      Item("Wywietlajnapisy1", "Obraz1", "W&yświetlaj napisy", "Shift+Ctrl+N", Call<&OverlayController::ToggleDisplay>).Checkable(false),
      Item("Pokaoczasu1", "Obraz1", "Pokaż oś &czasu", "", Call<&MainWindow::ToggleTimeline>).Checkable(true),
      // Filled with the video's own subtitle tracks when it opens.
      Menu("Napisyzplikufilmu1", "Obraz1", "Napisy z pliku &filmu"),

      Menu("Pomoc1", "", "P&omoc"),
      Item("Pomoc2", "Pomoc1", "&Pomoc", "F1", Call<&MainWindow::ShowHelp>),
      Item("Informacjeoprogramie1", "Pomoc1", "Eb&ałt", "", Call<&MainWindow::ShowAbout>),

      Tool("SpeedButtonNew", "Nowy tekst (Ctrl+N)", Call<&FileCommands::NewDocument>, "new"),
      Tool("SpeedButtonOpenVideo", "Otwiera plik wideo (Shift+Ctrl+O)", Call<&VideoController::OpenVideo>, "open-video"),
      Tool("SpeedButtonOpen", "Otwiera plik z napisami (Ctrl+O)", Call<&FileCommands::OpenSubtitles>, "open"),
      Tool("SpeedButtonSave", "Zapisuje tekst z aktualną nazwą pliku (Ctrl+S)", Call<&FileCommands::SaveDocument>, "save").Disabled(),
      Divider("ToolButton1"),
      Tool("SpeedButton1", "Wyszukuje podany tekst w napisach (Ctrl+F)", Call<&FindController::OpenFindDialog>, "find"),
      Divider("ToolButton4"),
      Tool("SpeedButtonTime2Frm", "Zamienia zapis czasowy na klatkowy (Ctrl+R)", Call<&TextCommands::TimeToFrames>, "time-to-frames"),
      Tool("SpeedButtonFrm2Time", "Zamienia zapis klatkowy na czasowy (Ctrl+T)", Call<&TextCommands::FramesToTime>, "frames-to-time"),
      Divider("ToolButton2"),
      Tool("SpeedButtonAddFrames", "Przesuwa czas wyświetlania napisów (Ctrl+D)", Call<&TextCommands::ShiftFrames>, "shift-frames"),
      Tool("SpeedButtonChangeShowTime", "Zmienia czas wyświetlania napisów (Ctrl+W)", Call<&TextCommands::SetDisplayLength>, "display-length"),
      Tool("SpeedButtonCutEnters", "Usuwa puste linie (Ctrl+E)", Call<&TextCommands::DeleteEmptyLines>, "cut-empty-lines"),
      Tool("SpeedButtonSort", "Sortuje napisy rosnąco według klatki początkowej (Ctrl+H)", Call<&TextCommands::SortByStart>, "sort"),
      Divider("ToolButton3"),
      // Never shown: it only holds the down state of the pair while the display is off.
      Tool("SpeedButtonShowSubTit2", "Napisy wyłączone", nullptr, "").Hidden().Checkable(true).InGroup(1),
      Tool("SpeedButtonShowSubTit", "Włącza/wyłącza wyświetlanie napisów (Shift+Ctrl+N)", Call<&OverlayController::ToggleDisplay>, "show-subtitles").Disabled().Checkable(false).InGroup(1),
      // clang-format on
  };
}

}  // namespace

// The local static is built on the first call and never changed or moved, so pointers and
// references to its entries stay valid until the program ends. CommandSet relies on this when it
// keeps an entry pointer while a handler runs.
const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = MakeTable();
  return table;
}

// Searches from the top and compares the exact name, case included. The result is null for an
// unknown name, which is how CanRun turns such names down; the tool bar's own name, ToolBar1, is
// one of them, as it has no row.
const CommandEntry* FindCommandEntry(std::string_view name) {
  const auto& table = CommandTable();
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.name == name; });
  return it == table.end() ? nullptr : &*it;
}

// Maps an entry's name to its keys, for callers that start from a key press and not from Qt's
// shortcut system. It is derived from the table once, so disabling or hiding an entry does not
// remove its keys; Run applies the rules when the key arrives. The hidden Wstawklatkinnyskrt1 is
// therefore found under Ctrl+Alt+Ins, which is what the AltGr+Insert handling in CommandSet asks
// for.
const std::map<std::string, QKeySequence>& TableShortcuts() {
  static const std::map<std::string, QKeySequence> shortcuts = [] {
    std::map<std::string, QKeySequence> keys;
    for (const CommandEntry& e : CommandTable()) {
      // Rows without a shortcut are left out; otherwise an empty key sequence passed to
      // RunShortcut would equal theirs and run the first of them.
      if (!e.shortcut.empty()) {
        // Read in the same portable format that Build uses, so the sequences here equal those of
        // the window shortcuts.
        keys.emplace(std::string(e.name),
                     QKeySequence(QString::fromUtf8(e.shortcut.data(), e.shortcut.size()),
                                  QKeySequence::PortableText));
      }
    }
    return keys;
  }();
  return shortcuts;
}

}  // namespace klatkarz
