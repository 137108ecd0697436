// The reference beside the editor: opening it, the pairs, the sync to it and the translation
// from it, driven through the window's entries.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QTextBlock>

#include "main_window_fixture.h"
#include "model/frame_line.h"
#include "reference_pane/reference_controller.h"
#include "reference_pane/reference_pane.h"
#include "reference_pane/reference_workspace.h"

namespace klatkarz::testing {
namespace {

// Four English lines: 1-3 s, 4-6 s, 7-9 s, 10-12 s.
const QByteArray kEnglish =
    "1\r\n00:00:01,000 --> 00:00:03,000\r\nOne\r\n\r\n"
    "2\r\n00:00:04,000 --> 00:00:06,000\r\nTwo\r\n\r\n"
    "3\r\n00:00:07,000 --> 00:00:09,000\r\nThree\r\n\r\n"
    "4\r\n00:00:10,000 --> 00:00:12,000\r\nFour\r\n\r\n";

// Each test drives the whole window and looks at the results from two sides: Controller() answers
// by line of the edited text, Pane() by row of the reference.
class ReferenceTest : public MainWindowTest {
 protected:
  ReferenceController& Controller() { return Form().Reference().Controller(); }
  ReferencePane& Pane() { return Form().Reference().Pane(); }
  // The answer is queued before the command runs, because the command asks for the file while it
  // is running. The events are then processed, so that work the command has posted is done before
  // a test looks at the pairs.
  void OpenReference(const QString& name, const QByteArray& bytes) {
    WriteBytes(Path(name), bytes);
    dialogs.openAnswers.push_back(Path(name));
    Commands().Run("open-reference");
    QCoreApplication::processEvents();
  }
  // Gives one flag per line of the document, counted from 0. In these tests index 0 is the
  // "{1}{1}25" line that carries the frame rate, so the first subtitle is index 1.
  std::vector<bool> EditorUnpaired() {
    std::vector<bool> out;
    for (int i = 0; i < Form().Document().Count(); ++i)
      out.push_back(Controller().Unpaired(i));
    return out;
  }
  // Reads the marks through the model's background role, as a view would, so it checks what the
  // pane paints and not just what the controller knows. A row with another background, or with
  // none, gives 0.
  std::vector<uint8_t> ReferenceMarks() {
    std::vector<uint8_t> out;
    const ReferenceRows& rows = Pane().Rows();
    for (int i = 0; i < rows.rowCount(); ++i)
      out.push_back(rows.data(rows.index(i), Qt::BackgroundRole) == ReferencePane::kUnpaired);
    return out;
  }
};

TEST_F(ReferenceTest, OpensBesideTheTextAndPairsItsLines) {
  ShownForm();
  // At 25 frames a second: line 1 on "One", line 2 split from "Two", line 3 with no pair.
  OpenAFile("pl.txt", "{1}{1}25\n{25}{75}Jeden\n{100}{125}Dwa\n{125}{150}cd.\n{325}{330}Nic\n");
  EXPECT_FALSE(Pane().isVisible());
  OpenReference("en.srt", kEnglish);
  ASSERT_TRUE(Pane().isVisible());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Pane().Header()->text(), QStringLiteral("en.srt · Windows-1250"));
  // Frames divided by 25 give seconds: {25}{75} is 1-3 s, the same as "One"; {100}{125} and
  // {125}{150} are 4-5 s and 5-6 s, both within "Two"; {325}{330} starts at 13 s, after "Four" has
  // ended at 12 s. The rate line at index 0 has no partner either, yet it must not be marked.
  EXPECT_EQ(EditorUnpaired(), (std::vector<bool>{false, false, false, false, true}));
  // "Three" and "Four" have no line of the text.
  EXPECT_EQ(ReferenceMarks(), (std::vector<uint8_t>{0, 0, 1, 1}));
  // Index 3 is the second half of the split line. It has to give the whole of "Two", just as one
  // reference line may serve several lines of the text.
  EXPECT_EQ(Controller().ReferenceText(3), QStringLiteral("Two"));
  // The reference file is only read.
  QFile file(Path("en.srt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), kEnglish);
}

TEST_F(ReferenceTest, PairsFollowTheTyping) {
  ShownForm();
  OpenAFile("pl.txt", "{1}{1}25\n{25}{75}Jeden\n{350}{360}Dwa\n");
  OpenReference("en.srt", kEnglish);
  // {350} is 14 s, which is past the end of "Four" at 12 s, so the last line starts out without a
  // pair.
  EXPECT_EQ(EditorUnpaired(), (std::vector<bool>{false, false, true}));
  // Line 2 moved onto "Four" (from 10 s) by typing over its start frame's first digit.
  QTextCursor cursor(Editor().document()->findBlockByNumber(2));
  // The first step passes the opening brace and the second one selects the "3" behind it. Typing
  // "2" over it turns {350}{360} into {250}{360}, that is 10-14.4 s, which overlaps "Four" at
  // 10-12 s.
  cursor.setPosition(cursor.position() + 1);
  cursor.setPosition(cursor.position() + 1, QTextCursor::KeepAnchor);
  Editor().setTextCursor(cursor);
  Type("2");
  QCoreApplication::processEvents();
  EXPECT_EQ(EditorUnpaired(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Controller().ReferenceText(2), QStringLiteral("Four"));
}

// One file that must be refused. The name becomes part of the test's name, so it may hold just
// letters, digits and underscores; the message leaves out the closing sentence that the test adds
// for every case.
struct BadReference {
  const char* name;
  QByteArray bytes;
  std::string message;
};

class ReferenceRefusals : public ReferenceTest,
                          public ::testing::WithParamInterface<BadReference> {};

TEST_P(ReferenceRefusals, SayWhyAndChangeNothing) {
  const BadReference& c = GetParam();
  ShownForm();
  OpenAFile("pl.txt", "{1}{1}25\n{25}{75}Jeden\n");
  // Taken after the file is opened and before the reference is tried, so the later comparison
  // shows any change the refusal made to the text.
  const QString before = Text();
  OpenReference("wzorzec.srt", c.bytes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Napisy wzorcowe");
  EXPECT_EQ(boxes.shown[0].text, c.message + " Napisów wzorcowych nie zmieniono.");
  EXPECT_FALSE(Pane().isVisible());
  EXPECT_FALSE(Controller().HasReference());
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(Form().Document().IsModified());
}

// The cases share the .srt file name whatever their bytes are. In "Unsorted" the third line starts
// at 30 while the second starts at 40, hence the number 3 in its message.
INSTANTIATE_TEST_SUITE_P(
    Table, ReferenceRefusals,
    ::testing::Values(
        BadReference{"PlainText", "Ala ma kota.\n",
                     "W pliku napisów wzorcowych nie ma napisów z czasem (to zwykły tekst?)."},
        BadReference{"Empty", "", "Plik napisów wzorcowych jest pusty."},
        BadReference{"Unsorted", "[10][20]a\n[40][50]b\n[30][35]c\n",
                     "Napisy wzorcowe nie są ułożone według czasu: napis nr 3 zaczyna się przed "
                     "poprzednim."}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of a release 2.6 s late and 4 % slow, fitted to the reference's timing.
TEST_F(ReferenceTest, SyncFitsTheTextToTheReferenceAsOneUndoStep) {
  ShownForm();
  QByteArray english;
  std::string polish = "{1}{1}25\n";
  std::string fitted = "{1}{1}25\n";
  // Times are in milliseconds. The start must stay above the 2600 taken off below, or the first
  // frames of the text would be negative.
  int64_t t = 3000;
  for (int i = 0; i < 60; ++i) {
    // The remainders make lengths of 1000 to 3499 ms and, at the end of the loop, gaps of 300 to
    // 2299 ms: irregular, but the same in every run.
    const int64_t end = t + 1000 + (i * 737) % 2500;
    char block[160];
    std::snprintf(block, sizeof block, "%d\n%02lld:%02lld:%02lld,%03lld --> ", i + 1,
                  static_cast<long long>(t / 3600000), static_cast<long long>(t / 60000 % 60),
                  static_cast<long long>(t / 1000 % 60), static_cast<long long>(t % 1000));
    english += block;
    std::snprintf(block, sizeof block, "%02lld:%02lld:%02lld,%03lld\nLine\n\n",
                  static_cast<long long>(end / 3600000), static_cast<long long>(end / 60000 % 60),
                  static_cast<long long>(end / 1000 % 60), static_cast<long long>(end % 1000));
    english += block;
    // At 25 frames a second a frame lasts 40 ms, so 3000 ms is frame 75.
    const auto frame = [](double ms) { return static_cast<long long>(std::llround(ms / 40)); };
    // About 1.0427. For the first line, 3000-4000 ms, the text to be fitted gets (3000 - 2600) /
    // 1.0427 = 384 ms, frame 10, and 1343 ms, frame 34; the fitted line is {75}{100}.
    const double ratio = 25 / (24000.0 / 1001);
    polish += "{" + std::to_string(frame((t - 2600) / ratio)) + "}{" +
              std::to_string(frame((end - 2600) / ratio)) + "}Linia\n";
    fitted += "{" + std::to_string(frame(t)) + "}{" + std::to_string(frame(end)) + "}Linia\n";
    t = end + 300 + (i * 1291) % 2000;
  }
  OpenAFile("pl.txt", QByteArray::fromStdString(polish));
  OpenReference("en.srt", english);
  Commands().Run("sync-to-reference");
  ASSERT_EQ(boxes.shown.size(), 1u);
  // A search from the back limited to position 0 tests for a prefix. The text stops after "+2,",
  // which leaves the decimals of the measured shift open.
  EXPECT_EQ(boxes.shown[0].text.rfind("Znaleziono: przesunięcie +2,", 0), 0u)
      << boxes.shown[0].text;
  EXPECT_NE(boxes.shown[0].text.find("tempo 25 → 23,976 kl./s"), std::string::npos)
      << boxes.shown[0].text;
  // Frames within one of the reference's.
  const QStringList got = Text().split('\n');
  const QStringList want = QString::fromStdString(fitted).split('\n');
  ASSERT_EQ(got.size(), want.size());
  // The first piece is the rate line and the last one is the empty string after the final newline;
  // neither has frames to compare. The size check above keeps the index valid in both lists.
  for (int i = 1; i < got.size() - 1; ++i) {
    const FrameParts a = SplitFrameLine(got[i].toStdString());
    const FrameParts b = SplitFrameLine(want[i].toStdString());
    EXPECT_LE(std::abs(a.start - b.start), 1) << i;
    EXPECT_LE(std::abs(a.end - b.end), 1) << i;
  }
  EXPECT_EQ(Form().Document().UndoName(), QStringLiteral("Dopasuj napisy do napisów wzorcowych"));
  // A single undo must bring back all sixty lines, which holds if the sync went in as one step.
  Editor().UndoKeepingView();
  EXPECT_EQ(Text(), QString::fromStdString(polish));
}

TEST_F(ReferenceTest, SyncWithoutAReferenceAsksForOne) {
  ShownForm();
  OpenAFile("pl.txt", "{1}{1}25\n{25}{75}Jeden\n");
  Commands().Run("sync-to-reference");  // no file chosen
  // No answer was queued for the dialog, so it counts as cancelled: the command ends without a
  // message and leaves the text as it was.
  EXPECT_EQ(dialogs.openShown, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Text(), QStringLiteral("{1}{1}25\n{25}{75}Jeden\n"));
}

TEST_F(ReferenceTest, ATranslationTakesTheReferenceTimingAndItsKeysFindWhatIsLeft) {
  ShownForm();
  OpenAFile("pl.txt", "{1}{1}25\n");  // the rate of the new text
  OpenReference("en.srt", kEnglish);
  Commands().Run("new-translation");
  // The reference's seconds times 25: 1-3 s gives {25}{75} and 10-12 s gives {250}{300}. The texts
  // stay empty for the translator.
  EXPECT_EQ(Text(), QStringLiteral("{1}{1}25\n{25}{75}\n{100}{150}\n{175}{225}\n{250}{300}\n"));
  EXPECT_TRUE(Form().Document().IsModified());
  EXPECT_FALSE(Form().Document().HasFile());
  // The caret waits on the first line to translate, after its frames.
  EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
  // "{25}{75}" is eight characters long, so column 8 is right behind the frames.
  EXPECT_EQ(Editor().textCursor().positionInBlock(), 8);
  Type("Jeden");
  QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
  QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 3);
  Type("Trzy");
  // Back past the translated line 1 is nothing; line 2 is still to do.
  QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
  QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
  EXPECT_EQ(Text(),
            QStringLiteral("{1}{1}25\n{25}{75}Jeden\n{100}{150}\n{175}{225}Trzy\n{250}{300}\n"));
  QTest::qWait(10);
  EXPECT_EQ(Form().Reference().UntranslatedLabel().text(), QStringLiteral("Bez tłumaczenia: 2 "));
  // A line that still holds the reference's own text is not translated either.
  EXPECT_FALSE(Controller().Untranslated(1));
  EXPECT_TRUE(Controller().Untranslated(4));
}

TEST_F(ReferenceTest, ATranslationMayStartWithTheReferenceText) {
  // The settings are read when the window is first shown, so the file must be in place before
  // ShownForm.
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  WriteBytes(SettingsFilePath(), "[Reference]\nTranslationWithReferenceText=1\n");
  ShownForm();
  OpenAFile("pl.txt", "{1}{1}25\n");
  OpenReference("en.srt", kEnglish);
  Commands().Run("new-translation");
  EXPECT_EQ(Text(), QStringLiteral(
                        "{1}{1}25\n{25}{75}One\n{100}{150}Two\n{175}{225}Three\n{250}{300}Four\n"));
  EXPECT_TRUE(Controller().Untranslated(1));
}

}  // namespace
}  // namespace klatkarz::testing
