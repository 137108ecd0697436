/*
 * Takes Polish subtitles through files in six encoding forms: Qt's encoders make the bytes, the
 * program opens, edits and saves them, and the result is compared byte for byte. Some tests call
 * the file functions directly, others work through the main window with its scripted dialogs. They
 * share one table of forms and the helpers that turn sample text into a file's contents. Inside
 * the program the text has plain LF breaks, so the saved files also show whether the original
 * breaks were kept.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTest>

#include "app/editor_lines.h"
#include "app/file_commands.h"
#include "app/subtitle_file_io.h"
#include "main_window_fixture.h"

namespace klatkarz::testing {
namespace {

// The same Polish subtitles in every encoding a file may come in (only characters all of them
// hold); the bytes come from Qt's own encoders, not from the program's.
const char* const kSubtitles[] = {
    "{100}{150}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ",
    "{200}{}Łódź, Śląsk i Źródło",
    "{300}{360}\"Cześć\" - powiedział.",
};

// When codePage is set it selects the encoder and qtEncoding is ignored. The expected value is
// what the program must report after opening the file.
struct EncodingForm {
  const char* name;
  QStringConverter::Encoding qtEncoding;  // Latin1 stands for "by name" below
  const char* codePage;                   // for the single-byte forms
  bool mark;
  TextEncoding expected;
};

// Tests pick rows by index, 0 to 3 for Windows-1250, ISO-8859-2, UTF-8 and UTF-8 with a mark, so
// the order has to stay; add new forms at the end.
const EncodingForm kForms[] = {
    {"windows-1250", QStringConverter::Latin1, "windows-1250", false, TextEncoding::Windows1250},
    {"iso-8859-2", QStringConverter::Latin1, "ISO-8859-2", false, TextEncoding::Iso88592},
    {"utf-8", QStringConverter::Utf8, nullptr, false, TextEncoding::Utf8},
    {"utf-8 with mark", QStringConverter::Utf8, nullptr, true, TextEncoding::Utf8WithMark},
    {"utf-16 le", QStringConverter::Utf16LE, nullptr, true, TextEncoding::Utf16Le},
    {"utf-16 be", QStringConverter::Utf16BE, nullptr, true, TextEncoding::Utf16Be},
};

// Which code pages can be had by name depends on how Qt was built, so an encoder that could not be
// made is reported with the form's name.
QByteArray Encode(const EncodingForm& form, const QString& text) {
  QStringEncoder encoder =
      form.codePage ? QStringEncoder(form.codePage) : QStringEncoder(form.qtEncoding);
  EXPECT_TRUE(encoder.isValid()) << form.name;
  return QByteArray(encoder.encode(text));
}

// The mark is U+FEFF put through the form's own encoding: EF BB BF in UTF-8, FF FE in UTF-16 LE,
// FE FF in UTF-16 BE. QStringEncoder writes no mark by default, so there is only this one.
QByteArray FileBytes(const EncodingForm& form, const QString& text) {
  QByteArray bytes;
  if (form.mark)
    bytes = Encode(form, QString(QChar(0xFEFF)));
  return bytes + Encode(form, text);
}

// Puts the break after each subtitle, the last one too. The count must not go beyond three, the
// size of kSubtitles.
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
    // Sends one event for each UTF-16 unit, which is enough for the characters typed here; one
    // outside the basic plane would arrive as two halves.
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
      const QByteArray bytes = FileBytes(form, Lines(lineBreak));
      WriteBytes(Path("in.txt"), bytes);

      // The loaded text has LF whichever break the file used, so it cannot by itself tell the
      // writer what to put back; the other loaded fields go along with it.
      const LoadedSubtitles loaded = ReadSubtitleFile(Path("in.txt"));
      EXPECT_EQ(loaded.encoding, form.expected);
      EXPECT_EQ(loaded.text, expected);
      WriteSubtitleFile(Path("out.txt"), loaded.text, loaded.original, loaded.encoding,
                        loaded.tail);
      EXPECT_EQ(ReadBytes(Path("out.txt")), bytes);

      // Through the window: shown alike, saved back alike, and an edited document keeps its
      // encoding, its mark and its breaks for the lines nobody touched.
      Files().OpenSubtitleFile(Path("in.txt"));
      EXPECT_EQ(Text(), expected);
      // The text ends in a break, so the cursor lands on the empty last line and the typed
      // subtitle becomes line four. It gets no break of its own, and the expected bytes have none
      // either.
      Editor().moveCursor(QTextCursor::End);
      TypeText(QString::fromUtf8("{400}{}Już"));
      Files().SaveDocument();
      EXPECT_EQ(ReadBytes(Path("in.txt")),
                FileBytes(form, Lines(lineBreak) + QString::fromUtf8("{400}{}Już")));
    }
  }
}

// The mark must not reach the text: with U+FEFF in front, the first line would no longer begin
// with its brace. A shift by 10 turns {100}{150} into {110}{160}, {200} into {210}, and leaves the
// empty end field empty.
TEST_F(FileEncodings, AFrameCommandShiftsTheFirstLineOfAFileWithAMark) {
  ShownForm();
  const EncodingForm& utf8WithMark = kForms[3];
  WriteBytes(Path("mark.txt"), FileBytes(utf8WithMark, Lines("\r\n", 2)));
  Files().OpenSubtitleFile(Path("mark.txt"));
  Reactivate();
  // Has to be queued before the key press, because the dialog takes its answer while it is being
  // shown and is cancelled if there is none.
  Answers().answers = {[](ParameterDialog& d) { d.EditFrm->setText("10"); }};
  QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(Text(), QString::fromUtf8("{110}{160}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\n"
                                      "{210}{}Łódź, Śląsk i Źródło\n"));
  Files().SaveDocument();
  EXPECT_EQ(ReadBytes(Path("mark.txt")),
            FileBytes(utf8WithMark, QString::fromUtf8("{110}{160}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ "
                                                      "JAŹŃ\r\n{210}{}Łódź, Śląsk i Źródło\r\n")));
}

TEST_F(FileEncodings, DisplayLengthCountsCharactersInAUtf8Document) {
  // The same line gives the same end frame whether its letters take one byte or two.
  ShownForm();
  const QString line = QString::fromUtf8("{100}{}Zażółć gęślą jaźń źdźbło żółw\n");
  QString results[2];
  for (int i = 0; i < 2; ++i) {
    // The first pass uses Windows-1250, the second UTF-8 without a mark.
    const EncodingForm& form = kForms[i == 0 ? 0 : 2];
    WriteBytes(Path("len.txt"), FileBytes(form, line));
    Files().OpenSubtitleFile(Path("len.txt"));
    // If both files were opened in the same encoding, equal results would prove nothing.
    ASSERT_EQ(Editor().Encoding(), form.expected);
    Reactivate();
    // The length is made to depend on the text, and the cap is off so that it cannot even out a
    // difference between the two results.
    Answers().answers = {[](ParameterDialog& d) {
      d.EditShowFrm->setText("100");
      d.CheckBoxOverwrite->setChecked(true);
      d.CheckBoxNa100->setChecked(true);
      d.CheckBoxNieWieksze->setChecked(false);
    }};
    QTest::keyClick(&Editor(), Qt::Key_W, Qt::ControlModifier);
    results[i] = Text();
  }
  // Two runs that both left the line alone would also be equal, so the command must be seen to
  // have changed it.
  EXPECT_NE(results[0], line);
  EXPECT_EQ(results[1], results[0]);
}

// A character the encoding lacks is replaced as it is typed: ñ by its plain letter n, ☺ by a
// question mark. The quotes „” are missing from ISO-8859-2 and become two question marks, while
// UTF-8 keeps everything.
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
    // The ą gives the file a byte that tells the encodings apart: B9 in Windows-1250, B1 in
    // ISO-8859-2, C4 85 in UTF-8. Plain ASCII would be the same in all three.
    WriteBytes(Path("t.txt"), FileBytes(c.form, QString::fromUtf8("{1}{}ą\n")));
    Files().OpenSubtitleFile(Path("t.txt"));
    Editor().moveCursor(QTextCursor::End);
    TypeText(QString::fromUtf8(c.typed));
    EXPECT_EQ(Text(), QString::fromUtf8("{1}{}ą\n") + QString::fromUtf8(c.shown));
  }
}

TEST_F(FileEncodings, ANewDocumentIsWindows1250) {
  // A UTF-8 file is opened first, so that the new document has to drop that encoding and not
  // merely start without one. The saved ż is then the single byte BF, where UTF-8 would give C5
  // BC.
  WriteBytes(Path("u.txt"), FileBytes(kForms[2], Lines("\n", 1)));
  Files().OpenSubtitleFile(Path("u.txt"));
  Files().NewDocument();
  TypeText(QString::fromUtf8("Już"));
  dialogs.saveAnswers = {Path("new.txt")};
  Files().SaveDocument();
  EXPECT_EQ(ReadBytes(Path("new.txt")), QByteArray("Ju\xBF"));
}

TEST_F(FileEncodings, BytesInvalidInTheEncodingComeBackUnchanged) {
  // A file read as UTF-8 with stray Windows-1250 bytes in one line: that line, untouched, keeps
  // them, while another line is added.
  const QByteArray bytes = "{1}{}Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n{2}{}b\xB3\xB9\x64\n{3}{}c\n";
  WriteBytes(Path("bad.txt"), bytes);
  // The encoding is passed in rather than detected, because B3 B9 in the second line is not valid
  // UTF-8.
  const LoadedSubtitles loaded = ReadSubtitleFile(Path("bad.txt"), TextEncoding::Utf8);
  ASSERT_EQ(loaded.encoding, TextEncoding::Utf8);
  EXPECT_EQ(loaded.text.section(u'\n', 0, 0), QString::fromUtf8("{1}{}Zażółć"));
  // Decoded text cannot carry the stray bytes, so they have to come from loaded.original, for a
  // line recognised as unchanged.
  WriteSubtitleFile(Path("bad.txt"), loaded.text + "{4}{}d", loaded.original, loaded.encoding);
  EXPECT_EQ(ReadBytes(Path("bad.txt")), bytes + "{4}{}d");
}

}  // namespace
}  // namespace klatkarz::testing
