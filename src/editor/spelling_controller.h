#pragma once

#include <QObject>
#include <QPoint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "checks/subtitle_checks.h"
#include "commands/message_boxes.h"
#include "model/line_range.h"
#include "spelling/personal_word_list.h"

class QMenu;
class QTextBlock;

namespace klatkarz {

class Speller;
class SpellingHighlighter;
class SubtitleEditor;

inline constexpr const char* kSpellingCaption = "Sprawdzanie pisowni";

// Spelling as the user types: owns the dictionary (loaded on a thread of its own, so the window
// never waits for it), the highlighter that underlines misspelt words, the context menu of a
// marked word, the personal word list and the words ignored for this session.
class SpellingController : public QObject {
  Q_OBJECT

 public:
  // `folders` are searched for dictionaries; `personalList` is the user's word list file.
  SpellingController(SubtitleEditor& editor, MessageBoxes& boxes, std::vector<std::string> folders,
                     std::string personalList, QObject* parent = nullptr);
  ~SpellingController() override;

  // Switches spelling on or off. On without the language's dictionary it stays off, and says so
  // when `tellWhenMissing` (the user asked for it). Returns whether it is on.
  bool SetEnabled(bool on, bool tellWhenMissing);
  bool Enabled() const { return enabled_; }
  // The dictionary ("pl_PL"); a change loads it when spelling is on.
  void SetLanguage(const std::string& language);
  const std::string& Language() const { return language_; }
  std::vector<std::string> InstalledLanguages() const;
  // The dictionary is loaded and the editor is checked with it.
  bool Ready() const;
  Speller* CurrentSpeller() const;

  // F7: selects the next misspelt word after the caret, going on from the top after the end.
  void NextMisspeltWord();
  // The editor's context menu at a point of its viewport, with the suggestions, "Dodaj do
  // słownika" and "Ignoruj" above the usual entries when a misspelt word is there. The caller
  // owns it.
  QMenu* ContextMenuAt(QPoint viewportPoint);
  // The word's replacement as one undo step.
  void ReplaceWord(int position, int length, const QString& replacement);
  void AddToPersonalList(const QString& word);
  void IgnoreWord(const QString& word);

  // The misspelt words of the lines in `range`, as problems of the subtitle checks; none while
  // the dictionary is not ready.
  std::vector<SubtitleProblem> MisspeltWords(LineRange range) const;

  SpellingHighlighter& Highlighter() { return *highlighter_; }

 signals:
  void enabledChanged(bool on);
  // The dictionary finished loading (or could not be loaded).
  void loaded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartLoading();
  void TakeLoaded(int request, std::shared_ptr<Speller> speller);
  void MissingDictionary();

  SubtitleEditor& editor_;
  MessageBoxes& boxes_;
  std::vector<std::string> folders_;
  PersonalWordList personal_;
  SpellingHighlighter* highlighter_;
  std::string language_;
  bool enabled_ = false;
  bool tellWhenMissing_ = false;
  // The dictionary in use, for `loadedLanguage_`.
  std::shared_ptr<Speller> speller_;
  std::string loadedLanguage_;
  // Loads still running are joined before the controller goes away; only the latest request's
  // dictionary is taken.
  std::vector<std::thread> loaders_;
  int request_ = 0;
  bool loading_ = false;
  std::string loadingLanguage_;
  std::vector<std::u16string> ignored_;
};

}  // namespace klatkarz
