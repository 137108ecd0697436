// Long work on the document: the busy cursor at once, the progress bar past half a second.
#include <QApplication>
#include <QProgressDialog>
#include <QTextDocument>

#include "document/long_work.h"
#include "main_window_fixture.h"

namespace klatkarz {
namespace {

std::optional<Qt::CursorShape> OverrideShape() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

TEST(LongWork, BusyAtOnceAndABarOnlyOnceTheWorkHasLasted) {
  testing::App();
  QWidget window;
  window.show();
  {
    LongWork quick(window);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    quick.Progress(1, 3);
    EXPECT_EQ(quick.Bar(), nullptr);  // not half a second yet
  }
  EXPECT_EQ(OverrideShape(), std::nullopt);
  {
    LongWork slow(window, 0);
    slow.Progress(1, 3);
    ASSERT_NE(slow.Bar(), nullptr);
    EXPECT_TRUE(slow.Bar()->isVisible());
    EXPECT_EQ(slow.Bar()->maximum(), 3);
    EXPECT_EQ(slow.Bar()->value(), 1);
    slow.Progress(3, 3);
    EXPECT_EQ(slow.Bar()->value(), 3);
  }
  EXPECT_EQ(OverrideShape(), std::nullopt);
}

using LongWorkWindow = testing::MainWindowTest;

// A shift of a long document shows the busy cursor while the text is rewritten, and not after.
TEST_F(LongWorkWindow, ATextCommandShowsTheBusyCursorWhileItWorks) {
  ShownForm();
  QString text;
  for (int i = 0; i < 2 * kLinesPerPart; ++i)
    text += QStringLiteral("{%1}{%2}Ala\n").arg(i * 10).arg(i * 10 + 5);
  Editor().setPlainText(text);
  std::vector<std::optional<Qt::CursorShape>> seen;
  QObject::connect(Editor().document(), &QTextDocument::contentsChange,
                   [&] { seen.push_back(OverrideShape()); });
  Answers().answers.push_back([](ParameterDialog& d) { d.shiftField->setText("25"); });
  Commands().Run("Dodajodejmijklatki1");
  ASSERT_FALSE(seen.empty());
  for (const auto& shape : seen)
    EXPECT_EQ(shape, Qt::WaitCursor);
  EXPECT_EQ(OverrideShape(), std::nullopt);
  EXPECT_TRUE(Text().startsWith("{25}{30}Ala\n{35}{40}Ala\n"));
}

}  // namespace
}  // namespace klatkarz
