#include "editor/replace_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "dialogs/replace_dialog.h"
#include "editor/document_codec.h"
#include "editor/subtitle_editor.h"

namespace klatkarz {

namespace {

std::u16string_view View(QStringView text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// A regular expression searched within each stretch on its own, so "^" and "$" stand at the
// stretch's ends; \0 … \9 in the replacement take the groups.
class RegexMatcher : public TextMatcher {
 public:
  RegexMatcher(QRegularExpression expression, std::u16string replacement)
      : expression_(std::move(expression)), replacement_(std::move(replacement)) {}

  std::optional<TextMatch> Find(std::u16string_view line, TextStretch stretch, std::size_t from,
                                std::u16string& replacement) override {
    const QStringView subject(line.data() + stretch.start,
                              static_cast<qsizetype>(stretch.end - stretch.start));
    const QRegularExpressionMatch m =
        expression_.match(subject, static_cast<qsizetype>(from - stretch.start));
    // An invalid match is the engine giving up (its limits reached), not a search that found
    // nothing.
    if (!m.isValid())
      failed_ = true;
    if (!m.hasMatch())
      return std::nullopt;
    groups_.clear();
    for (int i = 0; i <= expression_.captureCount(); ++i)
      groups_.push_back(View(m.capturedView(i)));
    replacement = ExpandReplacement(replacement_, groups_);
    return TextMatch{stretch.start + static_cast<std::size_t>(m.capturedStart()),
                     static_cast<std::size_t>(m.capturedLength())};
  }
  bool Failed() const override { return failed_; }

 private:
  QRegularExpression expression_;
  std::u16string replacement_;
  std::vector<std::u16string_view> groups_;
  bool failed_ = false;
};

// The editor position one character after `position` in `block`: a character outside the Basic
// Multilingual Plane takes two positions.
int NextCharacter(const QTextBlock& block, int position) {
  const QString text = block.text();
  const int at = position - block.position();
  if (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate())
    return position + 2;
  return position + 1;
}

// Runs the window's events for `ms` milliseconds; false when the loop was ended early, as every
// running loop is when the program is told to end.
bool RunEventsFor(int ms, QEventLoop::ProcessEventsFlags flags) {
  QEventLoop slice;
  bool ran = false;
  QTimer::singleShot(ms, &slice, [&] {
    ran = true;
    slice.quit();
  });
  slice.exec(flags);
  return ran;
}

// Replace all on a thread of its own, the window's events going on meanwhile (timers, the backup,
// the end of the program): what the user types waits, and once the work lasts `showAfterMs` a
// progress bar with "Anuluj" shows. The text and the matcher are the worker's until it ends.
ReplaceAllResult ReplaceAllAside(QWidget* window, std::u16string_view text, std::size_t scopeStart,
                                 std::size_t scopeEnd, TextMatcher& matcher,
                                 const ReplaceOptions& options, int showAfterMs) {
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  std::atomic<std::size_t> done{0};
  ReplaceAllResult result;
  std::thread worker([&] {
    ReplaceProgress progress;
    progress.cancel = &cancel;
    progress.report = [&done](std::size_t reached, std::size_t) { done = reached; };
    result = ReplaceAll(text, scopeStart, scopeEnd, matcher, options, progress);
    finished = true;
  });

  // A program already ending runs no event loop to its end; its events are then taken one by one.
  const bool endingAlready = !RunEventsFor(0, QEventLoop::ExcludeUserInputEvents);
  QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents;
  std::unique_ptr<QProgressDialog> bar;
  const double total = static_cast<double>(std::max<std::size_t>(scopeEnd - scopeStart, 1));
  QElapsedTimer clock;
  clock.start();
  while (!finished) {
    if (endingAlready) {
      QCoreApplication::processEvents(flags);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else if (!RunEventsFor(20, flags)) {
      break;  // the program is ending: the work is stopped
    }
    if (bar) {
      if (bar->wasCanceled())
        break;
      bar->setValue(static_cast<int>(1000 * (done / total)));
    } else if (clock.elapsed() >= showAfterMs) {
      bar = std::make_unique<QProgressDialog>(QString::fromUtf8("Zamienianie…"),
                                              QString::fromUtf8("Anuluj"), 0, 1000, window);
      bar->setWindowTitle(QString::fromUtf8(kReplaceCaption));
      bar->setWindowModality(Qt::ApplicationModal);
      bar->setMinimumDuration(0);
      bar->setAutoClose(false);
      bar->setAutoReset(false);
      bar->show();
      flags = QEventLoop::AllEvents;  // the bar takes the input now; Anuluj must be heard
    }
  }
  if (!finished)
    cancel = true;
  worker.join();
  return result;
}

}  // namespace

ReplaceController::ReplaceController(SubtitleEditor& editor, MessageBoxes& boxes,
                                     QWidget* dialogParent)
    : QObject(dialogParent),
      editor_(editor),
      boxes_(boxes),
      dialog_(new ReplaceDialog(dialogParent)) {
  connect(dialog_, &ReplaceDialog::replaceNext, this, &ReplaceController::ReplaceNext);
  connect(dialog_, &ReplaceDialog::replaceAll, this, &ReplaceController::ReplaceAllInEditor);
}

ReplaceController::~ReplaceController() {
  if (dialog_ && !dialog_->parent())
    delete dialog_.data();
}

void ReplaceController::OpenReplaceDialog() {
  // A selection within one line is what the user most likely wants replaced.
  const QTextCursor cursor = editor_.textCursor();
  const QString selected = cursor.selectedText();
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
    dialog_->EditFind->setText(selected);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  dialog_->EditFind->setFocus();
  dialog_->EditFind->selectAll();
}

ReplaceOptions ReplaceController::Options() const {
  return ReplaceOptions{dialog_->CheckBoxMatchCase->isChecked(),
                        dialog_->CheckBoxWholeWords->isChecked(),
                        dialog_->CheckBoxTextOnly->isChecked()};
}

std::unique_ptr<TextMatcher> ReplaceController::MakeMatcher() {
  const QString what = dialog_->EditFind->text();
  const QString with = CoerceToEncoding(dialog_->EditReplace->text(), editor_.Encoding());
  if (!dialog_->CheckBoxRegularExpression->isChecked()) {
    return std::make_unique<LiteralMatcher>(std::u16string(View(what)), std::u16string(View(with)),
                                            dialog_->CheckBoxMatchCase->isChecked());
  }
  QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
  if (!dialog_->CheckBoxMatchCase->isChecked())
    options |= QRegularExpression::CaseInsensitiveOption;
  QRegularExpression expression(what, options);
  if (!expression.isValid()) {
    boxes_.Show(kReplaceCaption,
                "Błędne wyrażenie regularne „" + what.toStdString() + "”:\n" +
                    expression.errorString().toStdString() + " (znak " +
                    std::to_string(expression.patternErrorOffset() + 1) + ").",
                MessageIcon::Warning, MessageButtons::Ok);
    return nullptr;
  }
  expression.optimize();
  return std::make_unique<RegexMatcher>(std::move(expression), std::u16string(View(with)));
}

ReplaceController::Search ReplaceController::SelectNextFrom(int position, TextMatcher& matcher) {
  const ReplaceOptions options = Options();
  std::u16string replacement;
  QTextBlock block = editor_.document()->findBlock(position);
  std::size_t from = static_cast<std::size_t>(position - block.position());
  for (; block.isValid(); block = block.next(), from = 0) {
    const QString text = block.text();
    const std::u16string_view line = View(text);
    const std::optional<TextMatch> m =
        FindInLine(line, from, 0, line.size(), matcher, options, replacement);
    if (matcher.Failed())
      return {false, block.blockNumber()};
    if (!m)
      continue;
    QTextCursor select(block);
    select.setPosition(block.position() + static_cast<int>(m->start));
    select.setPosition(block.position() + static_cast<int>(m->start + m->length),
                       QTextCursor::KeepAnchor);
    editor_.setTextCursor(select);
    editor_.ensureCursorVisible();
    if (m->length == 0) {
      emptyMatchAt_ = select.position();
      emptyMatchRevision_ = editor_.document()->revision();
    }
    return {true, std::nullopt};
  }
  return {false, std::nullopt};
}

void ReplaceController::ReplaceNext() {
  const std::unique_ptr<TextMatcher> matcher = MakeMatcher();
  if (!matcher)
    return;
  QTextCursor cursor = editor_.textCursor();
  int from = cursor.selectionEnd();
  // An empty occurrence ("^", "$", "a*") cannot be shown as a selection: the caret standing where
  // the last search put it, with the text unchanged since, stands for it.
  const bool atEmptyMatch = !cursor.hasSelection() && cursor.position() == emptyMatchAt_ &&
                            editor_.document()->revision() == emptyMatchRevision_;
  emptyMatchAt_ = -1;
  if (cursor.hasSelection() || atEmptyMatch) {
    // The selection is replaced only when it is exactly an occurrence.
    const QTextBlock block = editor_.document()->findBlock(cursor.selectionStart());
    const QString text = block.text();
    const std::u16string_view line = View(text);
    const std::size_t start = static_cast<std::size_t>(cursor.selectionStart() - block.position());
    const std::size_t end = static_cast<std::size_t>(cursor.selectionEnd() - block.position());
    std::u16string replacement;
    // An empty one is looked for in the whole line, so that "^" and "$" see its ends.
    std::optional<TextMatch> m;
    if (end <= line.size()) {
      m = atEmptyMatch ? FindInLine(line, start, 0, line.size(), *matcher, Options(), replacement)
                       : FindInLine(line, start, start, end, *matcher, Options(), replacement);
    }
    const bool occurrence = m.has_value() && m->start == start && m->start + m->length == end;
    if (matcher->Failed()) {
      EngineGaveUp(block.blockNumber(), false);
      return;
    }
    if (occurrence) {
      cursor.beginEditBlock();
      cursor.insertText(ToQString(replacement));
      cursor.endEditBlock();
      editor_.setTextCursor(cursor);
      from = cursor.position();
      // Past the empty occurrence, or the same one is found again.
      if (atEmptyMatch && replacement.empty())
        from = NextCharacter(block, from);
    }
  }
  const Search found = SelectNextFrom(from, *matcher);
  if (found.failedLine) {
    EngineGaveUp(*found.failedLine, false);
  } else if (!found.found) {
    boxes_.Show(kReplaceCaption,
                "Nie znaleziono więcej: „" + dialog_->EditFind->text().toStdString() + "”.",
                MessageIcon::Information, MessageButtons::Ok);
  }
}

void ReplaceController::EngineGaveUp(int line, bool replaceAll) {
  boxes_.Show(kReplaceCaption,
              "Wyrażenie regularne „" + dialog_->EditFind->text().toStdString() +
                  "” przekracza możliwości mechanizmu wyszukiwania (linia " +
                  std::to_string(line + 1) + ")." + (replaceAll ? " Nic nie zamieniono." : "") +
                  "\nUprość wyrażenie, na przykład bez powtórzeń zagnieżdżonych jedno w drugim.",
              MessageIcon::Error, MessageButtons::Ok);
}

void ReplaceController::ReplaceAllInEditor() {
  const std::unique_ptr<TextMatcher> matcher = MakeMatcher();
  if (!matcher)
    return;
  QTextDocument& doc = *editor_.document();
  // toPlainText keeps every position: a line break is one character.
  const QString text = doc.toPlainText();
  const QTextCursor selection = editor_.textCursor();
  const bool inSelection = selection.hasSelection();
  const std::size_t scopeStart = inSelection ? selection.selectionStart() : 0;
  const std::size_t scopeEnd = inSelection ? selection.selectionEnd() : text.size();
  const ReplaceAllResult result = ReplaceAllAside(dialog_, View(text), scopeStart, scopeEnd,
                                                  *matcher, Options(), kShowProgressAfterMs);
  if (result.cancelled)
    return;
  if (result.failedLine) {
    EngineGaveUp(static_cast<int>(*result.failedLine), true);
    return;
  }
  if (result.replacements == 0) {
    boxes_.Show(kReplaceCaption,
                "Nie znaleziono: „" + dialog_->EditFind->text().toStdString() + "”.",
                MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  const SubtitleEditor::View view = editor_.SavedView();
  QTextCursor edit(&doc);
  edit.beginEditBlock();
  const std::u16string_view all = View(text);
  const ChangedLine& first = result.lines.front();
  const ChangedLine& last = result.lines.back();
  if (result.lines.size() * 8 < last.index - first.index + 1) {
    // Few changed lines: only the changed middle of each is rewritten, from the last line up so
    // that the positions found in the text stay right.
    for (auto changed = result.lines.rbegin(); changed != result.lines.rend(); ++changed) {
      const std::u16string_view before = all.substr(changed->start, changed->oldLength);
      const std::u16string_view after = changed->text;
      std::size_t head = 0;
      while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
      std::size_t tail = 0;
      while (tail < before.size() - head && tail < after.size() - head &&
             before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
      edit.setPosition(static_cast<int>(changed->start + head));
      edit.setPosition(static_cast<int>(changed->start + before.size() - tail),
                       QTextCursor::KeepAnchor);
      edit.insertText(ToQString(after.substr(head, after.size() - head - tail)));
    }
  } else {
    // Many: the stretch from the first to the last goes in at once, which costs less than as
    // many small edits.
    std::u16string span;
    std::size_t copied = first.start;
    for (const ChangedLine& changed : result.lines) {
      span.append(all.substr(copied, changed.start - copied));
      span.append(changed.text);
      copied = changed.start + changed.oldLength;
    }
    edit.setPosition(static_cast<int>(first.start));
    edit.setPosition(static_cast<int>(copied), QTextCursor::KeepAnchor);
    edit.insertText(ToQString(span));
  }
  edit.endEditBlock();
  editor_.KeepViewOnUndoOfLastStep();
  editor_.RestoreView(view);
  boxes_.Show(kReplaceCaption, ReplacedCountText(result.replacements), MessageIcon::Information,
              MessageButtons::Ok);
}

}  // namespace klatkarz
