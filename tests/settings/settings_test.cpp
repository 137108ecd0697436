/*
 * Checks how the program's settings are read from an INI file and written back: defaults, ranges,
 * malformed values, the window's placement and the list of recent files. Most of the tests work on
 * an IniFile in memory, passing it to LoadSettings or SaveSettings. Those built on
 * SettingsFileTest go through a real file, in a temporary configuration folder set up before the
 * path is asked for. LoadSettings also takes the window's current placement, which stands in for
 * window keys the file lacks.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace klatkarz {
namespace {

// The fields are left, top, height, width and state, with height before width. The bounds differ
// from those in the tests' files, so a value that fell back to the current window can be told from
// one that was read.
const WindowPlacement kCurrent{100, 50, 397, 578, kWindowNormal};

// Parses text in memory. The IniFile has no path, so the result is for reading and not for Save.
IniFile FromText(const char* text) {
  IniFile ini;
  ini.Parse(text);
  return ini;
}

// Compares field by field, so a failure names the setting that differs. The round trip notices a
// lost setting only if it has a line here and a value of its own in NonDefaultSettings.
void ExpectSameSettings(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.Fonts.Name, b.Fonts.Name);
  EXPECT_EQ(a.Fonts.Size, b.Fonts.Size);
  EXPECT_EQ(a.Fonts.Color, b.Fonts.Color);
  EXPECT_EQ(a.Fonts.Bold, b.Fonts.Bold);
  EXPECT_EQ(a.Fonts.Italic, b.Fonts.Italic);
  EXPECT_EQ(a.Fonts.Underline, b.Fonts.Underline);
  EXPECT_EQ(a.Fonts.StrikeOut, b.Fonts.StrikeOut);
  EXPECT_EQ(a.Window, b.Window);
  EXPECT_EQ(a.ShowToolBar, b.ShowToolBar);
  EXPECT_EQ(a.ShowTimeline, b.ShowTimeline);
  EXPECT_EQ(a.TimelineHeight, b.TimelineHeight);
  EXPECT_EQ(a.AutoShowSubtitles, b.AutoShowSubtitles);
  EXPECT_EQ(a.ShowSubtitleFrames, b.ShowSubtitleFrames);
  EXPECT_EQ(a.MovieInWindow, b.MovieInWindow);
  EXPECT_EQ(a.AutoPlayMovie, b.AutoPlayMovie);
  EXPECT_EQ(a.RichEditFocus, b.RichEditFocus);
  EXPECT_EQ(a.EditorFontSize, b.EditorFontSize);
  EXPECT_EQ(a.ReactionSpeed, b.ReactionSpeed);
  EXPECT_EQ(a.ReactionForEndFrameToo, b.ReactionForEndFrameToo);
  EXPECT_EQ(a.ReactionForDelayCheckToo, b.ReactionForDelayCheckToo);
  EXPECT_EQ(a.SubtitlesOnPicture, b.SubtitlesOnPicture);
  EXPECT_EQ(a.MinDisplayMs, b.MinDisplayMs);
  EXPECT_EQ(a.MaxDisplayMs, b.MaxDisplayMs);
  EXPECT_EQ(a.MaxCharsPerSecond, b.MaxCharsPerSecond);
  EXPECT_EQ(a.AutoSaveInterval, b.AutoSaveInterval);
  EXPECT_EQ(a.NewFileEncoding, b.NewFileEncoding);
  EXPECT_EQ(a.SpellCheck, b.SpellCheck);
  EXPECT_EQ(a.SpellLanguage, b.SpellLanguage);
  EXPECT_EQ(a.CheckSpelling, b.CheckSpelling);
  EXPECT_EQ(a.RecentFiles, b.RecentFiles);
  EXPECT_EQ(a.ReferencePaneWidth, b.ReferencePaneWidth);
  EXPECT_EQ(a.TranslationWithReferenceText, b.TranslationWithReferenceText);
}

// An IniFile that was never loaded has no sections, so each read below ends at its default. The
// window has no fixed default: it stays as the caller passed it.
TEST(LoadSettingsTest, MissingFileGivesTheDefaultsAndKeepsTheWindow) {
  const Settings s = LoadSettings(IniFile(), kCurrent);
  EXPECT_EQ(s.Fonts.Name, "Arial");
  EXPECT_EQ(s.Fonts.Size, 22);
  EXPECT_EQ(s.Fonts.Color, 16777215);
  EXPECT_TRUE(s.Fonts.Bold);
  EXPECT_FALSE(s.Fonts.Italic || s.Fonts.Underline || s.Fonts.StrikeOut);
  EXPECT_EQ(s.Window, kCurrent);
  EXPECT_TRUE(s.ShowToolBar);
  EXPECT_TRUE(s.AutoShowSubtitles);
  EXPECT_EQ(s.ShowSubtitleFrames, 200);
  EXPECT_FALSE(s.MovieInWindow);
  EXPECT_FALSE(s.AutoPlayMovie);
  EXPECT_FALSE(s.RichEditFocus);
  EXPECT_EQ(s.EditorFontSize, 9);
  EXPECT_EQ(s.ReactionSpeed, 8);
  EXPECT_FALSE(s.ReactionForEndFrameToo);
  EXPECT_FALSE(s.ReactionForDelayCheckToo);
  EXPECT_EQ(s.MinDisplayMs, 700);
  EXPECT_EQ(s.MaxDisplayMs, 7000);
  EXPECT_EQ(s.MaxCharsPerSecond, 25);
  EXPECT_EQ(s.AutoSaveInterval, 60);

  // The state comes from the caller as well as the bounds: a window already maximised is not put
  // back to normal by an empty file.
  const WindowPlacement maximised{1, 2, 3, 4, kWindowMaximized};
  EXPECT_EQ(LoadSettings(IniFile(), maximised).Window, maximised);
}

// These values are not limited: a negative reaction speed and a very large frame count come
// through unchanged. The font sizes here lie within their ranges, which the next test covers.
TEST(LoadSettingsTest, ValuesFromTheFileAreTakenAsTheyAre) {
  const Settings s = LoadSettings(FromText("[Fonts]\nBold=0\nItalic=5\nSize=40\n"
                                           "[Settings]\nEditorFontSize=14\nReactionSpeed=-12\n"
                                           "ShowToolBar=0\nShowSubtitleFrames=9999999\n"
                                           "AutoSaveInterval=0\n"),
                                  kCurrent);
  EXPECT_FALSE(s.Fonts.Bold);
  EXPECT_TRUE(s.Fonts.Italic) << "any non-zero value is true";
  EXPECT_EQ(s.Fonts.Size, 40);
  EXPECT_EQ(s.EditorFontSize, 14);
  EXPECT_EQ(s.ReactionSpeed, -12);
  EXPECT_FALSE(s.ShowToolBar);
  EXPECT_EQ(s.ShowSubtitleFrames, 9999999);
  EXPECT_EQ(s.AutoSaveInterval, 0) << "0 turns backups off and must not read as the default";
}

// A size out of range moves to the nearest limit and not to the default: an editor size of 40
// gives 22, not 9. The editor's range is 6 to 22 and the subtitles' 6 to 100, so 40 would be a
// good subtitle size. The last two rows show that the limits themselves are allowed.
TEST(LoadSettingsTest, FontSizesAreHeldToTheRangesTheDialogsAllow) {
  struct Case {
    const char* text;
    int32_t editor;
    int32_t subtitles;
  };
  const Case cases[] = {
      {"[Settings]\nEditorFontSize=2147483647\n[Fonts]\nSize=2147483647\n", 22, 100},
      {"[Settings]\nEditorFontSize=40\n[Fonts]\nSize=101\n", 22, 100},
      {"[Settings]\nEditorFontSize=-3\n[Fonts]\nSize=-3\n", 6, 6},
      {"[Settings]\nEditorFontSize=5\n[Fonts]\nSize=0\n", 6, 6},
      {"[Settings]\nEditorFontSize=6\n[Fonts]\nSize=6\n", 6, 6},
      {"[Settings]\nEditorFontSize=22\n[Fonts]\nSize=100\n", 22, 100},
  };
  for (const Case& c : cases) {
    const Settings s = LoadSettings(FromText(c.text), kCurrent);
    EXPECT_EQ(s.EditorFontSize, c.editor) << c.text;
    EXPECT_EQ(s.Fonts.Size, c.subtitles) << c.text;
  }
}

TEST(LoadSettingsTest, TimelineHeightIsHeldToWhatItsSplitterAllows) {
  // The elements of a braced list in a range-for must share one type. std::pair deduces const
  // char* from each literal whatever its length, and the limits must have the type of the plain
  // 150, so changing their type stops this from compiling.
  for (const auto& [text, height] : {std::pair{"TimelineHeight=5", kMinTimelineHeight},
                                     std::pair{"TimelineHeight=90000", kMaxTimelineHeight},
                                     std::pair{"TimelineHeight=150", 150}}) {
    // The joined string is a temporary that lives until the end of this whole statement, so the
    // pointer from c_str() is still good while FromText parses it.
    const Settings s =
        LoadSettings(FromText((std::string("[Settings]\n") + text + "\n").c_str()), kCurrent);
    EXPECT_EQ(s.TimelineHeight, height) << text;
  }
}

// The same text goes to two keys, which shows that each falls back to its own default: "abc" gives
// 8 for ReactionSpeed and true for Bold. A well-formed 0 is a value and not a missing one, so it
// gives 0 and false.
TEST(LoadSettingsTest, MalformedIntegersTakeTheKeysDefault) {
  struct Case {
    const char* value;
    int32_t reactionSpeed;
    bool bold;
  };
  const Case cases[] = {
      {"0x10", 16, true}, {"abc", 8, true}, {"", 8, true}, {"5", 5, true}, {"0", 0, false},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string("[Fonts]\nBold=") + c.value + "\n[Settings]\nReactionSpeed=" + c.value + "\n";
    const Settings s = LoadSettings(FromText(text.c_str()), kCurrent);
    EXPECT_EQ(s.ReactionSpeed, c.reactionSpeed) << "value '" << c.value << "'";
    EXPECT_EQ(s.Fonts.Bold, c.bold) << "value '" << c.value << "'";
  }
}

// The desktop decides only while the file has no value of its own: a user's choice is kept.
TEST(LoadSettingsTest, SubtitlesOnPictureDefaultsToTheDesktopsNeed) {
  struct Case {
    const char* text;
    bool byDefault;
    bool expected;
  };
  // A malformed value counts as no value, so "abc" follows byDefault both ways. The key counts
  // only in its own section: under [Fonts] it is passed over and the default stays.
  const Case cases[] = {
      {"", false, false},
      {"", true, true},
      {"[Settings]\nReactionSpeed=3\n", true, true},
      {"[Settings]\nSubtitlesOnPicture=0\n", true, false},
      {"[Settings]\nSubtitlesOnPicture=1\n", false, true},
      {"[Settings]\nSubtitlesOnPicture=abc\n", true, true},
      {"[Settings]\nSubtitlesOnPicture=abc\n", false, false},
      {"[Fonts]\nSubtitlesOnPicture=1\n", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadSettings(FromText(c.text), kCurrent, c.byDefault).SubtitlesOnPicture, c.expected)
        << "'" << c.text << "' default " << c.byDefault;
  }
}

// Each window key falls back alone: Left is read as 7, while the malformed Width and the absent
// Top and Height come from the current window.
TEST(LoadSettingsTest, WindowKeysDefaultOneByOneAndStateIsNormalised) {
  const Settings s =
      LoadSettings(FromText("[Window]\nLeft=7\nWidth=abc\nWindowState=258\n"), kCurrent);
  EXPECT_EQ(s.Window.Left, 7);
  EXPECT_EQ(s.Window.Top, kCurrent.Top);
  EXPECT_EQ(s.Window.Height, kCurrent.Height);
  EXPECT_EQ(s.Window.Width, kCurrent.Width);
  EXPECT_EQ(s.Window.WindowState, kWindowMaximized) << "low 8 bits of 258";

  struct Case {
    int32_t stored;
    int32_t used;
  };
  // The low byte is taken first and checked afterwards. 0x101 leaves 1, which is minimised. 3 is
  // no known state, and neither is 255, the low byte of -1, so both become 0, the normal state.
  for (const Case c :
       {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{0x101, 1}}) {
    EXPECT_EQ(NormalizeWindowState(c.stored), c.used) << c.stored;
  }
}

// Settings chosen away from the defaults, so that one lost on the way to the file or back shows up
// as a difference. They must also survive loading unchanged: font sizes have to stay within 6 to
// 100 and 6 to 22, or they would come back limited and fail the round trip.
Settings NonDefaultSettings() {
  Settings s;
  // The Ł takes the name outside ASCII, so the round trip also tests the file's encoding.
  s.Fonts = {QString::fromUtf8("Times New Roman Ł"), 30, 0x00FF00, false, true, true, true};
  // The state has to be normal here: for a maximised or minimised window SaveSettings leaves the
  // bounds out, and these four numbers would not come back.
  s.Window = {-20, 33, 500, 640, kWindowNormal};
  s.ShowToolBar = false;
  s.ShowTimeline = false;
  s.TimelineHeight = 200;
  s.AutoShowSubtitles = false;  // switched off: the saved choice beats the default
  s.ShowSubtitleFrames = 9999999;
  s.MovieInWindow = true;
  s.AutoPlayMovie = true;
  s.RichEditFocus = true;
  s.EditorFontSize = 14;
  s.ReactionSpeed = -4;
  s.ReactionForEndFrameToo = true;
  s.ReactionForDelayCheckToo = true;
  s.SubtitlesOnPicture = true;
  s.MinDisplayMs = 1000;
  s.MaxDisplayMs = 5500;
  s.MaxCharsPerSecond = 17;
  s.AutoSaveInterval = 15;
  s.NewFileEncoding = "utf-8-bom";
  s.SpellCheck = false;
  s.SpellLanguage = "en_GB";
  s.CheckSpelling = false;
  // Loading drops empty and repeated names, so these must be filled in and different from each
  // other.
  s.RecentFiles = {"dom/film.srt", "napisy.txt"};
  s.ReferencePaneWidth = 420;
  s.TranslationWithReferenceText = true;
  return s;
}

// Points the user's configuration folder at a temporary one for the length of a test. GoogleTest
// builds a new fixture for each test, so each starts without a settings file and QTemporaryDir
// removes the folder afterwards.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives an empty array both for an unset variable and for an empty one. This flag
    // tells them apart, so TearDown can put back exactly what was there.
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // This has to come before the first call of SettingsFilePath in a test; otherwise the path
    // would lead to the configuration of the user who runs the tests.
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    // The application's name is a folder in the path, as in config/Klatkarz/Ramko.ini.
    QCoreApplication::setApplicationName("Klatkarz");
  }
  // The environment belongs to the whole process. Left as it is, the variable would lead later
  // tests to a folder that is deleted with this fixture.
  void TearDown() override {
    if (hadConfig_) {
      qputenv("XDG_CONFIG_HOME", oldConfig_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }

  QTemporaryDir dir_;
  QByteArray oldConfig_;
  bool hadConfig_ = false;
};

TEST_F(SettingsFileTest, LivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(SettingsFilePath(), dir_.filePath("config/Klatkarz/Ramko.ini"));
  // Asking for the path does not create the file.
  EXPECT_FALSE(QFile::exists(SettingsFilePath()));
}

TEST_F(SettingsFileTest, RoundTripThroughTheFile) {
  const Settings saved = NonDefaultSettings();
  IniFile out(SettingsFilePath());
  // On a fresh folder there is nothing to load and this returns false, which is no failure here.
  // Loading before saving is what keeps keys that SaveSettings does not know.
  out.Load();
  SaveSettings(out, saved);
  QString error;
  ASSERT_TRUE(out.Save(&error)) << error.toStdString();

  // A second IniFile starts empty, so what it returns comes from the disk and not from the values
  // still held by the first.
  IniFile in(SettingsFilePath());
  ASSERT_TRUE(in.Load());
  ExpectSameSettings(LoadSettings(in, kCurrent), saved);
}

// A picture's subtitles switched off on a desktop that would have them on stay off next time.
TEST_F(SettingsFileTest, SubtitlesOnPictureSwitchedOffSurvivesTheDesktopsDefault) {
  Settings saved = NonDefaultSettings();
  saved.SubtitlesOnPicture = false;
  IniFile out(SettingsFilePath());
  SaveSettings(out, saved);
  ASSERT_TRUE(out.Save());

  IniFile in(SettingsFilePath());
  ASSERT_TRUE(in.Load());
  // The last argument is the desktop's wish to have them on. If the 0 were not written, or were
  // taken for a missing value, this would read true.
  EXPECT_FALSE(LoadSettings(in, kCurrent, true).SubtitlesOnPicture);
}

// Fixes the whole text of a first save, so a setting added to SaveSettings needs its line here at
// the same place. Truth values are written as 1 and 0. The window's zeros are written because the
// default state is normal, and an empty list of recent files gives no section. ReferencePaneWidth
// and TranslationWithReferenceText have no line in a fresh file, although the round trip expects
// them back.
TEST_F(SettingsFileTest, FreshFileListsSectionsAndKeysInOrder) {
  IniFile out(SettingsFilePath());
  SaveSettings(out, Settings{});
  ASSERT_TRUE(out.Save());
  QFile f(SettingsFilePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(),
            "[Fonts]\n"
            "Name=Arial\n"
            "Size=22\n"
            "Color=16777215\n"
            "Bold=1\n"
            "Italic=0\n"
            "Underline=0\n"
            "StrikeOut=0\n"
            "\n"
            "[Window]\n"
            "Left=0\n"
            "Top=0\n"
            "Height=0\n"
            "Width=0\n"
            "WindowState=0\n"
            "\n"
            "[Settings]\n"
            "ShowToolBar=1\n"
            "ShowTimeline=1\n"
            "TimelineHeight=110\n"
            "WaveformGain=100\n"
            "AutoShowSubtitles=1\n"
            "ShowSubtitleFrames=200\n"
            "MovieInWindow=0\n"
            "AutoPlayMovie=0\n"
            "RichEditFocus=0\n"
            "EditorFontSize=9\n"
            "ReactionSpeed=8\n"
            "ReactionForEndFrameToo=0\n"
            "ReactionForDelayCheckToo=0\n"
            "SubtitlesOnPicture=0\n"
            "MinDisplayMs=700\n"
            "MaxDisplayMs=7000\n"
            "MaxCharsPerSecond=25\n"
            "AutoSaveInterval=60\n"
            "NewFileEncoding=windows-1250\n"
            "SpellCheck=1\n"
            "SpellLanguage=pl_PL\n"
            "CheckSpelling=1\n");
}

// The list of recent files keeps its order; a shorter list leaves no old name behind, and an
// empty or repeated name is not read as a file.
TEST(SaveSettingsTest, RecentFilesKeepTheirOrderAndAShorterListReplacesALongerOne) {
  IniFile ini;
  Settings s;
  SaveSettings(ini, s);
  EXPECT_TRUE(ini.Keys("RecentFiles").isEmpty());  // never used: no section
  s.RecentFiles = {"c.srt", "b.txt", "a.sub"};
  SaveSettings(ini, s);
  EXPECT_EQ(LoadSettings(ini, kCurrent).RecentFiles, s.RecentFiles);
  // The same IniFile still holds the three names of the save before. Writing File1 alone would
  // leave the other two to be read again, so the old keys have to go.
  s.RecentFiles = {"b.txt"};
  SaveSettings(ini, s);
  EXPECT_EQ(LoadSettings(ini, kCurrent).RecentFiles, QStringList{"b.txt"});
  // A gap does not end the list: File2 is empty and File3 repeats File1, yet File4 is still read
  // and moves up to second place.
  EXPECT_EQ(LoadSettings(FromText("[RecentFiles]\nFile1=x.txt\nFile2=\nFile3=x.txt\nFile4=y.srt\n"),
                         kCurrent)
                .RecentFiles,
            (QStringList{"x.txt", "y.srt"}));
}

// The saves share one IniFile, like one close of the program after another, so their order
// matters. Only a close in the normal state replaces the bounds; the others change WindowState and
// leave the four numbers from before.
TEST(SaveSettingsTest, MaximisedCloseKeepsTheBoundsOfTheLastNormalClose) {
  IniFile ini;
  Settings s;
  s.Window = {10, 20, 300, 400, kWindowNormal};
  SaveSettings(ini, s);  // an earlier, normal close

  // The bounds of a maximised window are those of the screen. Stored, they would leave the user no
  // smaller size to return to.
  s.Window = {0, 0, 768, 1024, kWindowMaximized};
  SaveSettings(ini, s);
  EXPECT_EQ(ini.Keys("Window"), (QStringList{"Left", "Top", "Height", "Width", "WindowState"}));
  EXPECT_EQ(LoadSettings(ini, kCurrent).Window, (WindowPlacement{10, 20, 300, 400, 2}));

  // Minimised is treated like maximised: 5, 6, 7, 8 are not written, and the file still gives 10,
  // 20, 300, 400 with state 1.
  s.Window = {5, 6, 7, 8, kWindowMinimized};
  SaveSettings(ini, s);
  EXPECT_EQ(LoadSettings(ini, kCurrent).Window, (WindowPlacement{10, 20, 300, 400, 1}));

  s.Window = {5, 6, 7, 8, kWindowNormal};
  SaveSettings(ini, s);
  EXPECT_EQ(LoadSettings(ini, kCurrent).Window, (WindowPlacement{5, 6, 7, 8, 0}));
}

TEST(SaveSettingsTest, FirstCloseMaximisedWritesOnlyTheState) {
  IniFile ini;
  Settings s;
  s.Window = {0, 0, 768, 1024, kWindowMaximized};
  SaveSettings(ini, s);
  // No bounds are made up when none are known: the keys stay absent, which lets the next load take
  // them one by one from the current window.
  EXPECT_EQ(ini.Keys("Window"), QStringList{"WindowState"});
  // The default of -1 is no state that is saved, so a missing key cannot pass for a stored one.
  EXPECT_EQ(ini.ReadInteger("Window", "WindowState", -1), 2);
  // Next start: the window keeps the bounds the system chose and is maximised.
  EXPECT_EQ(LoadSettings(ini, kCurrent).Window,
            (WindowPlacement{kCurrent.Left, kCurrent.Top, kCurrent.Height, kCurrent.Width, 2}));
}

TEST(SaveSettingsTest, UnknownKeysOfAnExistingFileSurvive) {
  IniFile ini;
  ini.Parse("[Settings]\nReactionSpeed=3\nExtra=keep\n");
  SaveSettings(ini, Settings{});
  EXPECT_EQ(ini.ReadString("Settings", "Extra", ""), "keep");
  EXPECT_EQ(ini.ReadInteger("Settings", "ReactionSpeed", 0), 8);
  // A section already in the file keeps its place, so Settings stays first; the missing Fonts and
  // Window are added after it in the order they are saved.
  EXPECT_EQ(ini.Sections(), (QStringList{"Settings", "Fonts", "Window"}));
}

}  // namespace
}  // namespace klatkarz
