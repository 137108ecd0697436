#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app_test_support.h"
#include "dialogs/qt_message_boxes.h"

namespace klatkarz {
namespace {

// Shows a Yes/No/Cancel (or Yes/No) box and, once it is up, hands it to `act`.
MessageAnswer AnswerQuestion(const std::function<void(QMessageBox&)>& act,
                             MessageButtons buttons = MessageButtons::YesNoCancel) {
  testing::App();
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box";
      return;
    }
    act(*box);
  });
  QtMessageBoxes boxes;
  return boxes.Show("Pytanie", "Czy?", MessageIcon::Question, buttons);
}

TEST(QtMessageBoxes, EnterAnswersYesAndEscapeCancel) {
  EXPECT_EQ(AnswerQuestion([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
            MessageAnswer::Yes);
  EXPECT_EQ(AnswerQuestion([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
            MessageAnswer::Cancel);
  EXPECT_EQ(AnswerQuestion([](QMessageBox& box) { box.close(); }), MessageAnswer::Cancel);
}

TEST(QtMessageBoxes, TheButtonsArePolishAndNoIsNo) {
  QStringList texts;
  const MessageAnswer answer = AnswerQuestion([&texts](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons())
      texts << b->text();
    EXPECT_EQ(box.windowTitle(), "Pytanie");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    for (QAbstractButton* b : box.buttons()) {
      if (b->text() == "&Nie")
        b->click();
    }
  });
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"&Nie", "&Tak", "Anuluj"}));
  EXPECT_EQ(answer, MessageAnswer::No);
}

// A question with two answers has two buttons; Escape and closing the box are No.
TEST(QtMessageBoxes, AYesNoQuestionHasTakAndNieOnly) {
  QStringList texts;
  const auto listButtons = [&texts](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons())
      texts << b->text();
    QTest::keyClick(&box, Qt::Key_Escape);
  };
  EXPECT_EQ(AnswerQuestion(listButtons, MessageButtons::YesNo), MessageAnswer::No);
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"&Nie", "&Tak"}));
  EXPECT_EQ(AnswerQuestion([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
                           MessageButtons::YesNo),
            MessageAnswer::Yes);
  EXPECT_EQ(AnswerQuestion([](QMessageBox& box) { box.close(); }, MessageButtons::YesNo),
            MessageAnswer::No);
}

// A window still being laid out when a box comes up (a video opened from the command line grows
// and moves it) takes the box along, until the user moves the box.
TEST(QtMessageBoxes, TheBoxFollowsItsWindowUntilMovedByTheUser) {
  testing::App();
  QWidget window;
  window.setGeometry(0, 0, 400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QtMessageBoxes boxes(&window);
  QPoint centreAfterMove, windowCentre, afterUserMove, boxAfterUserMove;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box";
      return;
    }
    window.setGeometry(500, 300, 600, 500);
    QCoreApplication::processEvents();
    centreAfterMove = box->frameGeometry().center();
    windowCentre = window.frameGeometry().center();
    // Moved by the user, the box stays where it was put.
    box->move(box->pos() + QPoint(37, 11));
    QCoreApplication::processEvents();
    boxAfterUserMove = box->pos();
    window.move(100, 100);
    QCoreApplication::processEvents();
    afterUserMove = box->pos();
    box->close();
  });
  boxes.Show("Pytanie", "Czy?", MessageIcon::Question, MessageButtons::YesNoCancel);
  EXPECT_LE((centreAfterMove - windowCentre).manhattanLength(), 2)
      << centreAfterMove.x() << "," << centreAfterMove.y() << " vs " << windowCentre.x() << ","
      << windowCentre.y();
  EXPECT_EQ(afterUserMove, boxAfterUserMove);
}

}  // namespace
}  // namespace klatkarz
