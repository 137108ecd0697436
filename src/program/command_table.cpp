/*
 * Holds the fixed table of menus, menu entries and tool bar buttons, and the small functions its
 * rows point to. Each row is plain data plus function pointers; handlers, conditions and captions
 * all take the CommandTargets at the moment they are called, so the table itself is bound to no
 * window or document. MakeTable writes the rows out, CommandTable builds them once and keeps them,
 * and the two lookups, by key and by shortcut, are derived from that one vector on first use.
 * RunnableEntry goes through the key lookup to lead from a button to the menu entry it stands for.
 * Since the lookups are filled once and hand out pointers into the vector, the rows must stay
 * unchanged after they are built.
 */
#include "program/command_table.h"

#include <QTextDocument>
#include <stdexcept>

#include "dialogs/find_controller.h"
#include "document/document_files.h"
#include "document/encoding_commands.h"
#include "document/subtitle_check_command.h"
#include "document/subtitle_document.h"
#include "document/text_commands.h"
#include "editor/replace_controller.h"
#include "editor/spelling_controller.h"
#include "editor/subtitle_editor.h"
#include "overlay/overlay_controller.h"
#include "overlay/subtitle_font_dialog.h"
#include "program/program.h"
#include "reference_pane/reference_controller.h"
#include "reference_pane/reference_sync_command.h"
#include "reference_pane/reference_workspace.h"
#include "reference_pane/translation_commands.h"
#include "sync/audio_sync_command.h"
#include "sync/delay_commands.h"
#include "sync/frame_sync_commands.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

// The target that owns a command, by the command's class.
template <typename Target>
Target& Owner(const CommandTargets& t);
// Writes one specialization of Owner, whose general template has no body: a command of a class
// without its own specialization does not build. The specializations must stand ahead of the rows
// of MakeTable, because a template may not be specialized after a use has already instantiated it.
#define KLATKARZ_OWNER(Type, member)     \
  template <>                            \
  Type& Owner(const CommandTargets& t) { \
    return t.member;                     \
  }
// The editor is listed under two classes because a member pointer carries the class that declares
// the member. &QPlainTextEdit::copy asks for the owner QPlainTextEdit, while
// &SubtitleEditor::UndoKeepingView asks for SubtitleEditor; both come out as t.editor.
KLATKARZ_OWNER(Program, program)
KLATKARZ_OWNER(QPlainTextEdit, editor)
KLATKARZ_OWNER(SubtitleEditor, editor)
KLATKARZ_OWNER(DocumentFiles, files)
KLATKARZ_OWNER(TextCommands, text)
KLATKARZ_OWNER(FindController, find)
KLATKARZ_OWNER(ReplaceController, replace)
KLATKARZ_OWNER(VideoController, video)
KLATKARZ_OWNER(FrameSyncCommands, sync)
KLATKARZ_OWNER(DelayCommands, delay)
KLATKARZ_OWNER(OverlayController, overlay)
KLATKARZ_OWNER(SpellingController, spelling)
KLATKARZ_OWNER(SubtitleCheckCommand, checks)
KLATKARZ_OWNER(AudioSyncCommand, audioSync)
#undef KLATKARZ_OWNER
template <>
ReferenceController& Owner(const CommandTargets& t) {
  // The three reference classes are not members of CommandTargets but are reached through
  // accessors of t.reference, which the macro's plain `t.member` cannot express. The accessor is
  // called anew for each command, so no reference to its result is kept here.
  return t.reference.Controller();
}
template <>
ReferenceSyncCommand& Owner(const CommandTargets& t) {
  return t.reference.Sync();
}
template <>
TranslationCommands& Owner(const CommandTargets& t) {
  return t.reference.Translation();
}

// Takes the class out of a member function pointer's type, so a row names its command once and the
// target follows from it. For &TextCommands::ShiftFrames the type is void (TextCommands::*)(),
// which gives TextCommands, and Call then runs it on t.text. Only the form below is defined: a
// command that takes arguments, returns a value or is const does not compile as a Call and needs a
// handler of its own, as ChooseSubtitleFont has.
template <typename Method>
struct ClassOf;
template <typename Target>
struct ClassOf<void (Target::*)()> {
  using type = Target;
};

// The handler that runs `Command` on the target that owns it.
template <auto Command>
void Call(const CommandTargets& t) {
  (Owner<typename ClassOf<decltype(Command)>::type>(t).*Command)();
}

