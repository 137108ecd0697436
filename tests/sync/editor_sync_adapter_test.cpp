/*
 * Runs EditorSyncAdapter on a real QPlainTextEdit, where a line index is a text block number.
 * Lines cross the adapter as Windows-1250 bytes while the editor holds Unicode, and replacements
 * go through the editor's undo history. The last test puts FrameSyncCommands on top to check the
 * whole way from video frame to edited text.
 */
#include "sync/editor_sync_adapter.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "sync/frame_sync_commands.h"
#include "sync_fakes.h"

namespace klatkarz::testing {
namespace {

class EditorSyncAdapterTest : public ::testing::Test {
 protected:
  // The step right puts the caret inside the line, not at its start. On an empty line in the
  // middle it would slip onto the next one.
  void PutCaretOnLine(int i) {
    QTextCursor c(editor_.document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::Right);
    editor_.setTextCursor(c);
  }

  QPlainTextEdit editor_;
  EditorSyncAdapter adapter_{editor_};
};

TEST_F(EditorSyncAdapterTest, ReplaceLineIsOneUndoStepWithTheCaretAtItsEnd) {
  editor_.setPlainText("{1}{2}a\n{10}{20}Zażółć\n{3}{4}c\n");
  PutCaretOnLine(1);
  EXPECT_EQ(adapter_.CaretLine(), 1);
  EXPECT_EQ(adapter_.Get(1), "{10}{20}Za\xBF\xF3\xB3\xE6");
  adapter_.ReplaceLine(1, "{992}{20}Za\xBF\xF3\xB3\xE6");
  EXPECT_EQ(editor_.toPlainText(), "{1}{2}a\n{992}{20}Zażółć\n{3}{4}c\n");
  EXPECT_EQ(editor_.textCursor().blockNumber(), 1);
  EXPECT_TRUE(editor_.textCursor().atBlockEnd());
  // A single undo has to bring the old line back whole, so removing and inserting must form one
  // edit.
  editor_.undo();
  EXPECT_EQ(editor_.toPlainText(), "{1}{2}a\n{10}{20}Zażółć\n{3}{4}c\n");
}

TEST_F(EditorSyncAdapterTest, ReplaceTheEmptyLastLineMakesItALine) {
  editor_.setPlainText("{1}{2}a\n");
  // The empty block after the final line break is not counted, yet the caret can stand there, so
  // ReplaceLine must accept an index equal to Count().
  ASSERT_EQ(adapter_.Count(), 1);
  PutCaretOnLine(1);
  EXPECT_EQ(adapter_.CaretLine(), 1);
  adapter_.ReplaceLine(1, "{100}{}");
  EXPECT_EQ(editor_.toPlainText(), "{1}{2}a\n{100}{}");
  EXPECT_EQ(adapter_.Count(), 2);
}

TEST_F(EditorSyncAdapterTest, MoveCaretToLineEndLeavesTheTextAlone) {
  editor_.setPlainText("{100}{200}A\n\n{300}{400}B");
  editor_.document()->setModified(false);
  adapter_.MoveCaretToLineEnd(2);
  EXPECT_EQ(editor_.textCursor().blockNumber(), 2);
  EXPECT_TRUE(editor_.textCursor().atBlockEnd());
  EXPECT_FALSE(editor_.textCursor().hasSelection());
  EXPECT_FALSE(editor_.document()->isModified());
}

TEST_F(EditorSyncAdapterTest, InsertCommandOnTheEditor) {
  editor_.setPlainText("{10}{20}Ala\nma kota");
  PutCaretOnLine(1);
  OpenFakePlayer video;
  video.At(1000);
  FakeTransport transport;
  FakeDialog dialog;
  FakeOverlay overlay;
  FrameSyncCommands commands(adapter_, video, transport, dialog, overlay,
                             [] { return SyncSettings{}; });
  commands.Wstawklatkfilmudolinii1Click();
  EXPECT_EQ(editor_.toPlainText(), "{10}{20}Ala\n{992}{}ma kota");
  editor_.undo();
  EXPECT_EQ(editor_.toPlainText(), "{10}{20}Ala\nma kota");
}

}  // namespace
}  // namespace klatkarz::testing
