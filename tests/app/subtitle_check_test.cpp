// "Sprawdź napisy…" in the window: the list of problems, its rows leading to their lines, the
// refresh, the limits from the settings and the frame rate used.
#include <QTextBlock>
#include <QTextCursor>

#include "app/command_table.h"
#include "main_window_fixture.h"
#include "video/fake_player.h"
#include "video/video_controller.h"
#include "windows/check_list_dialog.h"
#include "windows/settings_dialog.h"

namespace klatkarz::testing {
namespace {

const char* const kText =
    "{100}{50}odwrotnie\n"
    "{200}{210}kr\xC3\xB3tko\n"
    "{300}{400}dobrze\n"
    "bez klatek\n";

class SubtitleCheckTest : public MainWindowTest {
 protected:
  CheckListDialog& List() { return Form().CheckList(); }

  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < List().ListProblems->count(); ++i)
      rows << List().ListProblems->item(i)->text();
    return rows;
  }

  // Lines count from 0. The selection starts at the beginning of the first line and ends two
  // characters into the last, so the last is only partly selected; it must have at least two
  // characters.
  void SelectLines(int first, int last) {
    QTextCursor cursor(Editor().document()->findBlockByNumber(first));
    cursor.setPosition(Editor().document()->findBlockByNumber(last).position() + 2,
                       QTextCursor::KeepAnchor);
    Editor().setTextCursor(cursor);
  }
};

TEST_F(SubtitleCheckTest, ListsTheProblemsOfTheWholeTextBesideTheEditor) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kText));
  ASSERT_NE(FindCommandEntry("Sprawdnapisy1"), nullptr);
  EXPECT_EQ(FindCommandEntry("Sprawdnapisy1")->parent, "Tekst1");
  Commands().Run("Sprawdnapisy1");
  EXPECT_TRUE(List().isVisible());
  // The list is not modal, so Run returns while it is still open and the test can go on working
  // with both windows.
  EXPECT_FALSE(List().isModal());
  EXPECT_EQ(Rows(), (QStringList{
                        QString::fromUtf8("Linia 1: początek po końcu ({100}{50})"),
                        QString::fromUtf8("Linia 2: za krótko na ekranie: 10 klatek (0,4 s), "
                                          "najmniej 18 klatek"),
                        QString::fromUtf8("Linia 4: to nie jest linia {początek}{koniec}tekst"),
                    }));
  EXPECT_EQ(Text(), QString::fromUtf8(kText));  // nothing is changed
}

// Reading speed counts characters in the document's own encoding: 25 Polish letters shown for one
// second at 25 fps are exactly the limit in a UTF-8 file too (50 bytes).
TEST_F(SubtitleCheckTest, AUtf8DocumentCountsCharactersNotBytes) {
  ShownForm();
  QString letters;
  for (int i = 0; i < 25; ++i)
    letters += QChar(0x0105);  // ą
  WriteBytes(Path("utf8.txt"), ("{100}{125}" + letters + "\n{300}{301}x\n").toUtf8());
  dialogs.openAnswers = {Path("utf8.txt")};
  Commands().Run("Open1");
  Commands().Run("Sprawdnapisy1");
  ASSERT_EQ(Rows().size(), 1);
  EXPECT_TRUE(Rows()[0].startsWith(QStringLiteral("Linia 2:"))) << Rows()[0].toStdString();
}

TEST_F(SubtitleCheckTest, EnterOrADoubleClickSelectsTheLineInTheEditor) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kText));
  Commands().Run("Sprawdnapisy1");
  QListWidget& list = *List().ListProblems;
  list.setFocus();
  list.setCurrentRow(1);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
  EXPECT_EQ(Editor().textCursor().selectedText(), QString::fromUtf8("{200}{210}krótko"));

  // Carries out any layout still pending, so that visualItemRect gives the row's real place.
  list.doItemsLayout();
  const QRect row = list.visualItemRect(list.item(2));
  // A click that missed the row would also leave the cursor where it was, and the check after the
  // single click would pass for the wrong reason.
  ASSERT_TRUE(list.viewport()->rect().contains(row.center()));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(Editor().textCursor().blockNumber(), 1);  // one click only marks the row
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(Editor().textCursor().selectedText(), "bez klatek");
  EXPECT_TRUE(List().isVisible());  // the list stays for the next problem
}

