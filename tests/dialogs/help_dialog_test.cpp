/*
 * Checks the help window in two respects: how its tabs, text boxes and keys behave, and whether
 * the help texts keep the line formats they are written in. The format tests read a box as plain
 * text, split it into lines and classify each line by its first and last characters, with a dashed
 * line as the separator between topics. A change to a help text may therefore need a change to the
 * counts and headings expected here. Tests that close the window by key run it with exec() and act
 * from a queued timer.
 */
#include "dialogs/help_dialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <vector>

namespace klatkarz {
namespace {

// Empty parts are kept, so a text that ends in a line break yields a last element "". Several
// tests below count back from the end and depend on that element.
QStringList Lines(const QTextEdit* box) {
  return box->toPlainText().split('\n');
}

// Lines are compared with this string as a whole, so a dashed line of any other length does not
// count as a separator.
const QString kSeparator(128, '-');

class HelpDialogTest : public ::testing::Test {
 protected:
  HelpDialog help;
};

TEST_F(HelpDialogTest, AlwaysOpensOnTheFirstTab) {
  help.show();
  EXPECT_EQ(help.PageControl1->currentWidget(), help.TabSheet1);
  // Leaves another tab in front before closing, so that the first tab seen at the next show() must
  // have been chosen by the opening itself.
  help.PageControl1->setCurrentWidget(help.TabSheet3);
  help.Button1->click();
  EXPECT_FALSE(help.isVisible());
  help.show();
  EXPECT_EQ(help.PageControl1->currentWidget(), help.TabSheet1);
  help.close();
}

TEST_F(HelpDialogTest, TheProseOfTheFirstTabCannotBeSelected) {
  // Tries to select from code first; the box has to drop a selection handed to it by
  // setTextCursor(). The keyboard attempts follow once the window is shown.
  QTextCursor all(help.RichEdit->document());
  all.select(QTextCursor::Document);
  help.RichEdit->setTextCursor(all);
  EXPECT_FALSE(help.RichEdit->textCursor().hasSelection());

  help.show();
  help.RichEdit->setFocus();
  // Select all goes to the viewport and the extending End key to the box itself, so both receivers
  // of key events are covered.
  QTest::keyClick(help.RichEdit->viewport(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(help.RichEdit, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_FALSE(help.RichEdit->textCursor().hasSelection());
  help.close();
}

TEST_F(HelpDialogTest, TheOtherTabsAllowSelection) {
  // The same selection that the first tab refuses has to hold in these boxes.
  for (QTextEdit* box : {help.RichEdit2, help.RichEdit1, help.RichEdit3}) {
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    box->setTextCursor(all);
    EXPECT_TRUE(box->textCursor().hasSelection());
  }
}

TEST_F(HelpDialogTest, EnterAndEscapeCloseTheWindow) {
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    // Runs inside exec(). The focus is put into a text box first, because a box that kept Enter or
    // Escape for itself would leave the window open.
    QTimer::singleShot(0, &help, [this, key] {
      help.PageControl1->setCurrentWidget(help.TabSheet2);
      help.RichEdit2->setFocus();
      QTest::keyClick(help.RichEdit2, Qt::Key(key));
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &help, [this] { help.done(QDialog::Rejected); });
    guard.start(2000);
    help.exec();
    // A guard that is still running means the key ended exec(). Had the key been swallowed, the
    // guard would have closed the window after 2000 ms and be inactive now.
    EXPECT_TRUE(guard.isActive()) << "key " << key << " left the window open";
    EXPECT_FALSE(help.isVisible());
  }
}

TEST_F(HelpDialogTest, BoxesAreReadOnlyAndSkippedByTab) {
  for (QTextEdit* box : {help.RichEdit, help.RichEdit2, help.RichEdit1, help.RichEdit3}) {
    EXPECT_TRUE(box->isReadOnly());
    // TabFocus is one bit of the focus policy, so it is masked out. A box may still take the focus
    // by a click.
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(box->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
  }
  EXPECT_EQ(help.RichEdit->lineWrapMode(), QTextEdit::WidgetWidth);
  // The list boxes must not wrap, since a wrapped line would break the columns made with tabs.
  // Only the prose of the first tab flows with the window's width.
  EXPECT_EQ(help.RichEdit2->lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(help.RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(help.RichEdit3->lineWrapMode(), QTextEdit::NoWrap);
}

// The window opens showing the longest line of the key list without scrolling sideways, and
// the user may make it smaller or larger.
TEST_F(HelpDialogTest, OpensWideEnoughForItsListsAndCanBeResized) {
  help.show();
  // Lets pending layout and resize events finish before any widths are read.
  QCoreApplication::processEvents();
  const QFontMetrics metrics(help.RichEdit1->font());
  int widest = 0;
  for (const QString& line : Lines(help.RichEdit1)) {
    // Separators are left out of the measurement, so they may run past the edge. Tabs have to be
    // expanded when measuring, because the lines use them to align their columns.
    if (line != kSeparator)
      widest = std::max(widest, metrics.boundingRect(QRect(), Qt::TextExpandTabs, line).width());
  }
  // The tab on show is as wide as the others.
  EXPECT_GE(help.TabSheet1->width(), widest + 20);
  // The opening size must lie strictly between the minimum and the maximum, or the user could not
  // resize the window in both directions.
  EXPECT_LT(help.minimumWidth(), help.width());
  EXPECT_GT(help.maximumWidth(), help.width());
  EXPECT_LT(help.minimumHeight(), help.height());
  const QSize larger = help.size() + QSize(100, 50);
  help.resize(larger);
  EXPECT_EQ(help.size(), larger);
  help.close();
}

TEST_F(HelpDialogTest, TabCaptionsAndLineCounts) {
  EXPECT_EQ(help.windowTitle(), "Pomoc");
  EXPECT_EQ(help.PageControl1->tabText(0), "Pomoc ogólna");
  EXPECT_EQ(help.PageControl1->tabText(1), "Opis funkcji");
  EXPECT_EQ(help.PageControl1->tabText(2), "Skróty klawiszowe");
  EXPECT_EQ(help.PageControl1->tabText(3), "Nowe funkcje");
  EXPECT_EQ(help.Button1->text(), "OK. Czuję, że mi pomogło");
  // Each line is one text block, and the empty one after a final line break counts as well. Adding
  // or removing a help line changes these numbers.
  EXPECT_EQ(help.RichEdit->document()->blockCount(), 43);
  EXPECT_EQ(help.RichEdit2->document()->blockCount(), 151);
  EXPECT_EQ(help.RichEdit1->document()->blockCount(), 71);
  EXPECT_EQ(Lines(help.RichEdit).front(), "DESIDERATA");
  EXPECT_EQ(Lines(help.RichEdit2).back(), "");
  EXPECT_EQ(Lines(help.RichEdit1).back(), "");
}

TEST_F(HelpDialogTest, ShortcutListFollowsItsLineFormat) {
  const QStringList lines = Lines(help.RichEdit1);
  int entries = 0;
  for (const QString& line : lines) {
    // Passes over blank lines, separators and section headings, which begin with a single space.
    if (line.isEmpty() || line == kSeparator || line.startsWith(' '))
      continue;
    // A description continued on a second line starts with two tabs and two spaces, which puts it
    // under the text behind "- ". The four characters are skipped and a third space is refused.
    if (line.startsWith("\t\t  ")) {
      EXPECT_FALSE(line.mid(4).startsWith(' ')) << line.toStdString();
      continue;
    }
    const qsizetype tab = line.indexOf('\t');
    // A tab at 0 would mean a line without a key, and -1 a line without any tab; neither is
    // allowed here.
    ASSERT_GT(tab, 0) << line.toStdString();
    const QString key = line.left(tab);
    // With tab stops every eight characters, both forms put the description in column 16. "Ctrl-S"
    // has 6 characters and needs two tabs, while "Shift+Ctrl+S" has 12 and needs one.
    const QString gap = key.size() < 8 ? "\t\t" : "\t";
    EXPECT_TRUE(line.mid(tab).startsWith(gap)) << line.toStdString();
    // Together with the check above this fixes the number of tabs exactly: one more would push the
    // description out of its column.
    EXPECT_NE(line.at(tab + gap.size()), '\t') << line.toStdString();
    ++entries;
  }
  // Counts the lines that begin with a key, so "Alt+Ctrl+Ins" and "Alt+Ins" are two entries
  // although they share one description.
  EXPECT_EQ(entries, 53);
  const QStringList expectedSome = {
      " OBSŁUGA PLIKÓW",
      "Ctrl-S\t\t- Zapisuje aktualny plik tekstowy pod aktualną nazwą",
      "Shift+Ctrl+S\t- Zapisuje aktualny plik tekstowy pod inną nazwą",
      "Ctrl+.\t\t- Przesunięcie zaznaczonego tekstu lub linii o 5 klatek do przodu",
      "Shift+Alt+Right\t- Sekunda do przodu",
      " OBRAZ (z wczytanym filmem)",
      "Alt+Ctrl+Ins\t(czyli prawy Alt) oraz",
      "Alt+Ins\t\t- Wstawia aktualną klatkę filmu jako klatkę końcową",
      "\t\t  (przy której ma zniknąć napis)",
      "Ctrl+[\t\t- Przewija do tyłu o 50 klatek",
      "Shift+Ctrl+R\t- Zmienia liczbę klatek na sekundę napisów",
      "F8\t\t- Sprawdza napisy (nakładanie się, czas wyświetlania, tempo czytania)",
  };
  for (const QString& line : expectedSome)
    EXPECT_TRUE(lines.contains(line)) << line.toStdString();
  // The Alt+F4 line stands alone between two separators at the very end.
  ASSERT_GE(lines.size(), 4);
  // The last element is the empty string behind the final line break, so the closing separator is
  // at size - 2, the Alt+F4 line at size - 3 and the separator before it at size - 4.
  EXPECT_EQ(lines[lines.size() - 4], kSeparator);
  EXPECT_EQ(lines[lines.size() - 3], "Alt+F4\t\t- Kończy działanie programu");
  EXPECT_EQ(lines[lines.size() - 2], kSeparator);
}

// The page of newer features: topics under separators, each heading in capitals ending in " /",
// followed by entries ("  Entry:") or tab-indented description lines.
TEST_F(HelpDialogTest, TheNewFeaturesPageListsItsTopicsBetweenSeparators) {
  const QStringList lines = Lines(help.RichEdit3);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.front(), kSeparator);
  EXPECT_EQ(lines[lines.size() - 2], kSeparator);
  EXPECT_EQ(lines.back(), "");
  QStringList headings;
  // Stopping one short of the end keeps lines[i + 1] valid.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    // A heading is whatever non-empty line directly follows a separator. The closing separator is
    // followed by the empty last line and so adds none.
    if (lines[i] != kSeparator || lines[i + 1].isEmpty())
      continue;
    headings << lines[i + 1];
    EXPECT_TRUE(lines[i + 1].endsWith(" /")) << lines[i + 1].toStdString();
    EXPECT_EQ(lines[i + 1], lines[i + 1].toUpper()) << lines[i + 1].toStdString();
  }
  for (const char* heading :
       {"KLATKA PO KLATCE /", "ZMIANA LICZBY KLATEK NA SEKUNDĘ /", "SPRAWDZANIE NAPISÓW /",
        "NAPISY SUBRIP I MPL2 /", "KODOWANIE ZNAKÓW /", "KOPIA ZAPASOWA /", "NAPISY NA OBRAZIE /",
        "OŚ CZASU /", "DOPASOWANIE DO DŹWIĘKU /", "PISOWNIA /"}) {
    // The list holds Polish letters as UTF-8 bytes, so they are decoded explicitly before
    // comparing. Further headings may exist without failing this test.
    EXPECT_TRUE(headings.contains(QString::fromUtf8(heading))) << heading;
  }
  for (const QString& line : lines) {
    // Relies on the headings collected above. Anything that is not blank, a separator, a heading,
    // a tabbed description or an entry ending in a colon is a formatting mistake.
    const bool known = line.isEmpty() || line == kSeparator || headings.contains(line) ||
                       line.startsWith('\t') || (line.startsWith("  ") && line.endsWith(':'));
    EXPECT_TRUE(known) << line.toStdString();
  }
}

TEST_F(HelpDialogTest, CommandDescriptionNamesEveryCommandInMenuOrder) {
  const QStringList lines = Lines(help.RichEdit2);
  // Whole lines are compared, so the leading spaces that show the nesting level are part of each
  // expected heading.
  const std::vector<QString> headings = {
      "PLIK /",
      "  Nowy:",
      "  Otwórz plik wideo:",
      "  Otwórz plik z napisami:",
      "  Zamknij plik wideo:",
      "  Zapisz:",
      "  Zapisz jako:",
      "  Zakończ:",
      "EDYCJA /",
      "  Znajdź tekst:",
      "  Czas --> Klatka:",
      "  Klatka --> Czas:",
      "  Dodaj/odejmij klatki:",
      "  Zmień ilość klatek wyświetlania napisu:",
      "    Nadpisz klatkę końcową:",
      "    Czas zależny od długości tekstu:",
      "    Blokuj wielkość klatki końcowej:",
      "  Usuń informacje o kolorze napisu:",
      "  Posortuj napisy rosnąco:",
      "  Wyczyść puste linie (entery):",
      "  Wyczyść linie z numerem klatki ale bez tekstu:",
      "  Przesuń tekst o 5 klatek do przodu:",
      "  Przesuń tekst o 5 klatek do tyłu:",
      "  INNE /",
      "    Usuń podwójne spacje:",
      "    Usuń spacje między cyframi:",
      "    Usuń spacje za i przed |:",
      "    Usuwa zbędne spacje na końcu linii:",
      "  Opcje:",
      "  Czcionka napisów:",
      "OBRAZ /",
      "  Skok do wybranej klatki filmu:",
      "  Wstaw klatkę filmu do linii jako klatkę początkową:",
      "  Wstaw klatkę filmu do linii jako klatkę końcową:",
      "  Skok do linii z aktualną klatką filmu:",
      "  Odtwarzaj film od klatki z aktualnej linii:",
      "  Odtwarzaj film od aktualnego miejsca: ",
      "  Pauza / Odtwarzaj:",
      "  Stop:",
      "  Skok do przodu o 50 klatek:",
      "  Skok do tyłu o 50 klatek:",
      "  Zmierz opóźnienie linii tekstu względem klatki filmu:",
      "  Zmierz początkowe opóźnienie napisów:",
      "  Zmierz końcowe opóźnienie napisów:",
      "  Geometryczne przesunięcie napisów na podstawie opóźnień:",
      "  Wyświetlaj napisy:",
      "EDYCJA / OPCJE (wybrane)",
      "  Ilość klatek wyświetlania napisu o nieokreślonej długości:",
      "  Ognisko na pole edycyjne po wyświetleniu napisu:",
      "  Szybkość reakcji:",
  };
  qsizetype from = 0;
  for (const QString& heading : headings) {
    // Searching from just behind the previous heading enforces the order: a heading that occurs
    // only earlier gives -1, which the check below refuses because `from` is never negative.
    const qsizetype at = lines.indexOf(heading, from);
    ASSERT_GE(at, from) << "missing or out of order: " << heading.toStdString();
    // Every entry has a description right under it (the sub-heading "INNE /" excepted).
    if (heading.endsWith(':')) {
      // The line after a heading exists, because the text ends with an empty line that cannot
      // itself be a heading.
      EXPECT_TRUE(lines[at + 1].startsWith('\t')) << heading.toStdString();
    }
    from = at + 1;
  }
  // Every line is a separator, a heading, a description, an apology or empty.
  for (const QString& line : lines) {
    const bool known = line.isEmpty() || line == kSeparator || line.startsWith('\t') ||
                       line.startsWith(' ') || line.endsWith('/') || line.endsWith(")");
    EXPECT_TRUE(known) << line.toStdString();
  }
}

}  // namespace
}  // namespace klatkarz
