#pragma once

#include "overlay/text_document_lines.h"
#include "sync/sync_interfaces.h"

class QPlainTextEdit;

namespace klatkarz {

// The editor RichEdit as the sync and delay commands see it.
class EditorSyncAdapter : public SyncEditor {
 public:
  explicit EditorSyncAdapter(QPlainTextEdit& editor);

  int Count() const override { return lines_.Count(); }
  std::string Get(int i) const override { return lines_.Get(i); }
  int CaretLine() const override;
  void ReplaceLine(int i, const std::string& text) override;
  void MoveCaretToLineEnd(int i) override;
  void FocusEditor() override;

 private:
  QPlainTextEdit& editor_;
  TextDocumentLines lines_;
};

}  // namespace klatkarz
