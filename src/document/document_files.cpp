/*
 * Carries a subtitle document between the editor and its file: opening, saving, closing, backup
 * and restoring. NewDocument and OpenSubtitles first ask QuerySaveChanges, which may run Save and
 * stops them when it returns false. Save and SaveAs both end in WriteTo, which writes frame lines
 * as they are or turns them into times at the rate RateForTimedSave settles. The document's
 * Saving() state links these steps: it keeps the format to write, whether the user has confirmed
 * it, and the frame rates already answered. Hooks may be empty, and each is tested before it is
 * called.
 */
#include "document/document_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <utility>

#include "commands/parameter_checks.h"
#include "commands/subtitle_display.h"
#include "document/document_encoding.h"
#include "document/file_dialogs.h"
#include "document/subtitle_document.h"
#include "editor/document_codec.h"
#include "editor/editor_lines.h"
#include "editor/subtitle_editor.h"
#include "formats/timed_subtitles.h"
#include "model/rate_header.h"
#include "recovery/interrupted_save.h"

namespace klatkarz {
namespace {

// How many lines or characters a message lists.
constexpr std::size_t kListedAtMost = 5;

// The format's name in the questions.
QString FormatName(SubtitleFormat format) {
  // Anything but SubRip is called MPL2, so this may be asked only about timed formats, as the
  // callers here do.
  return format == SubtitleFormat::SubRip ? QStringLiteral("SubRip") : QStringLiteral("MPL2");
}

// The format of a file's text, from its first lines and its name.
SubtitleFormat FormatOfLines(const std::vector<std::string>& lines, const QString& path) {
  return DetectSubtitleFormat(lines, QFile::encodeName(path).toStdString());
}

// The name with the suffix of a frame file, for frames saved beside a timed file.
QString WithFrameSuffix(const QString& path) {
  // suffix() is the part after the last dot, and only that part is cut, so the dot stays:
  // "film.pl.srt" becomes "film.pl.txt", and "film" becomes "film.txt".
  const QFileInfo info(path);
  if (info.suffix().isEmpty())
    return path + QStringLiteral(".txt");
  return path.left(path.size() - info.suffix().size()) + QStringLiteral("txt");
}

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

DocumentFiles::DocumentFiles(SubtitleDocument& document, MessageBoxes& boxes, FileDialogs& dialogs,
                             SubtitleDisplay& display, TimeStyle& timeStyle, Hooks hooks)
    : document_(document),
      boxes_(boxes),
      dialogs_(dialogs),
      display_(display),
      timeStyle_(timeStyle),
      hooks_(std::move(hooks)) {}

// True means the caller may discard the text. After "Tak" the answer is that of Save, so a save
// the user breaks off also stops the caller and the changes stay in the editor.
bool DocumentFiles::QuerySaveChanges() {
  if (!document_.IsModified())
    return true;
  switch (boxes_.Show("Pytanie", SaveChangesQuestion(document_.DisplayName()).toStdString(),
                      MessageIcon::Question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return Save();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

recovery::DocumentSnapshot DocumentFiles::BackupSnapshot() const {
  return TakeBackupSnapshot()();
}

// Splits the backup in two: this call copies what it needs from the document, and the returned
// function composes the file text from the copies.
std::function<recovery::DocumentSnapshot()> DocumentFiles::TakeBackupSnapshot() const {
  // A name typed relative on the command line would lead elsewhere from another start folder. A
  // new document is stored under the name the title strip shows for it.
  const QString path = document_.HasFile() ? QFileInfo(document_.Path()).absoluteFilePath()
                                           : SubtitleDocument::UntitledName;
  // Everything is captured by value and `this` is not captured, so running the function later
  // neither touches the editor nor sees edits made in the meantime.
  return [text = DocumentText(*document_.Editor().document()), original = document_.FileLines(),
          encoding = document_.Encoding(), path = path.toUtf8().toStdString()] {
    const files::BrokenLines lines = ComposeSubtitleFile(text, original, encoding);
    return recovery::DocumentSnapshot{path, std::string(EncodingKey(encoding)),
                                      files::DominantBreak(lines.breaks), files::JoinLines(lines)};
  };
}

// Does not ask about unsaved changes; the current text is simply replaced. The display is switched
// off first, so that it does not run on while the text under it changes.
void DocumentFiles::RestoreFromBackup(const recovery::RecoveryContents& backup) {
  if (display_.IsOn())
    display_.ToggleDisplay();
  display_.RequestResync();
  // Backups of older versions and unknown names are Windows-1250, as every document once was.
  const TextEncoding encoding =
      EncodingFromKey(backup.encoding).value_or(TextEncoding::Windows1250);
  const QString path = QString::fromUtf8(backup.path);
  {
    // Replacing the text passes through an unmodified state; that must not delete the backup
    // the text comes from.
    const QSignalBlocker quiet(document_);
    document_.ForgetFile();
    document_.SetEncoding(encoding);
    document_.ReplaceText(DecodeCoreText(backup.text, encoding));
    document_.FileLines() = files::SplitLines(backup.text);
  }
  // A backup of a new document carries the name the title strip showed for it; a file's backup
  // has its absolute path.
  document_.SetPath(path == SubtitleDocument::UntitledName ? QString() : path);
  // Comes after SetPath, because HasFile depends on the path. It can only turn the flag on, never
  // off.
  closeOffered_ = closeOffered_ || document_.HasFile();
  // Set once more because the document's signals were blocked during the first call.
  document_.SetEncoding(encoding);
  // The restored text is not in the file yet, so closing must ask about it.
  document_.SetModified(true);
  // The signal of ReplaceText was blocked above, so listeners are told here, when path, encoding
  // and text all fit together.
  emit document_.textChanged();
  RecallFileFormat();
  document_.Focus();
}

// Compares the format of the file on disk with that of the restored text. If the disk holds SubRip
// and the text is frames, the save format becomes SubRip, and Save asks before writing as long as
// that is not confirmed. When both are timed, or the disk file is not, nothing changes.
void DocumentFiles::RecallFileFormat() {
  const QString path = document_.Path();
  if (path.isEmpty() || !QFileInfo::exists(path))
    return;
  // Frames restored over a SubRip file must not silently replace it when saved.
  try {
    const SubtitleFormat onDisk = FormatOfLines(ReadSubtitleFile(path).original.lines, path);
    if (IsTimedFormat(onDisk) && !IsTimedFormat(FormatOfLines(document_.Lines(), path)))
      document_.SetSaveFormat(onDisk);
  } catch (const CommandError&) {
    // An unreadable file has no format to keep.
  }
}

void DocumentFiles::NewDocument() {
  if (!QuerySaveChanges())
    return;
  document_.ForgetFile();
  document_.SetPath(QString());
  document_.ReplaceText(QString());
  // Without the hook a new document is Windows-1250.
  document_.SetEncoding(hooks_.newDocumentEncoding ? hooks_.newDocumentEncoding()
                                                   : TextEncoding::Windows1250);
  document_.Focus();
}

void DocumentFiles::OpenSubtitles() {
  if (QuerySaveChanges()) {
    if (const auto path = dialogs_.ChooseSubtitleFileToOpen())
      OpenSubtitleFile(*path);
  }
  // Runs on every path that returns normally, also after a cancelled question or dialog.
  document_.Editor().window()->update();
}

// Does not ask about unsaved changes, so the caller must have done it, as OpenSubtitles does.
void DocumentFiles::OpenSubtitleFile(const QString& path, std::optional<TextEncoding> forced) {
  if (display_.IsOn())
    display_.ToggleDisplay();
  display_.RequestResync();
  // Comes before the read, so that the text loaded is the file as this step leaves it.
  recovery::OfferInterruptedSave(QFile::encodeName(path).toStdString(), boxes_);
  // An unreadable file ends the method here with an exception, before the document is touched: the
  // old text, path and encoding stay.
  LoadedSubtitles loaded = ReadSubtitleFile(path, forced);
  document_.ForgetFile();
  document_.SetEncoding(loaded.encoding);
  document_.ReplaceText(loaded.text);
  document_.FileLines() = std::move(loaded.original);
  document_.FileTail() = std::move(loaded.tail);
  document_.SetPath(path);
  closeOffered_ = true;
  // The text as the editor holds it right after loading, kept for the comparison at the end that
  // decides whether the document counts as modified.
  const QString asLoaded = DocumentText(*document_.Editor().document());

  const QTextBlock first = document_.Editor().document()->begin();
  // Three cases in a fixed order: a recognised timed format is offered for conversion; an empty
  // document or an empty first line has nothing to judge by and resets the time style; otherwise
  // the first line is tested for a time.
  if (const SubtitleFormat format = FormatOfLines(document_.FileLines().lines, path);
      IsTimedFormat(format)) {
    OfferConversion(format);
  } else if (document_.Count() == 0 || first.text().isEmpty()) {
    timeStyle_.value = 0;
  } else if (IsTimeLine(document_.Get(0), timeStyle_)) {
    const MessageAnswer answer = boxes_.Show(
        "Problem",
        "Plik wydaje się być zapisany w formacie czasowym\nProgram obsługuje wyłącznie format "
        "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?",
        MessageIcon::Warning, MessageButtons::YesNoCancel);
    // "Nie" and "Anuluj" do the same here: the file stays open with its text unchanged.
    if (answer == MessageAnswer::Yes && hooks_.timeToFrames)
      hooks_.timeToFrames();
  }
  // Tested for being off because ToggleDisplay would switch a running display off. It comes after
  // the conversion, so the display starts on the final text.
  if (hooks_.autoShowSubtitles && hooks_.autoShowSubtitles() && !display_.IsOn()) {
    display_.ToggleDisplay();
  }
  // An accepted conversion is a change the file does not have yet.
  document_.SetModified(DocumentText(*document_.Editor().document()) != asLoaded);
  document_.Focus();
  // Reported last, so a file that could not be read is not announced.
  if (hooks_.fileNamed)
    hooks_.fileNamed(path);
}

// Until Commit nothing is changed: a refusal, a cancelled rate or a missing askFrameRate hook
// leaves the timed text as it was loaded.
void DocumentFiles::OfferConversion(SubtitleFormat format) {
  const QString question =
      QStringLiteral(
          "Plik wydaje się być zapisany w formacie %1\nProgram obsługuje wyłącznie format "
          "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?\n\n"
          "Tak: zamień napisy na klatkowe (program zapyta o liczbę klatek na sekundę).\n"
          "Nie: otwórz tekst bez zmian.")
          .arg(FormatName(format));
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
  // The editor now holds frames while the file keeps its timed format, so the next Save offers to
  // write that format back.
  document_.SetSaveFormat(format);
  // Remembered so that saving can turn the frames back into times at the same rate without asking
  // for it again.
  document_.Saving().conversionRate = rate;
  // The conversion is already done at this point; the box only tells which parts stayed as text.
  if (!converted.keptAsText.empty()) {
    boxes_.Show(kWarningCaption, KeptAsTextMessage(converted.keptAsText), MessageIcon::Warning,
                MessageButtons::Ok);
  }
}

void DocumentFiles::CloseSubtitles() {
  closeOffered_ = false;
  NewDocument();
}

void DocumentFiles::SaveDocument() {
  Save();
}

void DocumentFiles::SaveDocumentAs() {
  const SubtitleFormat format = document_.Saving().format;
  // A document that is not in a timed format is offered as frame lines, whatever its save format
  // says.
  SaveAs(IsTimedFormat(format) ? format : SubtitleFormat::FrameLines, document_.DisplayName());
}

// Returns true only when the file was written. A document without a file goes to SaveAs, and a
// timed format not yet confirmed is asked about before it overwrites the file.
bool DocumentFiles::Save() {
  if (!document_.HasFile())
    return SaveAs(SubtitleFormat::FrameLines, document_.DisplayName());
  SaveFormat& saving = document_.Saving();
  if (IsTimedFormat(saving.format) && !saving.confirmed) {
    const QString name = FormatName(saving.format);
    const QString question = QStringLiteral(
                                 "Plik „%1” jest w formacie %2, a napisy są teraz klatkowe.\n\n"
                                 "Tak: zapisz plik w formacie %2.\n"
                                 "Nie: zapisz napisy klatkowe w innym pliku.\n"
                                 "Anuluj: nie zapisuj.")
                                 .arg(QFileInfo(document_.Path()).fileName(), name);
    switch (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                        MessageButtons::YesNoCancel)) {
      case MessageAnswer::Yes:
        break;
      case MessageAnswer::No:
        // The frames go beside the timed file: for "film.srt" the dialog starts with "film.txt".
        return SaveAs(SubtitleFormat::FrameLines, WithFrameSuffix(document_.Path()));
      default:
        return false;
    }
  }
  if (!WriteTo(document_.Path(), saving.format))
    return false;
  // Set only after the write succeeded, so a save that was broken off asks about the format again
  // next time.
  saving.confirmed = true;
  Saved();
  return true;
}

// The questions come first and the document's path and format change only after the write, so a
// save that is given up leaves the document tied to its old file.
bool DocumentFiles::SaveAs(SubtitleFormat offered, const QString& initialName) {
  const std::optional<SaveTarget> target =
      dialogs_.ChooseSubtitleFileToSave(initialName, offered, document_.Encoding());
  if (!target)
    return false;
  if (QFileInfo::exists(target->path) &&
      boxes_.Show("Pytanie", "Plik o podanej nazwie istnieje\nZastąpić istniejący plik?",
                  MessageIcon::Question, MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
    return false;
  }
  // Has to come before WriteTo, which takes the encoding from the document and not from the
  // dialog.
  if (!ConvertDocumentEncoding(document_, target->encoding, boxes_))
    return false;
  if (!WriteTo(target->path, target->format))
    return false;
  // The format was chosen in the dialog: later saves write it without asking.
  document_.SetSaveFormat(target->format);
  document_.Saving().confirmed = true;
  document_.SetPath(target->path);
  if (hooks_.fileNamed)
    hooks_.fileNamed(target->path);
  Saved();
  return true;
}

// Call this only after a successful write: an unmodified document no longer needs its backup, and
// closing it asks nothing.
void DocumentFiles::Saved() {
  document_.SetModified(false);
  document_.Focus();
}

// Looks for the rate in this order: the {1}{1} line, weighed against the open video; the rate kept
// from an earlier conversion or answer; a question to the user. No value means the save must not
// go on. The choice moves every time in the file: frame 250 is at 10 s with 25 frames per second
// and at about 10.43 s with 23.976.
std::optional<FrameRate> DocumentFiles::RateForTimedSave(SubtitleFormat format) {
  SaveFormat& saving = document_.Saving();
  if (const std::optional<FrameRate> header = DocumentFrameRate(document_)) {
    const std::optional<FrameRate> video =
        hooks_.videoFrameRate ? hooks_.videoFrameRate() : std::nullopt;
    // Without a video, or with one of the same rate, there is nothing to decide and the header
    // counts.
    if (!video || *video == *header)
      return header;
    // Asked once for the same two rates: each save of the document gives the same times.
    if (saving.rateAnswer && saving.rateAnswer->header == *header &&
        saving.rateAnswer->video == *video)
      return saving.rateAnswer->chosen;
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
        // Both rates are kept with the choice, so the answer holds only for this pair: a video of
        // another rate or an edited {1}{1} line brings the question back.
        saving.rateAnswer = SaveFormat::RateAnswer{*header, *video, *video};
        return video;
      case MessageAnswer::No:
        saving.rateAnswer = SaveFormat::RateAnswer{*header, *video, *header};
        return header;
      default:
        return std::nullopt;
    }
  }
  if (saving.conversionRate)
    return saving.conversionRate;
  const std::optional<FrameRate> asked =
      hooks_.askFrameRate ? hooks_.askFrameRate(TimeDirection::ToFileTimes) : std::nullopt;
  // A cancelled question is not remembered, so the next save asks again.
  if (asked)
    saving.conversionRate = asked;
  return asked;
}

// All questions are asked before anything is written, so false means the file was not touched.
// Afterwards the document's file lines are replaced by those just written, so that the next save
// compares with what is on disk.
bool DocumentFiles::WriteTo(const QString& path, SubtitleFormat format) {
  const QString text = DocumentText(*document_.Editor().document());
  const TextEncoding encoding = document_.Encoding();
  files::BrokenLines& fileLines = document_.FileLines();
  const std::vector<int> losing = LinesLosingBytes(text, fileLines, encoding);
  if (!losing.empty()) {
    QStringList numbers;
    // Lists at most five line numbers; with seven such lines the message shows five and then "…".
    for (std::size_t i = 0; i < losing.size() && i < kListedAtMost; ++i)
      numbers << QString::number(losing[i]);
    if (losing.size() > kListedAtMost)
      numbers << QStringLiteral("…");
    const QString question =
        QStringLiteral(
            "Zmienione linie %1 zawierały bajty, których nie da się odczytać w "
            "kodowaniu %2.\nZostaną zapisane jako znak „�”.\n\nZapisać plik?")
            .arg(numbers.join(QStringLiteral(", ")), QString::fromUtf8(EncodingLabel(encoding)));
    if (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                    MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
      return false;
    }
  }
  if (!IsTimedFormat(format)) {
    fileLines = WriteSubtitleFile(path, text, fileLines, encoding, document_.FileTail());
    return true;
  }
  const std::optional<FrameRate> rate = RateForTimedSave(format);
  if (!rate)
    return false;
  // The frame lines are first composed as for a frame file, in the document's encoding, and then
  // turned into the timed format. Without the missingEndFrames hook the value passed on is 0.
  const files::BrokenLines frames = ComposeSubtitleFile(text, fileLines, encoding);
  files::BrokenLines written;
  written.lines = WriteTimedSubtitles(format, frames.lines, *rate,
                                      hooks_.missingEndFrames ? hooks_.missingEndFrames() : 0);
  // Every line ends with the break the file had most, the last one too.
  written.breaks.assign(written.lines.size(), files::DominantBreak(fileLines.breaks));
  WriteSubtitleLines(path, written, encoding);
  // Moved only after the write, which still needs `written`. From here on the remembered lines are
  // timed ones, although the editor goes on showing frames.
  fileLines = std::move(written);
  // The tail belonged to the file as it was loaded and was not passed to this write, unlike in the
  // frame branch above.
  document_.FileTail().clear();
  return true;
}

}  // namespace klatkarz
