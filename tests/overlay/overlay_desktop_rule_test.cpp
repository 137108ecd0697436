/*
 * Checks what FitOverlayToDesktop does to the subtitle window on three kinds of desktop. X11
 * leaves it alone, XWayland gives it flags that bypass the window manager and keeps it on the
 * screen's bottom edge, and native Wayland turns it into a tooltip window owned by the main window
 * and placed inside it. The rule is applied before a text is shown, and ShowText then does the
 * placing.
 */
#include "overlay/overlay_desktop_rule.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace klatkarz {
namespace {

QRect Screen() {
  return QGuiApplication::primaryScreen()->geometry();
}

// The main window is declared first: the subtitle window goes before a new parent.
class OverlayDesktopRuleTest : public ::testing::Test {
 protected:
  // The bottom edge is 90 + 500 - 1 = 589. It has to differ from the screen's bottom, or the
  // placement tests could not tell the two apart.
  OverlayDesktopRuleTest() { main_.setGeometry(130, 90, 700, 500); }

  QWidget main_;
  OverlayWindow form_;
};

class NativeWaylandOverlayTest : public OverlayDesktopRuleTest {
 protected:
  // The base fixture has placed main_ by now, so the rule gets a main window with its final
  // geometry.
  NativeWaylandOverlayTest() { FitOverlayToDesktop(form_, main_, OverlayDesktop::NativeWayland); }
};

TEST_F(OverlayDesktopRuleTest, X11KeepsTheWindowAsItIs) {
  // Taken before the call, as the flags are compared with themselves and not with a fixed set.
  const Qt::WindowFlags before = form_.windowFlags();
  FitOverlayToDesktop(form_, main_, OverlayDesktop::X11);
  EXPECT_EQ(form_.windowFlags(), before);
  EXPECT_EQ(form_.parentWidget(), nullptr);
}

// Past the compositor's X window manager: placed exactly, never focused.
TEST_F(OverlayDesktopRuleTest, XWaylandBypassesTheWindowManager) {
  FitOverlayToDesktop(form_, main_, OverlayDesktop::XWayland);
  const Qt::WindowFlags flags = form_.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(form_.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(form_.parentWidget(), nullptr);
  form_.ShowText("Ala|ma kota");
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
  EXPECT_EQ(form_.x(), Screen().left() + (Screen().width() >> 1) - (form_.width() >> 1));
}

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
    // Both halves are rounded down separately: for a subtitle 201 wide, x is 130 + 350 - 100 =
    // 380.
    EXPECT_EQ(form_.x(), window.left() + (window.width() >> 1) - (form_.width() >> 1)) << text;
    EXPECT_NE(form_.geometry().bottom(), Screen().bottom());
  }
  // It follows the main window.
  main_.setGeometry(10, 20, 600, 400);
  // The position is worked out again on ShowText, so the new bottom, 20 + 400 - 1 = 419, is
  // checked after another text.
  form_.ShowText("a|b");
  EXPECT_EQ(form_.geometry().bottom(), main_.geometry().bottom());
}

}  // namespace
}  // namespace klatkarz
