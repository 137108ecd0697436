/*
 * Drives the main window through opening, editing and saving subtitles timed by the clock, while
 * the converted text in the editor is counted in frames. A test writes bytes to a file, scripts
 * the replies to the message boxes, the rate dialog and the save dialog, runs an open or a save,
 * then compares the editor text, the boxes shown and the bytes on disk. Replies have to be in
 * place before the command that meets them. The boxes object is replaced between steps so that its
 * count covers one step.
 */
#include <QFileInfo>
#include <QTextBlock>

#include "formats/timed_subtitles.h"
#include "main_window_fixture.h"
#include "recovery/recovery_format.h"

namespace klatkarz {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using Fixture = testing::MainWindowTest;
using testing::ScriptedMessageBoxes;

// At 25 fps 1 s is frame 25, 3 s is frame 75 and 4.52 s is exactly frame 113, so these times
// survive the way to frames and back without rounding.
const QByteArray kSubRip =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Ala ma kota</i>\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,520\r\nPierwszy\r\nDrugi\r\n\r\n";
// The {1}{1} line carries the rate the frames were counted at. The i tags turn into {y:i} and the
// line break inside a block turns into |.
const QString kSubRipAsFrames = "{1}{1}25\n{25}{50}{y:i}Ala ma kota\n{75}{113}Pierwszy|Drugi\n";

// MPL2 counts tenths of a second, so [45] is 4.5 s, which is 112.5 frames at 25 fps and is rounded
// to 113. The slash in front of the text becomes {y:i}.
const QByteArray kMpl2 = "[10][20]/Ala ma kota\r\n[30][45]Pierwszy|Drugi\r\n";
const QString kMpl2AsFrames = "{1}{1}25\n{25}{50}{y:i}Ala ma kota\n{75}{113}Pierwszy|Drugi\n";

// OK on the rate dialog with `rate` typed.
testing::DialogAnswers::Answer Rate(const char* rate) {
  // The lambda copies the pointer, not the characters, so rate has to stay valid until the dialog
  // is answered. The callers here pass string literals.
  return [rate](ParameterDialog& dialog) { dialog.frameRateCombo->setCurrentText(rate); };
}

class TimedFiles : public Fixture {
 protected:
  // Opens `name` holding `bytes` and accepts its conversion at 25 fps.
  void OpenConverted(const QString& name, const QByteArray& bytes) {
    WriteBytes(Path(name), bytes);
    boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
    Answers().answers = {Rate("25.000")};
    Files().OpenSubtitleFile(Path(name));
    // Drops the question met while opening, so that a test counts just the boxes of its own steps.
    boxes = ScriptedMessageBoxes();
  }
  // The first line's text replaced, as a user edit.
  void EditSecondLine(const QString& text) {
    // Blocks count from 0, so block 1 is the line below the {1}{1} rate line. The rate line stays
    // untouched, and a later save still finds 25 fps there.
    QTextCursor cursor(Editor().document()->findBlockByNumber(1));
    cursor.select(QTextCursor::LineUnderCursor);
    cursor.insertText(text);
  }
};

TEST_F(TimedFiles, OpeningOffersTheConversionAsOneUndoStep) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString frames;
    std::string question;
  };
  const Case kCases[] = {
      {"film.srt", kSubRip, kSubRipAsFrames,
       "Plik wydaje się być zapisany w formacie SubRip\nProgram obsługuje wyłącznie format "
       "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?\n\n"
       "Tak: zamień napisy na klatkowe (program zapyta o liczbę klatek na sekundę).\n"
       "Nie: otwórz tekst bez zmian."},
      // MPL2 is told from its content, whatever the name says.
      {"film.txt", kMpl2, kMpl2AsFrames,
       "Plik wydaje się być zapisany w formacie MPL2\nProgram obsługuje wyłącznie format "
       "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?\n\n"
       "Tak: zamień napisy na klatkowe (program zapyta o liczbę klatek na sekundę).\n"
       "Nie: otwórz tekst bez zmian."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(c.name), c.bytes);
    boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
    // The record of dialogs lasts from one case to the next, so it is emptied before the titles of
    // this case are compared.
    Answers().shown.clear();
    Answers().answers = {Rate("25.000")};
    Files().OpenSubtitleFile(Path(c.name));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Pytanie");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.shown[0].text, c.question);
    EXPECT_EQ(Answers().shown, QStringList{"Czas --> Klatka"});
    EXPECT_EQ(Text(), c.frames);
    EXPECT_TRUE(SaveEnabled());
    // A single undo has to bring back the whole text as read and also the unmodified state, which
    // is what disables saving. The editor holds \n where the file has \r\n, hence the replacement
    // in the expected text.
    Editor().undo();
    EXPECT_EQ(Text(), QString::fromUtf8(c.bytes).replace("\r\n", "\n"));
    EXPECT_FALSE(SaveEnabled());
  }
}

