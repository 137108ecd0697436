#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "commands/message_boxes.h"
#include "commands/parameter_prompt.h"
#include "document/subtitle_file_io.h"
#include "formats/format_detection.h"
#include "model/frame_rate.h"
#include "model/time_line.h"
#include "recovery/auto_backup.h"
#include "recovery/recovery_format.h"

namespace klatkarz {

class FileDialogs;
class SubtitleDocument;
class SubtitleDisplay;

// The question before unsaved changes are left: names the file and what each button does.
QString SaveChangesQuestion(const QString& fileName);

// The document's file: new, open, close, save, save as, the question that protects unsaved
// changes, the conversion of a timed file into frames and back, and the document as its backup
// holds it.
class DocumentFiles {
 public:
  struct Hooks {
    // TimeToFrames, offered when an opened file is in time form.
    std::function<void()> timeToFrames;
    // Whether the display switches on after a load (AutoShowSubtitles with a video open).
    std::function<bool()> autoShowSubtitles;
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

  DocumentFiles(SubtitleDocument& document, MessageBoxes& boxes, FileDialogs& dialogs,
                SubtitleDisplay& display, TimeStyle& timeStyle, Hooks hooks);

  void NewDocument();     // "&Nowy"
  void OpenSubtitles();   // "&Otwórz plik z napisami"
  void CloseSubtitles();  // "Zamknij plik tekstowy"
  void SaveDocument();    // "Zapi&sz"
  void SaveDocumentAs();  // "&Zapisz jako"

  // Reads the file in the encoding its bytes show, or in `forced`.
  void OpenSubtitleFile(const QString& path, std::optional<TextEncoding> forced = std::nullopt);
  // True when the caller may go on: nothing to save, the changes saved, or No. Cancel, and a save
  // that did not happen (its dialog cancelled or its overwrite question declined), return false,
  // so unsaved work is never thrown away by the command that asked.
  bool QuerySaveChanges();

  // "Zamknij plik tekstowy" is offered once a file was opened, until it is used (also when its
  // question is cancelled); a new document alone leaves it as it was.
  bool CloseOffered() const { return closeOffered_; }

  // The document as its backup holds it, and a document restored from a backup: its text under
  // its original name, modified.
  recovery::DocumentSnapshot BackupSnapshot() const;
  // The document as it stands, taken on the window's thread at the cost of copying its text
  // once; the returned function composes the backup's bytes from that copy on any thread.
  std::function<recovery::DocumentSnapshot()> TakeBackupSnapshot() const;
  void RestoreFromBackup(const recovery::RecoveryContents& backup);

 private:
  // Both return whether the document was written.
  bool Save();
  bool SaveAs(SubtitleFormat offered, const QString& initialName);
  // False when the user, told of lines that would lose bytes, chose not to save, or cancelled
  // the frame rate a timed format needs.
  bool WriteTo(const QString& path, SubtitleFormat format);
  // The document as saved: unmodified, the caret back in the editor.
  void Saved();
  // A SubRip or MPL2 file just opened, offered for conversion into frame lines (one undo step).
  void OfferConversion(SubtitleFormat format);
  // The rate a timed format is written at: the document's rate header, else the rate it was
  // converted at, else the user's answer. A header that differs from the open video's rate is
  // asked about: the window showed the frames at the video's rate.
  std::optional<FrameRate> RateForTimedSave(SubtitleFormat format);
  // The format of the file on disk behind a restored backup.
  void RecallFileFormat();

  SubtitleDocument& document_;
  MessageBoxes& boxes_;
  FileDialogs& dialogs_;
  SubtitleDisplay& display_;
  TimeStyle& timeStyle_;
  Hooks hooks_;
  bool closeOffered_ = false;
};

}  // namespace klatkarz
