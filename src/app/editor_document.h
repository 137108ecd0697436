#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/line_range.h"
#include "model/text_encoding.h"
#include "sync/sync_interfaces.h"

namespace klatkarz {

class SubtitleEditor;

// The editor's text as the commands see the document: a snapshot of its lines to run a range
// operation on and the commit of the result as one edit block, the line count, the caret line,
// and single-line edits. The text commands, the sync and delay commands and the overlay all read
// the editor through this one object, so they count lines and find the caret line the same way.
// Lines are in the document's encoding as the core holds it (see TextEncoding).
class EditorDocument : public SyncEditor {
 public:
  explicit EditorDocument(SubtitleEditor& editor) : editor_(editor) {}

  SubtitleEditor& Editor() { return editor_; }
  TextEncoding Encoding() const;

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

 private:
  SubtitleEditor& editor_;
};

}  // namespace klatkarz
