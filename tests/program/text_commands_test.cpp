/*
 * Runs the text commands on a real editor and compares the whole text before, after and, for many
 * of them, after an undo. Two tables drive most of the work: commands that ask a yes-or-no
 * question, and commands that take values from a parameter dialog. Both kinds of answer are
 * scripted in advance, and the recording display notes when it is switched off and on or told to
 * resync. The later tests cover what a command works on (selection, caret line or whole text),
 * error prompts, and the place where the caret and scrolling end up.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <functional>

#include "app_test_support.h"
#include "document/subtitle_document.h"
#include "document/text_commands.h"
#include "editor/editor_lines.h"
#include "editor/subtitle_editor.h"
#include "recording_display.h"
#include "scripted_message_boxes.h"
#include "scripted_prompt.h"

namespace klatkarz {
namespace {

using testing::RecordingDisplay;
using testing::ScriptedMessageBoxes;
using testing::ScriptedPrompt;

class TextCommandsTest : public ::testing::Test {
 protected:
  TextCommandsTest() { testing::App(); }

  void SetText(const QString& text) {
    editor.setPlainText(text);
    // Starts from an unmodified document, so a later isModified can only come from the command.
    editor.document()->setModified(false);
  }
  QString Text() const { return DocumentText(*editor.document()); }
  // Selects from the start of line `from` to the start of line `to` (a selection that ends at
  // the very start of a line does not take that line in).
  void SelectLines(int from, int to) {
    const auto* doc = editor.document();
    const int start = doc->findBlockByNumber(from).position();
    const int end = doc->findBlockByNumber(to).position();
    editor.SetSelection(start, end - start);
  }

  SubtitleEditor editor;
  SubtitleDocument document{editor};
  ScriptedMessageBoxes boxes;
  ScriptedPrompt prompt;
  RecordingDisplay display;
  TimeStyle timeStyle;
  std::optional<double> videoRate;  // the open video's; none: no video
  // Declared last because it is built from the members above. Tests assign new contents to those
  // same members, and the lambda reads videoRate when it is called, so such changes reach the next
  // command.
  TextCommands commands{document, boxes, prompt, display, timeStyle, [this] { return videoRate; }};
};

// The commands that ask a "Pytanie" question first, with a document they change.
struct QuestionCase {
  const char* name;
  void (TextCommands::*handler)();
  const char* question;
  const char* before;
  const char* after;
};

// Several texts also hold something that must stay: the colour command removes the third pair of
// braces but keeps the first two, and "rok 1 9 9 9" keeps the space before its first digit.
const QuestionCase kQuestionCases[] = {
    {"sort", &TextCommands::SortByStart, "Posortować napisy?", "{30}{}c\n{10}{}a\n{20}{}b\n",
     "{10}{}a\n{20}{}b\n{30}{}c\n"},
    {"empty lines", &TextCommands::DeleteEmptyLines, "Usunąć puste linie tekstu?",
     "{1}{}a\n\n{2}{}b\n\n", "{1}{}a\n{2}{}b\n"},
    {"lines without text", &TextCommands::DeleteLinesWithoutText, "Usunąć linie bez tekstu?",
     "{1}{}a\n{2}{3}\n{4}{}b\n", "{1}{}a\n{4}{}b\n"},
    {"colour", &TextCommands::RemoveColour,
     "Usunięcie informacji o kolorze\nspowoduje wyczyszczenie wszystkich napisów w nawiasach "
     "klamrowych\n(wyłączając dwie pierwsze pary nawiasów)\n\nUsunąć informacje o kolorach?",
     "{1}{2}{c:$0000FF}Ala\n", "{1}{2}Ala\n"},
    {"double spaces", &TextCommands::RemoveDoubleSpaces, "Usunąć podwójne spacje?",
     "{1}{}Ala  ma\n", "{1}{}Ala ma\n"},
    {"spaces between digits", &TextCommands::RemoveSpacesBetweenDigits,
     "Usunąć spacje między cyframi?", "{1}{}rok 1 9 9 9\n", "{1}{}rok 1999\n"},
    {"spaces around bar", &TextCommands::RemoveSpacesAroundBar,
     "Usunąć spacje przed i za podzielnikiem wiersza (|)?\n\nJeżeli dookoła | jest więcej "
     "spacji wywołaj funkcję kilka razy.",
     "{1}{}Ala | kot\n", "{1}{}Ala|kot\n"},
    {"trailing spaces", &TextCommands::RemoveTrailingSpaces, "Usunąć spacje na końcu linii?",
     "{1}{}Ala   \n", "{1}{}Ala\n"},
};

TEST_F(TextCommandsTest, QuestionCommandsAskThenChangeTheTextInOneUndoStep) {
  for (const auto& c : kQuestionCases) {
    SCOPED_TRACE(c.name);
    SetText(QString::fromUtf8(c.before));
    boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
    display.on = true;
    display.toggles.clear();
    (commands.*c.handler)();
    // At least one, so a command may show further boxes after its question.
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Pytanie");
    EXPECT_EQ(boxes.shown[0].text, c.question);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(Text(), QString::fromUtf8(c.after));
    EXPECT_TRUE(editor.document()->isModified());
    // Off around the work, and on again because it was on.
    EXPECT_EQ(display.toggles, (std::vector<bool>{false, true}));
    // A single undo must bring everything back, even after the sort, which moves all three lines.
    editor.undo();
    EXPECT_EQ(Text(), QString::fromUtf8(c.before));
  }
}

TEST_F(TextCommandsTest, AnyAnswerButYesChangesNothing) {
  for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
    for (const auto& c : kQuestionCases) {
      SCOPED_TRACE(c.name);
      SetText(QString::fromUtf8(c.before));
      boxes = ScriptedMessageBoxes({answer});
      display.on = true;
      display.toggles.clear();
      (commands.*c.handler)();
      EXPECT_EQ(Text(), QString::fromUtf8(c.before));
      EXPECT_TRUE(display.toggles.empty());
      // setPlainText clears the undo history, so even an edit that left the text the same would
      // show up here.
      EXPECT_FALSE(editor.document()->isUndoAvailable());
    }
  }
}

TEST_F(TextCommandsTest, TheRangeIsTheSelectedLines) {
  // The last line has the lowest start, 5, so it would move to the top if the sort took it in.
  SetText("{30}{}c\n{20}{}b\n{10}{}a\n{5}{}z\n");
  SelectLines(0, 3);  // ends at the start of line 3, which stays out
  commands.SortByStart();
  EXPECT_EQ(Text(), "{10}{}a\n{20}{}b\n{30}{}c\n{5}{}z\n");
}

// The commands that ask the parameter dialog, with the answer they get and what it does.
struct DialogCase {
  const char* name;
  void (TextCommands::*handler)();
  const char* question;
  // Gives the prompt one answer of the kind this command asks for. A lambda without captures
  // converts to this plain function pointer.
  void (*answer)(ScriptedPrompt&);
  const char* before;
  const char* after;
  bool resync;
};

// Times become frames by seconds times rate: 00:01:00 is 60 * 25 = 1500 frames, or 60 * 30 = 1800
// at the higher rate. A bare time other than zero is kept, so 00:00:05 becomes an empty subtitle
// at 125.
const DialogCase kDialogCases[] = {
    {"time to frames", &TextCommands::TimeToFrames, "time to frames",
     [](ScriptedPrompt& p) {
       p.timeConversions = {{25.0f, 2, {25, 1}}};
     },
     "00:01:00:Tak\n00:00:05:\n", "{1500}{}Tak\n{125}{}\n", false},
    {"time to frames at 30", &TextCommands::TimeToFrames, "time to frames",
     [](ScriptedPrompt& p) {
       p.timeConversions = {{30.0f, 2, {30, 1}}};
     },
     "00:01:00:Tak\n", "{1800}{}Tak\n", false},
    {"frames to time", &TextCommands::FramesToTime, "frames to time",
     [](ScriptedPrompt& p) {
       // The result is cut to whole seconds: 37 / 25 = 1.48 gives 00:00:01. The end frame 60 has
       // no place in this format and is dropped.
       p.timeConversions = {{25.0f, 2, {25, 1}}};
     },
     "{37}{60}Tak\n", "00:00:01:Tak\n", false},
    {"frames to time in style 3", &TextCommands::FramesToTime, "frames to time",
     [](ScriptedPrompt& p) {
       p.timeConversions = {{25.0f, 3, {25, 1}}};
     },
     "{37}{60}Tak\n", "00:00:01 Tak\n", false},
    {"shift", &TextCommands::ShiftFrames, "shift",
     [](ScriptedPrompt& p) {
       p.shifts = {{1, true, true}};
     },
     "{100}{200}Ala\n{100}{}Ala\n", "{101}{201}Ala\n{101}{}Ala\n", true},
    {"shift of the end frames only", &TextCommands::ShiftFrames, "shift",
     [](ScriptedPrompt& p) {
       // The two flags choose the start and the end frames. With only the second set, 200 becomes
       // 190 and the start stays at 100.
       p.shifts = {{-10, false, true}};
     },
     "{100}{200}Ala\n", "{100}{190}Ala\n", true},
    {"display length", &TextCommands::SetDisplayLength, "display length",
     [](ScriptedPrompt& p) {
       p.displayLengths = {{150, false, false, true}};
     },
     "{100}{}A\n{1000}{}B\n", "{100}{250}A\n{1000}{1150}B\n", false},
    {"display length overwriting", &TextCommands::SetDisplayLength, "display length",
     [](ScriptedPrompt& p) {
       // With the second value true, an end that is already there is replaced: 100 + 42 = 142
       // takes the place of 120.
       p.displayLengths = {{42, true, false, true}};
     },
     "{100}{120}A\n", "{100}{142}A\n", false},
    {"frame rate change", &TextCommands::ChangeFrameRate, "frame rate change",
     [](ScriptedPrompt& p) {
       // Frames are scaled by 23.976 / 25 and rounded to the nearest: 250 gives 239.76 and so 240,
       // while 1000 gives 959.04 and so 959. The header line is not scaled; its rate is rewritten.
       p.rateChanges = {{*FrameRate::Parse("25"), *FrameRate::Parse("23.976")}};
     },
     "{1}{1}25\n{250}{500}A\n{1000}{}B\n", "{1}{1}23.976\n{240}{480}A\n{959}{}B\n", true},
};

TEST_F(TextCommandsTest, DialogCommandsRunWithTheAnsweredValues) {
  for (const auto& c : kDialogCases) {
    SCOPED_TRACE(c.name);
    SetText(c.before);
    prompt.asked.clear();
    c.answer(prompt);
    display.resyncs = 0;
    (commands.*c.handler)();
    EXPECT_EQ(prompt.asked, std::vector<std::string>{c.question});
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(display.resyncs > 0, c.resync);
    editor.undo();
    EXPECT_EQ(Text(), c.before);
  }
}

TEST_F(TextCommandsTest, CancellingTheDialogChangesNothing) {
  for (const auto& c : kDialogCases) {
    SCOPED_TRACE(c.name);
    SetText(c.before);
    display.on = true;
    display.toggles.clear();
    (commands.*c.handler)();  // no answer: cancelled
    EXPECT_EQ(Text(), c.before);
    EXPECT_FALSE(editor.document()->isUndoAvailable());
    EXPECT_TRUE(display.toggles.empty());
  }
}

TEST_F(TextCommandsTest, FrameRateChangeTakesTheSelectedLinesOnly) {
  SetText("{1}{1}25\n{100}{200}A\n{300}{}B\n{500}{600}C\n");
  SelectLines(1, 3);
  prompt.rateChanges = {{*FrameRate::Parse("25"), *FrameRate::Parse("50")}};
  commands.ChangeFrameRate();
  // The header is outside the selection, so it still names the rate of the lines left as they
  // were.
  EXPECT_EQ(Text(), "{1}{1}25\n{200}{400}A\n{600}{}B\n{500}{600}C\n");
  editor.undo();
  EXPECT_EQ(Text(), "{1}{1}25\n{100}{200}A\n{300}{}B\n{500}{600}C\n");
}

TEST_F(TextCommandsTest, FrameRateQuestionsArePresetFromTheHeaderAndTheVideo) {
  struct Case {
    const char* text;
    std::optional<double> video;
    std::optional<const char*> from;  // the rates the question was asked with
    std::optional<const char*> to;
  };
  // The rate change is preset with the header's rate as the old one and the video's as the new
  // one. A comma in the header reads as a point, and 24000 / 1001 counts as 23.976. A header is
  // recognised on the first line only, so the fourth case presets nothing.
  const Case cases[] = {
      {"{1}{1}25\n{10}{20}A\n", 24000.0 / 1001.0, "25", "23.976"},
      {"{1}{1}29,97\n{10}{20}A\n", std::nullopt, "29.97", std::nullopt},
      {"{10}{20}A\n", 25.0, std::nullopt, "25"},
      {"{10}{20}A\n{1}{1}25\n", std::nullopt, std::nullopt, std::nullopt},
      {"", 30.0, std::nullopt, "30"},
  };
  const auto rate = [](std::optional<const char*> text) {
    return text ? FrameRate::Parse(*text) : std::nullopt;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetText(c.text);
    videoRate = c.video;
    // A new prompt has no answers, which cancels all three commands, and no presets left from the
    // case before.
    prompt = ScriptedPrompt();
    commands.ChangeFrameRate();  // cancelled
    commands.TimeToFrames();
    commands.FramesToTime();
    ASSERT_EQ(prompt.rateChangePresets.size(), 1u);
    EXPECT_EQ(prompt.rateChangePresets[0].first, rate(c.from));
    EXPECT_EQ(prompt.rateChangePresets[0].second, rate(c.to));
    // The time conversions take the header's rate; the video's rate is for the formats that
    // are timed in seconds only.
    EXPECT_EQ(prompt.conversionPresets,
              (std::vector<std::optional<FrameRate>>{rate(c.from), rate(c.from)}));
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(TextCommandsTest, ALineInTheWrongFormIsPromptedAndNoStopsThere) {
  SetText("{100}{}A\nabc\n{300}{}C\n");
  prompt.shifts = {{10, true, true}};
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  // The lines are handled in order: the first has already moved to 110 when "abc" raises the box.
  // Answering No keeps that change and leaves 300 alone. The box counts lines from 1, hence 2 for
  // index 1.
  commands.ShiftFrames();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Błąd");
  EXPECT_EQ(boxes.shown[0].text, "Błąd w linii : 2\nabc\n\nKontynuować zamianę");
  EXPECT_EQ(Text(), "{110}{}A\nabc\n{300}{}C\n");
}

TEST_F(TextCommandsTest, APromptNamesTheLineAsTheEditorShowsIt) {
  // Time to frames removes the two bare time-0 lines before it reaches the wrong one.
  SetText("0:00:01:a\n0:00:00:\n0:00:00:\nzla linia\n");
  prompt.timeConversions = {{25.0f, 2, {25, 1}}};
  commands.TimeToFrames();
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The wrong line is second in what remains after the removals, but the box must say 4, its place
  // in the text the user still sees.
  EXPECT_EQ(boxes.shown[0].text, "Błąd w linii : 4\nzla linia\n\nKontynuować zamianę");
  EXPECT_EQ(Text(), "{25}{}a\nzla linia\n");
}

TEST_F(TextCommandsTest, FiveFrameShiftWithoutSelectionTakesTheCaretLineAndKeepsTheCaret) {
  SetText("{100}{200}A\n{300}{400}B\n{500}{600}C\n");
  const int caret = editor.document()->findBlockByNumber(1).position() + 4;
  editor.SetSelection(caret, 0);
  commands.NudgeForward();
  EXPECT_EQ(Text(), "{100}{200}A\n{305}{405}B\n{500}{600}C\n");
  EXPECT_EQ(editor.SelStart(), caret);
  EXPECT_EQ(editor.SelLength(), 0);
  EXPECT_GT(display.resyncs, 0);
  commands.NudgeBack();
  commands.NudgeBack();
  // The starts run 305, 300, 295, so the text before the last nudge is also the starting text,
  // which the undo below must give.
  EXPECT_EQ(Text(), "{100}{200}A\n{295}{395}B\n{500}{600}C\n");
  editor.undo();
  EXPECT_EQ(Text(), "{100}{200}A\n{300}{400}B\n{500}{600}C\n");
}

TEST_F(TextCommandsTest, FiveFrameShiftOnASelectionChangesItsLinesAndKeepsTheSelection) {
  SetText("{100}{}A\n{200}{}B\n{300}{}C\n{400}{}D\n");
  const int start = editor.document()->findBlockByNumber(0).position() + 3;
  const int end = editor.document()->findBlockByNumber(2).position() + 2;
  editor.SetSelection(start, end - start);
  commands.NudgeBack();
  EXPECT_EQ(Text(), "{95}{}A\n{195}{}B\n{295}{}C\n{400}{}D\n");
  // The same lines and columns: the shorter number of the first line moves the end by one.
  EXPECT_EQ(editor.SelStart(), start);
  EXPECT_EQ(editor.SelLength(), end - 1 - start);
}

TEST_F(TextCommandsTest, FiveFrameShiftAfterTheLastLineBreakDoesNothing) {
  SetText("{100}{}A\n");
  // The caret stands after the final break, on the empty line that the editor shows there. It
  // holds no subtitle, so the nudge must neither change the text nor report a line in the wrong
  // form.
  editor.SetSelection(editor.TextLength(), 0);
  commands.NudgeForward();
  EXPECT_EQ(Text(), "{100}{}A\n");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TextCommandsTest, TimeToFramesWithoutSelectionDeletesTheClosingLine) {
  SetText("0:00:05:A\n0:00:00:\n");
  prompt.timeConversions = {{25.0f, 2, {25, 1}}};
  commands.TimeToFrames();
  EXPECT_EQ(Text(), "{125}{}A\n");
}

TEST_F(TextCommandsTest, FramesToTimeInStyleOneAddsTheClosingLine) {
  // The text has no final break, so the added closing line has none either.
  SetText("{0}{}A");
  prompt.timeConversions = {{25.0f, 1, {25, 1}}};
  commands.FramesToTime();
  EXPECT_EQ(Text(), "0:00:00:A\n0:00:00:");
}

// Flattens a view into one list, so that a single comparison covers the caret, the selection and
// the scrolling, and a failure prints all six numbers.
std::vector<int> Numbers(const SubtitleEditor::View& v) {
  return {v.anchorLine, v.anchorColumn, v.caretLine, v.caretColumn, v.horizontal, v.vertical};
}

// The caret, the selection and the scrolled place survive a command that rewrites lines, its
// undo and its redo.
TEST_F(TextCommandsTest, ACommandAndItsUndoLeaveTheViewWhereItWas) {
  struct Case {
    const char* name;
    int anchorLine, anchorColumn, caretLine, caretColumn;
  };
  const Case kCases[] = {
      {"caret alone: the whole text changes", 1500, 4, 1500, 4},
      {"selection down", 1500, 2, 1503, 5},
      {"selection up", 1503, 5, 1500, 2},
  };
  QString text;
  for (int i = 0; i < 3000; ++i)
    text += QStringLiteral("{%1}{%2}Linia numer %3 z długim tekstem, który wychodzi za okno\n")
                .arg(i * 100)
                .arg(i * 100 + 50)
                .arg(i);
  // The window is small and the lines are long, so there is something to scroll both ways. It has
  // to be on screen first, as the scroll ranges depend on its layout.
  editor.resize(200, 150);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetText(text);
    SubtitleEditor::View view;
    view.anchorLine = c.anchorLine;
    view.anchorColumn = c.anchorColumn;
    view.caretLine = c.caretLine;
    view.caretColumn = c.caretColumn;
    view.horizontal = 30;
    view.vertical = 1480;
    editor.RestoreView(view);
    // Makes sure that the view was really reached; otherwise the comparisons below would prove
    // nothing about the command.
    ASSERT_EQ(Numbers(editor.SavedView()), Numbers(view));

    prompt.shifts = {{7, true, true}};
    commands.ShiftFrames();
    ASSERT_NE(Text(), text);
    EXPECT_EQ(Numbers(editor.SavedView()), Numbers(view));
    // Undo and redo are sent as key presses, so they take the same way through the editor as the
    // user's own.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Text(), text);
    EXPECT_EQ(Numbers(editor.SavedView()), Numbers(view));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(Text(), text);
    EXPECT_EQ(Numbers(editor.SavedView()), Numbers(view));
  }
}

TEST_F(TextCommandsTest, UndoingTypingStillGoesToTheChange) {
  SetText("{1}{2}a\n{3}{4}b\n{5}{6}c\n");
  editor.SetSelection(0, 0);
  QTest::keyClicks(&editor, "x");
  editor.SetSelection(Text().size(), 0);
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "{1}{2}a\n{3}{4}b\n{5}{6}c\n");
  EXPECT_EQ(editor.SavedView().caretLine, 0);
}

}  // namespace
}  // namespace klatkarz
