#include "editor/spelling_highlighter.h"

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "editor/subtitle_editor.h"
#include "spelling/speller.h"

namespace klatkarz {

namespace {

// The generation a line was last checked in; 0: not checked.
class CheckedMark : public QTextBlockUserData {
 public:
  explicit CheckedMark(int generation) : generation(generation) {}
  int generation;
};

int GenerationOf(const QTextBlock& block) {
  const auto* mark = static_cast<const CheckedMark*>(block.userData());
  return mark ? mark->generation : 0;
}

std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

SpellingHighlighter::SpellingHighlighter(SubtitleEditor& editor)
    : QSyntaxHighlighter(editor.document()), editor_(editor) {
  setObjectName("SpellingHighlighter");
  misspelt_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  misspelt_.setUnderlineColor(Qt::red);
  editorConnections_ = {
      connect(editor_.verticalScrollBar(), &QScrollBar::valueChanged, this,
              &SpellingHighlighter::ScheduleCheck),
      // Scrolling, a resized window and a new layout all repaint the viewport through this
      // signal; the check then finds the unchecked lines among the few in view.
      connect(&editor_, &QPlainTextEdit::updateRequest, this, &SpellingHighlighter::ScheduleCheck),
      connect(&editor_, &QPlainTextEdit::blockCountChanged, this,
              &SpellingHighlighter::ScheduleCheck),
  };
  editor_.viewport()->installEventFilter(this);
}

SpellingHighlighter::~SpellingHighlighter() {
  // Qt's own destructor takes the underlines away, which repaints the editor: by then only the
  // base class is left to receive the editor's signals.
  for (const QMetaObject::Connection& connection : editorConnections_)
    disconnect(connection);
  // Taking the underlines away is no edit either.
  if (QTextDocument* text = document()) {
    const QSignalBlocker quiet(text);
    setDocument(nullptr);
  }
}

bool SpellingHighlighter::event(QEvent* event) {
  if (event->type() != QEvent::MetaCall)
    return QSyntaxHighlighter::event(event);
  // Qt's own first pass over a newly attached document comes as a queued call, as do ours: they
  // change underlines only, which the document's listeners must not take for an edit.
  const QSignalBlocker quiet(&editor_);
  const QSignalBlocker quietText(document());
  return QSyntaxHighlighter::event(event);
}

bool SpellingHighlighter::eventFilter(QObject* watched, QEvent* event) {
  // A taller or wider window shows lines that were not in view.
  // The type first: a closing editor sends events while only its QWidget part is left.
  if (event->type() == QEvent::Resize && watched == editor_.viewport())
    ScheduleCheck();
  return QSyntaxHighlighter::eventFilter(watched, event);
}

void SpellingHighlighter::SetSpeller(Speller* speller) {
  if (speller == speller_)
    return;
  const bool had = speller_ != nullptr;
  speller_ = speller;
  ++generation_;
  if (!speller_) {
    if (had) {
      // Takes the underlines away everywhere. Qt reports a change of underlines as a change of
      // the text; the editor's listeners must not take it for an edit.
      const QSignalBlocker quiet(&editor_);
      const QSignalBlocker quietText(document());
      rehighlight();
    }
    return;
  }
  CheckLinesInView();
}

void SpellingHighlighter::WordsChanged() {
  ++generation_;
  CheckLinesInView();
}

void SpellingHighlighter::ScheduleCheck() {
  if (!speller_ || checkScheduled_)
    return;
  checkScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    checkScheduled_ = false;
    CheckLinesInView();
  });
}

void SpellingHighlighter::CheckLinesInView() {
  if (!speller_)
    return;
  const auto [first, last] = editor_.LinesInView();
  // Underlines are no edit of the text: neither the editor's listeners nor the document's (the
  // check list, the timeline, backups) may take them for one.
  const QSignalBlocker quiet(&editor_);
  const QSignalBlocker quietText(document());
  checkingInView_ = true;
  for (QTextBlock block = document()->findBlockByNumber(first);
       block.isValid() && block.blockNumber() <= last; block = block.next()) {
    if (GenerationOf(block) != generation_)
      rehighlightBlock(block);
  }
  checkingInView_ = false;
}

bool SpellingHighlighter::IsMisspelt(std::u16string_view line, const WordSpan& word) const {
  if (!speller_)
    return false;
  const std::u16string_view text = line.substr(word.start, word.length);
  if (speller_->IsCorrect(text))
    return false;
  // An abbreviation the dictionary knows with its full stop ("np.", "itd.").
  return !(word.dotAfter && speller_->IsCorrect(line.substr(word.start, word.length + 1)));
}

void SpellingHighlighter::highlightBlock(const QString& text) {
  if (!speller_) {
    setCurrentBlockUserData(nullptr);
    return;
  }
  if (!checkingInView_) {
    const int line = currentBlock().blockNumber();
    const auto [first, last] = editor_.LinesInView();
    if (line < first || line > last) {
      setCurrentBlockUserData(nullptr);
      ScheduleCheck();
      return;
    }
  }
  const std::u16string_view line = View(text);
  for (const WordSpan& word : WordsToCheck(line)) {
    if (IsMisspelt(line, word))
      setFormat(static_cast<int>(word.start), static_cast<int>(word.length), misspelt_);
  }
  setCurrentBlockUserData(new CheckedMark(generation_));
}

std::optional<WordSpan> MisspeltWordAt(const SpellingHighlighter& highlighter,
                                       std::u16string_view line, std::size_t column) {
  for (const WordSpan& word : WordsToCheck(line)) {
    if (column >= word.start && column <= word.start + word.length)
      return highlighter.IsMisspelt(line, word) ? std::optional(word) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace klatkarz
