/*
 * Loads, converts, re-encodes, saves and restores the subtitle document, and keeps the labels and
 * menu entries in step with it. Loading fills the editor and also fileText_, the lines and breaks
 * as last read or written, against which later saves are composed. Saves run through Save or
 * SaveAs into WriteTo, whose questions come before the file is written. The saved format, its
 * confirmation and the two remembered rates belong to one document and are reset together when
 * another takes its place. OpenSubtitleFile and RestoreFromBackup replace the text without asking,
 * so a caller with unsaved work must go through QuerySaveChanges first.
 */
#include "app/file_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <utility>

#include "app/command_set.h"
#include "app/document_codec.h"
#include "app/editor_document.h"
#include "app/editor_lines.h"
#include "app/encoding_check.h"
#include "app/file_dialogs.h"
#include "app/subtitle_editor.h"
#include "commands/parameter_checks.h"
#include "formats/timed_subtitles.h"
#include "model/rate_header.h"
#include "overlay/subtitle_display.h"
#include "recovery/interrupted_save.h"

namespace klatkarz {
namespace {

// How many lines or characters a message lists.
constexpr std::size_t kListedAtMost = 5;

// The format's name in the questions.
QString FormatName(SubtitleFormat format) {
  // Anything but SubRip comes out as MPL2, so callers must pass a timed format; frame lines would
  // get the wrong name.
  return format == SubtitleFormat::SubRip ? QStringLiteral("SubRip") : QStringLiteral("MPL2");
}

// The format of a file's text, from its first lines and its name.
SubtitleFormat FormatOfLines(const std::vector<std::string>& lines, const QString& path) {
  return DetectSubtitleFormat(lines, QFile::encodeName(path).toStdString());
}

// The name with the suffix of a frame file, for frames saved beside a timed file.
QString WithFrameSuffix(const QString& path) {
  // "film.srt" becomes "film.txt" and "film" becomes "film.txt". Only the part after the last dot
  // is replaced, so "film.pl.srt" gives "film.pl.txt".
  const QFileInfo info(path);
  if (info.suffix().isEmpty())
    return path + QStringLiteral(".txt");
  return path.left(path.size() - info.suffix().size()) + QStringLiteral("txt");
}

// The "Kodowanie" entries and the encoding each stands for.
constexpr std::pair<std::string_view, TextEncoding> kEncodingEntries[] = {
    {"KodowanieWindows1250", TextEncoding::Windows1250},
    {"KodowanieIso88592", TextEncoding::Iso88592},
    {"KodowanieUtf8", TextEncoding::Utf8},
    {"KodowanieUtf8Bom", TextEncoding::Utf8WithMark},
    {"KodowanieUtf16", TextEncoding::Utf16Le},
};

}  // namespace

QString SaveChangesQuestion(const QString& fileName) {
  return QStringLiteral(
             "Aktualny plik tekstowy jest zmodyfikowany.\n\n"
             "Zapisać zmiany w pliku „%1”?\n\n"
             "Tak: zapisz zmiany.\n"
             "Nie: porzuć zmiany.\n"
             "Anuluj: wróć do edycji.")
      .arg(QFileInfo(fileName).fileName());
}

// editor_ is the very editor that document_ wraps, so both see the same text. Apart from the
// hooks, the arguments are kept as references and must outlive this object.
FileCommands::FileCommands(EditorDocument& document, QLabel& fileNameLabel, QLabel& cursorLabel,
                           QLabel& encodingLabel, CommandSet& commands, MessageBoxes& boxes,
                           FileDialogs& dialogs, SubtitleDisplay& display, TimeStyle& timeStyle,
                           Hooks hooks)
    : document_(document),
      editor_(document.Editor()),
      fileNameLabel_(fileNameLabel),
      cursorLabel_(cursorLabel),
      encodingLabel_(encodingLabel),
      commands_(commands),
      boxes_(boxes),
      dialogs_(dialogs),
      display_(display),
      timeStyle_(timeStyle),
      hooks_(std::move(hooks)) {}

bool FileCommands::QuerySaveChanges() {
  if (!editor_.document()->isModified())
    return true;
  switch (boxes_.Show("Pytanie", SaveChangesQuestion(fileNameLabel_.text()).toStdString(),
                      MessageIcon::Question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return Save();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

// The document signals a change of its modified flag only when the flag really changes. The hook
// is therefore also called here, so that it runs when the flag was already clear.
void FileCommands::MarkUnmodified() {
  editor_.document()->setModified(false);
  SetSaveEnabled(false);
  SetFileNameBold(false);
  if (hooks_.documentClean)
    hooks_.documentClean();
}

recovery::DocumentSnapshot FileCommands::BackupSnapshot() const {
  return TakeBackupSnapshot()();
}

std::function<recovery::DocumentSnapshot()> FileCommands::TakeBackupSnapshot() const {
  // A name typed relative on the command line would lead elsewhere from another start folder.
  const QString name = fileNameLabel_.text();
  // The untitled name is kept as it is, because RestoreFromBackup and RecallFileFormat recognise
  // it by comparing with UntitledName.
  const QString path = name == UntitledName ? name : QFileInfo(name).absoluteFilePath();
  // The function captures copies and not this object, so later edits cannot reach the snapshot and
  // it needs nothing from the editor when it runs.
  return [text = DocumentText(*editor_.document()), original = fileText_,
          encoding = editor_.Encoding(), path = path.toUtf8().toStdString()] {
    const files::BrokenLines lines = ComposeSubtitleFile(text, original, encoding);
    return recovery::DocumentSnapshot{path, std::string(EncodingKey(encoding)),
                                      files::DominantBreak(lines.breaks), files::JoinLines(lines)};
  };
}

void FileCommands::RestoreFromBackup(const recovery::RecoveryContents& backup) {
  if (display_.IsOn())
    display_.ToggleDisplay();
  display_.RequestResync();
  // Backups of older versions and unknown names are Windows-1250, as every document once was.
  const TextEncoding encoding =
      EncodingFromKey(backup.encoding).value_or(TextEncoding::Windows1250);
  const QString text = DecodeCoreText(backup.text, encoding);
  // Replacing the text passes through an unmodified state; that must not delete the backup the
  // text comes from.
  const auto clean = std::exchange(hooks_.documentClean, nullptr);
  editor_.setPlainText(text);
  // Put back before ShowModified, so that later changes of state are reported as usual.
  hooks_.documentClean = clean;
  ShowEncoding(encoding);
  // The backup's own lines become the base for the next save, which takes the line breaks from
  // them and not from the file on disk.
  fileText_ = files::SplitLines(backup.text);
  const QString path = QString::fromUtf8(backup.path);
  fileNameLabel_.setText(path);
  // The restored text is not in the file yet, so it counts as modified although setPlainText has
  // just cleared the flag.
  ShowModified();
  RecallFileFormat(path);
  if (path != UntitledName)
    commands_.SetEnabled("Zamknijpliktekstowy1", true);
  editor_.setFocus();
}

// Starts from plain frame lines and forgets the previous document's rates, then looks at the file
// on disk to see whether a timed format has to be kept.
void FileCommands::RecallFileFormat(const QString& path) {
  fileFormat_ = SubtitleFormat::FrameLines;
  fileFormatConfirmed_ = false;
  conversionRate_.reset();
  rateAnswer_.reset();
  if (path == UntitledName || !QFileInfo::exists(path))
    return;
  // Frames restored over a SubRip file must not silently replace it when saved.
  try {
    const SubtitleFormat onDisk = FormatOfLines(ReadSubtitleFile(path).original.lines, path);
    // With SubRip on disk and frame lines in the editor, the format becomes SubRip but stays
    // unconfirmed, so Save asks before writing. If the restored text is itself timed, the format
    // stays FrameLines and the text is saved as it stands.
    if (IsTimedFormat(onDisk) && !IsTimedFormat(FormatOfLines(document_.Lines(), path)))
      fileFormat_ = onDisk;
  } catch (const CommandError&) {
    // An unreadable file has no format to keep.
  }
}

void FileCommands::NewDocument() {
  if (!QuerySaveChanges())
    return;
  fileNameLabel_.setText(UntitledName);
  editor_.clear();
  ShowEncoding(hooks_.newDocumentEncoding ? hooks_.newDocumentEncoding()
                                          : TextEncoding::Windows1250);
  // The old file's lines and tail must go, or the next save would compose the new text against
  // them.
  fileText_ = {};
  fileTail_.clear();
  fileFormat_ = SubtitleFormat::FrameLines;
  fileFormatConfirmed_ = false;
  conversionRate_.reset();
  rateAnswer_.reset();
  // Has to follow the change of text: EditorTextChanged puts the file name in bold, and this takes
  // the bold off again.
  MarkUnmodified();
  editor_.setFocus();
}

void FileCommands::OpenSubtitles() {
  if (QuerySaveChanges()) {
    if (const auto path = dialogs_.ChooseSubtitleFileToOpen())
      OpenSubtitleFile(*path);
  }
  editor_.window()->update();
}

void FileCommands::OpenSubtitleFile(const QString& path, std::optional<TextEncoding> forced) {
  if (display_.IsOn())
    display_.ToggleDisplay();
  display_.RequestResync();
  // Comes before the read, so that the text loaded is the file as this step leaves it.
  recovery::OfferInterruptedSave(QFile::encodeName(path).toStdString(), boxes_);
  // Read before the document is touched. If this throws CommandError, the old text, name and
  // encoding stay, though the display is already off.
  LoadedSubtitles loaded = ReadSubtitleFile(path, forced);
  ShowEncoding(loaded.encoding);
  editor_.setPlainText(loaded.text);
  fileText_ = std::move(loaded.original);
  fileTail_ = std::move(loaded.tail);
  // Taken back from the editor and not from loaded.text, so that the comparison at the end sets
  // two texts produced in the same way side by side.
  const QString asLoaded = DocumentText(*editor_.document());
  fileNameLabel_.setText(path);
  fileFormat_ = SubtitleFormat::FrameLines;
  fileFormatConfirmed_ = false;
  conversionRate_.reset();
  rateAnswer_.reset();

  const QTextBlock first = editor_.document()->begin();
  if (const SubtitleFormat format = FormatOfLines(fileText_.lines, path); IsTimedFormat(format)) {
    OfferConversion(format);
  } else if (document_.Count() == 0 || first.text().isEmpty()) {
    timeStyle_.value = 0;
  } else if (IsTimeLine(document_.Get(0), timeStyle_)) {
    const MessageAnswer answer = boxes_.Show(
        "Problem",
        "Plik wydaje się być zapisany w formacie czasowym\nProgram obsługuje wyłącznie format "
        "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?",
        MessageIcon::Warning, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes && hooks_.timeToFrames)
      hooks_.timeToFrames();
  }
  // Follows the conversion offers, so that the display comes on over the text the document ends up
  // with.
  if (hooks_.autoShowSubtitles && hooks_.autoShowSubtitles() && !display_.IsOn()) {
    display_.ToggleDisplay();
  }
  // An accepted conversion is a change the file does not have yet.
  if (DocumentText(*editor_.document()) == asLoaded)
    MarkUnmodified();
  else
    ShowModified();
  editor_.setFocus();
  commands_.SetEnabled("Zamknijpliktekstowy1", true);
  if (hooks_.fileNamed)
    hooks_.fileNamed(path);
}

void FileCommands::OfferConversion(SubtitleFormat format) {
  const QString question =
      QStringLiteral(
          "Plik wydaje się być zapisany w formacie %1\nProgram obsługuje wyłącznie format "
          "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?\n\n"
          "Tak: zamień napisy na klatkowe (program zapyta o liczbę klatek na sekundę).\n"
          "Nie: otwórz tekst bez zmian.")
          .arg(FormatName(format));
  // Leaving here or at the rate question keeps fileFormat_ at FrameLines, so the unconverted text
  // is later saved as it stands.
  if (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                  MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
    return;
  }
  const std::optional<FrameRate> rate =
      hooks_.askFrameRate ? hooks_.askFrameRate(TimeDirection::ToFrames) : std::nullopt;
  if (!rate)
    return;
  const std::vector<std::string> before = document_.Lines();
  const ConvertedDocument converted = ReadTimedSubtitles(format, before, *rate);
  document_.Commit(before, converted.lines);
  // The confirmation is left false, so the first Save asks before it writes the timed format back.
  fileFormat_ = format;
  // Kept so that saving reverses the conversion at the same rate. At 25 frames a second a time of
  // 4 s is frame 100; written back at 20 it would turn into 5 s.
  conversionRate_ = rate;
  if (!converted.keptAsText.empty()) {
    boxes_.Show(kWarningCaption, KeptAsTextMessage(converted.keptAsText), MessageIcon::Warning,
                MessageButtons::Ok);
  }
}

void FileCommands::CloseSubtitles() {
  // The command is spent even when the prompt cancels the new document.
  struct Disable {
    CommandSet& commands;
    // Done in a destructor, so the entry is also disabled when NewDocument is left by an
    // exception.
    ~Disable() { commands.SetEnabled("Zamknijpliktekstowy1", false); }
  } disable{commands_};
  NewDocument();
}

void FileCommands::SaveDocument() {
  Save();
}

void FileCommands::SaveDocumentAs() {
  SaveAs(IsTimedFormat(fileFormat_) ? fileFormat_ : SubtitleFormat::FrameLines,
         fileNameLabel_.text());
}

bool FileCommands::Save() {
  if (fileNameLabel_.text() == UntitledName)
    return SaveAs(SubtitleFormat::FrameLines, fileNameLabel_.text());
  if (IsTimedFormat(fileFormat_) && !fileFormatConfirmed_) {
    const QString name = FormatName(fileFormat_);
    // Both texts go into a single arg call, so a file name that happens to contain "%2" is not
    // filled in a second time.
    const QString question = QStringLiteral(
                                 "Plik „%1” jest w formacie %2, a napisy są teraz klatkowe.\n\n"
                                 "Tak: zapisz plik w formacie %2.\n"
                                 "Nie: zapisz napisy klatkowe w innym pliku.\n"
                                 "Anuluj: nie zapisuj.")
                                 .arg(QFileInfo(fileNameLabel_.text()).fileName(), name);
    switch (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                        MessageButtons::YesNoCancel)) {
      case MessageAnswer::Yes:
        break;
      case MessageAnswer::No:
        // For "film.srt" the dialog starts at "film.txt", which leaves the timed file alone unless
        // the user picks it again.
        return SaveAs(SubtitleFormat::FrameLines, WithFrameSuffix(fileNameLabel_.text()));
      default:
        return false;
    }
  }
  if (!WriteTo(fileNameLabel_.text(), fileFormat_))
    return false;
  // Set only after a successful write: if WriteTo returned false, the next save asks about the
  // format again.
  fileFormatConfirmed_ = true;
  MarkUnmodified();
  editor_.setFocus();
  return true;
}

bool FileCommands::SaveAs(SubtitleFormat offered, const QString& initialName) {
  const std::optional<SaveTarget> target = dialogs_.ChooseSubtitleFileToSave(initialName, offered);
  if (!target)
    return false;
  // Asked for any existing target, the document's own file included.
  if (QFileInfo::exists(target->path) &&
      boxes_.Show("Pytanie", "Plik o podanej nazwie istnieje\nZastąpić istniejący plik?",
                  MessageIcon::Question, MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
    return false;
  }
  if (!WriteTo(target->path, target->format))
    return false;
  // The name and format change only once the file is written. A refusal above leaves the document
  // tied to its former file.
  fileNameLabel_.setText(target->path);
  if (hooks_.fileNamed)
    hooks_.fileNamed(target->path);
  // The format was chosen in the dialog: later saves write it without asking.
  fileFormat_ = target->format;
  fileFormatConfirmed_ = true;
  MarkUnmodified();
  editor_.setFocus();
  return true;
}

std::optional<FrameRate> FileCommands::RateForTimedSave(SubtitleFormat format) {
  if (const std::optional<FrameRate> header = DocumentFrameRate(document_)) {
    const std::optional<FrameRate> video =
        hooks_.videoFrameRate ? hooks_.videoFrameRate() : std::nullopt;
    // Without a video, or with equal rates, there is nothing to choose between and the header
    // decides.
    if (!video || *video == *header)
      return header;
    // Asked once for the same two rates: each save of the document gives the same times.
    if (rateAnswer_ && rateAnswer_->header == *header && rateAnswer_->video == *video)
      return rateAnswer_->chosen;
    const QString videoRate = QString::fromStdString(video->ToText());
    const QString headerRate = QString::fromStdString(header->ToText());
    const QString question = QStringLiteral(
                                 "Film ma %1 klatek na sekundę, a linia {1}{1} napisów podaje %2.\n"
                                 "Czasy w pliku %3 zależą od tej liczby.\n\n"
                                 "Tak: zapisz według filmu (%1), tak jak napisy pasują do obrazu.\n"
                                 "Nie: zapisz według linii {1}{1} (%2).\n"
                                 "Anuluj: nie zapisuj.")
                                 .arg(videoRate, headerRate, FormatName(format));
    switch (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                        MessageButtons::YesNoCancel)) {
      case MessageAnswer::Yes:
        // With a header of 25 and a video of 24 this stores 25, 24 and the choice 24. The next
        // save then returns 24 unasked, while a video of 30 no longer matches and brings the
        // question back.
        rateAnswer_ = RateAnswer{*header, *video, *video};
        return video;
      case MessageAnswer::No:
        rateAnswer_ = RateAnswer{*header, *video, *header};
        return header;
      default:
        // Cancel stores no answer, so the next save asks again; the empty result makes WriteTo
        // return false.
        return std::nullopt;
    }
  }
  // Reached only without a rate header. The value comes from the conversion at opening or from an
  // answer given at an earlier save.
  if (conversionRate_)
    return conversionRate_;
  const std::optional<FrameRate> asked =
      hooks_.askFrameRate ? hooks_.askFrameRate(TimeDirection::ToTime) : std::nullopt;
  // Remembered for the rest of the document's life, so that repeated saves give the same times
  // without another question. A cancelled prompt stores nothing.
  if (asked)
    conversionRate_ = asked;
  return asked;
}

bool FileCommands::WriteTo(const QString& path, SubtitleFormat format) {
  const QString text = DocumentText(*editor_.document());
  // Checked before either kind of write, so that declining leaves the file as it was.
  const std::vector<int> losing = LinesLosingBytes(text, fileText_, editor_.Encoding());
  if (!losing.empty()) {
    QStringList numbers;
    // Seven such lines are listed as five numbers followed by "…"; exactly five are listed without
    // it.
    for (std::size_t i = 0; i < losing.size() && i < kListedAtMost; ++i)
      numbers << QString::number(losing[i]);
    if (losing.size() > kListedAtMost)
      numbers << QStringLiteral("…");
    const QString question =
        QStringLiteral(
            "Zmienione linie %1 zawierały bajty, których nie da się odczytać w "
            "kodowaniu %2.\nZostaną zapisane jako znak „�”.\n\nZapisać plik?")
            .arg(numbers.join(QStringLiteral(", ")),
                 QString::fromUtf8(EncodingLabel(editor_.Encoding())));
    if (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                    MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
      return false;
    }
  }
  if (!IsTimedFormat(format)) {
    // The result becomes the base for the next save. It is assigned only after the call returns,
    // so an exception leaves the former fileText_ in place.
    fileText_ = WriteSubtitleFile(path, text, fileText_, editor_.Encoding(), fileTail_);
    return true;
  }
  const std::optional<FrameRate> rate = RateForTimedSave(format);
  if (!rate)
    return false;
  // The editor's text is first turned into encoded frame lines, because the timed writer works on
  // those.
  const files::BrokenLines frames = ComposeSubtitleFile(text, fileText_, editor_.Encoding());
  files::BrokenLines written;
  written.lines = WriteTimedSubtitles(format, frames.lines, *rate,
                                      hooks_.missingEndFrames ? hooks_.missingEndFrames() : 0);
  // Every line ends with the break the file had most, the last one too.
  written.breaks.assign(written.lines.size(), files::DominantBreak(fileText_.breaks));
  WriteSubtitleLines(path, written, editor_.Encoding());
  // Must come after the breaks are chosen, since they are taken from the old fileText_. From here
  // on it holds the timed lines while the editor keeps its frame lines.
  fileText_ = std::move(written);
  // The timed file was written without the tail, so a later save as frame lines must not bring the
  // old one back.
  fileTail_.clear();
  return true;
}

// Also called with the encoding unchanged, just to set the label and the check marks right again.
void FileCommands::ShowEncoding(TextEncoding encoding) {
  editor_.SetEncoding(encoding);
  if (hooks_.encodingChanged)
    hooks_.encodingChanged(encoding);
  encodingLabel_.setText(QString::fromUtf8(EncodingLabel(encoding)) + u' ');
  // Compared by label, so encodings that share a label tick the same entry.
  for (const auto& [name, shown] : kEncodingEntries)
    commands_.SetChecked(name, EncodingLabel(shown) == EncodingLabel(encoding));
}

void FileCommands::ChooseEncoding(TextEncoding encoding) {
  const TextEncoding current = editor_.Encoding();
  if (EncodingLabel(encoding) == EncodingLabel(current)) {
    // Clicking a checkable entry flips its mark even when the choice changes nothing, so the marks
    // are set anew.
    ShowEncoding(current);
    return;
  }
  QTextDocument& doc = *editor_.document();
  // Only single-byte encodings are checked for characters they cannot hold. The search is limited
  // to the few that the question lists.
  if (IsSingleByte(encoding)) {
    const std::vector<UnheldCharacter> unheld = CharactersNotHeld(doc, encoding, kListedAtMost);
    if (!unheld.empty()) {
      QStringList listed;
      for (const UnheldCharacter& u : unheld) {
        // The line index counts from zero, the question from one.
        listed << QStringLiteral("„%1” w linii %2").arg(u.character).arg(u.line + 1);
      }
      const QString question =
          QStringLiteral(
              "Tekst zawiera znaki, których nie ma w kodowaniu %1:\n%2\n\n"
              "Tak: zapisuj w UTF-8, wszystkie znaki zostaną.\n"
              "Nie: zamień te znaki na najbliższe litery albo „?”.\n"
              "Anuluj: zostaw kodowanie %3.")
              .arg(QString::fromUtf8(EncodingLabel(encoding)), listed.join(u'\n'),
                   QString::fromUtf8(EncodingLabel(current)));
      switch (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                          MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
          // Changes the parameter itself, so all the steps below work with UTF-8 and not with the
          // entry that was clicked.
          encoding = TextEncoding::Utf8;
          break;
        case MessageAnswer::No:
          // Replaces the characters in the document itself, so the user sees at once what will be
          // saved.
          CoerceDocument(doc, encoding);
          break;
        default:
          ShowEncoding(current);
          return;
      }
    }
  }
  // The lines as last written, in the new encoding, so that saving still finds each line's break.
  for (std::string& line : fileText_.lines)
    line = EncodeLine(DecodeLine(line, current), encoding);
  // The tail is not re-encoded along with the lines, so it is dropped and later saves pass an
  // empty one.
  fileTail_.clear();
  ShowEncoding(encoding);
  // Answering Yes in a document that was already UTF-8 ends with the encoding it had. The modified
  // state is then left alone.
  if (EncodingLabel(encoding) != EncodingLabel(current))
    ShowModified();
  editor_.setFocus();
}

void FileCommands::ReloadAs(TextEncoding encoding) {
  if (fileNameLabel_.text() == UntitledName) {
    // An untitled document has no file to read again, so only the marks in the menu are put back.
    ShowEncoding(editor_.Encoding());
    return;
  }
  if (!QuerySaveChanges())
    return;
  // The name is read after the question, because a save made there may have put the document under
  // another name.
  OpenSubtitleFile(fileNameLabel_.text(), encoding);
}

// The entries and the bold name are set directly, so they are right even when the flag was already
// set and no change is signalled.
void FileCommands::ShowModified() {
  editor_.document()->setModified(true);
  SetSaveEnabled(true);
  SetFileNameBold(true);
}

void FileCommands::Copy() {
  editor_.copy();
}

void FileCommands::Paste() {
  editor_.paste();
}

void FileCommands::Exit() {
  if (hooks_.closeWindow)
    hooks_.closeWindow();
}

// Runs on a change of text, including one made by loading, which is why the loading methods set
// the modified state afterwards.
void FileCommands::EditorTextChanged() {
  SetSaveEnabled(editor_.document()->isModified());
  if (editor_.document()->isModified() && hooks_.documentChanged)
    hooks_.documentChanged();
  SetFileNameBold(true);
  UpdateCaretLabel();
  const int count = document_.Count();
  // Typing within a line keeps the count and asks for no resync; going from 10 lines to 11 does.
  // The starting value of -2 matches no real count, so the first change always asks.
  if (count != lastLineCount_) {
    display_.RequestResync();
    lastLineCount_ = count;
  }
}

void FileCommands::ModifiedChanged(bool modified) {
  SetSaveEnabled(modified);
  // documentClean is empty while RestoreFromBackup replaces the text, so the unmodified state
  // passed through there is not reported.
  const auto& report = modified ? hooks_.documentChanged : hooks_.documentClean;
  if (report)
    report();
}

void FileCommands::UpdateCaretLabel() {
  // Caret lines count from zero, hence the first + 1. For "a\nb\n" Count is 2, and a caret on the
  // empty row after the last break shows 3:3.
  cursorLabel_.setText(
      QStringLiteral("%1:%2 ").arg(document_.CaretLine() + 1).arg(document_.Count() + 1));
}

void FileCommands::SetFileNameBold(bool bold) {
  QFont font = fileNameLabel_.font();
  // Called on every change of text, so an unchanged state returns before the label's font is set
  // again.
  if (font.bold() == bold)
    return;
  font.setBold(bold);
  fileNameLabel_.setFont(font);
}

void FileCommands::SetSaveEnabled(bool enabled) {
  // The menu entry and the tool bar button are separate rows of the command table, so they have to
  // be switched together.
  commands_.SetEnabled("Zapisz1", enabled);
  commands_.SetEnabled("SpeedButtonSave", enabled);
}

}  // namespace klatkarz
