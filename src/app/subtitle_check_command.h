#pragma once

#include <functional>

#include "checks/subtitle_checks.h"
#include "model/line_range.h"

namespace klatkarz {

class CheckListDialog;
class EditorDocument;

// "Sprawdź napisy…": checks the selected lines, or the whole text without a selection, and
// lists the problems in a window that stays open. "Odśwież" checks the same lines again.
class SubtitleCheckCommand {
 public:
  // `limits` gives the limits and the frame rate for the lines about to be checked.
  SubtitleCheckCommand(EditorDocument& document, CheckListDialog& dialog,
                       std::function<CheckLimits(const LineList&)> limits);

  // The misspelt words of a range of lines, listed with the other problems; none when unset.
  void SetSpellingCheck(std::function<std::vector<SubtitleProblem>(LineRange)> check) {
    spelling_ = std::move(check);
  }

  void Open();
  void Refresh();
  // Selects the whole line in the editor and gives it the focus.
  void SelectLine(int line);

 private:
  void Check();

  EditorDocument& document_;
  CheckListDialog& dialog_;
  std::function<CheckLimits(const LineList&)> limits_;
  std::function<std::vector<SubtitleProblem>(LineRange)> spelling_;
  bool wholeText_ = true;
  LineRange range_;
};

}  // namespace klatkarz
