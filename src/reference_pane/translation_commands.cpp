/*
 * Creates a text with the reference's timing and moves the caret between lines that the controller
 * reports as untranslated. NewTranslation ends in the same GoToUntranslated that the two
 * navigation commands use. That search relies on the controller's pairing, so a replaced text has
 * to be paired again before it.
 */
#include "reference_pane/translation_commands.h"

#include <QTextBlock>
#include <QTextCursor>

#include "document/document_files.h"
#include "document/subtitle_document.h"
#include "editor/subtitle_editor.h"
#include "model/frame_line.h"
#include "model/rate_header.h"
#include "reference_pane/reference_controller.h"

namespace klatkarz {

TranslationCommands::TranslationCommands(SubtitleDocument& document, DocumentFiles& files,
                                         ReferenceController& reference, Hooks hooks)
    : document_(document), files_(files), reference_(reference), hooks_(std::move(hooks)) {}

void TranslationCommands::NewTranslation() {
  if (!reference_.HasReference()) {
    // OpenReference is not asked for a result; a second HasReference tells whether a reference is
    // there now.
    reference_.OpenReference();
    if (!reference_.HasReference())
      return;
  }
  // Settled before NewDocument, because the known rate may come from the rate line of the text
  // about to be replaced.
  const std::optional<FrameRate> rate =
      hooks_.knownRate ? hooks_.knownRate().value_or(reference_.Rate()) : reference_.Rate();
  files_.NewDocument();
  // "Nie" or "Anuluj" to saving the old text's changes leaves it where it was.
  if (document_.HasFile() || document_.IsModified() || document_.Count() > 0)
    return;
  const bool withText = hooks_.startWithReferenceText && hooks_.startWithReferenceText();
  QString text = QString::fromStdString(MakeRateHeader(*rate)) + QLatin1Char('\n');
  for (const reference::ReferenceLine& line : reference_.Reference().lines) {
    // Milliseconds are ticks at 1000 a second. A start that has no frame becomes 0, and an end
    // that has none becomes the start.
    const int32_t start = TicksToFrame(line.startMs, 1000, *rate).value_or(0);
    const int32_t end = TicksToFrame(line.endMs, 1000, *rate).value_or(start);
    text += QString::fromStdString(MakeFrameLineWithEnd(start, end, withText ? line.text : ""));
    text += QLatin1Char('\n');
  }
  document_.ReplaceText(text);
  document_.SetModified(true);
  // Untranslated must answer for the new lines, so the pairing comes before the search.
  reference_.PairAgain();
  GoToUntranslated(1);
}

void TranslationCommands::NextUntranslated() {
  GoToUntranslated(1);
}

void TranslationCommands::PreviousUntranslated() {
  GoToUntranslated(-1);
}

void TranslationCommands::GoToUntranslated(int step) {
  SubtitleEditor& editor = document_.Editor();
  const int count = editor.document()->blockCount();
  for (int line = editor.textCursor().blockNumber() + step; line >= 0 && line < count;
       line += step) {
    if (!reference_.Untranslated(line))
      continue;
    // The caret after the frame groups, where the translation is typed.
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    const std::string bytes = block.text().toStdString();
    const std::string text = SplitFrameLine(bytes).text;
    QTextCursor cursor(block);
    // The block's length counts its separator, hence the -1. The text is measured as a QString,
    // since the cursor counts UTF-16 units and a letter such as "ż" takes two UTF-8 bytes. A block
    // at 100 with 11 characters has length 12; with 3 of them text, the caret goes to 108.
    cursor.setPosition(block.position() + block.length() - 1 -
                       static_cast<int>(QString::fromStdString(text).size()));
    // Text already there, such as the reference's own, is selected, so that typing replaces it.
    if (!text.empty())
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.centerCursor();
    return;
  }
}

}  // namespace klatkarz
