/*
 * Reads a second subtitle file, pairs editor lines with the reference lines at their time and
 * keeps the pairs current while the text is edited. OpenFile fills the reference vectors and calls
 * PairAgain, which builds the per-line state from the whole text. LinesChanged patches that state
 * when an edit keeps the number of lines, else it restarts the timer for PairAgain. Both lead
 * through a zero-length timer to ShowPairs, which hands the pairs to the pane and emits
 * pairsChanged. editorSpans_, pairs_.editor and untranslated_ share the editor's line number as
 * their index, so they are resized together.
 */
#include "reference_pane/reference_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <cstdio>

#include "commands/message_boxes.h"
#include "editor/subtitle_editor.h"
#include "model/frame_line.h"
#include "model/rate_header.h"
#include "reference_pane/reference_pane.h"

namespace klatkarz {

namespace {

constexpr const char* kCaption = "Napisy wzorcowe";
// A subtitle without an end frame is taken to last this long while pairing.
constexpr int64_t kMissingEndMs = 2000;
// Lines added or removed: the whole text is paired again once the typing pauses this long.
constexpr int kPairAgainMs = 150;

// Hours are neither padded nor wrapped at a day: 3723045 ms gives 1:02:03,045.
QString Clock(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld,%03lld",
                static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return QString::fromLatin1(text);
}

}  // namespace

ReferenceController::ReferenceController(SubtitleEditor& editor, MessageBoxes& boxes,
                                         ReferencePane& pane, Hooks hooks, QObject* parent)
    : QObject(parent), editor_(editor), boxes_(boxes), pane_(pane), hooks_(std::move(hooks)) {
  pairAgain_ = new QTimer(this);
  // Starting a running timer begins its wait anew, so a run of line changes ends in one PairAgain
  // after the last of them.
  pairAgain_->setSingleShot(true);
  pairAgain_->setInterval(kPairAgainMs);
  connect(pairAgain_, &QTimer::timeout, this, &ReferenceController::PairAgain);
  // The pane and the marks look once after a burst of edits, not at every key.
  showPairs_ = new QTimer(this);
  showPairs_->setSingleShot(true);
  // A zero interval fires once the event loop has control again, so several starts in one burst
  // give one ShowPairs.
  showPairs_->setInterval(0);
  connect(showPairs_, &QTimer::timeout, this, &ReferenceController::ShowPairs);
  connect(editor_.document(), &QTextDocument::contentsChange, this,
          &ReferenceController::LinesChanged);
  connect(&editor_, &QPlainTextEdit::cursorPositionChanged, this,
          &ReferenceController::FollowCaret);
  // Scrolling moves the caret's row on the screen without moving the caret, so the pane has to be
  // lined up here too.
  connect(editor_.verticalScrollBar(), &QScrollBar::valueChanged, this,
          &ReferenceController::FollowCaret);
}

void ReferenceController::OpenReference() {
  if (const std::optional<QString> path = hooks_.chooseFile())
    OpenFile(*path);
}

// Members change only after the last early return, so a refused or cancelled file leaves the old
// reference, its rate and its pairs as they were.
bool ReferenceController::OpenFile(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    boxes_.Show(
        kCaption,
        "Nie można otworzyć pliku " + path.toStdString() + ": " + in.errorString().toStdString(),
        MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  const QByteArray bytes = in.readAll();
  // The view borrows from `bytes`, which must stay alive until the second read below is done.
  const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
  const std::string name = QFileInfo(path).fileName().toStdString();
  // The first read gets no rate, so the user is asked for one only when the file reports that it
  // needs it.
  reference::ReferenceFile read = reference::ReadReferenceFile(view, name, std::nullopt);
  std::optional<FrameRate> rate;
  if (read.status == reference::ReadStatus::NeedsRate) {
    // A frame file without a rate line counts at the text's rate.
    rate = hooks_.askTextRate();
    if (!rate)
      return false;
    read = reference::ReadReferenceFile(view, name, rate);
  }
  if (read.status != reference::ReadStatus::Ok) {
    boxes_.Show(kCaption, read.message + " Napisów wzorcowych nie zmieniono.", MessageIcon::Warning,
                MessageButtons::Ok);
    return false;
  }
  // The editor's frames: at the video's rate, else the rate line's, else asked.
  if (!rate)
    rate = hooks_.knownTextRate ? hooks_.knownTextRate() : std::nullopt;
  // A rate already given for the reading is used again, so the user is not asked twice. The
  // knownTextRate hook may be unset, hence the test before its call.
  if (!rate)
    rate = hooks_.askTextRate();
  if (!rate)
    return false;
  rate_ = *rate;
  file_ = std::move(read);
  path_ = path;
  // Pane row i, referenceSpans_[i] and referenceTexts_[i] all stand for file_.lines[i]. Pair
  // ranges index all of them, so they must be filled in the same order.
  referenceSpans_.clear();
  referenceTexts_.clear();
  std::vector<QString> rows;
  rows.reserve(file_.lines.size());
  for (const reference::ReferenceLine& line : file_.lines) {
    referenceSpans_.push_back({line.startMs, line.endMs});
    referenceTexts_.push_back(QString::fromStdString(line.text));
    rows.push_back(Clock(line.startMs) + QStringLiteral("  ") + referenceTexts_.back());
  }
  pane_.SetReference(QFileInfo(path).fileName() + QStringLiteral(" · ") +
                         QString::fromUtf8(EncodingLabel(file_.encoding).data(),
                                           static_cast<int>(EncodingLabel(file_.encoding).size())),
                     std::move(rows));
  // Shown before the pairs are, because FollowCaret does nothing for a hidden pane.
  pane_.show();
  PairAgain();
  emit referenceOpened();
  return true;
}

std::vector<audio::SubtitleSpan> ReferenceController::ReferenceSpans() const {
  std::vector<audio::SubtitleSpan> spans;
  spans.reserve(file_.lines.size());
  for (size_t i = 0; i < file_.lines.size(); ++i)
    spans.push_back({file_.lines[i].startMs, file_.lines[i].endMs, i});
  return spans;
}

// An empty span stands for a line that is no subtitle; callers test for it with endMs <= startMs.
// At 25 frames per second {100}{175} gives 4000 to 7000 ms, and a start at 100 with no end frame
// gives 4000 to 6000.
reference::TimeSpan ReferenceController::SpanOfLine(int line) const {
  const QTextBlock block = editor_.document()->findBlockByNumber(line);
  const QString text = block.text();
  if (!text.startsWith(QLatin1Char('{')))
    return {};
  const std::string bytes = text.toStdString();
  if (!IsFrameLine(bytes) || (line == 0 && ReadRateHeader(bytes)))
    return {};
  const FrameParts parts = SplitFrameLine(bytes);
  const int64_t start = FrameToTicks(parts.start, 1000, rate_);
  const int64_t end = parts.end > 0 ? FrameToTicks(parts.end, 1000, rate_) : start + kMissingEndMs;
  return {start, end};
}

void ReferenceController::PairAgain() {
  // A direct call makes a waiting one needless, so the timer is stopped.
  pairAgain_->stop();
  if (!HasReference())
    return;
  // The rate may have changed since the file was opened. When the hook has no answer, the rate
  // used so far stays.
  if (hooks_.knownTextRate) {
    if (const std::optional<FrameRate> rate = hooks_.knownTextRate())
      rate_ = *rate;
  }
  const int count = editor_.document()->blockCount();
  editorSpans_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    editorSpans_[static_cast<size_t>(i)] = SpanOfLine(i);
  pairs_ = reference::PairLines(editorSpans_, referenceSpans_);
  // Flags and count start at zero so that the differences added by CountUntranslated sum to the
  // total. This comes after the pairing because that method reads the new spans and pairs.
  untranslated_.assign(static_cast<size_t>(count), 0);
  untranslatedCount_ = 0;
  for (int i = 0; i < count; ++i)
    CountUntranslated(i);
  showPairs_->start();
}

void ReferenceController::LinesChanged(int position, int removed, int added) {
  if (!HasReference())
    return;
  QTextDocument* document = editor_.document();
  // With another number of lines the indexes after the edit have shifted, so the per-line vectors
  // cannot be patched. They stay as they are until PairAgain runs.
  if (static_cast<size_t>(document->blockCount()) != editorSpans_.size()) {
    pairAgain_->start();
    return;
  }
  // Within lines: those lines alone are paired again.
  const int first = document->findBlock(position).blockNumber();
  const int last = document->findBlock(position + std::max(removed, added)).blockNumber();
  if (first < 0)
    return;
  // findBlock gives block number -1 for a position past the end of the text; the max keeps the
  // edit's first line in the loop even then.
  for (int i = first; i <= std::max(first, last) && i < document->blockCount(); ++i) {
    const auto at = static_cast<size_t>(i);
    editorSpans_[at] = SpanOfLine(i);
    pairs_.editor[at] = reference::PairLine(editorSpans_[at], referenceSpans_);
    CountUntranslated(i);
  }
  // The rate line changes every line's time.
  if (first == 0)
    pairAgain_->start();
  showPairs_->start();
}

void ReferenceController::ShowPairs() {
  // Worked out from all editor lines, not just the edited one: a reference line that the edited
  // line let go may still be paired with another.
  pairs_.referencePaired = reference::PairedReferenceLines(pairs_.editor, referenceSpans_.size());
  pane_.SetPaired(pairs_.referencePaired);
  FollowCaret();
  emit pairsChanged();
}

// The text can have more lines than pairs_ until PairAgain catches up; such a line gets a default
// range instead of an index past the vector.
reference::PairRange ReferenceController::PairOf(int line) const {
  if (line < 0 || static_cast<size_t>(line) >= pairs_.editor.size())
    return {};
  return pairs_.editor[static_cast<size_t>(line)];
}

// Lines without a time are not reported, since they have nothing to be paired by.
bool ReferenceController::Unpaired(int line) const {
  if (!HasReference() || line < 0 || static_cast<size_t>(line) >= editorSpans_.size())
    return false;
  const reference::TimeSpan span = editorSpans_[static_cast<size_t>(line)];
  return span.endMs > span.startMs && !PairOf(line).Paired();
}

QString ReferenceController::ReferenceText(int line) const {
  const reference::PairRange range = PairOf(line);
  QString text;
  for (uint32_t k = range.first; k < range.last; ++k) {
    if (!text.isEmpty())
      text += QLatin1Char('|');
    text += referenceTexts_[k];
  }
  return text;
}

bool ReferenceController::Untranslated(int line) const {
  return UntranslatedText(line, editor_.document()->findBlockByNumber(line).text());
}

// The text is a parameter so that UntranslatedCount can walk the blocks without looking up each by
// number. A line past editorSpans_ is judged from its text alone, which also covers the time
// before a reference is open.
bool ReferenceController::UntranslatedText(int line, const QString& text) const {
  // Only subtitles count: a line with a time, not the rate line.
  if (static_cast<size_t>(line) >= editorSpans_.size()) {
    const std::string bytes = text.toStdString();
    if (bytes.empty() || !IsFrameLine(bytes) || (line == 0 && ReadRateHeader(bytes)))
      return false;
  } else {
    const reference::TimeSpan span = editorSpans_[static_cast<size_t>(line)];
    if (span.endMs <= span.startMs)
      return false;
  }
  // The text after the two frame groups.
  const qsizetype first = text.indexOf(QLatin1Char('}'));
  // In {100}{150}Tak the second brace ends the end frame, and "Tak" is what gets compared.
  const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('}'), first + 1);
  if (second < 0)
    return false;
  const QStringView own = QStringView(text).mid(second + 1);
  // A blank subtitle counts whether or not it has a pair.
  if (own.trimmed().isEmpty())
    return true;
  const reference::PairRange range = PairOf(line);
  if (!range.Paired())
    return false;
  // With a single paired line the stored text is compared directly, which spares building the
  // joined string. The match is exact: a change of case or a space makes the line count as
  // translated.
  if (range.last - range.first == 1)
    return own == referenceTexts_[range.first];
  return own == ReferenceText(line);
}

void ReferenceController::CountUntranslated(int line) {
  const auto at = static_cast<size_t>(line);
  if (at >= untranslated_.size())
    return;
  const uint8_t now = Untranslated(line) ? 1 : 0;
  // The difference is -1, 0 or 1, so counting the same line again changes nothing.
  untranslatedCount_ += now - untranslated_[at];
  untranslated_[at] = now;
}

// The running count holds only while there is one flag per line. Otherwise, with no reference or
// with lines just added or removed, the text is counted afresh.
int ReferenceController::UntranslatedCount() const {
  if (untranslated_.size() == static_cast<size_t>(editor_.document()->blockCount()))
    return untranslatedCount_;
  int count = 0;
  int line = 0;
  for (QTextBlock block = editor_.document()->begin(); block.isValid();
       block = block.next(), ++line)
    count += UntranslatedText(line, block.text()) ? 1 : 0;
  return count;
}

void ReferenceController::FollowCaret() {
  if (!HasReference() || !pane_.isVisible())
    return;
  // The caret line when it is in view, else the first line in view.
  int line = editor_.textCursor().blockNumber();
  QRect row = editor_.cursorRect();
  // cursorRect is in viewport coordinates, so a row above the view has a negative bottom.
  if (row.bottom() < 0 || row.top() > editor_.viewport()->height()) {
    const QTextCursor top = editor_.cursorForPosition(QPoint(0, 0));
    line = top.blockNumber();
    row = editor_.cursorRect(top);
  }
  // The pane lines its row up with the editor's on the screen.
  const int y = editor_.viewport()->mapToGlobal(row.topLeft()).y();
  const reference::PairRange range = PairOf(line);
  if (range.Paired()) {
    pane_.ShowPair(static_cast<int>(range.first), static_cast<int>(range.last),
                   static_cast<int>(range.first), y);
    return;
  }
  // No pair: the pane still shows the reference at that time, marking nothing.
  if (static_cast<size_t>(line) >= editorSpans_.size())
    return;
  const reference::TimeSpan span = editorSpans_[static_cast<size_t>(line)];
  // No time to look up: the marks are cleared and the anchor of -1 leaves the scrolling alone.
  if (span.endMs <= span.startMs) {
    pane_.ShowPair(0, 0, -1, 0);
    return;
  }
  // The first reference line starting at or after the subtitle. The binary search needs the
  // reference in time order; past the last line it yields the row count, for which ShowPair does
  // not scroll.
  const auto next = std::lower_bound(
      referenceSpans_.begin(), referenceSpans_.end(), span.startMs,
      [](const reference::TimeSpan& ref, int64_t start) { return ref.startMs < start; });
  pane_.ShowPair(0, 0, static_cast<int>(next - referenceSpans_.begin()), y);
}

}  // namespace klatkarz
