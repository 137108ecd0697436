/*
 * Keeps a spelling dictionary loaded for the chosen language and offers its results in the editor.
 * Switching on or changing the language looks for the dictionary files and loads them on a worker
 * thread; the result comes back as a queued call on the controller's own thread, where the speller
 * is stored and handed to the highlighter. The search for the next error, the context menu's
 * suggestions and the problem list work only once the highlighter uses that speller. They take
 * words and verdicts from the highlighter's code, so they agree with what it marks. Words the user
 * accepts go to the current speller at once and are given again to spellers loaded later.
 */
#include "editor/spelling_controller.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

#include "editor/document_codec.h"
#include "editor/spelling_highlighter.h"
#include "editor/subtitle_editor.h"
#include "spelling/dictionaries.h"
#include "spelling/speller.h"

namespace klatkarz {

namespace {

// The view borrows the string's buffer, so callers keep the QString in a local for as long as they
// use the view or word spans cut from it.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

constexpr std::size_t kMostSuggestions = 5;

}  // namespace

SpellingController::SpellingController(SubtitleEditor& editor, MessageBoxes& boxes,
                                       std::vector<std::string> folders, std::string personalList,
                                       QObject* parent)
    : QObject(parent),
      editor_(editor),
      boxes_(boxes),
      folders_(std::move(folders)),
      personal_(std::move(personalList)),
      highlighter_(new SpellingHighlighter(editor)),
      language_(kDefaultSpellingLanguage) {
  // Both widgets are watched because a context menu event arrives at the viewport from the mouse
  // and at the editor from the keyboard.
  highlighter_->setParent(this);
  editor_.viewport()->installEventFilter(this);
  editor_.installEventFilter(this);
}

// A loader uses `this` to post its result, so each one must end before the object goes; a load
// under way delays destruction until it finishes. Destroying a std::thread not yet joined would
// also terminate the program.
SpellingController::~SpellingController() {
  for (std::thread& loader : loaders_)
    loader.join();
}

std::vector<std::string> SpellingController::InstalledLanguages() const {
  return klatkarz::InstalledLanguages(folders_);
}

bool SpellingController::Ready() const {
  // Having a speller is not enough: after a language change speller_ still holds the previous
  // language's, while the highlighter has none until the new load is taken.
  return enabled_ && speller_ && highlighter_->CurrentSpeller() == speller_.get();
}

Speller* SpellingController::CurrentSpeller() const {
  return Ready() ? speller_.get() : nullptr;
}

// Returns the state really reached, which is off when the language has no dictionary. Switched on,
// it reuses a speller already loaded for the language, waits for a load of it already running, or
// starts one.
bool SpellingController::SetEnabled(bool on, bool tellWhenMissing) {
  const bool was = enabled_;
  tellWhenMissing_ = tellWhenMissing;
  if (on && !FindDictionary(folders_, language_)) {
    if (tellWhenMissing)
      MissingDictionary();
    on = false;
  }
  enabled_ = on;
  if (!on)
    highlighter_->SetSpeller(nullptr);
  else if (speller_ && loadedLanguage_ == language_)
    highlighter_->SetSpeller(speller_.get());
  else if (!loading_ || loadingLanguage_ != language_)
    StartLoading();
  // Asking for "on" without a dictionary while already off changes nothing and emits nothing; the
  // caller learns of it from the return value.
  if (was != enabled_)
    emit enabledChanged(enabled_);
  return enabled_;
}

void SpellingController::SetLanguage(const std::string& language) {
  if (language == language_)
    return;
  language_ = language;
  // The old language's speller is detached at once, so its verdicts are not used for the new
  // language during the load. While checking is off, the new language is only remembered.
  highlighter_->SetSpeller(nullptr);
  if (enabled_)
    SetEnabled(true, true);
}

void SpellingController::MissingDictionary() {
  boxes_.Show(kSpellingCaption,
              "Nie znaleziono słownika pisowni " + language_ +
                  ".\nZainstaluj słownik programu hunspell dla tego języka (dla polskiego: "
                  "pakiet hunspell-pl) i włącz sprawdzanie pisowni ponownie.\nPisanie działa "
                  "bez zmian, tylko bez podkreślania błędów.",
              MessageIcon::Warning, MessageButtons::Ok);
}

void SpellingController::StartLoading() {
  // The number marks this load; a newer one makes results of earlier loads, which cannot be
  // stopped, be dropped in TakeLoaded.
  const int request = ++request_;
  const std::optional<DictionaryFiles> files = FindDictionary(folders_, language_);
  if (!files)
    return;
  loading_ = true;
  loadingLanguage_ = language_;
  // The words are collected here and moved into the thread, so the worker touches neither
  // personal_ nor ignored_.
  std::vector<std::u16string> words = personal_.Load();
  words.insert(words.end(), ignored_.begin(), ignored_.end());
  loaders_.emplace_back([this, request, files = *files, words = std::move(words)] {
    std::shared_ptr<Speller> speller = Speller::Load(files.aff, files.dic);
    if (speller) {
      // Done before the speller is handed over, while no other thread can reach it.
      for (const std::u16string& word : words)
        speller->Accept(word);
    }
    // The queued call makes TakeLoaded run in the controller's thread, so the members it sets need
    // no lock.
    QMetaObject::invokeMethod(
        this, [this, request, speller] { TakeLoaded(request, speller); }, Qt::QueuedConnection);
  });
}

void SpellingController::TakeLoaded(int request, std::shared_ptr<Speller> speller) {
  if (request != request_)
    return;  // a later language or switch replaced this load
  loading_ = false;
  if (!speller) {
    // Read before SetEnabled below, which overwrites tellWhenMissing_ with false.
    if (tellWhenMissing_)
      MissingDictionary();
    SetEnabled(false, false);
    emit loaded();
    return;
  }
  speller_ = std::move(speller);
  loadedLanguage_ = language_;
  // Checking may have been switched off during the load; the speller is then kept, and the next
  // SetEnabled can use it without loading.
  if (enabled_)
    highlighter_->SetSpeller(speller_.get());
  emit loaded();
}

void SpellingController::NextMisspeltWord() {
  if (!enabled_) {
    boxes_.Show(kSpellingCaption,
                "Sprawdzanie pisowni jest wyłączone (Edycja › Sprawdzanie pisowni).",
                MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  if (!Ready()) {
    boxes_.Show(kSpellingCaption, "Słownik pisowni jest jeszcze wczytywany.",
                MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  const QTextDocument& doc = *editor_.document();
  const QTextCursor caret = editor_.textCursor();
  const QTextBlock start = doc.findBlock(caret.selectionEnd());
  // Counting from the selection's end steps over the word selected by the previous call, so
  // repeated calls move on. A caret inside a word skips that word too, since its start lies before
  // the caret.
  std::size_t from = static_cast<std::size_t>(caret.selectionEnd() - start.position());
  QTextBlock block = start;
  // Every line once, and the start line's beginning again at the very end.
  for (int seen = 0; seen <= doc.blockCount(); ++seen) {
    const QString text = block.text();
    const std::u16string_view line = View(text);
    for (const WordSpan& word : WordsToCheck(line)) {
      if (word.start < from || !highlighter_->IsMisspelt(line, word))
        continue;
      QTextCursor select(block);
      select.setPosition(block.position() + static_cast<int>(word.start));
      select.setPosition(block.position() + static_cast<int>(word.start + word.length),
                         QTextCursor::KeepAnchor);
      editor_.setTextCursor(select);
      editor_.ensureCursorVisible();
      return;
    }
    block = block.next().isValid() ? block.next() : doc.firstBlock();
    from = 0;
  }
  boxes_.Show(kSpellingCaption, "Nie znaleziono błędów pisowni.", MessageIcon::Information,
              MessageButtons::Ok);
}

// The caller owns the returned menu. Without a misspelt word at the point, or before the speller
// is ready, it is just the editor's standard menu.
QMenu* SpellingController::ContextMenuAt(QPoint viewportPoint) {
  QMenu* menu = editor_.createStandardContextMenu(editor_.viewport()->mapToGlobal(viewportPoint));
  menu->setObjectName("EditorMenu");
  if (!Ready())
    return menu;
  const QTextCursor at = editor_.cursorForPosition(viewportPoint);
  const QTextBlock block = at.block();
  const QString text = block.text();
  const std::optional<WordSpan> word =
      MisspeltWordAt(*highlighter_, View(text), static_cast<std::size_t>(at.positionInBlock()));
  if (!word)
    return menu;
  const int position = block.position() + static_cast<int>(word->start);
  const int length = static_cast<int>(word->length);
  const QString misspelt = text.mid(static_cast<qsizetype>(word->start), length);
  // Each new entry goes in before this action, so entries appear in the order they are added,
  // above the standard ones. With nullptr they are appended instead.
  QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
  const auto add = [menu, first](const QString& caption) {
    auto* action = new QAction(caption, menu);
    menu->insertAction(first, action);
    return action;
  };
  const std::vector<std::u16string> suggestions =
      speller_->Suggest(View(misspelt), kMostSuggestions);
  if (suggestions.empty())
    add(QStringLiteral("(brak podpowiedzi)"))->setEnabled(false);
  for (const std::u16string& suggestion : suggestions) {
    const QString replacement = ToQString(suggestion);
    QAction* action = add(replacement);
    QFont bold = action->font();
    bold.setBold(true);
    action->setFont(bold);
    connect(action, &QAction::triggered, this,
            [this, position, length, replacement] { ReplaceWord(position, length, replacement); });
  }
  menu->insertSeparator(first);
  connect(add(QStringLiteral("Dodaj do słownika")), &QAction::triggered, this,
          [this, misspelt] { AddToPersonalList(misspelt); });
  connect(add(QStringLiteral("Ignoruj")), &QAction::triggered, this,
          [this, misspelt] { IgnoreWord(misspelt); });
  if (first)
    menu->insertSeparator(first);
  return menu;
}

// `position` and `length` were taken when the menu was built, so they fit only while the text
// before and in the word is unchanged. The caret ends up after the inserted word.
void SpellingController::ReplaceWord(int position, int length, const QString& replacement) {
  QTextCursor cursor(editor_.document());
  cursor.setPosition(position);
  cursor.setPosition(position + length, QTextCursor::KeepAnchor);
  cursor.beginEditBlock();
  cursor.insertText(CoerceToEncoding(replacement, editor_.Encoding()));
  cursor.endEditBlock();
  editor_.setTextCursor(cursor);
}

void SpellingController::AddToPersonalList(const QString& word) {
  const std::u16string text(View(word));
  const std::string error = personal_.Add(text);
  // A failed save is reported, yet the word is still accepted by the current speller below.
  if (!error.empty())
    boxes_.Show(kSpellingCaption, error, MessageIcon::Error, MessageButtons::Ok);
  if (speller_)
    speller_->Accept(text);
  highlighter_->WordsChanged();
}

void SpellingController::IgnoreWord(const QString& word) {
  // Kept in memory so that StartLoading can pass it to the next speller; the personal list is not
  // touched.
  ignored_.emplace_back(View(word));
  if (speller_)
    speller_->Accept(ignored_.back());
  highlighter_->WordsChanged();
}

std::vector<SubtitleProblem> SpellingController::MisspeltWords(LineRange range) const {
  std::vector<SubtitleProblem> problems;
  if (!Ready())
    return problems;
  std::vector<WordSpan> words;
  for (QTextBlock block = editor_.document()->findBlockByNumber(range.first);
       block.isValid() && block.blockNumber() < range.end; block = block.next()) {
    const QString text = block.text();
    const std::u16string_view line = View(text);
    // AppendWordsToCheck adds to the vector, so without this the previous line's spans would be
    // checked against this line's text.
    words.clear();
    AppendWordsToCheck(line, words);
    for (const WordSpan& word : words) {
      if (highlighter_->IsMisspelt(line, word)) {
        SubtitleProblem problem{.line = block.blockNumber(), .kind = ProblemKind::Misspelt};
        problem.word =
            text.mid(static_cast<qsizetype>(word.start), static_cast<qsizetype>(word.length))
                .toStdString();
        problems.push_back(std::move(problem));
      }
    }
  }
  return problems;
}

bool SpellingController::eventFilter(QObject* watched, QEvent* event) {
  // With the mouse the menu is asked of the viewport; with the menu key, of the editor.
  // The type first: a closing editor sends events while only its QWidget part is left.
  if (event->type() == QEvent::ContextMenu &&
      (watched == editor_.viewport() || watched == &editor_)) {
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    // ContextMenuAt needs viewport coordinates. A keyboard request concerns the caret rather than
    // the mouse, so the caret's rectangle gives the point.
    const QPoint at =
        menuEvent->reason() == QContextMenuEvent::Keyboard
            ? editor_.cursorRect().center()
            : editor_.viewport()->mapFrom(static_cast<QWidget*>(watched), menuEvent->pos());
    QMenu* menu = ContextMenuAt(at);
    menu->exec(menuEvent->reason() == QContextMenuEvent::Keyboard
                   ? editor_.viewport()->mapToGlobal(at)
                   : menuEvent->globalPos());
    delete menu;
    // Stops the event here, or the editor would open its own menu after this one.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace klatkarz
