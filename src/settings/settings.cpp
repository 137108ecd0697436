/*
 * Carries the program's settings between a Settings value and the keys of an IniFile. LoadSettings
 * supplies a default for what is missing and forces some values into range; SaveSettings writes
 * the values back under the same sections and keys. The key names are spelled out in both
 * functions, so a change to one needs the same change in the other. Both work on the file in
 * memory: IniFile::Load has to come before LoadSettings, and IniFile::Save after SaveSettings.
 */
#include "settings/settings.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

namespace klatkarz {

namespace {

const QString kFonts = QStringLiteral("Fonts");
const QString kWindow = QStringLiteral("Window");
const QString kSettings = QStringLiteral("Settings");
const QString kRecentFiles = QStringLiteral("RecentFiles");
const QString kReference = QStringLiteral("Reference");

// The list counts from 0 and the keys from 1: index 0 is "File1".
QString RecentFileKey(int i) {
  return QStringLiteral("File%1").arg(i + 1);
}

// Any non-zero integer is true.
bool ReadFlag(const IniFile& file, const QString& section, const QString& key, bool def) {
  // The default goes through as 1 or 0, so text that is no integer, such as "true", gives the
  // default rather than false. Both "2" and "-1" read as true.
  return file.ReadInteger(section, key, def ? 1 : 0) != 0;
}

void WriteFlag(IniFile& file, const QString& section, const QString& key, bool value) {
  file.WriteInteger(section, key, value ? 1 : 0);
}

}  // namespace

// Qt builds this folder from the application's name, so that must be set before the call. The
// folder need not exist yet; IniFile::Save creates it.
QString SettingsFilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return QDir(folder).filePath(QString::fromUtf8(kSettingsFileName));
}

// Only the low byte counts, so 0x100 + n reads the same as n, and a negative value also gives a
// byte from 0 to 255. A byte outside the known states becomes the normal one.
int32_t NormalizeWindowState(int32_t value) {
  const int32_t state = value & 0xFF;
  return state >= kWindowNormal && state <= kWindowMaximized ? state : kWindowNormal;
}

