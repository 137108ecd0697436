#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/subtitle_file_io.h"
#include "commands/message_boxes.h"
#include "commands/parameter_prompt.h"
#include "formats/format_detection.h"
#include "model/frame_rate.h"
#include "model/time_line.h"
#include "recovery/auto_backup.h"
#include "recovery/recovery_format.h"

class QLabel;

namespace klatkarz {

class CommandSet;
class FileDialogs;
class EditorDocument;
class SubtitleDisplay;
class SubtitleEditor;

// The subtitle file of the editor's text: new, open, close, save, save as, the prompt that
// protects unsaved changes, the signs of the modified state (Save enabled, the file name in
// bold), the cursor label and the clipboard commands.
// The question before unsaved changes are left: names the file and what each button does.
QString SaveChangesQuestion(const QString& fileName);

class FileCommands {
 public:
  // "Subtitle.txt": the caption of LabelFileName for a document without a file.
  static inline const QString UntitledName = QStringLiteral("Subtitle.txt");

  struct Hooks {
    // TimeToFrames, offered when an opened file is in time form.
    std::function<void()> timeToFrames;
    // Whether the display switches on after a load (AutoShowSubtitles with a video open).
    std::function<bool()> autoShowSubtitles;
    // Closes the main window (Exit).
    std::function<void()> closeWindow;
    // The document's encoding changed (the subtitle display reads its lines in it).
    std::function<void(TextEncoding)> encodingChanged;
    // The document got unsaved changes / has none any more (for its backup).
    std::function<void()> documentChanged;
    std::function<void()> documentClean;
    // The encoding of a new document (NewFileEncoding of the settings).
    std::function<TextEncoding()> newDocumentEncoding;
    // The frame rate of a conversion between frames and time in `direction`, asked of the user
    // (preset from the video); nothing when cancelled. Only asked of a text without a rate line.
    std::function<std::optional<FrameRate>(TimeDirection direction)> askFrameRate;
    // How many frames a subtitle without an end frame lasts when written with times.
    std::function<int32_t()> missingEndFrames;
    // The open video's rate; nothing without a video.
    std::function<std::optional<FrameRate>()> videoFrameRate;
    // A subtitle file was opened or saved under a new name (for the list of recent files).
    std::function<void(const QString& path)> fileNamed;
  };

  FileCommands(EditorDocument& document, QLabel& fileNameLabel, QLabel& cursorLabel,
               QLabel& encodingLabel, CommandSet& commands, MessageBoxes& boxes,
               FileDialogs& dialogs, SubtitleDisplay& display, TimeStyle& timeStyle, Hooks hooks);

  void NewDocument();     // "&Nowy"
  void OpenSubtitles();   // "&Otwórz plik z napisami"
  void CloseSubtitles();  // "Zamknij plik tekstowy"
  void SaveDocument();    // "Zapi&sz"
  void SaveDocumentAs();  // "&Zapisz jako"
  void Copy();            // "&Kopiuj"
  void Paste();           // "&Wklej"
  void Exit();            // "Za&kończ"

  // The "Kodowanie" entries: the encoding the next save writes. Choosing a single-byte encoding
  // for a text with characters it cannot hold asks first (UTF-8 instead, the characters
  // replaced, or nothing).
  void ChooseEncoding(TextEncoding encoding);
  // The "Wczytaj ponownie jako…" entries: the file read again from disk in `encoding`, after the
  // unsaved-changes question.
  void ReloadAs(TextEncoding encoding);

  // Reads the file in the encoding its bytes show, or in `forced`.
  void OpenSubtitleFile(const QString& path, std::optional<TextEncoding> forced = std::nullopt);
  // True when the caller may go on: nothing to save, the changes saved, or No. Cancel, and a save
  // that did not happen (its dialog cancelled or its overwrite question declined), return false,
  // so unsaved work is never thrown away by the command that asked.
  bool QuerySaveChanges();
  void MarkUnmodified();

  // The editor's change event and the cursor label.
  void EditorTextChanged();
  void UpdateCaretLabel();
  // The editor's modified flag changed without a change of text (an undo back to the saved text).
  void ModifiedChanged(bool modified);

  // The document as its backup holds it, and a document restored from a backup: its text under
  // its original name, modified.
  recovery::DocumentSnapshot BackupSnapshot() const;
  // The document as it stands, taken on the window's thread at the cost of copying its text
  // once; the returned function composes the backup's bytes from that copy on any thread.
  std::function<recovery::DocumentSnapshot()> TakeBackupSnapshot() const;
  void RestoreFromBackup(const recovery::RecoveryContents& backup);

  int LastLineCount() const { return lastLineCount_; }

 private:
  // Both return whether the document was written.
  bool Save();
  bool SaveAs(SubtitleFormat offered, const QString& initialName);
  // False when the user, told of lines that would lose bytes, chose not to save, or cancelled
  // the frame rate a timed format needs.
  bool WriteTo(const QString& path, SubtitleFormat format);
  // A SubRip or MPL2 file just opened, offered for conversion into frame lines (one undo step).
  void OfferConversion(SubtitleFormat format);
  // The rate a timed format is written at: the document's rate header, else the rate it was
  // converted at, else the user's answer. A header that differs from the open video's rate is
  // asked about: the window showed the frames at the video's rate.
  std::optional<FrameRate> RateForTimedSave(SubtitleFormat format);
  // The format of the file on disk behind a restored backup.
  void RecallFileFormat(const QString& path);
  // The document's encoding from now on: the editor, the title strip, the menu's check mark.
  void ShowEncoding(TextEncoding encoding);
  void ShowModified();
  void SetFileNameBold(bool bold);
  void SetSaveEnabled(bool enabled);

  EditorDocument& document_;
  SubtitleEditor& editor_;
  QLabel& fileNameLabel_;
  QLabel& cursorLabel_;
  QLabel& encodingLabel_;
  CommandSet& commands_;
  MessageBoxes& boxes_;
  FileDialogs& dialogs_;
  SubtitleDisplay& display_;
  TimeStyle& timeStyle_;
  Hooks hooks_;
  // The file's text as last read or written: saving gives each line its break from here.
  files::BrokenLines fileText_;
  std::string fileTail_;
  // The format the file is saved in: frame lines (or the text as read), or the timed format the
  // document was converted from or saved as.
  SubtitleFormat fileFormat_ = SubtitleFormat::FrameLines;
  // A converted document is written back in its timed format only once the user has agreed.
  bool fileFormatConfirmed_ = false;
  std::optional<FrameRate> conversionRate_;
  // The rate chosen when the rate header and the video's rate differed, for those two rates.
  struct RateAnswer {
    FrameRate header;
    FrameRate video;
    FrameRate chosen;
  };
  std::optional<RateAnswer> rateAnswer_;
  int lastLineCount_ = -2;
};

}  // namespace klatkarz
