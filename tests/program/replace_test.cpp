/*
 * Runs the replace dialog against the editor's text and checks the new text, the Polish message
 * and what one undo takes back. A test sets the text, lets Fill open the dialog through its menu
 * command and set the fields, then presses one of the two buttons. Message boxes collect in
 * boxes.shown for the length of a test, so tests that count them in a loop clear the list between
 * Fill and the press. The dialog keeps its fields between presses, which several tests use to
 * press again without filling it in anew.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTimer>

#include "dialogs/replace_dialog.h"
#include "editor/replace_controller.h"
#include "main_window_fixture.h"

namespace klatkarz {
namespace {

class ReplaceTest : public testing::MainWindowTest {
 protected:
  ReplaceDialog& Dialog() { return Form().Replace().Dialog(); }
  // Sets every field, so that nothing is left over from the case before. With the defaults the
  // search ignores case, accepts parts of words, takes the pattern literally and keeps to the
  // subtitle text, outside frames and control codes.
  void Fill(const QString& what, const QString& with, bool matchCase = false,
            bool wholeWords = false, bool regularExpression = false, bool textOnly = true) {
    Commands().Run("Zamie1");
    ASSERT_TRUE(Dialog().isVisible());
    Dialog().EditFind->setText(what);
    Dialog().EditReplace->setText(with);
    Dialog().CheckBoxMatchCase->setChecked(matchCase);
    Dialog().CheckBoxWholeWords->setChecked(wholeWords);
    Dialog().CheckBoxRegularExpression->setChecked(regularExpression);
    Dialog().CheckBoxTextOnly->setChecked(textOnly);
  }
  // Without any box the result is an empty string, so a missing message shows up as a failed
  // comparison and back() is not called on an empty list.
  std::string LastMessage() const { return boxes.shown.empty() ? "" : boxes.shown.back().text; }
};

TEST_F(ReplaceTest, ReplaceAllWithTheOptions) {
  struct Case {
    QString what;
    QString with;
    bool matchCase, wholeWords, regularExpression, textOnly;
    QString expected;
    std::string message;
  };
  const QString text = "{10}{20}Kot i kotek|{y:i}kot 10\n{30}{40}KOT 20";
  // The text has four "kot" when case and word ends are ignored: Kot, kotek, kot, KOT. With text
  // only, "^" matches where the words of each displayed line begin, after {10}{20}, after |{y:i}
  // and after {30}{40}, which makes three; "\d+" finds 2 numbers there and 6 once the four frame
  // numbers count too. The "i" inside {y:i} is not a word of the text. The messages also cover the
  // Polish plural forms for 1, for 2 to 4 and for 6.
  const Case cases[] = {
      {"kot", "pies", false, false, false, true,
       "{10}{20}pies i piesek|{y:i}pies 10\n{30}{40}pies 20", "Zamieniono 4 wystąpienia."},
      {"kot", "pies", true, true, false, true, "{10}{20}Kot i kotek|{y:i}pies 10\n{30}{40}KOT 20",
       "Zamieniono 1 wystąpienie."},
      {"(\\w+)ek", "mały \\1", false, false, true, true,
       "{10}{20}Kot i mały kot|{y:i}kot 10\n{30}{40}KOT 20", "Zamieniono 1 wystąpienie."},
      {"^", "- ", false, false, true, true, "{10}{20}- Kot i kotek|{y:i}- kot 10\n{30}{40}- KOT 20",
       "Zamieniono 3 wystąpienia."},
      {"\\d+", "#", false, false, true, true, "{10}{20}Kot i kotek|{y:i}kot #\n{30}{40}KOT #",
       "Zamieniono 2 wystąpienia."},
      {"\\d+", "#", false, false, true, false, "{#}{#}Kot i kotek|{y:i}kot #\n{#}{#}KOT #",
       "Zamieniono 6 wystąpień."},
      {"i", "oraz", false, true, false, true, "{10}{20}Kot oraz kotek|{y:i}kot 10\n{30}{40}KOT 20",
       "Zamieniono 1 wystąpienie."},
      {"pies", "kot", false, false, false, true, text, "Nie znaleziono: „pies”."},
  };
  for (const Case& c : cases) {
    // Every case starts from the same text, because the one before has replaced parts of it.
    Editor().setPlainText(text);
    Fill(c.what, c.with, c.matchCase, c.wholeWords, c.regularExpression, c.textOnly);
    Dialog().ButtonReplaceAll->click();
    EXPECT_EQ(Text(), c.expected) << c.what.toStdString();
    EXPECT_EQ(LastMessage(), c.message) << c.what.toStdString();
  }
}

TEST_F(ReplaceTest, ReplaceAllIsOneUndoStepAndKeepsToTheSelection) {
  ShownForm();
  QStringList lines;
  for (int i = 0; i < 300; ++i)
    lines << QString("{%1}{%2}kot ma kota").arg(i * 10).arg(i * 10 + 5);
  const QString text = lines.join('\n');
  Editor().setPlainText(text);
  Type("x");  // a step of typing before
  Fill("kot", "pies");
  Dialog().ButtonReplaceAll->click();
  EXPECT_EQ(LastMessage(), "Zamieniono 600 wystąpień.");
  EXPECT_FALSE(Text().contains("kot"));
  // One undo must take back all 600 replacements, two on each of 300 lines, and still leave the
  // "x": the replacement may not be merged with the typing before it.
  Editor().undo();
  EXPECT_EQ(Text(), "x" + text);

  // The second and third lines selected: only their words change.
  const int start = Editor().document()->findBlockByNumber(1).position();
  const int end = Editor().document()->findBlockByNumber(3).position();
  Editor().SetSelection(start, end - start);
  Dialog().ButtonReplaceAll->click();
  EXPECT_EQ(LastMessage(), "Zamieniono 4 wystąpienia.");
  const QStringList after = Text().split('\n');
  EXPECT_EQ(after[0], "x{0}{5}kot ma kota");
  EXPECT_EQ(after[1], "{10}{15}pies ma piesa");
  EXPECT_EQ(after[2], "{20}{25}pies ma piesa");
  EXPECT_EQ(after[3], "{30}{35}kot ma kota");
}

// The long name is written where i is a multiple of 13, so at 0, 13, 26 and 39: four changes with
// untouched lines between them. "Alę" does not match "Ala" and must stay.
TEST_F(ReplaceTest, AFewChangesFarApartAreOneUndoStepToo) {
  QStringList lines;
  for (int i = 0; i < 40; ++i)
    lines << QString("{%1}{%2}%3").arg(i * 10).arg(i * 10 + 5).arg(i % 13 ? "ma" : "Ala ma Alę");
  const QString text = lines.join('\n');
  Editor().setPlainText(text);
  Fill("Ala", "Alicja", true, true);
  Dialog().ButtonReplaceAll->click();
  EXPECT_EQ(LastMessage(), "Zamieniono 4 wystąpienia.");
  QString expected = text;
  expected.replace("Ala ma", "Alicja ma");
  EXPECT_EQ(Text(), expected);
  Editor().undo();
  EXPECT_EQ(Text(), text);
}

TEST_F(ReplaceTest, ABrokenRegularExpressionIsSaidAndChangesNothing) {
  Editor().setPlainText("{1}{2}(kot");
  // Both buttons have to refuse the pattern in the same way, since each of them can be the first
  // to meet it.
  for (QPushButton* button : {Dialog().ButtonReplaceAll, Dialog().ButtonReplace}) {
    Fill("(kot", "pies", false, false, true);
    boxes.shown.clear();
    button->click();
    EXPECT_EQ(Text(), "{1}{2}(kot");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Zamień");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    // Just the beginning is compared; what follows the line break is the reason for the error,
    // whose wording is left open.
    EXPECT_EQ(LastMessage().rfind("Błędne wyrażenie regularne „(kot”:\n", 0), 0u) << LastMessage();
  }
  // As a plain text it is found.
  Fill("(kot", "pies");
  Dialog().ButtonReplaceAll->click();
  EXPECT_EQ(Text(), "{1}{2}pies");
}

TEST_F(ReplaceTest, AReplacementIsTypedIntoTheDocumentsEncoding) {
  struct Case {
    TextEncoding encoding;
    QString expected;
  };
  // A character the encoding lacks is replaced by a near one or by a question mark. Windows-1250
  // has the euro sign but neither ñ nor the arrow; ISO 8859-2 lacks the euro sign as well; UTF-8
  // holds them all.
  const Case cases[] = {
      {TextEncoding::Windows1250, "{1}{2}Zażółć nandu ? €"},
      {TextEncoding::Iso88592, "{1}{2}Zażółć nandu ? ?"},
      {TextEncoding::Utf8, "{1}{2}Zażółć ñandu → €"},
  };
  for (const Case& c : cases) {
    Editor().setPlainText("{1}{2}Zażółć kot");
    Editor().SetEncoding(c.encoding);
    Fill("kot", "ñandu → €");
    Dialog().ButtonReplaceAll->click();
    EXPECT_EQ(Text(), c.expected) << EncodingLabel(c.encoding);
  }
}

TEST_F(ReplaceTest, ReplaceSelectsTheNextOccurrenceThenReplacesIt) {
  Editor().setPlainText("{1}{2}kot\n{3}{4}Kot i kot");
  Editor().moveCursor(QTextCursor::Start);
  Fill("kot", "pies");
  // The caret has no occurrence selected yet, so the first press just finds one. Each later press
  // replaces the selected occurrence and selects the next.
  Dialog().ButtonReplace->click();
  EXPECT_EQ(Editor().textCursor().selectedText(), "kot");
  EXPECT_EQ(Text(), "{1}{2}kot\n{3}{4}Kot i kot");
  Dialog().ButtonReplace->click();
  EXPECT_EQ(Text(), "{1}{2}pies\n{3}{4}Kot i kot");
  EXPECT_EQ(Editor().textCursor().selectedText(), "Kot");
  Dialog().ButtonReplace->click();
  EXPECT_TRUE(boxes.shown.empty());
  // The last one replaced, there is nothing more to select.
  Dialog().ButtonReplace->click();
  EXPECT_EQ(Text(), "{1}{2}pies\n{3}{4}pies i pies");
  EXPECT_EQ(LastMessage(), "Nie znaleziono więcej: „kot”.");
  // Every press is an undo step of its own, so this brings back the last "kot" and leaves the two
  // earlier replacements.
  Editor().undo();
  EXPECT_EQ(Text(), "{1}{2}pies\n{3}{4}pies i kot");
}

// Replace All searches aside: the window's events (its timers, the backup, the end of the
// program) keep running while it works, and the text changes only once it is done.
TEST_F(ReplaceTest, ReplaceAllLetsTheWindowsEventsRun) {
  QStringList lines;
  for (int i = 0; i < 2000; ++i)
    lines << QString("{%1}{%2}kot ma kota").arg(i * 10).arg(i * 10 + 5);
  Editor().setPlainText(lines.join('\n'));
  Fill("kot", "pies");
  bool ranDuring = false;
  bool textWasOld = false;
  // A timer of 0 ms fires as soon as events are processed. Nothing here processes them between
  // this call and the check except the press itself, so the flag shows that the replacement let
  // them run.
  QTimer::singleShot(0, &Editor(), [&] {
    ranDuring = true;
    textWasOld = !Text().contains("pies");
  });
  Dialog().ButtonReplaceAll->click();
  EXPECT_TRUE(ranDuring);
  EXPECT_TRUE(textWasOld);
  EXPECT_FALSE(Text().contains("kot"));
  EXPECT_EQ(LastMessage(), "Zamieniono 4000 wystąpień.");
}

// A pattern that reaches the expression engine's limits is an error, said as such; nothing is
// replaced, not even where the engine could still search.
TEST_F(ReplaceTest, AnExpressionBeyondTheEnginesLimitsIsAnErrorAndChangesNothing) {
  // Each "a" can be matched in two ways, and no "b" follows, so a backtracking search faces some
  // 2^40 ways through the forty of them. The "!" on the first line would match at once, which
  // shows whether matches found before the failure are thrown away.
  const QString text = "{1}{2}x!\n{3}{4}" + QString(40, 'a') + "!\n{5}{6}y!";
  const std::string said =
      "Wyrażenie regularne „(a|a)+b|!” przekracza możliwości mechanizmu wyszukiwania (linia 2).";
  const std::string advice =
      "\nUprość wyrażenie, na przykład bez powtórzeń zagnieżdżonych jedno w drugim.";
  struct Case {
    const char* name;
    QPushButton* button;
    int caret;  // where the search starts
    QString expected;
    std::string message;
  };
  const Case cases[] = {
      {"all", Dialog().ButtonReplaceAll, 0, text, said + " Nic nie zamieniono." + advice},
      {"next from the second line", Dialog().ButtonReplace, static_cast<int>(text.indexOf("{3}")),
       text, said + advice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor().setPlainText(text);
    Editor().SetSelection(c.caret, 0);
    Fill("(a|a)+b|!", "Z", false, false, true);
    boxes.shown.clear();
    c.button->click();
    EXPECT_EQ(Text(), c.expected);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(LastMessage(), c.message);
  }
}

// Empty occurrences: after every character, an emoji (two UTF-16 units) being one; and "^"
// replaced press by press although an empty occurrence cannot be shown selected.
TEST_F(ReplaceTest, EmptyOccurrencesAreReplacedEveryOne) {
  Editor().setPlainText("{1}{2}x😀y");
  Editor().SetEncoding(TextEncoding::Utf8);
  // "a*" matches nothing at four places: before x, after x, after the emoji and after y. A fifth
  // one would mean that the emoji's two units had been split.
  Fill("a*", "-", false, false, true);
  Dialog().ButtonReplaceAll->click();
  EXPECT_EQ(Text(), "{1}{2}-x-😀-y-");
  EXPECT_EQ(LastMessage(), "Zamieniono 4 wystąpienia.");

  Editor().setPlainText("{1}{2}kot\n{3}{4}pies");
  Editor().moveCursor(QTextCursor::Start);
  Fill("^", "- ", false, false, true);
  boxes.shown.clear();
  Dialog().ButtonReplace->click();  // finds the first
  EXPECT_EQ(Text(), "{1}{2}kot\n{3}{4}pies");
  Dialog().ButtonReplace->click();
  EXPECT_EQ(Text(), "{1}{2}- kot\n{3}{4}pies");
  // Replaces the second and last occurrence, and so also reports that there are no more. The new
  // "- " must not be matched again by "^" on the same line.
  Dialog().ButtonReplace->click();
  EXPECT_EQ(Text(), "{1}{2}- kot\n{3}{4}- pies");
  EXPECT_EQ(LastMessage(), "Nie znaleziono więcej: „^”.");
  Editor().undo();
  EXPECT_EQ(Text(), "{1}{2}- kot\n{3}{4}pies");
}

}  // namespace
}  // namespace klatkarz