// Most defaults come from a fresh Settings, but the window's place falls back to the window as it
// stands now, and SubtitlesOnPicture to the caller's choice. Fields without a clamp or other check
// here are passed on as read.
Settings LoadSettings(const IniFile& file, const WindowPlacement& currentWindow,
                      bool subtitlesOnPictureByDefault) {
  Settings s;
  const Settings d;  // the defaults of a missing file

  s.Fonts.Name = file.ReadString(kFonts, "Name", d.Fonts.Name);
  // An integer out of range goes to the nearer bound, not to the default; the default serves a
  // missing key or text that is no integer. The other clamped fields work the same way.
  s.Fonts.Size = std::clamp(file.ReadInteger(kFonts, "Size", d.Fonts.Size), kMinSubtitleFontSize,
                            kMaxSubtitleFontSize);
  // The colour may be written in hexadecimal by hand: "0xFF" reads as 255, and SaveSettings then
  // replaces it with the decimal form.
  s.Fonts.Color = file.ReadInteger(kFonts, "Color", d.Fonts.Color);
  s.Fonts.Bold = ReadFlag(file, kFonts, "Bold", d.Fonts.Bold);
  s.Fonts.Italic = ReadFlag(file, kFonts, "Italic", d.Fonts.Italic);
  s.Fonts.Underline = ReadFlag(file, kFonts, "Underline", d.Fonts.Underline);
  s.Fonts.StrikeOut = ReadFlag(file, kFonts, "StrikeOut", d.Fonts.StrikeOut);

  // Each key falls back on its own, so a file with only some of the bounds is completed from the
  // current window.
  s.Window.Left = file.ReadInteger(kWindow, "Left", currentWindow.Left);
  s.Window.Top = file.ReadInteger(kWindow, "Top", currentWindow.Top);
  s.Window.Height = file.ReadInteger(kWindow, "Height", currentWindow.Height);
  s.Window.Width = file.ReadInteger(kWindow, "Width", currentWindow.Width);
  s.Window.WindowState =
      NormalizeWindowState(file.ReadInteger(kWindow, "WindowState", currentWindow.WindowState));

  s.ShowToolBar = ReadFlag(file, kSettings, "ShowToolBar", d.ShowToolBar);
  s.ShowTimeline = ReadFlag(file, kSettings, "ShowTimeline", d.ShowTimeline);
  s.TimelineHeight = std::clamp(file.ReadInteger(kSettings, "TimelineHeight", d.TimelineHeight),
                                kMinTimelineHeight, kMaxTimelineHeight);
  s.WaveformGain = std::clamp(file.ReadInteger(kSettings, "WaveformGain", d.WaveformGain),
                              kMinWaveformGain, kMaxWaveformGain);
  s.AutoShowSubtitles = ReadFlag(file, kSettings, "AutoShowSubtitles", d.AutoShowSubtitles);
  s.ShowSubtitleFrames = file.ReadInteger(kSettings, "ShowSubtitleFrames", d.ShowSubtitleFrames);
  s.MovieInWindow = ReadFlag(file, kSettings, "MovieInWindow", d.MovieInWindow);
  s.AutoPlayMovie = ReadFlag(file, kSettings, "AutoPlayMovie", d.AutoPlayMovie);
  s.RichEditFocus = ReadFlag(file, kSettings, "RichEditFocus", d.RichEditFocus);
  s.EditorFontSize = std::clamp(file.ReadInteger(kSettings, "EditorFontSize", d.EditorFontSize),
                                kMinEditorFontSize, kMaxEditorFontSize);
  s.ReactionSpeed = file.ReadInteger(kSettings, "ReactionSpeed", d.ReactionSpeed);
  s.ReactionForEndFrameToo =
      ReadFlag(file, kSettings, "ReactionForEndFrameToo", d.ReactionForEndFrameToo);
  s.ReactionForDelayCheckToo =
      ReadFlag(file, kSettings, "ReactionForDelayCheckToo", d.ReactionForDelayCheckToo);
  s.SubtitlesOnPicture =
      ReadFlag(file, kSettings, "SubtitlesOnPicture", subtitlesOnPictureByDefault);
  s.MinDisplayMs = file.ReadInteger(kSettings, "MinDisplayMs", d.MinDisplayMs);
  s.MaxDisplayMs = file.ReadInteger(kSettings, "MaxDisplayMs", d.MaxDisplayMs);
  s.MaxCharsPerSecond = file.ReadInteger(kSettings, "MaxCharsPerSecond", d.MaxCharsPerSecond);
  s.AutoSaveInterval = file.ReadInteger(kSettings, "AutoSaveInterval", d.AutoSaveInterval);
  // The default serves a missing key only: a line "NewFileEncoding=" with nothing after it reads
  // as an empty string. The same holds for the font name and the spelling language.
  s.NewFileEncoding = file.ReadString(kSettings, "NewFileEncoding", d.NewFileEncoding);
  s.SpellCheck = ReadFlag(file, kSettings, "SpellCheck", d.SpellCheck);
  s.SpellLanguage = file.ReadString(kSettings, "SpellLanguage", d.SpellLanguage);
  s.CheckSpelling = ReadFlag(file, kSettings, "CheckSpelling", d.CheckSpelling);
  // Empty slots and repeated paths are dropped while the order stays: slots holding a, nothing, a,
  // b give the list a, b. Paths that differ only in case count as different.
  for (int i = 0; i < kRecentFilesKept; ++i) {
    const QString path = file.ReadString(kRecentFiles, RecentFileKey(i), QString());
    if (!path.isEmpty() && !s.RecentFiles.contains(path))
      s.RecentFiles << path;
  }
  // A negative width becomes 0, which ReferenceWorkspace::ShowPane treats as no stored width.
  s.ReferencePaneWidth =
      std::max(0, file.ReadInteger(kReference, "ReferencePaneWidth", d.ReferencePaneWidth));
  s.TranslationWithReferenceText =
      ReadFlag(file, kReference, "TranslationWithReferenceText", d.TranslationWithReferenceText);
  return s;
}

