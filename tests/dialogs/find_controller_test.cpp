/*
 * Runs a FindController against a real text editor and scripted message boxes, working the find
 * dialog's fields and buttons as a user would. Each search takes its text and options from the
 * dialog and its starting point from the editor's selection, and leaves the match selected there.
 * The next press therefore continues from the previous match, and tests steer a search by changing
 * the selection first. Results are read back from the editor's cursor and from the recorded boxes.
 */
#include "dialogs/find_controller.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;

class FindControllerTest : public ::testing::Test {
 protected:
  // The controller is given the editor and the boxes, so both must be declared before it below:
  // members are constructed in declaration order.
  FindControllerTest() : find(editor, boxes, nullptr) {}

  void SetText(const QString& text) { editor.setPlainText(text); }
  // The first setPosition() drops the anchor at start and the second moves only the caret, which
  // leaves `length` characters selected.
  void Select(int start, int length) {
    QTextCursor c(editor.document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
  }
  // The text has to be set before the click, because the button is disabled while the field is
  // empty and click() does nothing on a disabled button.
  void PressFindNext(const QString& what) {
    find.Dialog().EditFindText->setText(what);
    find.Dialog().ButtonFindNext->click();
  }
  QString Selected() const { return editor.textCursor().selectedText(); }
  int SelectionStart() const { return editor.textCursor().selectionStart(); }

  QPlainTextEdit editor;
  ScriptedMessageBoxes boxes;
  FindController find;
};

TEST_F(FindControllerTest, PressesWalkForwardThroughTheDocumentThenWrapToTheTop) {
  SetText("Ala ma kota.\nAla ma psa.");
  PressFindNext("ala");
  EXPECT_EQ(SelectionStart(), 0);
  EXPECT_EQ(Selected(), "Ala");
  PressFindNext("ala");
  EXPECT_EQ(SelectionStart(), 13);  // the line break counts as one character in the editor
  EXPECT_EQ(Selected(), "Ala");
  EXPECT_TRUE(boxes.shown.empty());

  PressFindNext("ala");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Szukaj tekstu");
  EXPECT_EQ(boxes.shown[0].text, "Osiągnięto koniec tekstu, szukam od początku.");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(SelectionStart(), 0);
  EXPECT_EQ(Selected(), "Ala");
}

TEST_F(FindControllerTest, WithoutSelectionStartsAtTheTopEvenWithTheCaretAtTheEnd) {
  SetText("kot i kot");
  editor.moveCursor(QTextCursor::End);
  PressFindNext("kot");
  EXPECT_EQ(SelectionStart(), 0);
  EXPECT_EQ(Selected(), "kot");
}

TEST_F(FindControllerTest, StartsRightAfterAHandMadeSelection) {
  SetText("{1}{2}kot\n{3}{4}kot\n{5}{6}kot");
  // Each line is 9 characters plus a break, so the selection covers 10 to 19 and the search starts
  // at 19. The third line begins at 20 and its "kot" follows six characters of braces, at 26.
  Select(10, 9);  // the second line without its break
  PressFindNext("kot");
  EXPECT_EQ(SelectionStart(), 26);
}

TEST_F(FindControllerTest, MatchCaseAndWholeWordComeFromTheDialog) {
  SetText("Ala kotara ala kot");
  find.Dialog().CheckBoxMatchCase->setChecked(true);
  PressFindNext("ala");
  EXPECT_EQ(SelectionStart(), 11);

  // Drops the selection, so the search starts at the top again and has to pass over the "kot" of
  // "kotara" at 4. Continuing from the match at 11 would reach 15 even without the whole word
  // option.
  editor.moveCursor(QTextCursor::Start);
  find.Dialog().CheckBoxMatchCase->setChecked(false);
  find.Dialog().CheckBoxWholeWord->setChecked(true);
  PressFindNext("kot");
  EXPECT_EQ(SelectionStart(), 15);
}

TEST_F(FindControllerTest, NotFoundLeavesTheSelectionAlone) {
  SetText("Ala ma kota.");
  Select(4, 2);
  find.Dialog().CheckBoxMatchCase->setChecked(true);
  PressFindNext("ala");
  // The search starts after the selection and also covers the text before it, yet a complete
  // failure gives this one message without first announcing the wrap.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Nie znaleziono szukanego tekstu.");
  EXPECT_EQ(SelectionStart(), 4);
  EXPECT_EQ(Selected(), "ma");
}

TEST_F(FindControllerTest, EnterInTheTextFieldFindsTheNextOccurrence) {
  SetText("Ala ma kota. Ala ma psa.");
  find.OpenFindDialog();
  find.Dialog().EditFindText->setText("ala");
  QTest::keyClick(find.Dialog().EditFindText, Qt::Key_Return);
  QTest::keyClick(find.Dialog().EditFindText, Qt::Key_Return);
  // The first Enter selects the match at 0 and the second moves on to 13. Enter must not close the
  // dialog, which the next check confirms.
  EXPECT_EQ(SelectionStart(), 13);
  EXPECT_TRUE(find.Dialog().isVisible());
  find.Dialog().reject();
}

TEST_F(FindControllerTest, FindNextIsOfferedOnlyWithTextToFind) {
  EXPECT_FALSE(find.Dialog().ButtonFindNext->isEnabled());
  find.Dialog().EditFindText->setText("a");
  EXPECT_TRUE(find.Dialog().ButtonFindNext->isEnabled());
}

TEST_F(FindControllerTest, OpenDialogKeepsTheSelectionVisibleAndClosingRestoresTheEditor) {
  QPalette own = editor.palette();
  // Gives the inactive highlight a colour that differs from the active one, so that both the
  // change on opening and the return to this exact value on closing can be seen.
  own.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
  editor.setPalette(own);

  find.OpenFindDialog();
  ASSERT_TRUE(find.Dialog().isVisible());
  EXPECT_FALSE(find.Dialog().isModal());
  EXPECT_EQ(editor.palette().color(QPalette::Inactive, QPalette::Highlight),
            editor.palette().color(QPalette::Active, QPalette::Highlight));

  find.Dialog().ButtonClose->click();
  EXPECT_FALSE(find.Dialog().isVisible());
  EXPECT_EQ(editor.palette().color(QPalette::Inactive, QPalette::Highlight),
            QColor(Qt::transparent));
}

TEST_F(FindControllerTest, TextAndOptionsStayFromOneOpeningToTheNext) {
  find.OpenFindDialog();
  find.Dialog().EditFindText->setText("kot");
  find.Dialog().CheckBoxWholeWord->setChecked(true);
  find.Dialog().reject();
  find.OpenFindDialog();
  // reject() only hides the dialog, so the same controls with their contents come back at the next
  // opening.
  EXPECT_EQ(find.Dialog().FindText(), "kot");
  EXPECT_TRUE(find.Dialog().Options().wholeWord);
  find.Dialog().reject();
}

}  // namespace
}  // namespace klatkarz
