// "Sprawdź napisy…" in the window: the list of problems, its rows leading to their lines, the
// refresh (asked for and after edits), the partner line of an overlap, the repairs, the limits
// from the settings and the frame rate used.
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

#include "document/subtitle_check_command.h"

#include "dialogs/check_list_dialog.h"
#include "dialogs/settings_dialog.h"
#include "main_window_fixture.h"
#include "program/command_table.h"
#include "video/fake_player.h"
#include "video/video_controller.h"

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

  // "Linia <lines>: <problem>" for every row.
  QStringList Rows() {
    const QAbstractItemModel& model = *List().ListProblems->model();
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
      rows << QString::fromUtf8("Linia %1: %2")
                  .arg(model.index(i, 0).data().toString(), model.index(i, 1).data().toString());
    }
    return rows;
  }

  // Runs the event loop until `done` holds, at most a few seconds.
  static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  QString CurrentRow() { return Rows().value(List().ListProblems->currentIndex().row()); }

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
  EXPECT_EQ(FindCommandEntry("Sprawdnapisy1")->parent, "text-menu");
  Commands().Run("Sprawdnapisy1");
  EXPECT_TRUE(List().isVisible());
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
  QTableView& list = *List().ListProblems;
  list.setFocus();
  list.setCurrentIndex(list.model()->index(1, 0));
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
  EXPECT_EQ(Editor().textCursor().selectedText(), QString::fromUtf8("{200}{210}krótko"));

  list.doItemsLayout();
  const QRect row = list.visualRect(list.model()->index(2, 1));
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
  const auto fewest = [this] {
    Commands().Run("Sprawdnapisy1");
    const QString row = Rows().value(0);
    return row.mid(row.indexOf("najmniej"));
  };
  Editor().setPlainText("{200}{210}a\n");
  EXPECT_EQ(fewest(), "najmniej 18 klatek");  // 25 frames a second
  Editor().setPlainText("{1}{1}30\n{200}{210}a\n");
  EXPECT_EQ(fewest(), "najmniej 21 klatek");                                  // the header's 30
  player->AddVideo(Path("film.avi").toStdString(), {1500, 30000, 320, 240});  // 50 a second
  dialogs.videoAnswers.push_back(Path("film.avi"));
  Commands().Run("Otwrzplikwideo1");
  ASSERT_TRUE(Form().Video().VideoOpen());
  EXPECT_EQ(fewest(), "najmniej 35 klatek");
}

// Line 2 starts before line 1 ends; line 3 is on screen for 5 frames, 30 before line 4 starts.
const char* const kRepairable =
    "{100}{200}pierwszy\n"
    "{150}{250}drugi\n"
    "{300}{305}ok\n"
    "{330}{400}ostatni\n";

const QStringList kRepairableRows = {
    QString::fromUtf8("Linia 1 i 2: początek ({150}) przed końcem napisu z linii 1 ({100}{200})"),
    QString::fromUtf8("Linia 3: za krótko na ekranie: 5 klatek (0,2 s), najmniej 18 klatek"),
};

TEST_F(SubtitleCheckTest, AnOverlapShowsBothLinesAndItsRepair) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kRepairable));
  Commands().Run("Sprawdnapisy1");
  ASSERT_EQ(Rows(), kRepairableRows);
  EXPECT_EQ(List().ListProblems->currentIndex().row(), 0);
  EXPECT_EQ(List().TextDetails->toPlainText(),
            QString::fromUtf8("Linia 1: {100}{200}pierwszy\n"
                              "Linia 2: {150}{250}drugi\n"
                              "„Popraw” zmieni linię 1 na: {100}{149}pierwszy"));
  EXPECT_TRUE(List().ButtonFix->isEnabled());
  QTest::keyClick(List().ListProblems, Qt::Key_Return);  // the problem's own line
  EXPECT_EQ(Editor().textCursor().selectedText(), "{150}{250}drugi");

  // Neither ending line 1 before line 2 nor starting line 2 after line 1 leaves both frames.
  Editor().setPlainText("{100}{200}a\n{101}{150}b\n");
  List().ButtonRefresh->click();
  ASSERT_EQ(Rows().size(), 1);
  EXPECT_FALSE(List().ButtonFix->isEnabled());
  EXPECT_FALSE(List().ActionFix->isEnabled());
}