// The handlers of the encoding entries, one per encoding.
template <TextEncoding Encoding>
void ChooseEncoding(const CommandTargets& t) {
  // The encoding is a template argument because a CommandHandler is a bare function pointer with
  // no room for a value. Each encoding thus makes a separate function that a row can point to.
  t.encodings.ChooseEncoding(Encoding);
}
// Instantiated for four encodings, while the encoding menu offers five: UTF-8 with a byte order
// mark has no row of its own under the reload menu.
template <TextEncoding Encoding>
void ReloadAs(const CommandTargets& t) {
  t.encodings.ReloadAs(Encoding);
}

// Written by hand because the command needs a second target as its argument, and Call passes none.
void ChooseSubtitleFont(const CommandTargets& t) {
  t.overlay.ChooseFont(t.fontDialog);
}

// When entries can run.
bool VideoOpen(const CommandTargets& t) {
  // Like all conditions here it reads the live state and remembers nothing. The conditions are
  // asked again for the whole table after every command and once more before an entry runs, so
  // they have to stay quick and must not change what they read. This one greys the whole video
  // menu; entries of the text menu that need a video, such as "sync-to-audio", carry it themselves
  // because their menu has no condition.
  return t.video.VideoOpen();
}
// Decides for the "save" entry and, through RunnableEntry, for the save button as well; "save-as"
// has no condition and can run on an unmodified text.
bool TextModified(const CommandTargets& t) {
  return t.document.IsModified();
}
// Its entry is hidden, yet the condition still matters: a hidden entry answers its shortcut, here
// Shift+Ctrl+T, exactly when this holds.
bool CloseOffered(const CommandTargets& t) {
  return t.files.CloseOffered();
}
// Asks the same object that the two measuring entries run on, so the correction becomes available
// through the refresh that follows a measuring command, with no signal of its own.
bool BothMeasurementsTaken(const CommandTargets& t) {
  return t.delay.CorrectionReady();
}
// An empty name stands for nothing to undo, so every undo step has to carry a name to be offered.
// UndoCaption tests the same string, which keeps the two in step: a greyed entry reads plain
// "Cofnij" and an enabled one names its step.
bool CanUndo(const CommandTargets& t) {
  return !t.document.UndoName().isEmpty();
}
bool CanRedo(const CommandTargets& t) {
  return !t.document.RedoName().isEmpty();
}

// When entries show their check mark.
template <TextEncoding Encoding>
bool EncodingIs(const CommandTargets& t) {
  // Compared by label and not by enumerator, so a document encoding that shares its label with a
  // row's encoding checks that row. The entry the user sees is the label, and the mark follows
  // what is seen.
  return EncodingLabel(t.document.Encoding()) == EncodingLabel(Encoding);
}
bool DisplayOn(const CommandTargets& t) {
  return t.overlay.IsOn();
}
// The exact opposite of DisplayOn. The hidden button of group 1 needs it: in a group where exactly
// one button is down, the visible one can only come up when another goes down, so with the display
// off this condition holds the hidden one down.
bool DisplayOff(const CommandTargets& t) {
  return !t.overlay.IsOn();
}
bool TimelineWanted(const CommandTargets& t) {
  return t.program.TimelineWanted();
}
// Read from the spelling controller although the entry's command belongs to Program: the mark
// shows whether checking is really on, not what was last asked for.
bool SpellingOn(const CommandTargets& t) {
  return t.spelling.Enabled();
}

// "Cofnij: Dodaj/odejmij klatki", with the editor's own key beside it.
QString UndoCaption(const CommandTargets& t) {
  // The name is fetched once and used for both the test and the text, so the caption cannot mix
  // two states.
  const QString step = t.document.UndoName();
  // In the text of a Qt menu entry whatever follows a tab is drawn in the shortcut column and
  // binds no key. The row's own shortcut is left empty on purpose: a key given there would enter
  // TableShortcuts and be kept from the editor, which handles undo itself. The brackets make the
  // tab part apply to both outcomes, so "Ctrl+Z" also shows beside the plain caption.
  return (step.isEmpty() ? QStringLiteral("&Cofnij") : QStringLiteral("&Cofnij: ") + step) +
         QStringLiteral("\tCtrl+Z");
}
QString RedoCaption(const CommandTargets& t) {
  const QString step = t.document.RedoName();
  return (step.isEmpty() ? QStringLiteral("Pon&ów") : QStringLiteral("Pon&ów: ") + step) +
         QStringLiteral("\tCtrl+Y");
}

