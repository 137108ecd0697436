/*
 * Runs the subtitle checks over a remembered range and fills the list window with one row per
 * problem. Open() fixes the range from the selection, while Refresh() reuses it, so a selection
 * made later does not change what is checked. Both go through Check(), which reads the text and
 * the limits afresh. Choosing a row leads back to the editor through SelectLine().
 */
#include "app/subtitle_check_command.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "app/editor_document.h"
#include "app/subtitle_editor.h"
#include "checks/problem_text.h"
#include "windows/check_list_dialog.h"

namespace klatkarz {

SubtitleCheckCommand::SubtitleCheckCommand(EditorDocument& document, CheckListDialog& dialog,
                                           std::function<CheckLimits(const LineList&)> limits)
    : document_(document), dialog_(dialog), limits_(std::move(limits)) {
  QObject::connect(&dialog_, &CheckListDialog::refreshRequested, [this] { Refresh(); });
  QObject::connect(&dialog_, &CheckListDialog::lineChosen, [this](int line) { SelectLine(line); });
}

void SubtitleCheckCommand::Open() {
  const SubtitleEditor& editor = document_.Editor();
  // Without a selection the whole text is meant, and Check() then takes the line count of the
  // moment instead of range_, so lines added later are covered too.
  wholeText_ = editor.SelLength() == 0;
  range_ = document_.SelectionRange(editor.SelStart(), editor.SelLength());
  Check();
  dialog_.show();
  dialog_.raise();
  dialog_.activateWindow();
}

void SubtitleCheckCommand::Refresh() {
  Check();
}

void SubtitleCheckCommand::Check() {
  const VectorLineList lines(document_.Lines());
  // The text may have changed since the list was opened: the range stays within it.
  LineRange range = wholeText_ ? LineRange{0, lines.Count()} : range_;
  range.end = std::min(range.end, lines.Count());
  range.first = std::min(range.first, range.end);
  std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, range, limits_(lines), document_.Encoding());
  if (spelling_) {
    std::vector<SubtitleProblem> misspelt = spelling_(range);
    problems.insert(problems.end(), misspelt.begin(), misspelt.end());
    // Merges the two lists by line; being stable, it keeps the other problems of a line ahead of
    // its misspelt words.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
  }
  std::vector<CheckListDialog::Row> rows;
  rows.reserve(problems.size());
  for (const SubtitleProblem& problem : problems)
    rows.push_back({problem.line, DescribeProblem(problem)});
  dialog_.ShowRows(rows);
}

void SubtitleCheckCommand::SelectLine(int line) {
  SubtitleEditor& editor = document_.Editor();
  const QTextBlock block = editor.document()->findBlockByNumber(line);
  // The list may be older than the text, so a row can name a line that no longer exists; nothing
  // is selected then.
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  // Stops before the line break, so typing over the selection does not join the next line on.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  editor.setTextCursor(cursor);
  editor.ensureCursorVisible();
  editor.window()->activateWindow();
  editor.setFocus();
}

}  // namespace klatkarz