// The list is wide enough for its longest row: nothing is cut short, a scroll bar reaches the
// rest.
TEST_F(SubtitleCheckTest, ColumnsFitTheirLongestText) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kRepairable));
  Commands().Run("Sprawdnapisy1");
  const QTableView& list = *List().ListProblems;
  const QFontMetrics metrics = list.fontMetrics();
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      const QString text = list.model()->index(row, column).data().toString();
      EXPECT_GT(list.columnWidth(column), metrics.horizontalAdvance(text)) << text.toStdString();
    }
  }
}

struct RepairCase {
  const char* name;
  int row;
  bool fromMenu;  // the row's menu, else the button
  const char* repaired;
};

void PrintTo(const RepairCase& c, std::ostream* os) {
  *os << c.name;
}

class SubtitleRepairTest : public SubtitleCheckTest,
                           public ::testing::WithParamInterface<RepairCase> {};

TEST_P(SubtitleRepairTest, RepairIsOneUndoStepAndTheListFollows) {
  const RepairCase& c = GetParam();
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kRepairable));
  Commands().Run("Sprawdnapisy1");
  List().ListProblems->setCurrentIndex(List().ListProblems->model()->index(c.row, 0));
  QTextDocument& doc = *Editor().document();
  if (c.fromMenu)
    List().ActionFix->trigger();
  else
    List().ButtonFix->click();
  EXPECT_EQ(Text(), QString::fromUtf8(c.repaired));
  EXPECT_EQ(Rows(), QStringList{kRepairableRows[1 - c.row]});  // checked again at once
  EXPECT_EQ(Form().Document().UndoName(), "Popraw");
  doc.undo();  // one step takes the whole repair back
  EXPECT_EQ(Text(), QString::fromUtf8(kRepairable));
  EXPECT_TRUE(WaitFor([&] { return Rows() == kRepairableRows; }));  // and again after the undo
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubtitleRepairTest,
    ::testing::Values(RepairCase{"OverlapByButton", 0, false,
                                 "{100}{149}pierwszy\n{150}{250}drugi\n{300}{305}ok\n"
                                 "{330}{400}ostatni\n"},
                      RepairCase{"TooShortFromTheMenu", 1, true,
                                 "{100}{200}pierwszy\n{150}{250}drugi\n{300}{318}ok\n"
                                 "{330}{400}ostatni\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Popraw wszystkie" offers the kinds listed that have a repair, each with its count, and all
// of them; the repairs of one choice are one undo step.
TEST_F(SubtitleCheckTest, RepairAllOfAKindOrOfAllKindsIsOneUndoStep) {
  const QString text = QString::fromUtf8(
      "{100}{300}Ala ma kota\n"                     // too long
      "{250}{260}Kot ma Alę i psa i jeszcze coś\n"  // overlap, too short, too fast
      "{400}{410}ok\n"                              // too short
      "bez klatek\n");
  ShownForm();
  Editor().setPlainText(text);
  Commands().Run("Sprawdnapisy1");
  ASSERT_EQ(Rows().size(), 6);
  ASSERT_TRUE(List().ButtonFixAll->isEnabled());
  QStringList entries;
  for (QAction* action : List().MenuFixAll->actions()) {
    if (!action->isSeparator())
      entries << action->text();
  }
  EXPECT_EQ(entries,
            (QStringList{QString::fromUtf8("Wszystkie rodzaje (5)"),
                         QString::fromUtf8("Początek przed końcem poprzedniego napisu (1)"),
                         QString::fromUtf8("Za krótko na ekranie (2)"),
                         QString::fromUtf8("Za długo na ekranie (1)"),
                         QString::fromUtf8("Za szybko do przeczytania (1)")}));

  List().MenuFixAll->actions()[3]->trigger();  // too short
  EXPECT_EQ(Text(), QString::fromUtf8("{100}{300}Ala ma kota\n"
                                      "{250}{268}Kot ma Alę i psa i jeszcze coś\n"
                                      "{400}{418}ok\n"
                                      "bez klatek\n"));
  EXPECT_EQ(Form().Document().UndoName(), "Popraw wszystkie");
  Editor().document()->undo();
  EXPECT_EQ(Text(), text);

  List().ButtonRefresh->click();
  List().MenuFixAll->actions()[0]->trigger();  // every kind
  EXPECT_EQ(Text(), QString::fromUtf8("{100}{249}Ala ma kota\n"
                                      "{250}{280}Kot ma Alę i psa i jeszcze coś\n"
                                      "{400}{418}ok\n"
                                      "bez klatek\n"));
  // Checked again at once: what has no repair is left.
  EXPECT_EQ(Rows(),
            QStringList{QString::fromUtf8("Linia 4: to nie jest linia {początek}{koniec}tekst")});
  EXPECT_FALSE(List().ButtonFixAll->isEnabled());
  Editor().document()->undo();
  EXPECT_EQ(Text(), text);
}

TEST_F(SubtitleCheckTest, AnEditRefreshesTheListShortlyAfterKeepingTheChosenProblem) {
  ShownForm();
  Editor().setPlainText(QString::fromUtf8(kRepairable));
  Commands().Run("Sprawdnapisy1");
  List().ListProblems->setCurrentIndex(List().ListProblems->model()->index(1, 0));
  SubtitleCheckCommand& checks = Form().SubtitleChecks();

  QTextCursor cursor(Editor().document()->findBlockByNumber(1));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText("{200}{250}drugi");  // the overlap is gone
  EXPECT_TRUE(checks.RefreshPending());
  EXPECT_EQ(Rows(), kRepairableRows);  // not yet: typing goes on undisturbed
  EXPECT_TRUE(WaitFor([&] { return Rows() == QStringList{kRepairableRows[1]}; }));
  EXPECT_EQ(CurrentRow(), kRepairableRows[1]);  // still the chosen problem

  cursor = QTextCursor(Editor().document()->findBlockByNumber(2));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText("{300}{318}ok");
  EXPECT_TRUE(WaitFor([&] { return Rows() == QStringList(); }));
  EXPECT_EQ(List().LabelSummary->text(), QString::fromUtf8("Nie znaleziono problemów."));
  EXPECT_EQ(List().TextDetails->toPlainText(), "");

  List().close();
  Editor().setPlainText(QString::fromUtf8(kRepairable));
  EXPECT_FALSE(checks.RefreshPending());  // a closed list is left alone
}

TEST_F(SubtitleCheckTest, ALongTextIsCheckedInTheBackgroundAndCanBeStopped) {
  ShownForm();
  SubtitleCheckCommand& checks = Form().SubtitleChecks();
  checks.SetBackgroundFrom(1);
  Editor().setPlainText(QString::fromUtf8(kRepairable));
  Commands().Run("Sprawdnapisy1");
  ASSERT_TRUE(WaitFor([&] { return !checks.Checking(); }));
  EXPECT_EQ(Rows(), kRepairableRows);

  Editor().setPlainText("{10}{100}dobrze\n");
  List().ButtonRefresh->click();
  EXPECT_TRUE(checks.Checking());
  List().ButtonStop->click();
  EXPECT_FALSE(checks.Checking());
  QTest::qWait(100);  // a result already on its way is dropped
  EXPECT_EQ(Rows(), kRepairableRows);
  EXPECT_TRUE(List().LabelSummary->text().contains(QString::fromUtf8("przerwane")));
  EXPECT_FALSE(checks.RefreshPending());

  List().ButtonRefresh->click();
  ASSERT_TRUE(checks.Checking());
  List().close();
  Editor().insertPlainText("x");  // the lines being copied change: the check stops, list or not
  EXPECT_FALSE(checks.Checking());
}

}  // namespace
}  // namespace klatkarz::testing
