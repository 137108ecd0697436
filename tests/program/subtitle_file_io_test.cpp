/*
 * Checks that subtitle text gets from disk into the editor and back without losing bytes. The
 * first tests cover the Windows-1250 conversion alone; the others work on files in a temporary
 * folder, mostly loading one and saving its text again to compare the bytes. Loaded text has only
 * "\n" breaks, so the original bytes have to travel with it for a save to restore what the text
 * cannot show. Paths that cannot be read or written must raise CommandError.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app_test_support.h"
#include "document/subtitle_file_io.h"
#include "editor/code_page_text.h"

namespace klatkarz {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Every byte value except the two line-break bytes, as one line.
QByteArray AllBytesLine() {
  QByteArray bytes;
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end. The line comes to 254 bytes, the zero byte included.
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n')
      bytes.append(char(b));
  }
  return bytes;
}

TEST(CodePageText, EveryByteHasItsOwnCharacterBothWays) {
  const QByteArray bytes = AllBytesLine();
  const QString text = DecodeWindows1250(bytes);
  ASSERT_EQ(text.size(), bytes.size());
  EXPECT_EQ(EncodeWindows1250(text), bytes);
  // The length is passed because the first byte is 0: built from the pointer alone, the string
  // would be empty.
  const std::string asString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  EXPECT_EQ(FromDocumentBytes(asString), text);
  EXPECT_EQ(ToDocumentBytes(text), asString);
}

struct CoerceCase {
  const char* input;  // UTF-8
  const char* expected;
};

TEST(CodePageText, TextEnteringTheEditorBecomesWhatTheCodePageHolds) {
  // A character the code page lacks becomes its plain letter where there is one, as ñ becomes n,
  // and otherwise "?". The second smiley takes two UTF-16 units but must still give a single "?".
  // Carriage returns and the Unicode line and paragraph separators turn into "\n".
  const CoerceCase cases[] = {
      {"Zażółć gęślą jaźń", "Zażółć gęślą jaźń"},
      {"„cudzysłów” i ‘pojedynczy’ – … €", "„cudzysłów” i ‘pojedynczy’ – … €"},
      {"mañana", "manana"},
      {"smile ☺ and 😀", "smile ? and ?"},
      {"a\r\nb\rc\u2028d\u2029e", "a\nb\nc\nd\ne"},
  };
  for (const auto& c : cases) {
    const QString coerced = CoerceToWindows1250(QString::fromUtf8(c.input));
    EXPECT_EQ(coerced, QString::fromUtf8(c.expected)) << c.input;
    EXPECT_EQ(FromDocumentBytes(ToDocumentBytes(coerced)), coerced) << c.input;
  }
}

class SubtitleFileIo : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(SubtitleFileIo, UnchangedFilesSaveToTheSameBytes) {
  const QByteArray all = AllBytesLine();
  // The mixed files are the hardest: in the last one each "\n", "\r\n" and "\r" must come back as
  // its own kind, though they all look the same in the editor.
  const QByteArray files[] = {
      "{1}{2}Ala\r\n{3}{}kot\r\n",
      "{1}{2}Ala\n{3}{}kot\n",
      "{1}{2}bez końcowego podziału\r\n{5}{6}x",
      "{1}{2}bez końcowego podziału\n{5}{6}x",
      all + "\r\n" + all + "\r\n",
      all + "\n" + all,
      "",
      "\r\n\r\n",
      "{1}{2}a\rb\r\n",
      "{1}{}a\r{2}{}b\r",
      "a\nb\r\nc\rd\r\n\r\r\n",
  };
  for (const QByteArray& bytes : files) {
    WriteBytes(Path("in.txt"), bytes);
    const LoadedSubtitles loaded = ReadSubtitleFile(Path("in.txt"));
    WriteSubtitleFile(Path("out.txt"), loaded.text, loaded.original, loaded.encoding, loaded.tail);
    EXPECT_EQ(ReadBytes(Path("out.txt")), bytes) << bytes.left(40).toStdString();
  }
}

// Lines that show alike (different bytes not valid in UTF-8 both shown as U+FFFD) each come back
// with their own bytes when the user changes something else.
TEST_F(SubtitleFileIo, LinesThatShowAlikeKeepTheirOwnBytes) {
  // 0xB9 is a continuation byte with no start and 0xEA a start with no continuation, so neither is
  // valid UTF-8 here and the two lines read alike.
  const QByteArray file = "{1}{5}Ala\n{10}{20}Tak\xB9\n{10}{20}Tak\xEA\n{30}{40}kot\n";
  WriteBytes(Path("in.txt"), file);
  const LoadedSubtitles loaded = ReadSubtitleFile(Path("in.txt"), TextEncoding::Utf8);
  // The text ends in a break, so the list has a fifth, empty item. A join that runs to it keeps
  // the final "\n"; the edits that stop earlier write their own.
  const QStringList lines = loaded.text.split(u'\n');
  ASSERT_EQ(lines[1], lines[2]);
  struct Edit {
    const char* name;
    QString text;
    QByteArray expected;
  };
  const Edit edits[] = {
      {"first line changed", "{1}{5}Ola\n" + lines.mid(1).join(u'\n'),
       "{1}{5}Ola\n{10}{20}Tak\xB9\n{10}{20}Tak\xEA\n{30}{40}kot\n"},
      {"last line changed", lines.mid(0, 3).join(u'\n') + "\n{30}{40}pies\n",
       "{1}{5}Ala\n{10}{20}Tak\xB9\n{10}{20}Tak\xEA\n{30}{40}pies\n"},
      {"a line added between them",
       QStringList{lines[0], lines[1], "{15}{16}nowa", lines[2], lines[3], ""}.join(u'\n'),
       "{1}{5}Ala\n{10}{20}Tak\xB9\n{15}{16}nowa\n{10}{20}Tak\xEA\n{30}{40}kot\n"},
      {"both edges changed", "{1}{5}Ola\n" + lines.mid(1, 2).join(u'\n') + "\n{30}{40}pies\n",
       "{1}{5}Ola\n{10}{20}Tak\xB9\n{10}{20}Tak\xEA\n{30}{40}pies\n"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    WriteSubtitleFile(Path("out.txt"), edit.text, loaded.original, loaded.encoding);
    EXPECT_EQ(ReadBytes(Path("out.txt")), edit.expected);
    EXPECT_TRUE(LinesLosingBytes(edit.text, loaded.original, loaded.encoding).empty());
  }
}

TEST_F(SubtitleFileIo, EveryKindOfBreakEndsALineInTheEditor) {
  WriteBytes(Path("cr.txt"), "a\rb\nc\r\nd");
  EXPECT_EQ(ReadSubtitleFile(Path("cr.txt")).text, "a\nb\nc\nd");
}

TEST_F(SubtitleFileIo, AMissingFileRaisesAnErrorThatNamesIt) {
  try {
    ReadSubtitleFile(Path("missing.txt"));
    FAIL() << "no error";
  } catch (const CommandError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
  }
}

// A named pipe or a folder under a subtitle file's name is refused at once with the reason: a
// pipe would hold the window until someone wrote to it.
TEST_F(SubtitleFileIo, WhatIsNoFileIsRefusedAtOnce) {
  struct Case {
    const char* name;
    bool (*make)(const QByteArray& path);
    std::string reason;
  };
  const Case cases[] = {
      {"pipe.txt", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600) == 0; },
       "To nie jest zwykły plik."},
      {"folder.txt", [](const QByteArray& path) { return ::mkdir(path.constData(), 0700) == 0; },
       "To jest katalog, nie plik."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(c.name);
    ASSERT_TRUE(c.make(QFile::encodeName(path)));
    try {
      // A plain blocking open of the pipe would wait for a writer, so if the refusal stopped
      // working this test would hang and not fail.
      ReadSubtitleFile(path);
      ADD_FAILURE() << "no error";
    } catch (const CommandError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Nie można otworzyć pliku \"" + path.toStdString() + "\".\n" + c.reason);
    }
  }
}

TEST_F(SubtitleFileIo, AFailedWriteLeavesTheTargetAlone) {
  WriteBytes(Path("keep.txt"), "old");
  // Only the folder loses its write permission. The expected error therefore comes from having to
  // make or rename an entry in it, not from the permissions of keep.txt itself.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const bool canStillWrite = QFileInfo(dir.path()).isWritable();  // root ignores permissions
  if (!canStillWrite) {
    EXPECT_THROW(WriteSubtitleFile(Path("keep.txt"), "new", {}), CommandError);
    EXPECT_EQ(ReadBytes(Path("keep.txt")), "old");
  }
  // Gives the permission back so that the temporary folder can be deleted with its contents. The
  // checks above are EXPECT, which carries on after a failure, so this line is still reached.
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_THROW(WriteSubtitleFile(Path("no/such/folder/x.txt"), "new", {}), CommandError);
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
}

}  // namespace
}  // namespace klatkarz
