/*
 * Checks the frameless subtitle window: its flags, its size and place on the primary screen, how a
 * bar splits text over two labels, and how style codes become drawn formatting. The fixture gives
 * each test a window of its own, to which the tests pass text through ShowText before reading back
 * labels and geometry. Plain rows are compared as label text, styled ones through DrawnRuns, which
 * turns a label's rich text back into formatted runs. Positions are measured against the primary
 * screen, so a GUI application must exist before the tests run.
 */
#include "overlay/overlay_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace klatkarz {
namespace {

QRect Screen() {
  return QGuiApplication::primaryScreen()->geometry();
}

// What a label draws, run by run: "[ibus#rrggbb]text" with the style's letters, or just the text.
std::vector<std::string> DrawnRuns(const QLabel& label) {
  // Plain text must not go through the HTML parser below, which would read a literal "<" or "&" as
  // markup and collapse repeated spaces.
  if (label.textFormat() == Qt::PlainText)
    return {label.text().toStdString()};
  QTextDocument document;
  document.setHtml(label.text());
  std::vector<std::string> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      std::string style;
      if (format.fontItalic())
        style += 'i';
      if (format.fontWeight() >= QFont::Bold)
        style += 'b';
      if (format.fontUnderline())
        style += 'u';
      if (format.fontStrikeOut())
        style += 's';
      // Only a colour set on the run itself is recorded; text in the label's own colour gets no
      // "#rrggbb" in its prefix.
      if (format.hasProperty(QTextFormat::ForegroundBrush))
        style += format.foreground().color().name().toStdString();
      const std::string text = fragment.text().toStdString();
      runs.push_back(style.empty() ? text : "[" + style + "]" + text);
    }
  }
  return runs;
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
  // Each row is padded with one space on either side, hence the outer blanks in the expected texts
  // here and below.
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
  // QRect::bottom() is top + height - 1, so both sides name the last pixel row and the window
  // touches the screen's edge.
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
  // Each half is rounded down on its own: a screen 800 wide and a window 301 wide give 400 - 150 =
  // 250, where (800 - 301) / 2 would give 249.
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
  // Both rows are equally high, so the half is exact. The bottom check that follows shows that the
  // shrunken window also moved down.
  EXPECT_EQ(form_.height(), twoRows / 2);
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
}

TEST_F(OverlayWindowTest, PolishLettersAndFurtherBarsAreShown) {
  // The input bytes are Windows-1250, where \xBF is ż and \xB3 is ł, while the labels hold
  // Unicode. Only the first bar splits the text; the second stays visible in the lower row.
  form_.ShowText("Za\xBF\xF3\xB3\xE6|g\xEA\x9C|l\xB9 ja\x9F\xF1");
  EXPECT_EQ(form_.LabelNapis1->text(), " Zażółć ");
  EXPECT_EQ(form_.LabelNapis2->text(), " gęś|lą jaźń ");
}

TEST_F(OverlayWindowTest, ARowWiderThanTheScreenIsShortenedOnScreen) {
  form_.ShowText(std::string(20000, 'W'));
  EXPECT_LE(form_.width(), Screen().width());
  // The label's text itself must be shorter, which a window merely clipped to the screen width
  // would not achieve.
  EXPECT_LT(form_.LabelNapis1->text().size(), 20000);
}

