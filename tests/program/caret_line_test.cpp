// The editor as the window shows it: enough lines, the caret line marked and kept clear of the
// subtitle window.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

#include "main_window_fixture.h"
#include "overlay/overlay_window.h"
#include "video/video_controller.h"

namespace klatkarz::testing {
namespace {

class EditorViewTest : public MainWindowTest {
 protected:
  int LinesShown() { return Editor().viewport()->height() / Editor().fontMetrics().lineSpacing(); }
  // Twenty lines, or as many as a window as tall as the screen holds.
  void ExpectTwentyLinesOrAFullHeight() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(LinesShown() >= 20 || Form().Window().frameGeometry().height() >= screen.height())
        << LinesShown() << " lines in a window " << Form().Window().frameGeometry().height()
        << " high on a screen " << screen.height() << " high";
    EXPECT_TRUE(screen.contains(Form().Window().frameGeometry()));
  }
  void PutCaretOnLine(int line) {
    Editor().setTextCursor(QTextCursor(Editor().document()->findBlockByNumber(line)));
    QCoreApplication::processEvents();
  }
  void FillLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
      lines << QStringLiteral("{%1}{%2}Linia %3").arg(i * 50).arg(i * 50 + 40).arg(i);
    Editor().setPlainText(lines.join('\n'));
  }
};

TEST_F(EditorViewTest, ANewWindowShowsTwentyEditorLines) {
  ShownForm();
  QCoreApplication::processEvents();
  ExpectTwentyLinesOrAFullHeight();
}

TEST_F(EditorViewTest, OpeningAVideoLeavesTheEditorItsLines) {
  ShownForm();
  player->AddVideo(Path("film.avi").toStdString(), {250, 10000, 192, 108});
  dialogs.videoAnswers.push_back(Path("film.avi"));
  Commands().Run("Otwrzplikwideo1");
  ASSERT_TRUE(Form().Video().VideoOpen());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ExpectTwentyLinesOrAFullHeight();
}

TEST_F(EditorViewTest, TheCaretLineIsMarkedAcrossTheWholeWidth) {
  ShownForm();
  FillLines(10);
  for (int line : {3, 7, 0}) {
    PutCaretOnLine(line);
    const QList<QTextEdit::ExtraSelection> marks = Editor().extraSelections();
    ASSERT_EQ(marks.size(), 1) << line;
    EXPECT_EQ(marks[0].cursor.blockNumber(), line);
    EXPECT_TRUE(marks[0].format.property(QTextFormat::FullWidthSelection).toBool());
    EXPECT_NE(marks[0].format.background().color(), Editor().palette().color(QPalette::Base));
  }
  // A selection (find's, say) stays the editor's own and is drawn over the mark.
  QTextCursor select = Editor().textCursor();
  select.setPosition(2);
  select.setPosition(5, QTextCursor::KeepAnchor);
  Editor().setTextCursor(select);
  EXPECT_EQ(Editor().textCursor().selectedText(), "}{4");
  EXPECT_FALSE(Editor().extraSelections()[0].cursor.hasSelection());
}

TEST_F(EditorViewTest, TheCaretLineIsScrolledOutFromUnderTheSubtitleWindow) {
  ShownForm();
  FillLines(300);
  PutCaretOnLine(0);
  // The subtitle window over the lower third of the editor.
  QWidget* viewport = Editor().viewport();
  const QPoint topLeft = viewport->mapToGlobal(QPoint(0, 0));
  const int coverTop = topLeft.y() + viewport->height() * 2 / 3;
  OverlayWindow& cover = Form().SubtitleWindow();
  cover.ShowText("{0}{10}Napis");
  cover.show();
  cover.setGeometry(topLeft.x(), coverTop, viewport->width(), viewport->height() / 3);
  QCoreApplication::processEvents();
  ASSERT_TRUE(cover.isVisible());

  // The line just under the cover's top edge.
  const QTextCursor under =
      Editor().cursorForPosition(viewport->mapFromGlobal(QPoint(topLeft.x() + 5, coverTop + 5)));
  const int line = under.blockNumber();
  ASSERT_GT(line, 0);
  PutCaretOnLine(line);
  QCoreApplication::processEvents();
  EXPECT_EQ(Editor().textCursor().blockNumber(), line);
  const QRect caret = Editor().cursorRect();
  EXPECT_LE(viewport->mapToGlobal(caret.bottomLeft()).y(), coverTop)
      << "caret line " << line << " still under the subtitle window";
  EXPECT_GE(caret.top(), 0);

  // Lines above the cover stay where they are.
  const int scrolled = Editor().verticalScrollBar()->value();
  PutCaretOnLine(line - 3);
  EXPECT_EQ(Editor().verticalScrollBar()->value(), scrolled);

  // A hidden subtitle window covers nothing.
  cover.hide();
  Editor().verticalScrollBar()->setValue(0);
  PutCaretOnLine(line);
  EXPECT_EQ(Editor().verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace klatkarz::testing
