/*
 * Checks the subtitles and keeps the dialog's problem list in step with the editor. Check() checks
 * a short range at once; for a long one a timer copies the text in slices, a pool thread checks
 * the copy, and the result returns as a queued call to Finished(). job_ stands for the background
 * check in progress: StopCheck() raises its cancel flag and lets go of it, which is how late
 * results are recognised. An edit stops that check and, while the dialog is visible, schedules a
 * new one after a pause. Fixes are named undo steps, each followed by another check.
 */
#include "document/subtitle_check_command.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <atomic>

#include "checks/problem_fix.h"
#include "checks/problem_text.h"
#include "dialogs/check_list_dialog.h"
#include "document/subtitle_document.h"
#include "editor/document_codec.h"
#include "editor/subtitle_editor.h"

namespace klatkarz {

namespace {

constexpr int kProgressTickMs = 100;
// A check shorter than this finishes without a progress bar flashing up.
constexpr int kProgressAfterMs = 300;
// The longest slice of copying before the window answers input again.
constexpr int kCopySliceMs = 15;
// The clock is read once per this many lines, so that timing the copy costs little beside the
// copying.
constexpr int kLinesBetweenClockLooks = 1024;

}  // namespace

// One background check, shared by the window's thread and the pool task. Only the two atomics are
// used from both threads; the plain fields belong to the window's thread.
struct SubtitleCheckCommand::Job {
  std::atomic<bool> cancel{false};
  std::atomic<int> linesDone{0};  // checked in the background
  int linesCopied = 0;
  int lines = 0;  // to copy: the whole text
  int linesToCheck = 0;
  LineRange range;
};

SubtitleCheckCommand::SubtitleCheckCommand(SubtitleDocument& document, CheckListDialog& dialog,
                                           std::function<CheckLimits(const LineSource&)> limits)
    : document_(document), dialog_(dialog), limits_(std::move(limits)) {
  // One check at a time: a stopped one gives up within a few thousand lines.
  pool_.setMaxThreadCount(1);
  // Each edit restarts this timer, so a burst of typing leads to one check, kRefreshDelayMs after
  // the last change.
  edits_.setSingleShot(true);
  edits_.setInterval(kRefreshDelayMs);
  progress_.setInterval(kProgressTickMs);
  // With interval 0 the timer fires each time the event loop has handled its pending events, which
  // lets input in between two slices.
  copying_.setInterval(0);
  QObject::connect(&copying_, &QTimer::timeout, &context_, [this] { CopySomeLines(); });
  QObject::connect(&edits_, &QTimer::timeout, &context_, [this] { Check(); });
  QObject::connect(&progress_, &QTimer::timeout, &context_, [this] { ShowProgress(); });
  QObject::connect(&dialog_, &CheckListDialog::refreshRequested, &context_, [this] { Refresh(); });
  QObject::connect(&dialog_, &CheckListDialog::lineChosen, &context_,
                   [this](int line) { SelectLine(line); });
  QObject::connect(&dialog_, &CheckListDialog::fixRequested, &context_,
                   [this](int row) { Fix(row); });
  QObject::connect(&dialog_, &CheckListDialog::fixAllRequested, &context_,
                   [this](const std::vector<ProblemKind>& kinds) { FixAll(kinds); });
  QObject::connect(&dialog_, &CheckListDialog::stopRequested, &context_, [this] {
    StopCheck();
    dialog_.ShowCheckStopped();
  });
  QObject::connect(&dialog_, &CheckListDialog::currentRowChanged, &context_,
                   [this](int row) { ShowDetails(row); });
  QObject::connect(document_.Editor().document(), &QTextDocument::contentsChanged, &context_,
                   [this] { TextEdited(); });
}

SubtitleCheckCommand::~SubtitleCheckCommand() {
  // Cancelling first keeps the wait short. The wait itself is needed because the task uses
  // context_ and captures `this`.
  StopCheck();
  pool_.waitForDone();
}

void SubtitleCheckCommand::Open() {
  const SubtitleEditor& editor = document_.Editor();
  // Without a selection the whole text is meant, not its present line range: if 100 lines grow to
  // 120 while the list is open, the next check covers all 120.
  wholeText_ = editor.SelLength() == 0;
  range_ = document_.SelectionRange(editor.SelStart(), editor.SelLength());
  Check();
  dialog_.PlaceBeside(*editor.window());
  dialog_.show();
  dialog_.raise();
  dialog_.activateWindow();
}

void SubtitleCheckCommand::Refresh() {
  Check();
}

void SubtitleCheckCommand::TextEdited() {
  // The running check reads the text as it was: its list would be out of date at once (and a
  // copy half made cannot go on over changed lines).
  StopCheck();
  if (dialog_.isVisible())
    edits_.start();
}

LineRange SubtitleCheckCommand::RangeIn(int count) const {
  // The text may have changed since the list was opened: the range stays within it.
  LineRange range = wholeText_ ? LineRange{0, count} : range_;
  range.end = std::min(range.end, count);
  range.first = std::min(range.first, range.end);
  return range;
}

void SubtitleCheckCommand::Check() {
  // This check replaces the one an earlier edit may have scheduled, for instance the edit made by
  // Fix() or FixAll() just before.
  edits_.stop();
  StopCheck();
  const LineRange range = RangeIn(document_.Count());
  // The size of the range decides, not that of the text: a few selected lines of a long file are
  // checked at once.
  if (range.end - range.first >= backgroundFrom_) {
    StartCopy();
    return;
  }
  const VectorLineList lines(document_.Lines());
  std::vector<SubtitleProblem> problems =
      CheckSubtitles(lines, range, limits_(lines), document_.Encoding());
  AddMisspeltWords(problems, range);
  const int longest = LongestDescription(problems);
  dialog_.ShowProblems(std::move(problems), longest);
}

// Copies the whole text even when only a part is to be checked, because the limits are worked out
// from all lines and the range counts from the start of the text. The lines are copied on the
// window's thread, as the QTextDocument belongs to it.
void SubtitleCheckCommand::StartCopy() {
  job_ = std::make_shared<Job>();
  job_->lines = document_.Count();
  copy_.clear();
  copy_.reserve(static_cast<std::size_t>(job_->lines));
  nextBlock_ = document_.Editor().document()->begin();
  started_.start();
  progress_.start();
  copying_.start();
}

void SubtitleCheckCommand::CopySomeLines() {
  if (!job_)
    return;
  const TextEncoding encoding = document_.Encoding();
  QElapsedTimer slice;
  slice.start();
  while (job_->linesCopied < job_->lines) {
    copy_.push_back(EncodeLine(nextBlock_.text(), encoding));
    nextBlock_ = nextBlock_.next();
    ++job_->linesCopied;
    // A slice ends only at a multiple of 1024 lines; linesCopied and nextBlock_ keep the place for
    // the next call.
    if (job_->linesCopied % kLinesBetweenClockLooks == 0 && slice.elapsed() >= kCopySliceMs)
      return;
  }
  // The timer repeats, so without this the next tick would start over with a finished copy.
  copying_.stop();
  nextBlock_ = {};
  auto lines = std::make_shared<VectorLineList>(std::move(copy_));
  copy_ = {};
  const CheckLimits limits = limits_(*lines);
  // The range is worked out again from the copy, whose line numbers the check will use.
  const LineRange range = RangeIn(lines->Count());
  StartInBackground(std::move(lines), range, limits);
}

void SubtitleCheckCommand::StartInBackground(std::shared_ptr<const LineList> lines, LineRange range,
                                             const CheckLimits& limits) {
  // The task holds its own reference, so the cancel flag outlives StopCheck() letting go of job_.
  const std::shared_ptr<Job> job = job_;
  job->linesToCheck = range.end - range.first;
  job->range = range;
  const TextEncoding encoding = document_.Encoding();
  pool_.start([this, job, lines = std::move(lines), range, limits, encoding] {
    auto problems = std::make_shared<std::vector<SubtitleProblem>>(CheckSubtitles(
        *lines, range, limits, encoding, CheckProgress{&job->cancel, &job->linesDone}));
    // A cancelled check may have covered only part of the range, so its result is dropped.
    if (job->cancel)
      return;
    const int longest = LongestDescription(*problems);
    // The window is updated on its own thread; the destructor waits for this task, so the
    // receiver is still there to queue to.
    QMetaObject::invokeMethod(
        &context_, [this, job, problems, longest] { Finished(job, std::move(*problems), longest); },
        Qt::QueuedConnection);
  });
}

void SubtitleCheckCommand::Finished(const std::shared_ptr<Job>& job,
                                    std::vector<SubtitleProblem> problems, int longest) {
  if (job != job_)
    return;  // stopped after it had finished: a newer check is on its way
  job_.reset();
  progress_.stop();
  if (spelling_) {
    AddMisspeltWords(problems, job->range);
    // The spelling problems were not there when the task measured the descriptions, and one of
    // them may be the longest.
    longest = LongestDescription(problems);
  }
  dialog_.ShowProblems(std::move(problems), longest);
}

void SubtitleCheckCommand::AddMisspeltWords(std::vector<SubtitleProblem>& problems,
                                            LineRange range) const {
  // The dictionary is not shared across threads: the words are checked here, on the window's
  // thread, and merged by line.
  if (!spelling_)
    return;
  std::vector<SubtitleProblem> misspelt = spelling_(range);
  problems.insert(problems.end(), misspelt.begin(), misspelt.end());
  std::stable_sort(problems.begin(), problems.end(),
                   [](const auto& a, const auto& b) { return a.line < b.line; });
}

// Returns without waiting for the task, which sees the flag by itself. The half-made copy and its
// block are dropped too, since an edit can make them stale. Does nothing when no background check
// is running.
void SubtitleCheckCommand::StopCheck() {
  if (!job_)
    return;
  job_->cancel = true;
  job_.reset();
  progress_.stop();
  copying_.stop();
  copy_ = {};
  nextBlock_ = {};
}

void SubtitleCheckCommand::ShowProgress() {
  if (!job_ || started_.elapsed() < kProgressAfterMs)
    return;
  const int percent =
      job_->lines > 0 ? static_cast<int>(int64_t{job_->linesDone.load()} * 100 / job_->lines) : 0;
  dialog_.ShowProgress(static_cast<int>(percent));
}

void SubtitleCheckCommand::ShowDetails(int row) {
  const SubtitleProblem* problem = dialog_.Problems().ProblemAt(row);
  // A row without a problem clears the details and reports that there is no fix.
  if (!problem) {
    dialog_.ShowDetails({}, false);
    return;
  }
  const QTextDocument& doc = *document_.Editor().document();
  const auto line = [&doc](int i) {
    const QTextBlock block = doc.findBlockByNumber(i);
    // Lines count from 0 inside and from 1 on screen. The subtitle's text is filled in last, so a
    // "%1" within it is not taken for a placeholder.
    return QString::fromUtf8("Linia %1: %2").arg(i + 1).arg(block.isValid() ? block.text() : "");
  };
  QStringList text;
  // An overlap concerns two lines, so the earlier one is shown above the line with the problem.
  if (problem->kind == ProblemKind::StartsBeforePreviousEnds && problem->previousLine >= 0)
    text << line(problem->previousLine);
  text << line(problem->line);
  // Worked out from the current text, by the same call as in Fix(), so the preview shows what the
  // button would write.
  const std::optional<LineFix> fix =
      FixForProblem(*problem, document_, limits_(document_), document_.Encoding());
  if (fix) {
    text << QString::fromUtf8("„Popraw” zmieni linię %1 na: %2")
                .arg(fix->line + 1)
                .arg(DecodeLine(fix->text, document_.Encoding()));
  }
  dialog_.ShowDetails(text.join('\n'), fix.has_value());
}

void SubtitleCheckCommand::Fix(int row) {
  const SubtitleProblem* problem = dialog_.Problems().ProblemAt(row);
  if (!problem)
    return;
  // The fix is complete before the document changes, because the edit sets off TextEdited() and
  // Check() then replaces the list.
  const std::optional<LineFix> fix =
      FixForProblem(*problem, document_, limits_(document_), document_.Encoding());
  if (!fix)
    return;
  // One edit block: one undo step, named after the button.
  document_.BeginNamedSteps(QStringLiteral("Popraw"));
  document_.ReplaceLine(fix->line, fix->text);
  document_.EndNamedSteps();
  Check();
}

void SubtitleCheckCommand::FixAll(const std::vector<ProblemKind>& kinds) {
  if (kinds.empty())
    return;
  const std::vector<std::string> before = document_.Lines();
  const VectorLineList lines(before);
  const CheckLimits limits = limits_(lines);
  // All lines are passed so that fixes can look beyond the range, while the range is cut to the
  // present text.
  FixedLines fixed = FixAllProblems(before, RangeIn(static_cast<int>(before.size())), limits,
                                    document_.Encoding(), kinds);
  // Without a fix no undo step is made, but the list is still brought up to date below.
  if (fixed.fixes > 0) {
    document_.BeginNamedSteps(QStringLiteral("Popraw wszystkie"));
    document_.Commit(before, fixed.lines);
    document_.EndNamedSteps();
  }
  Check();
}

void SubtitleCheckCommand::SelectLine(int line) {
  SubtitleEditor& editor = document_.Editor();
  const QTextBlock block = editor.document()->findBlockByNumber(line);
  // The list may be older than the text, so the chosen line may be gone.
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  // Moving with the anchor kept at the block's start selects the whole line.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  editor.setTextCursor(cursor);
  editor.ensureCursorVisible();
  // The click came from the dialog, so the editor's window is activated before the editor takes
  // the focus.
  editor.window()->activateWindow();
  editor.setFocus();
}

}  // namespace klatkarz