TEST_F(OverlayWindowTest, FontAppliesToBothRowsAndTheLayout) {
  form_.ShowText("a|b");
  const int before = form_.height();
  OverlayFont big;
  big.font = QFont("Arial");
  big.font.setPointSize(60);
  big.color = QColor(Qt::yellow);
  // The text is already on screen, so the new font has to resize and move the window without
  // another ShowText.
  form_.ApplyOverlayFont(big);
  EXPECT_EQ(form_.LabelNapis1->font().pointSize(), 60);
  EXPECT_EQ(form_.LabelNapis2->font().pointSize(), 60);
  EXPECT_EQ(form_.LabelNapis2->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  EXPECT_GT(form_.height(), before);
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
}

TEST_F(OverlayWindowTest, StyleCodesAreDrawnAndHidden) {
  using Runs = std::vector<std::string>;
  struct Case {
    const char* text;
    Runs first;
    Runs second;  // empty: one row
  };
  // Recognised codes vanish from the drawn text, and the padding spaces stay outside the styled
  // run. {y:b} leaves the second row plain, while {Y:i} and {C:$FF0000} reach it too. Colour codes
  // put blue first, so $0000FF is drawn as #ff0000. {f:Arial}{s:20} is removed without any
  // formatting that DrawnRuns records, an unknown {x:nieznany} stays as text, and a row holding
  // just a code leaves its two padding spaces.
  const Case cases[] = {
      {"{y:i}Ala ma kota", {" ", "[i]Ala ma kota", " "}, {}},
      {"{y:b}gruby|cienki", {" ", "[b]gruby", " "}, {" cienki "}},
      {"{y:u}pod|{y:s}skre\x9Clony", {" ", "[u]pod", " "}, {" ", "[s]skreślony", " "}},
      {"{y:i,b}oba", {" ", "[ib]oba", " "}, {}},
      {"{Y:i}ca\xB3y|napis", {" ", "[i]cały", " "}, {" ", "[i]napis", " "}},
      {"raz {c:$0000FF}czerwony", {" raz ", "[#ff0000]czerwony", " "}, {}},
      {"{y:b}{c:$00FF00}zielony", {" ", "[b#00ff00]zielony", " "}, {}},
      {"{C:$FF0000}niebieski|te\xBF", {" ", "[#0000ff]niebieski", " "}, {" ", "[#0000ff]też", " "}},
      {"{f:Arial}{s:20}czcionka", {" czcionka "}, {}},
      {"{x:nieznany} zostaje", {" {x:nieznany} zostaje "}, {}},
      {"{y:i}<a & b>", {" ", "[i]<a & b>", " "}, {}},
      {"{y:i}", {"  "}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form_.ShowText(c.text);
    EXPECT_EQ(DrawnRuns(*form_.LabelNapis1), c.first);
    if (c.second.empty()) {
      EXPECT_EQ(form_.LabelNapis2->text(), "");
      EXPECT_EQ(form_.height(), form_.LabelNapis1->height());
    } else {
      EXPECT_EQ(DrawnRuns(*form_.LabelNapis2), c.second);
      EXPECT_EQ(form_.height(), 2 * form_.LabelNapis1->height());
    }
  }
}

TEST_F(OverlayWindowTest, AStyledRowIsSizedAndCentredByItsDrawnText) {
  form_.ShowText("Ala ma kota");
  const int plainWidth = form_.width();
  form_.ShowText("Ala ma {c:$FFFFFF}kota");
  EXPECT_EQ(form_.width(), plainWidth);  // the code takes no room
  EXPECT_EQ(form_.geometry().bottom(), Screen().bottom());
  EXPECT_EQ(form_.x(), Screen().left() + (Screen().width() >> 1) - (form_.width() >> 1));
}

TEST_F(OverlayWindowTest, AStyledRowWiderThanTheScreenIsShortenedToo) {
  form_.ShowText("{y:i}" + std::string(20000, 'W'));
  EXPECT_LE(form_.width(), Screen().width());
  const std::vector<std::string> runs = DrawnRuns(*form_.LabelNapis1);
  ASSERT_FALSE(runs.empty());
  // The ellipsis is a run of its own without "[i]", so it is drawn outside the italics, and no
  // padding space follows it.
  EXPECT_EQ(runs.back(), "\u2026");
}

TEST_F(OverlayWindowTest, HideHidesTheWindow) {
  form_.ShowText("a");
  form_.Hide();
  EXPECT_FALSE(form_.isVisible());
}

}  // namespace
}  // namespace klatkarz
