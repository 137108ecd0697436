/*
 * Checks the line-by-line view that a document gives of the editor's text, and the commands that
 * work through it. A test fills the editor, places a caret or a selection, calls the document or a
 * command, and reads the result back from either side: the document deals in Windows-1250 bytes,
 * the editor in Unicode text. The sync and delay commands run against a fake video and a scripted
 * prompt, so their results are known to the frame. Lines count from 0.
 */
#include "document/subtitle_document.h"

#include <gtest/gtest.h>

#include <QTextBlock>

#include "app_test_support.h"
#include "document/text_commands.h"
#include "editor/subtitle_editor.h"
#include "open_fake_player.h"
#include "recording_display.h"
#include "scripted_message_boxes.h"
#include "scripted_prompt.h"
#include "sync/delay_commands.h"
#include "sync/frame_sync_commands.h"

namespace klatkarz::testing {
namespace {

class NoTransport : public Transport {
 public:
  void Play() override {}
  void ShowNotPlaying() override {}
};

class SubtitleDocumentTest : public ::testing::Test {
 protected:
  SubtitleDocumentTest() { App(); }

  // Puts the caret at column 1. On an empty last line the step right has nowhere to go and the
  // caret stays put; an empty line with another after it would send the caret on to that next
  // line.
  void PutCaretOnLine(int i) {
    QTextCursor c(editor_.document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::Right);
    editor_.setTextCursor(c);
  }
  // Selects from `anchor` to `position`, both (line, column); the caret ends at `position`.
  void Select(std::pair<int, int> anchor, std::pair<int, int> position) {
    const auto offset = [this](std::pair<int, int> at) {
      return editor_.document()->findBlockByNumber(at.first).position() + at.second;
    };
    QTextCursor c(editor_.document());
    c.setPosition(offset(anchor));
    c.setPosition(offset(position), QTextCursor::KeepAnchor);
    editor_.setTextCursor(c);
  }

  SubtitleEditor editor_;
  // Built from editor_, so it has to stay declared after it: members are made in order of
  // declaration.
  SubtitleDocument document_{editor_};
};

TEST_F(SubtitleDocumentTest, LinesOfTheEditorAsCodePageBytes) {
  // A break ends a line and does not start one: "a\nb\n" gives the same two lines as "a\nb", and a
  // lone "\n" gives one empty line. In the last case ż, ó, ł and ć must come back as one byte
  // each.
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"{1}{2}Zażółć", {"{1}{2}Za\xBF\xF3\xB3\xE6"}},
  };
  for (const auto& c : cases) {
    editor_.setPlainText(QString::fromUtf8(c.text));
    std::vector<std::string> got;
    for (int i = 0; i < document_.Count(); ++i)
      got.push_back(document_.Get(i));
    EXPECT_EQ(got, c.lines) << c.text;
    EXPECT_EQ(document_.Lines(), c.lines) << c.text;
  }
}

TEST_F(SubtitleDocumentTest, ReplaceLineIsOneUndoStepWithTheCaretAtItsEnd) {
  editor_.setPlainText("{1}{2}a\n{10}{20}Zażółć\n{3}{4}c\n");
  PutCaretOnLine(1);
  EXPECT_EQ(document_.CaretLine(), 1);
  EXPECT_EQ(document_.Get(1), "{10}{20}Za\xBF\xF3\xB3\xE6");
  document_.ReplaceLine(1, "{992}{20}Za\xBF\xF3\xB3\xE6");
  EXPECT_EQ(editor_.toPlainText(), "{1}{2}a\n{992}{20}Zażółć\n{3}{4}c\n");
  EXPECT_EQ(editor_.textCursor().blockNumber(), 1);
  EXPECT_TRUE(editor_.textCursor().atBlockEnd());
  editor_.undo();
  EXPECT_EQ(editor_.toPlainText(), "{1}{2}a\n{10}{20}Zażółć\n{3}{4}c\n");
}

