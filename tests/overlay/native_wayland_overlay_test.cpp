#include "overlay/native_wayland_overlay.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace klatkarz {
namespace {

// The main window is declared first: the subtitle window goes before its new parent.
class NativeWaylandOverlayTest : public ::testing::Test {
 protected:
  NativeWaylandOverlayTest() {
    main_.setGeometry(130, 90, 700, 500);
    FollowNativeWaylandRule(form_, main_);
  }

  QWidget main_;
  TFormNapisy form_;
};

// A tooltip-type window of the main window is a popup on Wayland, which never has the keyboard.
TEST_F(NativeWaylandOverlayTest, BecomesAPopupOfTheMainWindowThatTakesNoFocus) {
  EXPECT_EQ(form_.windowType(), Qt::ToolTip);
  EXPECT_TRUE(form_.isWindow());
  EXPECT_EQ(form_.parentWidget(), &main_);
  EXPECT_TRUE(form_.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(form_.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(form_.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(form_.focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(form_.isVisible()) << "hidden until a subtitle shows";
}

TEST_F(NativeWaylandOverlayTest, SitsAtTheBottomCentreOfTheMainWindow) {
  main_.show();
  for (const char* text : {"Ala|ma kota", "jeden wiersz"}) {
    form_.ShowText(text);
    ASSERT_TRUE(form_.isVisible()) << text;
    const QRect window = main_.geometry();
    EXPECT_EQ(form_.geometry().bottom(), window.bottom()) << text;
    EXPECT_EQ(form_.x(), window.left() + (window.width() >> 1) - (form_.width() >> 1)) << text;
    EXPECT_NE(form_.geometry().bottom(), QGuiApplication::primaryScreen()->geometry().bottom());
  }
  // It follows the main window.
  main_.setGeometry(10, 20, 600, 400);
  form_.ShowText("a|b");
  EXPECT_EQ(form_.geometry().bottom(), main_.geometry().bottom());
}

}  // namespace
}  // namespace klatkarz
