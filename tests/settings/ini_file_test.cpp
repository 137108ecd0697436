#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <vector>

namespace klatkarz {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct IntegerCase {
  const char* text;
  int32_t expected;  // kDefault when the text is refused
};
constexpr int32_t kDefault = 777;

TEST(IniFileTest, IntegersAreDecimalOrHexElseTheDefault) {
  const IntegerCase cases[] = {
      {"16", 16},
      {"0x10", 16},
      {"0X1f", 31},
      {"  -5  ", -5},
      {"+7", 7},
      {"0", 0},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"0xFFFFFFFF", -1},  // a colour written as hex bits
      {"", kDefault},
      {"abc", kDefault},
      {"12abc", kDefault},
      {"1.5", kDefault},
      {"0x", kDefault},
      {"0xG1", kDefault},
      {"- 5", kDefault},
      {"2147483648", kDefault},
      {"0x100000000", kDefault},
      {"99999999999999999999999", kDefault},
      {"１２", kDefault},  // full-width digits are not digits here
  };
  for (const auto& c : cases) {
    IniFile ini;
    ini.Parse(QByteArray("[S]\nK=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", kDefault), c.expected) << "value '" << c.text << "'";
  }
}

TEST(IniFileTest, MissingSectionOrKeyGivesTheDefault) {
  IniFile ini;
  ini.Parse("[A]\nx=1\ny=text\n");
  EXPECT_EQ(ini.ReadInteger("B", "x", 5), 5);
  EXPECT_EQ(ini.ReadInteger("A", "z", 6), 6);
  EXPECT_EQ(ini.ReadString("A", "z", "def"), "def");
  EXPECT_EQ(ini.ReadString("A", "y", "def"), "text");
  EXPECT_EQ(ini.ReadInteger("a", "X", 0), 1) << "names compare without regard to case";
}

TEST(IniFileTest, KeepsOrderCommentsAndUnknownKeysOnRewrite) {
  IniFile ini;
  ini.Parse("; made by hand\r\n[B]\r\nold=1\r\nkeep=yes\r\n\r\n[A]\r\nz=9\r\n");
  ini.WriteInteger("a", "Z", 10);  // existing key, other case: replaced in place
  ini.WriteInteger("B", "new", 2);
  ini.WriteString("C", "k", "v");
  EXPECT_EQ(ini.ToBytes().toStdString(),
            "; made by hand\n"
            "[B]\n"
            "old=1\n"
            "keep=yes\n"
            "new=2\n"
            "\n"
            "[A]\n"
            "z=10\n"
            "\n"
            "[C]\n"
            "k=v\n");
}

TEST(IniFileTest, KeysUnderAnEmptyHeaderStayOutOfTheSectionAboveOnRewrite) {
  IniFile ini;
  ini.Parse("[Settings]\nReactionSpeed=3\n[]\nAutoPlayMovie=1\n");
  ASSERT_EQ(ini.Keys("Settings"), QStringList{"ReactionSpeed"});
  IniFile again;
  again.Parse(ini.ToBytes());
  EXPECT_EQ(again.Keys("Settings"), QStringList{"ReactionSpeed"});
  EXPECT_FALSE(again.HasKey("Settings", "AutoPlayMovie"));
}

TEST(IniFileTest, ValuesAreTrimmedAndLineBreaksCannotSplitAKey) {
  IniFile ini;
  ini.WriteString("S", "Name", "two\nlines");
  ini.Parse(ini.ToBytes());
  EXPECT_EQ(ini.Keys("S"), QStringList{"Name"});
  EXPECT_EQ(ini.ReadString("S", "Name", ""), "two lines");

  ini.Parse("[S]\n  Name =  Times New Roman  \n");
  EXPECT_EQ(ini.ReadString("S", "Name", ""), "Times New Roman");
}

TEST(IniFileTest, ReadsUtf8AndFallsBackToWindows1250) {
  IniFile ini;
  ini.Parse("[F]\nName=Łódź\n");
  EXPECT_EQ(ini.ReadString("F", "Name", ""), QString::fromUtf8("Łódź"));
  ini.Parse("[F]\nName=\xA3\xF3\x64\x9F\n");  // "Łódź" in Windows-1250
  EXPECT_EQ(ini.ReadString("F", "Name", ""), QString::fromUtf8("Łódź"));
}