// Sets the four fields that every kind of row has. The rest keep the defaults of CommandEntry:
// visible, no condition, no check mark, no handler, group 0.
constexpr CommandEntry Row(EntryKind kind, std::string_view id, std::string_view name,
                           std::string_view parent) {
  CommandEntry e;
  e.kind = kind;
  e.id = id;
  e.name = name;
  e.parent = parent;
  return e;
}

// A menu has no handler and no shortcut, but it takes conditions like any row. EnabledWhen on a
// menu also stops the entries inside it, which is why most video entries carry no condition of
// their own.
constexpr CommandEntry Menu(std::string_view id, std::string_view name, std::string_view parent,
                            std::string_view caption) {
  CommandEntry e = Row(EntryKind::Menu, id, name, parent);
  e.caption = caption;
  return e;
}

// Five string_view parameters stand in a row, so two swapped arguments compile without complaint.
// The order is id, object name, parent id, caption, shortcut; an empty shortcut means none.
constexpr CommandEntry Item(std::string_view id, std::string_view name, std::string_view parent,
                            std::string_view caption, std::string_view shortcut,
                            CommandHandler handler) {
  CommandEntry e = Row(EntryKind::Item, id, name, parent);
  e.caption = caption;
  e.shortcut = shortcut;
  e.handler = handler;
  return e;
}

// The id is empty, so a separator can be looked up only by its object name, which has to be unique
// in the table for that reason.
constexpr CommandEntry Separator(std::string_view name, std::string_view parent) {
  CommandEntry e = Row(EntryKind::Separator, "", name, parent);
  e.caption = "-";
  return e;
}

// A button that runs the menu entry `runs`.
constexpr CommandEntry Tool(std::string_view id, std::string_view name, std::string_view hint,
                            std::string_view runs, std::string_view icon) {
  // Handler, shortcut and condition stay unset: RunnableEntry finds them in the row named by
  // `runs`, so a button and its menu entry cannot drift apart. The empty parent places it in the
  // tool bar.
  CommandEntry e = Row(EntryKind::ToolButton, id, name, "");
  e.hint = hint;
  e.runs = runs;
  e.icon = icon;
  return e;
}

constexpr CommandEntry Divider(std::string_view name) {
  return Row(EntryKind::ToolDivider, "", name, "");
}

