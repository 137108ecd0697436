#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "commands/message_boxes.h"
#include "commands/replace_text.h"
#include "dialogs/replace_dialog.h"

namespace klatkarz {

class SubtitleEditor;

inline constexpr const char* kReplaceCaption = "Zamień";

// "Zamień…": owns the replace dialog and runs its two buttons on the editor. A replacement goes
// into the document as typing does: characters its encoding cannot hold are turned into ones it
// can. Each replacement, and a whole replace all, is one undo step. A replace all searches on a
// thread of its own, with a progress bar and "Anuluj" when it takes long.
class ReplaceController : public QObject {
  Q_OBJECT

 public:
  // Owned by `dialogParent` when there is one, as its dialog is.
  ReplaceController(SubtitleEditor& editor, MessageBoxes& boxes, QWidget* dialogParent);
  ~ReplaceController() override;

  void OpenReplaceDialog();
  // Replaces the selection when it is an occurrence, then selects the next one.
  void ReplaceNext();
  // Every occurrence in the selection, or in the whole text without one; says how many.
  void ReplaceAllInEditor();

  ReplaceDialog& Dialog() { return *dialog_; }

  static constexpr int kShowProgressAfterMs = 500;

 private:
  // The matcher of the dialog's texts and options; nullptr after telling the user that the
  // regular expression is wrong.
  std::unique_ptr<TextMatcher> MakeMatcher();
  ReplaceOptions Options() const;
  struct Search {
    bool found = false;
    std::optional<int> failedLine;  // where the expression engine gave up
  };
  // Selects the next occurrence at or after `position`.
  Search SelectNextFrom(int position, TextMatcher& matcher);
  // Says that the expression reached the engine's limits on `line` (from 0).
  void EngineGaveUp(int line, bool replaceAll);

  SubtitleEditor& editor_;
  MessageBoxes& boxes_;
  QPointer<ReplaceDialog> dialog_;
  // Where the last search found an empty occurrence, and the document's revision then.
  int emptyMatchAt_ = -1;
  int emptyMatchRevision_ = -1;
};

}  // namespace klatkarz