// A byte that is not UTF-8 spoils only its own line: every other line reads as UTF-8, and a line
// that is not UTF-8 is written back byte for byte while its value is left as it was read.
TEST(IniFileTest, OneStrayByteSpoilsOnlyItsOwnLine) {
  struct Case {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* value;  // as read, in UTF-8
  };
  const std::vector<Case> cases = {
      {"in another value", "[Recent]\nFile1=/home/ala/żółw.txt\nFile2=/x/\xFF.txt\n", "Recent",
       "File1", "/home/ala/żółw.txt"},
      {"in a comment", "; zapisa\xB3 Jan\r\n[Font]\r\nName=Żółta\r\n", "Font", "Name", "Żółta"},
      {"in a section's name", "[\xFF]\nk=1\n\n[Font]\nName=Żółta\n", "Font", "Name", "Żółta"},
      {"in a key's name", "[Font]\nN\xE4me=x\nName=Żółta\n", "Font", "Name", "Żółta"},
      {"in the value read", "[Font]\nName=\xAF\xF3\xB3ta\n", "Font", "Name", "Żółta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini;
    ini.Parse(c.file);
    EXPECT_EQ(ini.ReadString(c.section, c.key, ""), QString::fromUtf8(c.value));
    // On quit every setting is written back as it was read.
    for (const QString& section : ini.Sections()) {
      for (const QString& key : ini.Keys(section))
        ini.WriteString(section, key, ini.ReadString(section, key, ""));
    }
    EXPECT_EQ(ini.ToBytes(), QByteArray(c.file).replace("\r\n", "\n"));
  }
}

// A second byte-order mark (an editor adding one to a file that had one) is a mark too, not the
// start of a line that would be written back to the start of the file and read as a mark.
TEST(IniFileTest, EveryMarkAtTheStartIsPassedOver) {
  IniFile ini;
  ini.Parse("\xEF\xBB\xBF\xEF\xBB\xBF[Font\xB3]\r\nName=x\r\n");
  EXPECT_EQ(ini.Sections(), QStringList{QString::fromUtf8("Fontł")});
  IniFile again;
  again.Parse(ini.ToBytes());
  EXPECT_EQ(again.Sections(), ini.Sections());
  EXPECT_EQ(again.ReadString(QString::fromUtf8("Fontł"), "Name", ""), "x");
}

TEST(IniFileTest, AChangedValueIsWrittenInUtf8) {
  IniFile ini;
  ini.Parse("[Font]\nName=\xAF\xF3\xB3ta\nSize=\xFF\n");
  ini.WriteString("Font", "Name", QString::fromUtf8("Łódź"));
  ini.WriteInteger("Font", "Size", 12);
  EXPECT_EQ(ini.ToBytes(), QByteArray("[Font]\nName=Łódź\nSize=12\n"));
}

TEST(IniFileTest, SaveCreatesTheFolderAndLoadReadsItBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("a/b/Ramko.ini");
  IniFile ini(path);
  ini.WriteString("S", "Name", QString::fromUtf8("Zażółć"));
  ini.WriteInteger("S", "N", -3);
  QString error;
  ASSERT_TRUE(ini.Save(&error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), QByteArray("[S]\nName=Zażółć\nN=-3\n"));

  IniFile again(path);
  EXPECT_TRUE(again.Load());
  EXPECT_EQ(again.ReadString("S", "Name", ""), QString::fromUtf8("Zażółć"));
  EXPECT_EQ(again.ReadInteger("S", "N", 0), -3);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(QDir(dir.filePath("a/b")).entryList(QDir::Files), QStringList{"Ramko.ini"});
}

TEST(IniFileTest, LoadOfAMissingFileGivesAnEmptyFile) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("none.ini"));
  ini.Parse("[Old]\nk=1\n");
  EXPECT_FALSE(ini.Load());
  EXPECT_TRUE(ini.Sections().isEmpty());
}

TEST(IniFileTest, AFileThatExistsButCannotBeReadIsReported) {
  QTemporaryDir dir;
  // A folder in the file's place cannot be read as a file, even by root.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("Ramko.ini")));
  IniFile ini(dir.filePath("Ramko.ini"));
  QString error;
  EXPECT_FALSE(ini.Load(&error));
  EXPECT_TRUE(ini.Sections().isEmpty());
  EXPECT_EQ(error, "Nie można odczytać pliku ustawień \"" +
                       QDir::toNativeSeparators(dir.filePath("Ramko.ini")) + "\".\n" +
                       "To jest katalog, nie plik." + "\nUstawienia nie zostaną w nim zapisane.");

  // A named pipe would hold the program before its window opens.
  const QString pipe = dir.filePath("pipe.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  IniFile fromPipe(pipe);
  EXPECT_FALSE(fromPipe.Load(&error));
  EXPECT_EQ(error, "Nie można odczytać pliku ustawień \"" + QDir::toNativeSeparators(pipe) +
                       "\".\n" + "To nie jest zwykły plik." +
                       "\nUstawienia nie zostaną w nim zapisane.");

  // A missing file is no error.
  error.clear();
  EXPECT_FALSE(IniFile(dir.filePath("brak.ini")).Load(&error));
  EXPECT_TRUE(error.isEmpty());
}

TEST(IniFileTest, FailedSaveReportsTheFileAndKeepsTheOldOne) {
  QTemporaryDir dir;
  // A plain file where the folder should be: nothing can be created below it, even as root.
  QFile blocker(dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  IniFile ini(dir.filePath("blocked/Ramko.ini"));
  ini.WriteInteger("S", "K", 1);
  QString error;
  EXPECT_FALSE(ini.Save(&error));
  EXPECT_EQ(error, "Nie można zapisać pliku ustawień \"" +
                       QDir::toNativeSeparators(dir.filePath("blocked/Ramko.ini")) + "\".\n" +
                       "Część ścieżki nie jest katalogiem.");

  // A target that is a folder cannot be replaced: the save fails and the folder stays.
  const QString target = dir.filePath("target.ini");
  ASSERT_TRUE(QDir().mkpath(target));
  IniFile onFolder(target);
  onFolder.WriteInteger("S", "K", 1);
  EXPECT_FALSE(onFolder.Save(&error));
  EXPECT_TRUE(QFileInfo(target).isDir());
}

}  // namespace
}  // namespace klatkarz