TEST_F(TimedFiles, WithoutAVideoTheRateLastTypedIsOffered) {
  Form().Parameters().frameRateCombo->setCurrentText("29.970");
  WriteBytes(Path("film.srt"), kSubRip);
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  QString offered;
  // This answer reads the dialog and changes nothing, so the conversion runs at the rate that was
  // offered.
  Answers().answers = {[&](ParameterDialog& d) { offered = d.frameRateCombo->currentText(); }};
  Files().OpenSubtitleFile(Path("film.srt"));
  EXPECT_EQ(offered, "29.970");
  // At 29.97 fps 1 s is 29.97 frames and 2 s is 59.94, rounded to 30 and 60. The header drops the
  // trailing zero of the typed 29.970.
  EXPECT_TRUE(Text().startsWith("{1}{1}29.97\n{30}{60}"));
}

TEST_F(TimedFiles, DecliningOrCancellingTheConversionKeepsTheFileAsText) {
  // The first pass refuses the conversion at the question. The second accepts it and then gets no
  // reply for the rate, and both have to end with the same plain text.
  for (const auto& answers : {std::deque<MessageAnswer>{MessageAnswer::No},
                              std::deque<MessageAnswer>{MessageAnswer::Yes}}) {
    // The pass before saved the file with a 3 at its end, so the sample has to be written anew.
    WriteBytes(Path("film.srt"), kSubRip);
    boxes = ScriptedMessageBoxes(answers);
    Answers().answers = {};  // the rate dialog, when asked, is cancelled
    Files().OpenSubtitleFile(Path("film.srt"));
    EXPECT_EQ(Text(), QString::fromUtf8(kSubRip).replace("\r\n", "\n"));
    EXPECT_FALSE(SaveEnabled());
    // Not converted: saved as it stands, without a question about its format.
    Editor().moveCursor(QTextCursor::End);
    // The typed character gives the save something to write. All bytes before it have to come back
    // as they were, including the \r\n breaks.
    Type("3");
    boxes = ScriptedMessageBoxes();
    Commands().Run("Zapisz1");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadBytes(Path("film.srt")), kSubRip + "3");
  }
}

TEST_F(TimedFiles, SavingAConvertedFileAsksOnceThenWritesItsFormatBack) {
  OpenConverted("film.srt", kSubRip);
  EditSecondLine("{25}{50}{y:i}Ala ma psa");
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("Zapisz1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Plik „film.srt” jest w formacie SubRip, a napisy są teraz klatkowe.\n\n"
            "Tak: zapisz plik w formacie SubRip.\n"
            "Nie: zapisz napisy klatkowe w innym pliku.\n"
            "Anuluj: nie zapisuj.");
  // replace changes the array it is called on, so it works on a copy of the constant. Only the
  // edited word may differ in the file.
  EXPECT_EQ(ReadBytes(Path("film.srt")), QByteArray(kSubRip).replace("Ala ma kota", "Ala ma psa"));
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(FileName(), Path("film.srt"));

  // The first Yes holds for later saves of this document: no reply is scripted now and no box may
  // appear, yet the file is still SubRip. Frames 50 and 75 at 25 fps give 2 s and 3 s.
  EditSecondLine("{50}{75}Ala");
  boxes = ScriptedMessageBoxes();
  Commands().Run("Zapisz1");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(
      ReadBytes(Path("film.srt")).startsWith("1\r\n00:00:02,000 --> 00:00:03,000\r\nAla\r\n"));
}

TEST_F(TimedFiles, MplTwoIsWrittenBackAsMplTwo) {
  OpenConverted("film.txt", kMpl2);
  EditSecondLine("{25}{50}{y:i}Ala ma psa");
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("Zapisz1");
  // Frame 113 is 4.52 s at 25 fps, or 45.2 tenths, which rounds to 45. The second line therefore
  // keeps its bytes, although 112.5 was rounded up on opening.
  EXPECT_EQ(ReadBytes(Path("film.txt")), QByteArray(kMpl2).replace("kota", "psa"));
}

