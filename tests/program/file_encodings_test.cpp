/*
 * Checks that subtitle files keep their encoding, byte order mark and line breaks from opening
 * through editing to saving. Expected bytes are built with Qt's encoders by Encode and FileBytes,
 * written to disk, and then opened either directly with ReadSubtitleFile or through the main
 * window. The window tests compare the shown text, the menu and the encoding strip, then the saved
 * bytes. FileEncodings adds typing to the window fixture, and EncodingChoice builds on it for the
 * menu entries that change the encoding or read the file again. Message boxes and dialogs are
 * answered by scripts that must be set before the command that opens them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>
#include <QTextBlock>

#include "document/document_files.h"
#include "document/subtitle_file_io.h"
#include "editor/editor_lines.h"
#include "main_window_fixture.h"
#include "scripted_message_boxes.h"
#include "settings/settings.h"

namespace klatkarz::testing {
namespace {

// The same Polish subtitles in every encoding a file may come in (only characters all of them
// hold); the bytes come from Qt's own encoders, not from the program's.
const char* const kSubtitles[] = {
    "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ",
    "{200}{}Łódź, Śląsk i Źródło",
    "{300}{360}\"Cześć\" - powiedział.",
};

// When codePage is set the encoder is looked up by that name and qtEncoding is ignored; otherwise
// qtEncoding decides. The mark is a property of the file, not of the encoder, so FileBytes adds
// it.
struct EncodingForm {
  const char* name;
  QStringConverter::Encoding qtEncoding;  // Latin1 stands for "by name" below
  const char* codePage;                   // for the single-byte forms
  bool mark;
  TextEncoding expected;
};

// The order matters: tests take forms by index (0 Windows-1250, 1 ISO-8859-2, 2 UTF-8, 3 UTF-8
// with mark), and the strip and menu test keeps lists parallel to this one. Put new forms at the
// end and extend those lists.
const EncodingForm kForms[] = {
    {"windows-1250", QStringConverter::Latin1, "windows-1250", false, TextEncoding::Windows1250},
    {"iso-8859-2", QStringConverter::Latin1, "ISO-8859-2", false, TextEncoding::Iso88592},
    {"utf-8", QStringConverter::Utf8, nullptr, false, TextEncoding::Utf8},
    {"utf-8 with mark", QStringConverter::Utf8, nullptr, true, TextEncoding::Utf8WithMark},
    {"utf-16 le", QStringConverter::Utf16LE, nullptr, true, TextEncoding::Utf16Le},
    {"utf-16 be", QStringConverter::Utf16BE, nullptr, true, TextEncoding::Utf16Be},
};

QByteArray Encode(const EncodingForm& form, const QString& text) {
  QStringEncoder encoder =
      form.codePage ? QStringEncoder(form.codePage) : QStringEncoder(form.qtEncoding);
  // Qt's support for code pages given by name depends on how Qt was built, so a missing one is
  // reported here under the form's name. EXPECT is used because ASSERT cannot return from a
  // function that gives a value.
  EXPECT_TRUE(encoder.isValid()) << form.name;
  return QByteArray(encoder.encode(text));
}

QByteArray FileBytes(const EncodingForm& form, const QString& text) {
  QByteArray bytes;
  // The encoder writes no mark by default, so U+FEFF is encoded as a character of its own: EF BB
  // BF in UTF-8, FF FE in UTF-16 LE, FE FF in UTF-16 BE.
  if (form.mark)
    bytes = Encode(form, QString(QChar(0xFEFF)));
  return bytes + Encode(form, text);
}

// Each line gets the break, the last one too, so the text ends with one. The count must not exceed
// the three entries of kSubtitles.
QString Lines(const char* lineBreak, int count = 3) {
  QString text;
  for (int i = 0; i < count; ++i)
    text += QString::fromUtf8(kSubtitles[i]) + QString::fromLatin1(lineBreak);
  return text;
}

class FileEncodings : public MainWindowTest {
 protected:
  // Key presses carrying any characters, as a keyboard layout with them sends.
  void TypeText(const QString& text) {
    // One event goes out for each UTF-16 unit, so a character beyond U+FFFF would arrive as two
    // presses; those used here, ☺ included, fit in one.
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&Editor(), &press);
    }
  }
};

TEST_F(FileEncodings, EveryFormOpensToTheSameTextAndSavesBackByteForByte) {
  const QString expected = Lines("\n");
  for (const EncodingForm& form : kForms) {
    for (const char* lineBreak : {"\r\n", "\n"}) {
      SCOPED_TRACE(std::string(form.name) + (lineBreak[0] == '\r' ? " CR LF" : " LF"));
      // Only the bytes differ between the passes; the text expected from reading has LF breaks in
      // both.
      const QByteArray bytes = FileBytes(form, Lines(lineBreak));
      WriteBytes(Path("in.txt"), bytes);

      const LoadedSubtitles loaded = ReadSubtitleFile(Path("in.txt"));
      EXPECT_EQ(loaded.encoding, form.expected);
      EXPECT_EQ(loaded.text, expected);
      // The text holds LF alone, so the CR LF breaks of the first pass must come back from what is
      // passed beside it.
      WriteSubtitleFile(Path("out.txt"), loaded.text, loaded.original, loaded.encoding,
                        loaded.tail);
      EXPECT_EQ(ReadBytes(Path("out.txt")), bytes);

      // Through the window: shown alike, saved back alike, and an edited document keeps its
      // encoding, its mark and its breaks for the lines nobody touched.
      Files().OpenSubtitleFile(Path("in.txt"));
      EXPECT_EQ(Text(), expected);
      // The file ends with a break, so the end of the document is an empty line; the new subtitle
      // goes there and, without a break of its own, ends the saved file.
      Editor().moveCursor(QTextCursor::End);
      TypeText(QString::fromUtf8("{400}{}Już"));
      Files().SaveDocument();
      EXPECT_EQ(ReadBytes(Path("in.txt")),
                FileBytes(form, Lines(lineBreak) + QString::fromUtf8("{400}{}Już")));
    }
  }
}

TEST_F(FileEncodings, AFrameCommandShiftsTheFirstLineOfAFileWithAMark) {
  ShownForm();
  const EncodingForm& utf8WithMark = kForms[3];
  // A mark left in the text would stand before the first "{", and the shift could miss that line.
  // With 10 added, {100}{150} becomes {110}{160}, and the empty end in {200}{} stays empty.
  WriteBytes(Path("mark.txt"), FileBytes(utf8WithMark, Lines("\r\n", 2)));
  Files().OpenSubtitleFile(Path("mark.txt"));
  Reactivate();
  Answers().answers = {[](ParameterDialog& d) { d.shiftField->setText("10"); }};
  QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(Text(), QString::fromUtf8("{110}{160}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
                                      "{210}{}Łódź, Śląsk i Źródło\n"));
  Files().SaveDocument();
  // The shift changed both lines, yet they keep CR LF, and the mark is written once, at the front.
  EXPECT_EQ(ReadBytes(Path("mark.txt")),
            FileBytes(utf8WithMark, QString::fromUtf8("{110}{160}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ "
                                                      "JAŹŃ\r\n{210}{}Łódź, Śląsk i Źródło\r\n")));
}

TEST_F(FileEncodings, ASelectionTakesInTheSameLinesInAUtf8Document) {
  // The editor counts characters; a line of two-byte letters must not make the range slip.
  ShownForm();
  WriteBytes(Path("sel.txt"), FileBytes(kForms[2], Lines("\n")));
  Files().OpenSubtitleFile(Path("sel.txt"));
  Reactivate();
  // Positions in a QTextDocument count UTF-16 units. The first line holds 18 letters that take two
  // bytes in UTF-8, so a byte offset for the second line would be 18 too large.
  const int second = Editor().document()->findBlockByNumber(1).position();
  const int third = Editor().document()->findBlockByNumber(2).position();
  Editor().SetSelection(second, third - second + 2);
  Answers().answers = {[](ParameterDialog& d) { d.shiftField->setText("10"); }};
  QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Text(),
            QString(Lines("\n")).replace("{200}{}", "{210}{}").replace("{300}{360}", "{310}{370}"));
}

TEST_F(FileEncodings, DisplayLengthCountsCharactersInAUtf8Document) {
  // The same line gives the same end frame whether its letters take one byte or two.
  ShownForm();
  const QString line = QString::fromUtf8("{100}{}Zażółć gęślą jaźń źdźbło żółw\n");
  QString results[2];
  for (int i = 0; i < 2; ++i) {
    const EncodingForm& form = kForms[i == 0 ? 0 : 2];
    WriteBytes(Path("len.txt"), FileBytes(form, line));
    Files().OpenSubtitleFile(Path("len.txt"));
    // Were both files read in the same encoding, equal results would prove nothing, so the
    // encoding is checked before the command runs.
    ASSERT_EQ(Editor().Encoding(), form.expected);
    Reactivate();
    Answers().answers = {[](ParameterDialog& d) {
      d.displayLengthField->setText("100");
      d.overwriteEndFrames->setChecked(true);
      d.lengthByText->setChecked(true);
      d.keepBeforeNextSubtitle->setChecked(false);
    }};
    QTest::keyClick(&Editor(), Qt::Key_W, Qt::ControlModifier);
    results[i] = Text();
  }
  // Two untouched texts would be equal as well; this shows that the command did change the line.
  EXPECT_NE(results[0], line);
  EXPECT_EQ(results[1], results[0]);
}

TEST_F(FileEncodings, TypingKeepsWhatTheEncodingCanHold) {
  const struct {
    const EncodingForm& form;
    const char* typed;
    const char* shown;
  } cases[] = {
      {kForms[0], "ñ ☺ ż", "n ? ż"},
      {kForms[1], "ñ ☺ ż „”", "n ? ż ??"},
      {kForms[2], "ñ ☺ ż „”", "ñ ☺ ż „”"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.name);
    // The letter ą is there because a file of plain ASCII has the same bytes in all three
    // encodings, which would leave nothing to tell them apart by.
    WriteBytes(Path("t.txt"), FileBytes(c.form, QString::fromUtf8("{1}{}ą\n")));
    Files().OpenSubtitleFile(Path("t.txt"));
    Editor().moveCursor(QTextCursor::End);
    TypeText(QString::fromUtf8(c.typed));
    EXPECT_EQ(Text(), QString::fromUtf8("{1}{}ą\n") + QString::fromUtf8(c.shown));
  }
}

TEST_F(FileEncodings, ANewDocumentIsWindows1250) {
  // A UTF-8 file is opened first, so a new document that merely kept the previous encoding would
  // fail: ż must be saved as the single byte BF, not as C5 BC.
  WriteBytes(Path("u.txt"), FileBytes(kForms[2], Lines("\n", 1)));
  Files().OpenSubtitleFile(Path("u.txt"));
  Files().NewDocument();
  TypeText(QString::fromUtf8("Już"));
  dialogs.saveAnswers = {Path("new.txt")};
  Files().SaveDocument();
  EXPECT_EQ(ReadBytes(Path("new.txt")), QByteArray("Ju\xBF"));
}

// NewFileEncoding in the settings chooses another encoding for new documents.
TEST_F(FileEncodings, ASettingChoosesTheEncodingOfANewDocument) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  // The setting is written before the window is shown, so it is in place when the new document is
  // made.
  WriteBytes(SettingsFilePath(), "[Settings]\nNewFileEncoding=utf-8-bom\n");
  ShownForm();
  Files().NewDocument();
  TypeText(QString::fromUtf8("Już"));
  dialogs.saveAnswers = {Path("new.txt")};
  Files().SaveDocument();
  // EF BB BF is the mark, and C5 BC is ż in UTF-8.
  EXPECT_EQ(ReadBytes(Path("new.txt")), QByteArray("\xEF\xBB\xBFJu\xC5\xBC"));
}

TEST_F(FileEncodings, BytesInvalidInTheEncodingComeBackUnchanged) {
  // A file read as UTF-8 with stray Windows-1250 bytes in one line: that line, untouched, keeps
  // them, while another line is added.
  const QByteArray bytes = "{1}{}Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n{2}{}b\xB3\xB9\x64\n{3}{}c\n";
  // In the bytes above, \x64 is the letter d; written plainly it would be read as another digit of
  // the hex escape before it.
  WriteBytes(Path("bad.txt"), bytes);
  // The encoding is named because bytes that are not valid UTF-8 might otherwise be taken for
  // another encoding.
  const LoadedSubtitles loaded = ReadSubtitleFile(Path("bad.txt"), TextEncoding::Utf8);
  ASSERT_EQ(loaded.encoding, TextEncoding::Utf8);
  EXPECT_EQ(loaded.text.section(u'\n', 0, 0), QString::fromUtf8("{1}{}Zażółć"));
  // B3 and B9 have no meaning in UTF-8, so the decoded text cannot give them back; they have to
  // come from loaded.original, matched to the untouched second line.
  WriteSubtitleFile(Path("bad.txt"), loaded.text + "{4}{}d", loaded.original, loaded.encoding);
  EXPECT_EQ(ReadBytes(Path("bad.txt")), bytes + "{4}{}d");
}

// The "Kodowanie" entries, in menu order, and the label each encoding shows.
const char* const kEncodingEntries[] = {"KodowanieWindows1250", "KodowanieIso88592",
                                        "KodowanieUtf8", "KodowanieUtf8Bom", "KodowanieUtf16"};

class EncodingChoice : public FileEncodings {
 protected:
  // The entry that carries the check mark; empty when none or more than one do.
  std::string CheckedEntry() {
    // Counting the marks catches two checked entries at once, which returning the first one found
    // would hide.
    std::string checked;
    int count = 0;
    for (const char* name : kEncodingEntries) {
      if (Commands().IsChecked(name)) {
        checked = name;
        ++count;
      }
    }
    return count == 1 ? checked : std::string();
  }
  // The whole text replaced as an edit would, so the document counts as changed.
  void EditTo(const QString& text) {
    // An insertion through a cursor is an undoable edit. setPlainText would clear the undo history
    // and the changed state, and the save tests need that state.
    QTextCursor cursor(Editor().document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
  }
  QString StripText() { return Form().Window().EncodingStripLabel()->text().trimmed(); }
  void Open(const EncodingForm& form, const QString& text) {
    WriteBytes(Path("f.txt"), FileBytes(form, text));
    Files().OpenSubtitleFile(Path("f.txt"));
  }
};

TEST_F(EncodingChoice, TheStripAndTheMenuShowTheEncodingOfEachOpenedFile) {
  Form();
  EXPECT_EQ(StripText(), "Windows-1250");
  EXPECT_EQ(CheckedEntry(), "KodowanieWindows1250");
  // Both lists run parallel to kForms. The two UTF-16 byte orders share one label and one menu
  // entry, so six forms map to five entries.
  const char* const strips[] = {"Windows-1250", "ISO-8859-2", "UTF-8",
                                "UTF-8 z BOM",  "UTF-16",     "UTF-16"};
  const char* const entries[] = {"KodowanieWindows1250", "KodowanieIso88592", "KodowanieUtf8",
                                 "KodowanieUtf8Bom",     "KodowanieUtf16",    "KodowanieUtf16"};
  for (std::size_t i = 0; i < std::size(kForms); ++i) {
    SCOPED_TRACE(kForms[i].name);
    Open(kForms[i], Lines("\n"));
    EXPECT_EQ(StripText(), QString::fromUtf8(strips[i]));
    EXPECT_EQ(CheckedEntry(), entries[i]);
  }
  Files().NewDocument();
  EXPECT_EQ(StripText(), "Windows-1250");
  EXPECT_EQ(CheckedEntry(), "KodowanieWindows1250");
}

TEST_F(EncodingChoice, AChosenEncodingIsTheOneTheNextSaveWrites) {
  Open(kForms[0], Lines("\r\n"));
  Commands().Action("KodowanieUtf8Bom")->trigger();
  EXPECT_EQ(CheckedEntry(), "KodowanieUtf8Bom");
  EXPECT_EQ(StripText(), "UTF-8 z BOM");
  // Not a character was edited, but the file on disk no longer matches the chosen encoding, so
  // saving must be possible.
  EXPECT_TRUE(SaveEnabled());
  EXPECT_TRUE(boxes.shown.empty());
  Files().SaveDocument();
  EXPECT_EQ(ReadBytes(Path("f.txt")), FileBytes(kForms[3], Lines("\r\n")));
  // And back to a single-byte one, which holds every character of this text without asking.
  Commands().Action("KodowanieIso88592")->trigger();
  EXPECT_TRUE(boxes.shown.empty());
  Files().SaveDocument();
  EXPECT_EQ(ReadBytes(Path("f.txt")), FileBytes(kForms[1], Lines("\r\n")));
}

TEST_F(EncodingChoice, ANarrowerEncodingAsksAndListsWhatItCannotHold) {
  const QString text = QString::fromUtf8("{1}{}Zażółć\n{2}{}„Tak” ☺ €\n{3}{}☺ ñ\n");
  // ISO-8859-2 lacks „, ”, ☺, € and ñ. Yes moves to UTF-8 instead, No goes on with replaced
  // characters, and Cancel leaves the document in the UTF-8 with mark it was opened in.
  struct Case {
    MessageAnswer answer;
    const char* entry;  // checked after the answer
    const char* shown;  // the text after the answer
  } cases[] = {
      {MessageAnswer::Yes, "KodowanieUtf8", "{1}{}Zażółć\n{2}{}„Tak” ☺ €\n{3}{}☺ ñ\n"},
      {MessageAnswer::No, "KodowanieIso88592", "{1}{}Zażółć\n{2}{}?Tak? ? ?\n{3}{}? n\n"},
      {MessageAnswer::Cancel, "KodowanieUtf8Bom", "{1}{}Zażółć\n{2}{}„Tak” ☺ €\n{3}{}☺ ñ\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Open(kForms[3], text);
    // The script is replaced after the file is open, so the count below covers just what the menu
    // entry asks.
    boxes = ScriptedMessageBoxes({c.answer});
    Commands().Action("KodowanieIso88592")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Pytanie");
    const QString asked = QString::fromStdString(boxes.shown[0].text);
    EXPECT_TRUE(asked.contains("ISO-8859-2")) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QString::fromUtf8("„☺” w linii 2"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QString::fromUtf8("„ñ” w linii 3"))) << asked.toStdString();
    // ISO-8859-2 holds ż, so the question must not list it, even though the text contains it.
    EXPECT_FALSE(asked.contains(QString::fromUtf8("„ż”"))) << asked.toStdString();
    EXPECT_EQ(CheckedEntry(), c.entry);
    EXPECT_EQ(Text(), QString::fromUtf8(c.shown));
  }
  // The replaced characters are one undo step, and what the file gets is what was shown.
  Open(kForms[3], text);
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  Commands().Action("KodowanieIso88592")->trigger();
  Files().SaveDocument();
  EXPECT_EQ(ReadBytes(Path("f.txt")),
            FileBytes(kForms[1], QString::fromUtf8("{1}{}Zażółć\n{2}{}?Tak? ? ?\n{3}{}? n\n")));
  // The save in between must not clear the history: one undo brings back every replaced character
  // together.
  Editor().undo();
  EXPECT_EQ(Text(), text);
}

TEST_F(EncodingChoice, ReadingAgainAsksAboutChangesThenUsesTheChosenEncoding) {
  Open(kForms[2], Lines("\n", 1));  // UTF-8
  Editor().moveCursor(QTextCursor::End);
  TypeText("x");
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  Commands().Run("WczytajWindows1250");
  EXPECT_EQ(boxes.shown.size(), 1u);
  // Cancel must leave both the encoding and the typed x as they were.
  EXPECT_EQ(StripText(), "UTF-8");
  EXPECT_TRUE(Text().endsWith("x"));

  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  // The file is read again from disk, so the x is gone. The bytes of żółć, C5 BC C3 B3 C5 82 C4
  // 87, show in Windows-1250 as ĹĽ Ăł Ĺ‚ Ä‡.
  Commands().Run("WczytajWindows1250");
  EXPECT_EQ(StripText(), "Windows-1250");
  EXPECT_EQ(CheckedEntry(), "KodowanieWindows1250");
  // Each Polish letter is two bytes of UTF-8, shown as two Windows-1250 characters.
  EXPECT_TRUE(Text().startsWith(QString::fromUtf8("{100}{150}ZaĹĽĂłĹ‚Ä‡"))) << Text().toStdString();
  // A fresh reading counts as unchanged, even in another encoding, so there is nothing to save.
  EXPECT_FALSE(SaveEnabled());
}

TEST_F(EncodingChoice, ChangedLinesWithUnreadableBytesAreNamedBeforeSaving) {
  const QByteArray bytes = "{1}{}a\xB3\n{2}{}b\n{3}{}c\xB9\n";
  WriteBytes(Path("w.txt"), bytes);
  Files().OpenSubtitleFile(Path("w.txt"));
  Commands().Run("WczytajUtf8");
  ASSERT_EQ(StripText(), "UTF-8");
  // Line 2 changed: nothing lost, no question.
  EditTo(Text().replace("{2}{}b", "{2}{}B"));
  Files().SaveDocument();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(ReadBytes(Path("w.txt")), "{1}{}a\xB3\n{2}{}B\n{3}{}c\xB9\n");
  // Lines 1 and 3 changed: they are named, and No writes nothing.
  EditTo(Text().replace("{1}{}", "{10}{}").replace("{3}{}", "{30}{}"));
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  Files().SaveDocument();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(boxes.shown[0].text).contains("linie 1, 3"))
      << boxes.shown[0].text;
  // The refused save leaves the file as the earlier save wrote it, and the document still counts
  // as changed.
  EXPECT_EQ(ReadBytes(Path("w.txt")), "{1}{}a\xB3\n{2}{}B\n{3}{}c\xB9\n");
  EXPECT_TRUE(SaveEnabled());
}

}  // namespace
}  // namespace klatkarz::testing