// Keys not named here stay in the file as they were, since WriteString changes a line in place or
// adds one. A value that has not changed also keeps its line's original bytes.
void SaveSettings(IniFile& file, const Settings& s) {
  file.WriteString(kFonts, "Name", s.Fonts.Name);
  file.WriteInteger(kFonts, "Size", s.Fonts.Size);
  file.WriteInteger(kFonts, "Color", s.Fonts.Color);
  WriteFlag(file, kFonts, "Bold", s.Fonts.Bold);
  WriteFlag(file, kFonts, "Italic", s.Fonts.Italic);
  WriteFlag(file, kFonts, "Underline", s.Fonts.Underline);
  WriteFlag(file, kFonts, "StrikeOut", s.Fonts.StrikeOut);

  // Bounds of a maximised or minimised window are not the ones to restore; the file keeps those
  // of the last normal close.
  if (s.Window.WindowState == kWindowNormal) {
    file.WriteInteger(kWindow, "Left", s.Window.Left);
    file.WriteInteger(kWindow, "Top", s.Window.Top);
    file.WriteInteger(kWindow, "Height", s.Window.Height);
    file.WriteInteger(kWindow, "Width", s.Window.Width);
  }
  // Written in every state, so a maximised window is remembered as such beside the bounds of an
  // earlier normal one. If no normal bounds were ever written, LoadSettings uses the current
  // window's.
  file.WriteInteger(kWindow, "WindowState", s.Window.WindowState);

  WriteFlag(file, kSettings, "ShowToolBar", s.ShowToolBar);
  WriteFlag(file, kSettings, "ShowTimeline", s.ShowTimeline);
  file.WriteInteger(kSettings, "TimelineHeight", s.TimelineHeight);
  file.WriteInteger(kSettings, "WaveformGain", s.WaveformGain);
  WriteFlag(file, kSettings, "AutoShowSubtitles", s.AutoShowSubtitles);
  file.WriteInteger(kSettings, "ShowSubtitleFrames", s.ShowSubtitleFrames);
  WriteFlag(file, kSettings, "MovieInWindow", s.MovieInWindow);
  WriteFlag(file, kSettings, "AutoPlayMovie", s.AutoPlayMovie);
  WriteFlag(file, kSettings, "RichEditFocus", s.RichEditFocus);
  file.WriteInteger(kSettings, "EditorFontSize", s.EditorFontSize);
  file.WriteInteger(kSettings, "ReactionSpeed", s.ReactionSpeed);
  WriteFlag(file, kSettings, "ReactionForEndFrameToo", s.ReactionForEndFrameToo);
  WriteFlag(file, kSettings, "ReactionForDelayCheckToo", s.ReactionForDelayCheckToo);
  WriteFlag(file, kSettings, "SubtitlesOnPicture", s.SubtitlesOnPicture);
  file.WriteInteger(kSettings, "MinDisplayMs", s.MinDisplayMs);
  file.WriteInteger(kSettings, "MaxDisplayMs", s.MaxDisplayMs);
  file.WriteInteger(kSettings, "MaxCharsPerSecond", s.MaxCharsPerSecond);
  file.WriteInteger(kSettings, "AutoSaveInterval", s.AutoSaveInterval);
  file.WriteString(kSettings, "NewFileEncoding", s.NewFileEncoding);
  WriteFlag(file, kSettings, "SpellCheck", s.SpellCheck);
  file.WriteString(kSettings, "SpellLanguage", s.SpellLanguage);
  WriteFlag(file, kSettings, "CheckSpelling", s.CheckSpelling);
  // Every key once the list has been in use, so that a shorter list leaves no old names behind.
  if (!s.RecentFiles.isEmpty() || !file.Keys(kRecentFiles).isEmpty()) {
    // QStringList::value gives an empty string past the end of the list, so with two paths the
    // slots from "File3" on are blanked, and LoadSettings skips them. Paths beyond
    // kRecentFilesKept are not written.
    for (int i = 0; i < kRecentFilesKept; ++i)
      file.WriteString(kRecentFiles, RecentFileKey(i), s.RecentFiles.value(i));
  }
  // Written once the reference has been used, so a file of someone who never did stays as it was.
  const Settings d;
  // The check for existing keys matters when a value returns to its default: without it a width of
  // 300 written earlier would stay in the file and come back at the next load.
  if (s.ReferencePaneWidth != d.ReferencePaneWidth ||
      s.TranslationWithReferenceText != d.TranslationWithReferenceText ||
      !file.Keys(kReference).isEmpty()) {
    file.WriteInteger(kReference, "ReferencePaneWidth", s.ReferencePaneWidth);
    WriteFlag(file, kReference, "TranslationWithReferenceText", s.TranslationWithReferenceText);
  }
}

}  // namespace klatkarz
