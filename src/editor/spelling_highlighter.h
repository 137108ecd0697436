#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <optional>
#include <string_view>
#include <vector>

#include "spelling/spelling_words.h"

namespace klatkarz {

class Speller;
class SubtitleEditor;

// Underlines the misspelt words of the editor with a red wavy line. Only the lines in view are
// checked: Qt hands every line of a new or long-changed text to the highlighter at once, and a
// line out of view is only marked as unchecked there; the lines that come into view (scrolling,
// resizing, a change of dictionary) are checked then.
class SpellingHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit SpellingHighlighter(SubtitleEditor& editor);
  ~SpellingHighlighter() override;

  // The dictionary to check with; nullptr takes every underline away.
  void SetSpeller(Speller* speller);
  Speller* CurrentSpeller() const { return speller_; }
  // The dictionary's answers changed (a word added or ignored): the lines are checked again.
  void WordsChanged();
  // Checks the lines in view that are not checked yet with the current words.
  void CheckLinesInView();

  // Whether the word at `word` in `line` is misspelt; false without a dictionary.
  bool IsMisspelt(std::u16string_view line, const WordSpan& word) const;

 protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ScheduleCheck();

  SubtitleEditor& editor_;
  std::vector<QMetaObject::Connection> editorConnections_;
  Speller* speller_ = nullptr;
  QTextCharFormat misspelt_;
  // Lines checked in an older generation are checked again when they come into view.
  int generation_ = 1;
  bool checkingInView_ = false;
  bool checkScheduled_ = false;
};

// The misspelt word of `line` that holds `column` (its end counts too).
std::optional<WordSpan> MisspeltWordAt(const SpellingHighlighter& highlighter,
                                       std::u16string_view line, std::size_t column);

}  // namespace klatkarz
