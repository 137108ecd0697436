/*
 * Drives an AboutDialog through its public widgets and checks its texts, its layout, the trembling
 * title, the mail link and the ways to close it. Texts and geometry are read without opening the
 * window, and TrembleTitle() is called directly to test one step at a time. Tests of the timed
 * behaviour open the window with show() or exec(). Because exec() blocks, whatever must happen
 * during it is queued on a timer beforehand.
 */
#include "dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>
#include <QTimer>
#include <vector>

namespace klatkarz {
namespace {

class AboutDialogTest : public ::testing::Test {
 protected:
  AboutDialog about;
};

TEST_F(AboutDialogTest, ShowsItsTextsAndTheVersionFromTheMainWindow) {
  // The three arguments end up in two labels: the first two make "v.1.0  build 643", and the third
  // is the closing date of the range that starts at the fixed 2000-07-14.
  about.SetVersion("1.0", "643", "2000-10-23");
  EXPECT_EQ(about.windowTitle(), "Informacje o programie...");
  EXPECT_EQ(about.LabelTytul->text(), "Klatkarz");
  EXPECT_EQ(about.LabelVersion->text(), "v.1.0  build 643");
  EXPECT_EQ(about.LabelDate->text(), "2000-07-14  -  2000-10-23");
  EXPECT_EQ(about.Label6->text(), "Program do edycji filmowych napisów");
  EXPECT_EQ(about.Label1->text(), "Autor:");
  EXPECT_EQ(about.Label9->text(), "- jeżeli masz jakieś zastrzeżenia do programu,");
  EXPECT_EQ(about.Label5->text(),
            "- jeżeli chciałbyś coś powiedzieć i czujesz, że nikt Cię nie słucha,");
  EXPECT_EQ(about.Label13->text(), "Aaaa, napisz nawet nie \"jeżeli\":");
  EXPECT_EQ(about.Label4->text(), AboutDialog::kContactAddress);
  EXPECT_EQ(about.Label7->text(), "Program jest darmowy ale jak ktoś bardzo chce");
  EXPECT_EQ(about.Label8->text(), "za niego zapłacić to nie będę się wzdragał.");
  EXPECT_EQ(about.Label12->text(), "Powered by");
}

TEST_F(AboutDialogTest, NoTextIsCutOffOrOutsideTheWindow) {
  about.SetVersion("1.0", "643", "2000-10-23");
  const QRect window = about.rect();
  for (QLabel* label : about.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_TRUE(window.contains(label->geometry())) << "outside the window";
    // sizeHint() is the width the label needs for its text in the current font, so a smaller
    // actual width would mean clipped text.
    EXPECT_GE(label->width(), label->sizeHint().width()) << "narrower than its text";
  }
  EXPECT_TRUE(window.contains(about.Button1->geometry()));
  EXPECT_GE(about.width(), 353);
  EXPECT_EQ(about.height(), 375);
}

TEST_F(AboutDialogTest, TitleTremblesInRedWithinOnePixelOfHome) {
  const QPoint home = about.TitleHome();
  QSet<int> reds;
  QSet<int> places;
  for (int i = 0; i < 200; ++i) {
    about.TrembleTitle();
    const QPoint at = about.LabelTytul->pos();
    EXPECT_LE(std::abs(at.x() - home.x()), 1);
    EXPECT_LE(std::abs(at.y() - home.y()), 1);
    const QColor c = about.LabelTytul->palette().color(QPalette::WindowText);
    EXPECT_GE(c.red(), 50);
    EXPECT_LE(c.red(), 254);
    EXPECT_EQ(c.green(), 0);
    EXPECT_EQ(c.blue(), 0);
    reds.insert(c.red());
    // Packs the offset into one number from 0 to 8: dx = -1, dy = 1 gives 0 * 3 + 2 = 2. Nine
    // distinct values therefore mean that every position around home, and home itself, was
    // visited.
    places.insert((at.x() - home.x() + 1) * 3 + (at.y() - home.y() + 1));
  }
  EXPECT_GT(reds.size(), 20);
  EXPECT_EQ(places.size(), 9);
}

TEST_F(AboutDialogTest, TimerRunsOnlyWhileTheWindowIsShown) {
  // The timer must follow visibility, not construction. Closing by the button and by close() both
  // have to stop it, and a second show() has to start it again.
  EXPECT_FALSE(about.Timer->isActive());
  about.show();
  EXPECT_TRUE(about.Timer->isActive());
  EXPECT_EQ(about.Timer->interval(), 100);
  about.Button1->click();
  EXPECT_FALSE(about.isVisible());
  EXPECT_FALSE(about.Timer->isActive());
  about.show();
  EXPECT_TRUE(about.Timer->isActive());
  about.close();
  EXPECT_FALSE(about.Timer->isActive());
}

TEST_F(AboutDialogTest, TitleMovesByItselfWhileOpen) {
  const QPoint home = about.TitleHome();
  QSet<int> reds;
  // Ends the blocking exec() below after one second, which at a 100 ms interval leaves time for
  // about ten trembles.
  QTimer::singleShot(1000, &about, &QDialog::accept);
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    reds.insert(about.LabelTytul->palette().color(QPalette::WindowText).red());
  });
  sampler.start(100);
  about.exec();
  // Three different reds is a low bar on purpose of timing: late ticks and repeated random colours
  // still pass, a title that stands still does not.
  EXPECT_GE(reds.size(), 3);
  // One pixel at most on each axis adds up to a Manhattan distance of at most 2.
  EXPECT_LE((about.LabelTytul->pos() - home).manhattanLength(), 2);
}

TEST_F(AboutDialogTest, ClickOnTheAddressOpensAMailtoLink) {
  std::vector<QUrl> opened;
  // Replaces the opener with one that records the address, so the click starts no mail program and
  // the test can compare the link.
  about.OpenUrl = [&](const QUrl& url) { opened.push_back(url); };
  about.show();
  QTest::mouseClick(about.Label4, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString(), "mailto:klatkarz@example.org");
  EXPECT_EQ(about.Label4->cursor().shape(), Qt::PointingHandCursor);
  about.close();
}

TEST_F(AboutDialogTest, EnterAndEscapeClose) {
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    // A zero timer fires only once exec() runs its event loop, so the key reaches an open dialog.
    QTimer::singleShot(0, &about, [this, key] { QTest::keyClick(&about, Qt::Key(key)); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &about, [this] { about.done(QDialog::Rejected); });
    guard.start(2000);
    about.exec();
    // If the key closed the dialog, exec() returned before the 2000 ms guard fired and the guard
    // is still running. A fired single-shot guard is inactive, which shows that it had to close
    // the window itself.
    EXPECT_TRUE(guard.isActive()) << "key " << key << " left the window open";
    EXPECT_FALSE(about.Timer->isActive());
  }
}

}  // namespace
}  // namespace klatkarz