TEST_F(TimedFiles, NoSavesTheFramesUnderANameOfTheirOwn) {
  OpenConverted("film.srt", kSubRip);
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  // No leads on to the save dialog, which has to propose the same base name with .txt and the
  // frame format. Accepting it moves the document to the new file and leaves the SubRip file as it
  // was.
  dialogs.saveAnswers = {Path("film.txt")};
  Commands().Run("Zapisz1");
  ASSERT_EQ(dialogs.saveOffered, std::vector<QString>{Path("film.txt")});
  EXPECT_EQ(dialogs.saveOfferedFormats, std::vector<SubtitleFormat>{SubtitleFormat::FrameLines});
  EXPECT_EQ(ReadBytes(Path("film.txt")), kSubRipAsFrames.toUtf8().replace("\n", "\r\n"));
  EXPECT_EQ(ReadBytes(Path("film.srt")), kSubRip);
  EXPECT_EQ(FileName(), Path("film.txt"));
  EXPECT_FALSE(SaveEnabled());
  // A frame file now: later saves ask nothing.
  Type("x");
  boxes = ScriptedMessageBoxes();
  Commands().Run("Zapisz1");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TimedFiles, CancelAtTheFormatQuestionWritesNothing) {
  OpenConverted("film.srt", kSubRip);
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel, MessageAnswer::Cancel});
  Commands().Run("Zapisz1");
  EXPECT_EQ(ReadBytes(Path("film.srt")), kSubRip);
  // A cancelled save keeps the document modified, so the changes can still be saved or asked about
  // on closing.
  EXPECT_TRUE(SaveEnabled());
  // Closing asks about the changes; Yes meets the same question, and its Cancel stops closing.
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes, MessageAnswer::Cancel});
  EXPECT_FALSE(Files().QuerySaveChanges());
  EXPECT_EQ(ReadBytes(Path("film.srt")), kSubRip);
}