// The order of rows is the order shown, but only among rows with the same parent. Rows of one menu
// need not be neighbours: "N13" and the entries after it stand amid the video rows and still land
// at the end of the text menu. Every menu's row comes before the rows that name it as parent, so a
// single pass over the table always meets the parent first; a new submenu should keep to that.
std::vector<CommandEntry> MakeTable() {
  // EnabledWhen, Hidden and the other modifiers each return a changed copy of the row, so they can
  // be chained in any order. The texts are string literals, which live as long as the program; a
  // row must not be given a view of a temporary string, since the table stores only the view.
  return {
      // clang-format off
      Menu("file-menu", "Plik1", "", "&Plik"),
      Item("new-document", "Nowy1", "file-menu", "&Nowy", "Ctrl+N", Call<&DocumentFiles::NewDocument>),
      Separator("N6", "file-menu"),
      Item("open-video", "Otwrzplikwideo1", "file-menu", "Otwórz plik wideo", "Shift+Ctrl+O", Call<&VideoController::OpenVideo>),
      Item("open-subtitles", "Open1", "file-menu", "&Otwórz plik z napisami", "Ctrl+O", Call<&DocumentFiles::OpenSubtitles>),
      // A second subtitle file beside the text, only read.
      Item("open-reference", "OtworzNapisyWzorcowe1", "file-menu", "Otwórz napisy wzo&rcowe…", "", Call<&ReferenceController::OpenReference>),
      Item("new-translation", "NoweTlumaczenie1", "file-menu", "Nowe &tłumaczenie z napisów wzorcowych", "", Call<&TranslationCommands::NewTranslation>),
      // Filled with the files last opened or saved.
      Menu("recent-files-menu", "Ostatniepliki1", "file-menu", "Ostatnie p&liki"),
      Separator("N3", "file-menu"),
      Item("close-video", "Zamknijplikwideo1", "file-menu", "Zamknij plik wideo", "Shift+Ctrl+W", Call<&VideoController::CloseVideo>).EnabledWhen(VideoOpen),
      Item("close-subtitles", "Zamknijpliktekstowy1", "file-menu", "Zamknij plik tekstowy", "Shift+Ctrl+T", Call<&DocumentFiles::CloseSubtitles>).EnabledWhen(CloseOffered).Hidden(),
      Separator("N11", "file-menu"),
      Item("save", "Zapisz1", "file-menu", "Zapi&sz", "Ctrl+S", Call<&DocumentFiles::SaveDocument>).EnabledWhen(TextModified),
      Item("save-as", "ZapiszJako1", "file-menu", "&Zapisz jako", "Shift+Ctrl+S", Call<&DocumentFiles::SaveDocumentAs>),
      Separator("NKodowanie", "file-menu"),
      Menu("encoding-menu", "Kodowanie1", "file-menu", "Ko&dowanie"),
      Item("encoding-windows-1250", "KodowanieWindows1250", "encoding-menu", "Windows-1250", "", ChooseEncoding<TextEncoding::Windows1250>).CheckedWhen(EncodingIs<TextEncoding::Windows1250>),
      Item("encoding-iso-8859-2", "KodowanieIso88592", "encoding-menu", "ISO-8859-2", "", ChooseEncoding<TextEncoding::Iso88592>).CheckedWhen(EncodingIs<TextEncoding::Iso88592>),
      Item("encoding-utf-8", "KodowanieUtf8", "encoding-menu", "UTF-8", "", ChooseEncoding<TextEncoding::Utf8>).CheckedWhen(EncodingIs<TextEncoding::Utf8>),
      Item("encoding-utf-8-bom", "KodowanieUtf8Bom", "encoding-menu", "UTF-8 z BOM", "", ChooseEncoding<TextEncoding::Utf8WithMark>).CheckedWhen(EncodingIs<TextEncoding::Utf8WithMark>),
      Item("encoding-utf-16", "KodowanieUtf16", "encoding-menu", "UTF-16", "", ChooseEncoding<TextEncoding::Utf16Le>).CheckedWhen(EncodingIs<TextEncoding::Utf16Le>),
      Menu("reload-as-menu", "Wczytajponowniejako1", "file-menu", "&Wczytaj ponownie jako…"),
      Item("reload-as-windows-1250", "WczytajWindows1250", "reload-as-menu", "Windows-1250", "", ReloadAs<TextEncoding::Windows1250>),
      Item("reload-as-iso-8859-2", "WczytajIso88592", "reload-as-menu", "ISO-8859-2", "", ReloadAs<TextEncoding::Iso88592>),
      Item("reload-as-utf-8", "WczytajUtf8", "reload-as-menu", "UTF-8", "", ReloadAs<TextEncoding::Utf8>),
      Item("reload-as-utf-16", "WczytajUtf16", "reload-as-menu", "UTF-16", "", ReloadAs<TextEncoding::Utf16Le>),
      Separator("N4", "file-menu"),
      Item("exit", "Exit1", "file-menu", "Za&kończ", "", Call<&Program::Exit>),

      Menu("edit-menu", "Edycja1", "", "&Edycja"),
      // The editor's own keys undo and redo; the entries say what they would take back.
      Item("undo", "Cofnij1", "edit-menu", "&Cofnij", "", Call<&SubtitleEditor::UndoKeepingView>).EnabledWhen(CanUndo).CaptionNow(UndoCaption),
      Item("redo", "Ponow1", "edit-menu", "Pon&ów", "", Call<&SubtitleEditor::RedoKeepingView>).EnabledWhen(CanRedo).CaptionNow(RedoCaption),
      Separator("NCofnij", "edit-menu"),
      Item("find-text", "ZnajdzTekst1", "edit-menu", "&Znajdź tekst...", "Ctrl+F", Call<&FindController::OpenFindDialog>),
      Item("replace-text", "Zamie1", "edit-menu", "Za&mień…", "Shift+Ctrl+H", Call<&ReplaceController::OpenReplaceDialog>),
      Item("find-frame", "Znajdramk1", "edit-menu", "Znajdź &ramkę...", "", Call<&FindController::FindFrame>).Hidden(),
      Separator("N10", "edit-menu"),
      Item("copy", "Kopiuj1", "edit-menu", "&Kopiuj", "Ctrl+C", Call<&QPlainTextEdit::copy>),
      Item("paste", "Wklej1", "edit-menu", "&Wklej", "Ctrl+V", Call<&QPlainTextEdit::paste>),
      Separator("N1", "edit-menu"),
      Item("settings", "Ustawieniaprogramu1", "edit-menu", "&Opcje", "Ctrl+U", Call<&Program::EditSettings>),
      Item("subtitle-font", "Opcjenapisw1", "edit-menu", "Czcionka &napisów", "Shift+Ctrl+M", ChooseSubtitleFont),
      Separator("NPisownia", "edit-menu"),
      Item("toggle-spelling", "Sprawdzaniepisowni1", "edit-menu", "Sprawdzanie &pisowni", "", Call<&Program::ToggleSpelling>).CheckedWhen(SpellingOn),
      // Filled with the installed dictionaries when the window is built.
      Menu("spelling-language-menu", "Jzykpisowni1", "edit-menu", "&Język pisowni"),
      Item("next-misspelt-word", "Nastpnybdpisowni1", "edit-menu", "Następny &błąd pisowni", "F7", Call<&SpellingController::NextMisspeltWord>),

      Menu("text-menu", "Tekst1", "", "&Tekst"),
      Item("time-to-frames", "CzasKlatka1", "text-menu", "&Czas --> Klatka", "Ctrl+R", Call<&TextCommands::TimeToFrames>),
      Item("frames-to-time", "KlatkaCzas1", "text-menu", "&Klatka --> Czas", "Ctrl+T", Call<&TextCommands::FramesToTime>),
      Separator("N5", "text-menu"),
      Item("shift-frames", "Dodajodejmijklatki1", "text-menu", "&Dodaj/odejmij klatki", "Ctrl+D", Call<&TextCommands::ShiftFrames>),
      Item("set-display-length", "Zmieiloklatekwywietlanianapisu1", "text-menu", "Z&mień ilość klatek wyświetlania napisu", "Ctrl+W", Call<&TextCommands::SetDisplayLength>),
      Item("change-frame-rate", "Zmieliczbklateknasekund1", "text-menu", "Zmień &liczbę klatek na sekundę…", "Shift+Ctrl+R", Call<&TextCommands::ChangeFrameRate>),
      Item("set-video-frame-rate", "Ustawliczbklateknasekundfilmu1", "text-menu", "Ustaw liczbę klatek na sekundę &filmu", "", Call<&TextCommands::SetVideoFrameRate>).EnabledWhen(VideoOpen),
      Item("sort-by-start", "Posortujnapisyrosnco1", "text-menu", "Posortuj napisy rosnąco", "Ctrl+H", Call<&TextCommands::SortByStart>),
      Item("delete-empty-lines", "Wyczypustelinieentery1", "text-menu", "Wyczyść &puste linie (entery)", "Ctrl+E", Call<&TextCommands::DeleteEmptyLines>),
      Item("delete-lines-without-text", "Wyczylinieznremklatkialebeztekstu1", "text-menu", "Wyczyść linie z nr'em klatki ale bez tekstu", "Ctrl+B", Call<&TextCommands::DeleteLinesWithoutText>),
      Item("nudge-forward", "Przesuteksto5klatekdoprzodu1", "text-menu", "Przesuń tekst o 5 klatek do przodu", "Ctrl+.", Call<&TextCommands::NudgeForward>),
      Item("nudge-back", "Przesuteksto5klatekdotyu1", "text-menu", "Przesuń tekst o 5 klatek do tyłu", "Ctrl+,", Call<&TextCommands::NudgeBack>),
      Menu("other-text-menu", "Inne1", "text-menu", "&Inne"),
      Item("remove-double-spaces", "Usupodwjnespacje1", "other-text-menu", "Usuń podwójne spacje. ('  '->' ')", "", Call<&TextCommands::RemoveDoubleSpaces>),
      Item("remove-spaces-between-digits", "Ususpacjemidzycyframi10101", "other-text-menu", "Usuń spacje między &cyframi. ('1 0'->'10')", "", Call<&TextCommands::RemoveSpacesBetweenDigits>),
      Item("remove-spaces-around-bar", "Ususpacjezaiprzed1", "other-text-menu", "Usuń spacje &za i przed '|'. (' | '->'|')", "", Call<&TextCommands::RemoveSpacesAroundBar>),
      Item("remove-trailing-spaces", "Usuzbdnespacjenakoculiniitexttext1", "other-text-menu", "Usuń zbędne spacje na końcu linii. ('text  '->'text')", "", Call<&TextCommands::RemoveTrailingSpaces>),
      Item("remove-colour", "Usuinformacjeokolorzenapisu1", "other-text-menu", "&Usuń informacje o kolorze napisu", "", Call<&TextCommands::RemoveColour>),

      Menu("video-menu", "Obraz1", "", "&Obraz").EnabledWhen(VideoOpen),
      Item("go-to-frame", "Skokdowybranejklatkifilmu1", "video-menu", "&Skok do wybranej klatki filmu", "Ctrl+G", Call<&FrameSyncCommands::GoToFrame>),
      Separator("N2", "video-menu"),
      Item("start-from-video", "Wstawklatkfilmudoliniijakoklatkpoczrkow1", "video-menu", "Wstaw klatkę filmu do linii (jako klatkę &początkową)", "Ins", Call<&FrameSyncCommands::SetStartFromVideo>),
      Item("end-from-video", "Wstawklatkfilmudoliniijakoklatkkocow1", "video-menu", "Wstaw klatkę filmu do linii (jako klatkę &końcową)", "Alt+Ins", Call<&FrameSyncCommands::SetEndFromVideo>),
      // Right Alt (AltGr) + Insert on a Polish keyboard; hidden, but its shortcut works.
      Item("end-from-video-altgr", "Wstawklatkinnyskrt1", "video-menu", "Wstaw klatkę, (inny skrót)", "Ctrl+Alt+Ins", Call<&FrameSyncCommands::SetEndFromVideo>).Hidden(),
      Item("caret-to-video-frame", "Skokdoliniizaktualnklatkfilmu1", "video-menu", "Skok do &linii z aktualną klatką filmu", "Shift+Ctrl+L", Call<&FrameSyncCommands::CaretToVideoFrame>),
      Separator("N7", "video-menu"),
      Item("play-from-caret-line", "Odtwarzajfilmodklatkizaktualnejlinii1", "video-menu", "&Odtwarzaj film od klatki z aktualnej linii", "Ctrl+P", Call<&FrameSyncCommands::PlayFromCaretLine>),
      Item("play", "Odtwarzajfilmodaktualnegomiejsca1", "video-menu", "Odtwarzaj film od &aktualnego miejsca", "Shift+Ctrl+P", Call<&VideoController::Play>),
      Item("toggle-pause", "PauzaOdtwarzaj1", "video-menu", "P&auza / Odtwarzaj", "Ctrl+L", Call<&VideoController::TogglePause>),
      Item("stop", "Stop1", "video-menu", "S&top", "Ctrl+M", Call<&VideoController::Stop>),
      Item("jump-forward", "Skokdoprzoduo50klatek1", "video-menu", "Skok &do przodu o 50 klatek", "Ctrl+]", Call<&VideoController::JumpForward>),
      Item("jump-back", "Skokwsteczo50klatek1", "video-menu", "Skok &wstecz o 50 klatek", "Ctrl+[", Call<&VideoController::JumpBack>),
      // Frame-exact steps (the video holds on the frame reached) and the subtitle checks.
      Item("frame-forward", "Klatkadoprzodu1", "video-menu", "Klatka do pr&zodu", "Alt+Right", Call<&VideoController::FrameForward>),
      Item("frame-back", "Klatkadotyu1", "video-menu", "Klatka do tył&u", "Alt+Left", Call<&VideoController::FrameBack>),
      Item("second-forward", "Sekundadoprzodu1", "video-menu", "Sekunda do p&rzodu", "Shift+Alt+Right", Call<&VideoController::SecondForward>),
      Item("second-back", "Sekundadotyu1", "video-menu", "S&ekunda do tyłu", "Shift+Alt+Left", Call<&VideoController::SecondBack>),
      // At the end of "Tekst", after "Inne".
      Separator("N13", "text-menu"),
      Item("check-subtitles", "Sprawdnapisy1", "text-menu", "&Sprawdź napisy…", "F8", Call<&SubtitleCheckCommand::Open>),
      Item("sync-to-audio", "DopasujDoDzwieku1", "text-menu", "Dopas&uj napisy do dźwięku…", "Shift+Ctrl+A", Call<&AudioSyncCommand::Start>).EnabledWhen(VideoOpen),
      Item("sync-to-reference", "DopasujDoWzorcowych1", "text-menu", "Dopasuj napisy do napisów &wzorcowych…", "", Call<&ReferenceSyncCommand::Start>),
      Item("next-untranslated", "NastepnaBezTlumaczenia1", "text-menu", "Następna linia bez tłumaczenia", "Ctrl+Return", Call<&TranslationCommands::NextUntranslated>),
      Item("previous-untranslated", "PoprzedniaBezTlumaczenia1", "text-menu", "Poprzednia linia bez tłumaczenia", "Shift+Ctrl+Return", Call<&TranslationCommands::PreviousUntranslated>),
      Separator("N8", "video-menu"),
      Item("measure-line-delay", "Zmierzopnienieliniitekstuwzgldemklatkifilmu1", "video-menu", "Zmierz opóź&nienie linii tekstu względem klatki filmu", "Ctrl+/", Call<&DelayCommands::MeasureLineDelay>),
      Separator("N9", "video-menu"),
      Item("measure-first-delay", "Zmierzpocztkoweopnienienapisw1", "video-menu", "Zmierz początkowe opóźnienie napisów", "Ctrl+1", Call<&DelayCommands::MeasureFirst>),
      Item("measure-second-delay", "Zmierzkocoweopnienienapisw1", "video-menu", "Zmierz końcowe opóźnienie napisów", "Ctrl+2", Call<&DelayCommands::MeasureSecond>),
      Item("apply-geometric-correction", "GeometryczneOp", "video-menu", "Geometryczne przesunięcie napisów na podstawie opóźnień", "Shift+Ctrl+1", Call<&DelayCommands::ApplyGeometric>).EnabledWhen(BothMeasurementsTaken),
      Separator("N12", "video-menu"),
      Item("toggle-subtitle-display", "Wywietlajnapisy1", "video-menu", "W&yświetlaj napisy", "Shift+Ctrl+N", Call<&OverlayController::ToggleDisplay>).CheckedWhen(DisplayOn),
      Item("toggle-timeline", "Pokaoczasu1", "video-menu", "Pokaż oś &czasu", "", Call<&Program::ToggleTimeline>).CheckedWhen(TimelineWanted),
      Item("play-before-caret-line", "OdtworzPrzedNapisem1", "video-menu", "Odtwórz pół sekundy przed napise&m", "F9", Call<&Program::PlayBeforeCaretLine>).EnabledWhen(VideoOpen),
      Item("play-caret-line", "OdtworzNapis1", "video-menu", "Odtwórz &bieżący napis", "F10", Call<&Program::PlayCaretLine>).EnabledWhen(VideoOpen),
      Item("play-after-caret-line", "OdtworzPoNapisie1", "video-menu", "Odtwórz pół sekundy po napis&ie", "F11", Call<&Program::PlayAfterCaretLine>).EnabledWhen(VideoOpen),
      // Filled with the video's own subtitle tracks when it opens.
      Menu("video-subtitle-tracks-menu", "Napisyzplikufilmu1", "video-menu", "Napisy z pliku &filmu"),

      Menu("help-menu", "Pomoc1", "", "P&omoc"),
      Item("help", "Pomoc2", "help-menu", "&Pomoc", "F1", Call<&Program::ShowHelp>),
      Item("about", "Informacjeoprogramie1", "help-menu", "Eb&ałt", "", Call<&Program::ShowAbout>),

      Tool("new-document-button", "SpeedButtonNew", "Nowy tekst", "new-document", "new"),
      Tool("open-video-button", "SpeedButtonOpenVideo", "Otwiera plik wideo", "open-video", "open-video"),
      Tool("open-subtitles-button", "SpeedButtonOpen", "Otwiera plik z napisami", "open-subtitles", "open"),
      Tool("save-button", "SpeedButtonSave", "Zapisuje tekst z aktualną nazwą pliku", "save", "save"),
      Divider("ToolButton1"),
      Tool("find-text-button", "SpeedButton1", "Wyszukuje podany tekst w napisach", "find-text", "find"),
      Divider("ToolButton4"),
      Tool("time-to-frames-button", "SpeedButtonTime2Frm", "Zamienia zapis czasowy na klatkowy", "time-to-frames", "time-to-frames"),
      Tool("frames-to-time-button", "SpeedButtonFrm2Time", "Zamienia zapis klatkowy na czasowy", "frames-to-time", "frames-to-time"),
      Divider("ToolButton2"),
      Tool("shift-frames-button", "SpeedButtonAddFrames", "Przesuwa czas wyświetlania napisów", "shift-frames", "shift-frames"),
      Tool("set-display-length-button", "SpeedButtonChangeShowTime", "Zmienia czas wyświetlania napisów", "set-display-length", "display-length"),
      Tool("delete-empty-lines-button", "SpeedButtonCutEnters", "Usuwa puste linie", "delete-empty-lines", "cut-empty-lines"),
      Tool("sort-by-start-button", "SpeedButtonSort", "Sortuje napisy rosnąco według klatki początkowej", "sort-by-start", "sort"),
      Divider("ToolButton3"),
      // Never shown: it only holds the down state of the pair while the display is off.
      Tool("subtitle-display-off-button", "SpeedButtonShowSubTit2", "Napisy wyłączone", "", "").Hidden().CheckedWhen(DisplayOff).InGroup(1),
      Tool("toggle-subtitle-display-button", "SpeedButtonShowSubTit", "Włącza/wyłącza wyświetlanie napisów", "toggle-subtitle-display", "show-subtitles").InGroup(1),
      // clang-format on
  };
}

}  // namespace

