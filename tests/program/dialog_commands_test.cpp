// The commands that ask the parameter dialog, run by their keys in the window: what is typed and
// ticked in the window's own dialog is what the command does.
#include "main_window_fixture.h"

namespace klatkarz::testing {
namespace {

// One key press in the window: `fill` sets the dialog's fields, and `before` and `after` are the
// editor's whole text. `fill` is a plain function pointer, so its lambdas cannot capture anything.
struct DialogCommandCase {
  const char* name;
  Qt::Key key;
  void (*fill)(ParameterDialog&);
  const char* before;
  const char* after;
};

const DialogCommandCase kCases[] = {
    {"Ctrl+D with the start frames unticked moves only the end frames", Qt::Key_D,
     [](ParameterDialog& d) {
       d.shiftField->setText("10");
       d.shiftStartFrames->setChecked(false);
       d.shiftEndFrames->setChecked(true);
     },
     "{100}{200}a\n{300}{400}b\n", "{100}{210}a\n{300}{410}b\n"},
    {"Ctrl+D with the end frames unticked moves only the start frames", Qt::Key_D,
     [](ParameterDialog& d) {
       d.shiftField->setText("-10");
       d.shiftStartFrames->setChecked(true);
       d.shiftEndFrames->setChecked(false);
     },
     "{100}{200}a\n", "{90}{200}a\n"},
    {"Ctrl+D reads $10 as 16", Qt::Key_D,
     [](ParameterDialog& d) {
       d.shiftField->setText("$10");
       d.shiftStartFrames->setChecked(true);
       d.shiftEndFrames->setChecked(true);
     },
     "{100}{200}a\n", "{116}{216}a\n"},
    {"Ctrl+W overwrites the end frames with the typed length", Qt::Key_W,
     [](ParameterDialog& d) {
       d.displayLengthField->setText("50");
       d.overwriteEndFrames->setChecked(true);
     },
     "{100}{200}a\n", "{100}{150}a\n"},
    {"Ctrl+W keeps end frames that are set", Qt::Key_W,
     [](ParameterDialog& d) {
       // Only the missing end frame is filled in, from its own start: 300 + 50 gives 350, while
       // 200 stays.
       d.displayLengthField->setText("50");
       d.overwriteEndFrames->setChecked(false);
     },
     "{100}{200}a\n{300}{}b\n", "{100}{200}a\n{300}{350}b\n"},
    {"Ctrl+R at the typed frame rate", Qt::Key_R,
     [](ParameterDialog& d) { d.frameRateCombo->lineEdit()->setText("30"); }, "00:00:02:a\n",
     "{60}{}a\n"},
    {"Ctrl+R reads a frame rate with a decimal comma", Qt::Key_R,
     [](ParameterDialog& d) { d.frameRateCombo->lineEdit()->setText("23,976"); }, "0:01:40:A\n",
     "{2398}{}A\n"},  // 100 s at 23.976, not at 23
    {"Ctrl+T reads a frame rate with a decimal comma", Qt::Key_T,
     [](ParameterDialog& d) {
       // 2398 frames at 23.976 are about 100.02 s, written as 00:01:40.
       d.frameRateCombo->lineEdit()->setText("23,976");
       d.longTimeFormat->setChecked(true);
     },
     "{2398}{}A\n", "00:01:40:A\n"},  // 2398 frames are 104 s at 23
    {"Ctrl+T in the ticked time style", Qt::Key_T,
     [](ParameterDialog& d) {
       // Frame 37 at 25 frames a second is 1.48 s, written as 00:00:01. The end frame 60 does not
       // appear in this style.
       d.frameRateCombo->lineEdit()->setText("25.000");
       d.spaceSeparatedTimeFormat->setChecked(true);
     },
     "{37}{60}Tak\n", "00:00:01 Tak\n"},
};

using DialogCommandsTest = MainWindowTest;

TEST_F(DialogCommandsTest, TheDialogsValuesReachTheCommand) {
  ShownForm();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Reactivate();
    Editor().setPlainText(c.before);
    // The answer must be queued before the key is pressed, since the dialog is filled in while the
    // command runs.
    Answers().answers = {c.fill};
    QTest::keyClick(&Editor(), c.key, Qt::ControlModifier);
    EXPECT_EQ(Answers().answers.size(), 0u);  // the dialog was asked
    EXPECT_EQ(Text(), c.after);
    // One undo has to bring back the whole text, so a command must make its changes as a single
    // undo step, even over several lines as in the first case.
    Editor().undo();
    EXPECT_EQ(Text(), c.before);
  }
}

// A shift of zero is refused after the dialog is accepted: the message appears and the text stays
// untouched.
TEST_F(DialogCommandsTest, ARefusedValueChangesNothing) {
  ShownForm();
  Editor().setPlainText("{100}{200}a\n");
  Answers().answers = {[](ParameterDialog& d) { d.shiftField->setText("0"); }};
  QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Zerowa wartość przesunięcia"});
  EXPECT_EQ(Text(), "{100}{200}a\n");
}

}  // namespace
}  // namespace klatkarz::testing
