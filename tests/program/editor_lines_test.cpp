/*
 * Checks the helpers that treat a QTextDocument as a list of lines and rewrite the part of it that
 * changed. The tests read the old lines with DocumentLines, hand them with the new ones to
 * ReplaceChangedLines, and judge the result by DocumentText, DocumentLines and the undo state. A
 * final line break is not a line of its own, so the text has to be checked beside the lines. Tests
 * that build a QPlainTextEdit call testing::App() first, because a widget needs a running
 * application object.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextDocument>

#include "app_test_support.h"
#include "editor/editor_lines.h"

namespace klatkarz {
namespace {

using Lines = std::vector<std::string>;

TEST(EditorLines, AFinalLineBreakDoesNotMakeALine) {
  struct Case {
    const char* text;
    int count;
  };
  // Just one final break is left out of the count: "a\n\n" is "a" and an empty line, so 2, while
  // "\n" is one empty line.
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
  // The final break follows the old text, with two edges: an empty document that gains lines gets
  // a break ("" becomes "x\n"), and one that loses all its lines keeps none.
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
  // setPlainText clears the undo history, so nothing left after one undo means the rewrite was a
  // single step.
  EXPECT_FALSE(doc.isUndoAvailable());
}

// A long rewrite goes in by parts and says how far it is; the result and the single undo step
// are those of a rewrite in one piece, at both ends of the document.
TEST(EditorLines, ALongRewriteReportsItsPartsAndStaysOneUndoStep) {
  testing::App();
  struct Case {
    int lines;              // in the document, all of them changed
    bool finalBreak;        // the text ends with a line break
    std::vector<int> done;  // the parts reported
  };
  // With 2 * kLinesPerPart + 1 lines the last part holds a single line, so three parts are
  // reported.
  const Case cases[] = {
      {2 * kLinesPerPart + 1, true, {1, 2, 3}},
      {2 * kLinesPerPart, false, {1, 2}},
      {kLinesPerPart - 1, true, {}},  // one part: nothing to tell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Lines before, after;
    QString original;
    // Adding 25 to each number makes every line differ: {0} becomes {25}, so no line can be
    // skipped as equal.
    for (int i = 0; i < c.lines; ++i) {
      const QString line = QStringLiteral("{%1}{}a").arg(i);
      before.push_back(line.toStdString());
      after.push_back(QStringLiteral("{%1}{}a").arg(i + 25).toStdString());
      original += line + u'\n';
    }
    QPlainTextEdit edit;
    edit.setPlainText(c.finalBreak ? original : original.chopped(1));
    QTextDocument& doc = *edit.document();
    std::vector<int> done;
    int total = 0;
    ReplaceChangedLines(doc, DocumentLines(doc), after, TextEncoding::Windows1250,
                        [&](int part, int parts) {
                          done.push_back(part);
                          total = parts;
                        });
    EXPECT_EQ(done, c.done);
    // Without a report total stays 0 and there is no last part to compare it with.
    if (!done.empty()) {
      EXPECT_EQ(total, done.back());
    }
    EXPECT_EQ(DocumentLines(doc), after);
    EXPECT_EQ(DocumentText(doc).endsWith(u'\n'), c.finalBreak);
    edit.undo();
    EXPECT_EQ(DocumentLines(doc), before);
    EXPECT_FALSE(doc.isUndoAvailable());
  }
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