// Built on the first call, which C++ makes safe between threads, and never changed afterwards. The
// addresses of its rows therefore hold for the rest of the program, and FindCommandEntry and
// RunnableEntry rely on that.
const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = MakeTable();
  return table;
}

// Ids and object names share one map, so "save" and "Zapisz1" give the same row. The match is
// exact, including case, and an unknown key gives nullptr.
const CommandEntry* FindCommandEntry(std::string_view key) {
  // Asked for every row each time the entries are shown again: looked up, not searched.
  static const std::map<std::string_view, const CommandEntry*> byKey = [] {
    // The keys are views into the literals of the rows, so the map copies no text and a lookup
    // makes no std::string.
    std::map<std::string_view, const CommandEntry*> keys;
    // Must be a reference: the map stores the address of e, and the address of a copy would be
    // dead after each turn of the loop.
    for (const CommandEntry& e : CommandTable()) {
      // Separators and dividers have no id. Without this test the first of them, "N6", would be
      // stored under the empty key, and a lookup of an empty string would return a separator
      // instead of nullptr.
      if (!e.id.empty())
        keys.emplace(e.id, &e);
      // emplace keeps the row that came first when a key repeats, so an id or name used twice
      // would always lead to the earlier row. Ids and names have to be unique taken together, not
      // just each among themselves.
      keys.emplace(e.name, &e);
    }
    return keys;
  }();
  const auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}