TEST_F(TimedFiles, SaveAsWritesTheChosenFormatAtTheDocumentsRate) {
  // With a rate header the header's rate is used; without one the rate is asked, and a cancelled
  // rate writes nothing.
  struct Case {
    QByteArray frames;
    std::deque<testing::DialogAnswers::Answer> rate;
    QStringList asked;
    QByteArray written;  // empty: nothing
  };
  // Frames 25 and 50 at 25 fps and frames 24 and 48 at 24 fps are the same 1 s and 2 s, so both
  // written cases expect equal bytes. The last case scripts no reply, which cancels the rate
  // dialog.
  const Case kCases[] = {
      {"{1}{1}25\r\n{25}{50}Ala\r\n", {}, {}, "1\r\n00:00:01,000 --> 00:00:02,000\r\nAla\r\n\r\n"},
      {"{24}{48}Ala\r\n",
       {Rate("24.000")},
       {"Klatka --> Czas"},
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nAla\r\n\r\n"},
      {"{24}{48}Ala\r\n", {}, {"Klatka --> Czas"}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.frames.toStdString());
    // A file left by the case before would make the check for existence meaningless.
    QFile::remove(Path("out.srt"));
    WriteBytes(Path("film.txt"), c.frames);
    boxes = ScriptedMessageBoxes();
    Files().OpenSubtitleFile(Path("film.txt"));
    Answers().shown.clear();
    Answers().answers = c.rate;
    dialogs.saveAnswers = {Path("out.srt")};
    dialogs.saveFormats = {SubtitleFormat::SubRip};
    Commands().Run("ZapiszJako1");
    EXPECT_EQ(Answers().shown, c.asked);
    EXPECT_EQ(QFileInfo::exists(Path("out.srt")), !c.written.isEmpty());
    if (c.written.isEmpty()) {
      // After a cancelled rate the document still belongs to the file it was opened from.
      EXPECT_EQ(FileName(), Path("film.txt"));
      continue;
    }
    EXPECT_EQ(ReadBytes(Path("out.srt")), c.written);
    EXPECT_EQ(FileName(), Path("out.srt"));
    // The format was chosen: saving again writes it without a question.
    Editor().moveCursor(QTextCursor::End);
    Type("x");
    boxes = ScriptedMessageBoxes();
    Commands().Run("Zapisz1");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(ReadBytes(Path("out.srt")).startsWith("1\r\n"));
  }
}

// A SubRip file goes to players and televisions, which read it as UTF-8: Save As presets that
// encoding for it, a frame file keeps the document's, and a chosen one is written; the title
// strip shows what the next save writes.
TEST_F(TimedFiles, SaveAsWritesTheEncodingChosenBesideTheFormat) {
  struct Case {
    const char* name;
    SubtitleFormat format;
    std::optional<TextEncoding> chosen;  // none: as preset
    QByteArray written;
    QString strip;
  };
  // The same text is expected as single bytes in Windows-1250 and as two-byte sequences in UTF-8.
  // A hex escape takes in every hex digit that follows it, so a digit or a letter from a to f put
  // right after one would change the byte.
  const Case kCases[] = {
      {"out.srt", SubtitleFormat::SubRip, std::nullopt,
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n\r\n",
       "SubRip, UTF-8 "},
      {"out.txt", SubtitleFormat::Mpl2, std::nullopt,
       "[10][20]Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n", "MPL2, UTF-8 "},
      {"out.srt", SubtitleFormat::SubRip, TextEncoding::Windows1250,
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nZa\xBF\xF3\xB3\xE6\r\n\r\n", "SubRip, Windows-1250 "},
      {"out.sub", SubtitleFormat::FrameLines, std::nullopt,
       "{1}{1}25\r\n{25}{50}Za\xBF\xF3\xB3\xE6\r\n", "Windows-1250 "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case saves the document under another name, so the Windows-1250 source is written and
    // opened again to start from the same encoding.
    WriteBytes(Path("film.txt"), "{1}{1}25\r\n{25}{50}Za\xBF\xF3\xB3\xE6\r\n");
    boxes = ScriptedMessageBoxes();
    Files().OpenSubtitleFile(Path("film.txt"));
    ASSERT_EQ(Form().Window().Title()->EncodingLabel()->text(), "Windows-1250 ");
    QFile::remove(Path(c.name));
    dialogs.saveAnswers = {Path(c.name)};
    dialogs.saveFormats = {c.format};
    if (c.chosen)
      dialogs.saveEncodings = {*c.chosen};
    Commands().Run("ZapiszJako1");
    EXPECT_EQ(ReadBytes(Path(c.name)), c.written);
    EXPECT_EQ(Form().Window().Title()->EncodingLabel()->text(), c.strip);
    EXPECT_FALSE(SaveEnabled());
  }
}

TEST_F(TimedFiles, SaveAsOffersTheFormatTheFileIsIn) {
  OpenConverted("film.srt", kSubRip);
  dialogs.saveAnswers = {""};
  Commands().Run("ZapiszJako1");
  // The document came from a SubRip file, so that format is proposed although the editor holds
  // frame lines.
  EXPECT_EQ(dialogs.saveOfferedFormats, std::vector<SubtitleFormat>{SubtitleFormat::SubRip});
}

TEST_F(TimedFiles, BlocksThatDoNotParseAreKeptAndReportedOnce) {
  // The second block has a broken arrow and the fourth has no number, while the blocks between
  // them are sound. One bad block must not stop the conversion of the next.
  const QByteArray broken =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nAla\r\n\r\n"
      "2\r\n00:00:03,000 -> 00:00:04,000\r\nZła strzałka\r\n\r\n"
      "3\r\n00:00:05,000 --> 00:00:06,000\r\nKot\r\n\r\n"
      "x\r\n00:00:07,000 --> 00:00:08,000\r\nBez numeru\r\n";
  WriteBytes(Path("film.srt"), broken);
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Answers().answers = {Rate("25.000")};
  Files().OpenSubtitleFile(Path("film.srt"));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].caption, "Ostrzeżenie");
  // The message names the line each bad block starts on, counted from 1 in the file: four lines
  // for the first block put the second at 5, and two more blocks of four put the last at 13.
  EXPECT_EQ(boxes.shown[1].text, KeptAsTextMessage({5, 13}));
  EXPECT_TRUE(Text().contains("Zła strzałka"));
  // 5 s and 6 s at 25 fps are frames 125 and 150, which shows that converting went on after the
  // bad block.
  EXPECT_TRUE(Text().contains("{125}{150}Kot"));
  EXPECT_TRUE(Text().contains("Bez numeru"));
}

TEST_F(TimedFiles, AFrameBackupOfASubRipFileAsksBeforeWritingSubRip) {
  WriteBytes(Path("film.srt"), kSubRip);
  recovery::RecoveryContents backup;
  backup.path = Path("film.srt").toStdString();
  backup.encoding = "utf-8";
  // The backup holds frame lines under the path of a SubRip file, so the first save has to ask
  // before it replaces that file. Its rate line supplies the 25 fps, and no rate reply is needed.
  backup.text = "{1}{1}25\r\n{25}{50}Ala\r\n";
  Files().RestoreFromBackup(backup);
  boxes = ScriptedMessageBoxes({MessageAnswer::Yes});
  Commands().Run("Zapisz1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.starts_with("Plik „film.srt” jest w formacie SubRip"));
  EXPECT_EQ(ReadBytes(Path("film.srt")), "1\r\n00:00:01,000 --> 00:00:02,000\r\nAla\r\n\r\n");
}

}  // namespace
}  // namespace klatkarz