TEST_F(SubtitleCheckTest, RefreshChecksTheChangedTextAgain) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kText));
  Commands().Run("Sprawdnapisy1");
  ASSERT_EQ(Rows().size(), 3);
  Editor().setPlainText("{10}{100}dobrze\n");
  // The new text is one line of 90 frames, 3.6 seconds at 25 fps, and has no problem, so a row
  // still listed would be left over from the first check.
  List().ButtonRefresh->click();
  EXPECT_EQ(Rows(), QStringList());
  EXPECT_EQ(List().LabelSummary->text(), QString::fromUtf8("Nie znaleziono problemów."));
}

TEST_F(SubtitleCheckTest, ASelectionIsCheckedAloneAlsoOnRefresh) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kText));
  SelectLines(1, 2);
  Commands().Run("Sprawdnapisy1");
  ASSERT_EQ(Rows().size(), 1);
  EXPECT_TRUE(Rows()[0].startsWith("Linia 2: "));
  Editor().moveCursor(QTextCursor::End);
  List().ButtonRefresh->click();
  ASSERT_EQ(Rows().size(), 1);
  EXPECT_TRUE(Rows()[0].startsWith("Linia 2: "));
}

TEST_F(SubtitleCheckTest, LimitsComeFromTheSettings) {
  ShownForm();
  Editor().setPlainText("{0}{100}dobrze\n{200}{210}kr\xC3\xB3tko\n");
  // Armed before the command, which waits in the settings dialog until it closes; the fields are
  // filled and OK is pressed from inside that wait.
  QTimer::singleShot(0, [this] {
    Form().SettingsWindow().EditMinDisplayMs->setText("300");
    Form().SettingsWindow().EditMaxDisplayMs->setText("3000");
    Form().SettingsWindow().Button1->click();
  });
  Commands().Run("Ustawieniaprogramu1");
  Commands().Run("Sprawdnapisy1");
  EXPECT_EQ(Rows(), QStringList{QString::fromUtf8(
                        "Linia 1: za długo na ekranie: 100 klatek (4 s), najwyżej 75 klatek")});
}

TEST_F(SubtitleCheckTest, TheRateIsTheVideosElseTheRateHeaderElse25) {
  ShownForm();
  // Runs the check again and returns the end of the first row, from the word "najmniej" on. With
  // no rows, value(0) gives an empty string, so the comparison fails without reading past the
  // list.
  const auto fewest = [this] {
    Commands().Run("Sprawdnapisy1");
    const QString row = Rows().value(0);
    return row.mid(row.indexOf("najmniej"));
  };
  Editor().setPlainText("{200}{210}a\n");
  // The three results fit a minimum of 0.7 seconds: 17.5 frames at 25 fps, taken up to 18, then 21
  // at 30 fps and 35 at 50 fps. The 10-frame subtitle is too short at each rate, so there is a row
  // to read every time.
  EXPECT_EQ(fewest(), "najmniej 18 klatek");  // 25 frames a second
  Editor().setPlainText("{1}{1}30\n{200}{210}a\n");
  EXPECT_EQ(fewest(), "najmniej 21 klatek");                                  // the header's 30
  // The text keeps its header of 30, so a result of 35 and not 21 shows that the open video's rate
  // goes first. The player pointer is set only when the window is made, so ShownForm has to come
  // before this.
  player->AddVideo(Path("film.avi").toStdString(), {1500, 30000, 320, 240});  // 50 a second
  dialogs.videoAnswers.push_back(Path("film.avi"));
  Commands().Run("Otwrzplikwideo1");
  ASSERT_TRUE(Form().Video().VideoOpen());
  EXPECT_EQ(fewest(), "najmniej 35 klatek");
}

}  // namespace
}  // namespace klatkarz::testing