// For "save-button" this gives the row "save", and with it SaveDocument, the condition
// TextModified and Ctrl+S. It follows one step only, so `runs` has to name a row that does the
// work itself. When `runs` is empty the result is the argument, so it lives no longer than what
// the caller passed in.
const CommandEntry& RunnableEntry(const CommandEntry& entry) {
  // Also the way of "subtitle-display-off-button", which runs nothing: it comes back as itself,
  // with a null handler.
  if (entry.runs.empty())
    return entry;
  const CommandEntry* runs = FindCommandEntry(entry.runs);
  // A button that names no entry of the table is a fault of the table, found by its tests.
  if (!runs)
    throw std::logic_error("no entry " + std::string(entry.runs) + " for " + std::string(entry.id));
  return *runs;
}

// Keyed by id and so sorted by id, not in table order. Hidden rows are included, since their
// shortcuts work too; buttons are not, because their key belongs to the entry they run. A row
// holds one shortcut, so a command with two keys needs two rows, as SetEndFromVideo has with
// Alt+Ins and Ctrl+Alt+Ins.
const std::map<std::string, QKeySequence>& TableShortcuts() {
  static const std::map<std::string, QKeySequence> shortcuts = [] {
    std::map<std::string, QKeySequence> keys;
    for (const CommandEntry& e : CommandTable()) {
      // Rows without a key are left out instead of being stored with an empty sequence. Undo and
      // redo are among them, which leaves their keys to the editor.
      if (!e.shortcut.empty()) {
        // The length is passed along because a string_view promises no closing zero. PortableText
        // reads the key names the same way on every system and in every language; the native
        // format could expect translated names and fail to understand "Ctrl" or "Shift".
        keys.emplace(std::string(e.id),
                     QKeySequence(QString::fromUtf8(e.shortcut.data(), e.shortcut.size()),
                                  QKeySequence::PortableText));
      }
    }
    return keys;
  }();
  return shortcuts;
}

}  // namespace klatkarz
