/*
 * Checks that subtitle text survives the trip between Windows-1250 bytes, the QString the editor
 * works on and files on disk. The code page tests convert in memory, in both directions. The file
 * tests put raw bytes in a temporary folder, load them with ReadSubtitleFile and save the result
 * with WriteSubtitleFile, so comparing bytes shows anything lost on the way. Errors are expected
 * as a CommandError, and a failed save must leave the old file as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/code_page_text.h"
#include "app/subtitle_file_io.h"
#include "app_test_support.h"

namespace klatkarz {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Every byte value except the two line-break bytes, as one line.
QByteArray AllBytesLine() {
  QByteArray bytes;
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
  // The length is passed because the bytes include a zero, at which a string built from the
  // pointer alone would end.
  const std::string asString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  EXPECT_EQ(FromDocumentBytes(asString), text);
  EXPECT_EQ(ToDocumentBytes(text), asString);
}

struct CoerceCase {
  const char* input;  // UTF-8
  const char* expected;
};

TEST(CodePageText, TextEnteringTheEditorBecomesWhatTheCodePageHolds) {
  // The emoji takes two UTF-16 units in a QString but must become one question mark, not two.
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
  // GoogleTest builds a new fixture for each test, so no test sees another's files.
  QTemporaryDir dir;
};

TEST_F(SubtitleFileIo, UnchangedFilesSaveToTheSameBytes) {
  const QByteArray all = AllBytesLine();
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
    // The text has its breaks turned into \n, so the other loaded fields must go back in for mixed
    // breaks to be restored.
    WriteSubtitleFile(Path("out.txt"), loaded.text, loaded.original, loaded.encoding, loaded.tail);
    EXPECT_EQ(ReadBytes(Path("out.txt")), bytes) << bytes.left(40).toStdString();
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

TEST_F(SubtitleFileIo, AFailedWriteLeavesTheTargetAlone) {
  WriteBytes(Path("keep.txt"), "old");
  // This stops new files from being made in the folder, while keep.txt itself keeps its own
  // permissions.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const bool canStillWrite = QFileInfo(dir.path()).isWritable();  // root ignores permissions
  if (!canStillWrite) {
    EXPECT_THROW(WriteSubtitleFile(Path("keep.txt"), "new", {}), CommandError);
    EXPECT_EQ(ReadBytes(Path("keep.txt")), "old");
  }
  // Write access must come back before the fixture goes, or the temporary folder could not be
  // emptied.
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_THROW(WriteSubtitleFile(Path("no/such/folder/x.txt"), "new", {}), CommandError);
  // A failed save must not leave behind parent folders made on the way.
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
}

}  // namespace
}  // namespace klatkarz
