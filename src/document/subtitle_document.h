#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/document_seams.h"
#include "files/line_breaks.h"
#include "formats/format_detection.h"
#include "model/frame_rate.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

class SubtitleEditor;

// How the document goes back to its file: frame lines (or the text as read), or the timed format
// it was converted from or saved as, with the rate of the times.
struct SaveFormat {
  SubtitleFormat format = SubtitleFormat::FrameLines;
  // A converted document is written back in its timed format only once the user has agreed.
  bool confirmed = false;
  // The rate the document was converted at, or the rate last asked for its times.
  std::optional<FrameRate> conversionRate;
  // The rate chosen when the rate line and the video's rate differed, for those two rates.
  struct RateAnswer {
    FrameRate header;
    FrameRate video;
    FrameRate chosen;
  };
  std::optional<RateAnswer> rateAnswer;
};

// The subtitle document of the window: the editor's text, and what it stands for on disk (the
// path, empty for a new document; the encoding; how it is saved; each line's break as the file
// had it), whether it has unsaved changes, and the names of its undo steps. The title strip, the
// Save entry, the backups and the window title follow its signals.
//
// The commands see its text as lines in the document's encoding (see TextEncoding): a snapshot to
// run a range operation on and the commit of the result as one undo step, the line count, the
// caret line and single-line edits. The text, sync and delay commands and the overlay all read the
// editor through this one object, so they count lines and find the caret line the same way.
class SubtitleDocument : public QObject, public SyncEditor {
  Q_OBJECT

 public:
  // The name the title strip shows for a document without a file.
  static inline const QString UntitledName = QStringLiteral("Subtitle.txt");
  // The undo step of typing, pasting by hand and other edits no command made.
  static inline const QString TypingStepName = QStringLiteral("edycja tekstu");

  explicit SubtitleDocument(SubtitleEditor& editor, QObject* parent = nullptr);

  SubtitleEditor& Editor() { return editor_; }

  // The file, empty for a new document.
  const QString& Path() const { return path_; }
  bool HasFile() const { return !path_.isEmpty(); }
  // The path, or "Subtitle.txt" for a new document.
  QString DisplayName() const { return HasFile() ? path_ : UntitledName; }
  void SetPath(const QString& path);

  TextEncoding Encoding() const { return encoding_; }
  // Also what the editor turns typed characters into.
  void SetEncoding(TextEncoding encoding);

  SaveFormat& Saving() { return saving_; }
  const SaveFormat& Saving() const { return saving_; }
  // The format the next save writes; the title strip shows it.
  void SetSaveFormat(SubtitleFormat format);

  // The file's lines as last read or written (in the document's encoding), with their breaks:
  // saving gives each line its break from here. `tail` is an odd last byte of a UTF-16 file.
  files::BrokenLines& FileLines() { return fileLines_; }
  const files::BrokenLines& FileLines() const { return fileLines_; }
  std::string& FileTail() { return fileTail_; }

  // Replaces the whole text (a file read, a new document, a backup restored); the undo history
  // starts again and the document is unmodified until SetModified says otherwise.
  void ReplaceText(const QString& text);
  // The file state of a document that has none yet (a new document, before a load).
  void ForgetFile();

  bool IsModified() const;
  void SetModified(bool modified);

  // The names of the steps Undo and Redo would take back or do again; empty when there is none.
  QString UndoName() const;
  QString RedoName() const;
  // The next undo steps made before EndNamedSteps are named `name` (a command's caption).
  void BeginNamedSteps(const QString& name);
  void EndNamedSteps();

  // The lines a selection given in editor offsets takes in (see SelectionLineRange): the
  // editor's offsets count characters, whatever the encoding.
  LineRange SelectionRange(long long selStart, long long selLength) const;

  // An empty last line after a final line break is not a line: "a\nb\n" has two lines.
  int Count() const override;
  std::string Get(int i) const override;
  std::vector<std::string> Lines() const;
  // Makes the document hold `after` where it holds `before` (a snapshot taken by Lines()),
  // rewriting only the lines that changed, as one undo step; the view does not move. A long
  // rewrite tells `progress` how many of how many parts are written.
  void Commit(const std::vector<std::string>& before, const std::vector<std::string>& after,
              const std::function<void(int done, int total)>& progress = {});

  // The line of the selection's end (with no selection, of the caret).
  int CaretLine() const override;
  void ReplaceLine(int i, const std::string& text) override;
  void MoveCaretToLineEnd(int i) override;
  void Focus() override;

 signals:
  void pathChanged(const QString& path);
  void encodingChanged(TextEncoding encoding);
  void saveFormatChanged(SubtitleFormat format);
  void modifiedChanged(bool modified);
  // The text changed (typed, a command's step, undone, replaced whole).
  void textChanged();
  // UndoName or RedoName say something else now.
  void undoStepsChanged();

 private:
  void NoteStepAdded();
  // Says modifiedChanged when the state differs from what was last said: a text replaced whole
  // may drop the editor's flag without a word.
  void TellModified();
  // Says undoStepsChanged when UndoName or RedoName differ from what was last said.
  void TellUndoNames();

  SubtitleEditor& editor_;
  QString path_;
  TextEncoding encoding_;
  SaveFormat saving_;
  files::BrokenLines fileLines_;
  std::string fileTail_;
  // The name of each step by the undo depth right after it (QTextDocument counts its edits, not
  // its steps, so a step is known by that depth).
  std::map<int, QString> stepNames_;
  QString namingSteps_;
  bool toldModified_ = false;
  QString toldUndo_;
  QString toldRedo_;
};

}  // namespace klatkarz
