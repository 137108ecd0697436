#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTextBlock>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "checks/subtitle_checks.h"
#include "model/line_range.h"

namespace klatkarz {

class CheckListDialog;
class SubtitleDocument;

// "Sprawdź napisy…": checks the selected lines, or the whole text without a selection, and
// lists the problems in a window that stays open. While the window is open the same lines are
// checked again shortly after the last edit, and at once on "Odśwież" or after a repair. A long
// document is checked in the background on a copy of its lines, with progress and a way to stop;
// the next edit stops a check that has become stale.
class SubtitleCheckCommand {
 public:
  // After the last edit, the pause before the list is brought up to date: typing is not slowed by
  // a check per key.
  static constexpr int kRefreshDelayMs = 400;

  // `limits` gives the limits and the frame rate for the lines about to be checked.
  SubtitleCheckCommand(SubtitleDocument& document, CheckListDialog& dialog,
                       std::function<CheckLimits(const LineSource&)> limits);
  ~SubtitleCheckCommand();

  // The misspelt words of a range of lines, listed with the other problems; none when unset.
  void SetSpellingCheck(std::function<std::vector<SubtitleProblem>(LineRange)> check) {
    spelling_ = std::move(check);
  }

  void Open();
  void Refresh();
  // Selects the whole line in the editor and gives it the focus.
  void SelectLine(int line);
  // Repairs the problem in `row` of the list (see FixForProblem) as one undo step.
  void Fix(int row);
  // Repairs every problem of `kinds` among the checked lines (see FixAllProblems) as one undo
  // step, and checks again.
  void FixAll(const std::vector<ProblemKind>& kinds);

  // Documents of at least this many lines are checked in the background.
  void SetBackgroundFrom(int lines) { backgroundFrom_ = lines; }
  bool Checking() const { return job_ != nullptr; }
  bool RefreshPending() const { return edits_.isActive(); }

 private:
  struct Job;

  void Check();
  LineRange RangeIn(int count) const;
  void StartCopy();
  void CopySomeLines();
  void StartInBackground(std::shared_ptr<const LineList> lines, LineRange range,
                         const CheckLimits& limits);
  void Finished(const std::shared_ptr<Job>& job, std::vector<SubtitleProblem> problems,
                int longest);
  void StopCheck();
  // Merges the misspelt words of `range` into `problems`, in line order.
  void AddMisspeltWords(std::vector<SubtitleProblem>& problems, LineRange range) const;
  void ShowProgress();
  void ShowDetails(int row);
  void TextEdited();

  SubtitleDocument& document_;
  CheckListDialog& dialog_;
  std::function<CheckLimits(const LineSource&)> limits_;
  std::function<std::vector<SubtitleProblem>(LineRange)> spelling_;
  bool wholeText_ = true;
  LineRange range_;
  int backgroundFrom_ = 20000;

  QObject context_;  // receives the background results; undelivered ones go with it
  QTimer edits_;
  QTimer progress_;
  // A long text is copied for the background check a slice per turn of the event loop, so the
  // window keeps answering; an edit stops the copy with the check.
  QTimer copying_;
  std::vector<std::string> copy_;
  QTextBlock nextBlock_;
  int linesToCopy_ = 0;
  QElapsedTimer started_;
  QThreadPool pool_;
  std::shared_ptr<Job> job_;
};

}  // namespace klatkarz
