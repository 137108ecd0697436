#include "overlay/overlay_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace klatkarz {
namespace {

QRect Screen() {
  return QGuiApplication::primaryScreen()->geometry();
}

class OverlayWindowTest : public ::testing::Test {
 protected:
  OverlayWindow form_;
};

TEST_F(OverlayWindowTest, BorderlessOnTopAndNeverTakesTheFocus) {
  const Qt::WindowFlags flags = form_.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(form_.windowType(), Qt::Tool);
  EXPECT_TRUE(form_.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(form_.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(form_.windowTitle(), "n1");
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(OverlayWindowTest, TwoRowsAtTheBottomCentreOfTheScreen) {
  form_.ShowText("Ala|ma kota");
  ASSERT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.LabelNapis1->text(), " Ala ");
  EXPECT_EQ(form_.LabelNapis2->text(), " ma kota ");
  const int h1 = form_.LabelNapis1->height();
  const int w = form_.width();
  EXPECT_GT(h1, 0);
  EXPECT_EQ(form_.height(), 2 * h1);
  EXPECT_EQ(form_.LabelNapis2->y(), h1);
  // The wider row sets the width; both rows are that wide and centre their text.
  EXPECT_EQ(w, form_.LabelNapis2->width());
  EXPECT_EQ(w, form_.LabelNapis1->width());
  EXPECT_GT(w, form_.LabelNapis1->sizeHint().width());
  EXPECT_TRUE(form_.LabelNapis1->alignment().testFlag(Qt::AlignHCenter));
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
  EXPECT_EQ(form_.x(), Screen().left() + (Screen().width() >> 1) - (w >> 1));
}

TEST_F(OverlayWindowTest, OneRowMakesAWindowOneRowHigh) {
  form_.ShowText("jeden wiersz");
  EXPECT_EQ(form_.LabelNapis2->text(), "");
  EXPECT_EQ(form_.height(), form_.LabelNapis1->height());
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
}

TEST_F(OverlayWindowTest, ANewTextWhileShowingResizesTheWindow) {
  form_.ShowText("a|b");
  const int twoRows = form_.height();
  form_.ShowText("tylko jeden, ale znacznie dluzszy wiersz");
  EXPECT_EQ(form_.height(), twoRows / 2);
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
}

TEST_F(OverlayWindowTest, PolishLettersAndFurtherBarsAreShown) {
  form_.ShowText("Za\xBF\xF3\xB3\xE6|g\xEA\x9C|l\xB9 ja\x9F\xF1");
  EXPECT_EQ(form_.LabelNapis1->text(), " Zażółć ");
  EXPECT_EQ(form_.LabelNapis2->text(), " gęś|lą jaźń ");
}

TEST_F(OverlayWindowTest, ARowWiderThanTheScreenIsShortenedOnScreen) {
  form_.ShowText(std::string(20000, 'W'));
  EXPECT_LE(form_.width(), Screen().width());
  EXPECT_LT(form_.LabelNapis1->text().size(), 20000);
}

TEST_F(OverlayWindowTest, FontAppliesToBothRowsAndTheLayout) {
  form_.ShowText("a|b");
  const int before = form_.height();
  OverlayFont big;
  big.font = QFont("Arial");
  big.font.setPointSize(60);
  big.color = QColor(Qt::yellow);
  form_.ApplyOverlayFont(big);
  EXPECT_EQ(form_.LabelNapis1->font().pointSize(), 60);
  EXPECT_EQ(form_.LabelNapis2->font().pointSize(), 60);
  EXPECT_EQ(form_.LabelNapis2->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  EXPECT_GT(form_.height(), before);
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
}

TEST_F(OverlayWindowTest, HideHidesTheWindow) {
  form_.ShowText("a");
  form_.Hide();
  EXPECT_FALSE(form_.isVisible());
}

}  // namespace
}  // namespace klatkarz
