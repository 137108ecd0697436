/*
 * Checks how a QTextDocument is read as a list of lines and how a changed list is written back
 * into it. The first tests work on bare documents, the later ones in an editor, where the undo
 * history matters too. A final line break ends the last line and does not start an empty one, and
 * the write-back has to keep to the same rule.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/editor_lines.h"
#include "app_test_support.h"

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;

TEST(EditorLines, AFinalLineBreakDoesNotMakeALine) {
  struct Case {
    const char* text;
    int count;
  };
  // "a\n\n" holds two lines, "a" and an empty one, and "\n" holds one empty line, while "" holds
  // none.
  const Case cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb\n", 2}, {"a\n\n", 2}, {"\n", 1}};
  for (const Case& c : cases) {
    QTextDocument doc;
    doc.setPlainText(c.text);
    EXPECT_EQ(DocumentLineCount(doc), c.count) << c.text;
    EXPECT_EQ(DocumentText(doc), c.text);
  }
}

TEST(EditorLines, OnlyTheChangedSpanIsRewrittenAndTheFinalBreakStays) {
  struct Case {
    const char* before;
    Lines after;
    const char* expected;
  };
  // Whether the result ends in a break follows the text before: "a\nb" gains a third line without
  // one, "a\nb\n" with one. An empty document counts as ending in a break, so {"x"} gives "x\n";
  // an empty list leaves no text at all.
  const Case cases[] = {
      {"a\nb\nc\n", {"a", "B", "c"}, "a\nB\nc\n"},
      {"a\nb\nc", {"a", "B", "c"}, "a\nB\nc"},
      {"a\nb\nc", {"a", "b", "C"}, "a\nb\nC"},
      {"a\nb\nc\n", {"a", "c"}, "a\nc\n"},
      {"a\nb\nc", {"a", "b"}, "a\nb"},
      {"a\nb\nc", {}, ""},
      {"a\nb\nc\n", {}, ""},
      {"a\nb", {"a", "b", "0:00:00:"}, "a\nb\n0:00:00:"},
      {"a\nb\n", {"a", "b", "0:00:00:"}, "a\nb\n0:00:00:\n"},
      {"", {"x"}, "x\n"},
      {"\n\nx\n\n", {"x"}, "x\n"},
      {"c\nb\na", {"a", "b", "c"}, "a\nb\nc"},
      {"a\n\nb\n", {"a", "b"}, "a\nb\n"},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    doc.setPlainText(c.before);
    ReplaceChangedLines(doc, DocumentLines(doc), c.after);
    EXPECT_EQ(DocumentText(doc), c.expected) << c.before;
    EXPECT_EQ(DocumentLines(doc), c.after) << c.before;
  }
}

TEST(EditorLines, TheRewriteIsOneUndoStep) {
  testing::App();
  QPlainTextEdit edit;
  edit.setPlainText("{1}{}a\n{2}{}b\n{3}{}c\n");
  QTextDocument& doc = *edit.document();
  ReplaceChangedLines(doc, DocumentLines(doc), {"{6}{}a", "{2}{}b", "{8}{}c", "{9}{}d"});
  EXPECT_EQ(DocumentText(doc), "{6}{}a\n{2}{}b\n{8}{}c\n{9}{}d\n");
  edit.undo();
  EXPECT_EQ(DocumentText(doc), "{1}{}a\n{2}{}b\n{3}{}c\n");
  // setPlainText resets the undo history, so a step still left here would mean that the rewrite
  // had been split into several.
  EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(EditorLines, NothingChangedLeavesNoUndoStep) {
  testing::App();
  QPlainTextEdit edit;
  edit.setPlainText("a\nb");
  ReplaceChangedLines(*edit.document(), {"a", "b"}, {"a", "b"});
  EXPECT_FALSE(edit.document()->isUndoAvailable());
  EXPECT_FALSE(edit.document()->isModified());
}

}  // namespace
}  // namespace klatkarz