TEST_F(SubtitleDocumentTest, ReplaceTheEmptyLastLineMakesItALine) {
  editor_.setPlainText("{1}{2}a\n");
  // The editor shows an empty second line after the break, but Count leaves it out. Index 1 is
  // thus one past the last line, and CaretLine and ReplaceLine still have to accept it.
  ASSERT_EQ(document_.Count(), 1);
  PutCaretOnLine(1);
  EXPECT_EQ(document_.CaretLine(), 1);
  document_.ReplaceLine(1, "{100}{}");
  EXPECT_EQ(editor_.toPlainText(), "{1}{2}a\n{100}{}");
  EXPECT_EQ(document_.Count(), 2);
}

TEST_F(SubtitleDocumentTest, MoveCaretToLineEndLeavesTheTextAlone) {
  editor_.setPlainText("{100}{200}A\n\n{300}{400}B");
  editor_.document()->setModified(false);
  document_.MoveCaretToLineEnd(2);
  EXPECT_EQ(editor_.textCursor().blockNumber(), 2);
  EXPECT_TRUE(editor_.textCursor().atBlockEnd());
  EXPECT_FALSE(editor_.textCursor().hasSelection());
  EXPECT_FALSE(editor_.document()->isModified());
}

// The caret line is the line of the selection's end, whichever way the selection was made: the
// insert commands, the delay measurement and the nudge all work on that line.
TEST_F(SubtitleDocumentTest, TheCaretLineUnderASelectionIsTheLineOfItsEnd) {
  const char* kText = "{10}{20}a\n{30}{40}b\n{50}{60}c\n";
  const struct {
    const char* name;
    std::pair<int, int> anchor, position;
    int caretLine;
  } cases[] = {
      {"downwards", {0, 2}, {2, 3}, 2},
      {"upwards", {2, 3}, {0, 2}, 2},
      {"within a line", {1, 4}, {1, 1}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.setPlainText(kText);
    Select(c.anchor, c.position);
    EXPECT_EQ(document_.CaretLine(), c.caretLine);

    OpenFakePlayer video;
    video.At(1000);
    NoTransport transport;
    ScriptedPrompt prompt;
    RecordingDisplay display;
    FrameSyncCommands sync(document_, video, transport, prompt, display,
                           [] { return SyncSettings{}; });
    // Play was not called on the video, so frame 1000 is stored as it is, with no reaction time
    // taken off.
    sync.SetEndFromVideo();
    const char* kWithEnd[] = {"{10}{1000}a", "{30}{1000}b", "{50}{1000}c"};
    EXPECT_EQ(document_.Get(c.caretLine), kWithEnd[c.caretLine]);
    editor_.undo();

    // Selected afresh, since the edit and its undo may have moved the caret.
    Select(c.anchor, c.position);
    ScriptedMessageBoxes boxes;
    TimeStyle timeStyle;
    TextCommands text(document_, boxes, prompt, display, timeStyle);
    DelayCommands delay(document_, video, boxes, prompt, text, [] { return SyncSettings{}; });
    delay.MeasureLineDelay();
    const int32_t startOfCaretLine = 10 + 20 * c.caretLine;
    EXPECT_EQ(prompt.offeredShift, 1000 - startOfCaretLine);
  }
}

TEST_F(SubtitleDocumentTest, InsertCommandOnTheEditor) {
  editor_.setPlainText("{10}{20}Ala\nma kota");
  PutCaretOnLine(1);
  OpenFakePlayer video;
  video.Play();  // the reaction time counts while the video plays
  video.At(1000);
  NoTransport transport;
  ScriptedPrompt prompt;
  RecordingDisplay display;
  FrameSyncCommands commands(document_, video, transport, prompt, display,
                             [] { return SyncSettings{}; });
  commands.SetStartFromVideo();
  // With default settings the reaction time takes 8 frames off 1000. The caret line has no frame
  // numbers yet, so the command puts a new pair in front of its text and leaves the end empty.
  EXPECT_EQ(editor_.toPlainText(), "{10}{20}Ala\n{992}{}ma kota");
  editor_.undo();
  EXPECT_EQ(editor_.toPlainText(), "{10}{20}Ala\nma kota");
}

}  // namespace
}  // namespace klatkarz::testing
