#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "settings/ini_file.h"

namespace klatkarz {

// The overlay's subtitle font as the "Fonts" section holds it.
struct FontSettings {
  QString Name = "Arial";
  int32_t Size = 22;         // points
  int32_t Color = 0xFFFFFF;  // 0x00BBGGRR, white
  bool Bold = true;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

enum WindowStateValue : int32_t { kWindowNormal = 0, kWindowMinimized = 1, kWindowMaximized = 2 };

// The main window's placement as the "Window" section holds it: outer bounds in screen pixels
// and the state (kWindowNormal, kWindowMinimized, kWindowMaximized).
struct WindowPlacement {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t WindowState = kWindowNormal;
  bool operator==(const WindowPlacement&) const = default;
};

// Every value of "Ramko.ini", named after its key; the defaults are those of a missing file.
struct Settings {
  FontSettings Fonts;
  WindowPlacement Window;

  bool ShowToolBar = true;
  // The strip of the waveform and the subtitles under the video, and its height in pixels.
  bool ShowTimeline = true;
  int32_t TimelineHeight = 110;
  // The waveform's vertical zoom in percent (Ctrl+Shift+wheel): 100 draws the samples as they are.
  int32_t WaveformGain = 100;
  bool AutoShowSubtitles = true;
  int32_t ShowSubtitleFrames = 200;  // 9999999: until the next subtitle
  bool MovieInWindow = false;
  bool AutoPlayMovie = false;
  bool RichEditFocus = false;
  int32_t EditorFontSize = 9;  // points
  int32_t ReactionSpeed = 8;   // frames
  bool ReactionForEndFrameToo = false;
  bool ReactionForDelayCheckToo = false;
  // "Napisy na obrazie": the subtitle also drawn over the video by the player. Its default
  // depends on the desktop (see LoadSettings).
  bool SubtitlesOnPicture = false;
  // The limits of the subtitle checks: shortest and longest display in milliseconds, and the
  // most characters a second a viewer can read (0 switches that check off).
  int32_t MinDisplayMs = 700;
  int32_t MaxDisplayMs = 7000;
  int32_t MaxCharsPerSecond = 25;
  int32_t AutoSaveInterval = 60;  // seconds between backups of unsaved changes; 0 or less: none
  // The encoding of a new document: windows-1250 (what players of frame files expect),
  // iso-8859-2, utf-8, utf-8-bom, utf-16le or utf-16be.
  QString NewFileEncoding = "windows-1250";
  // Spelling checked as the user types (it stays off while no dictionary is installed), the
  // dictionary's language, and misspelt words among the problems "Sprawdź napisy…" lists.
  bool SpellCheck = true;
  QString SpellLanguage = "pl_PL";
  bool CheckSpelling = true;
  // The subtitle files last opened or saved, newest first ("RecentFiles" section, File1 to File8).
  QStringList RecentFiles;
  // The "Reference" section: the width in pixels of the reference pane beside the editor (0: half
  // the text area), and whether a new translation starts with the reference's text in its lines.
  int32_t ReferencePaneWidth = 0;
  bool TranslationWithReferenceText = false;
};

inline constexpr int kRecentFilesKept = 8;

inline constexpr const char* kSettingsFileName = "Ramko.ini";

// The sizes the settings dialog and the font dialog accept; a file's value is held to them.
inline constexpr int32_t kMinEditorFontSize = 6;
inline constexpr int32_t kMaxEditorFontSize = 22;
inline constexpr int32_t kMinSubtitleFontSize = 6;
inline constexpr int32_t kMaxSubtitleFontSize = 100;
// The heights the strip under the video can be dragged to.
inline constexpr int32_t kMinTimelineHeight = 44;
inline constexpr int32_t kMaxTimelineHeight = 600;
inline constexpr int32_t kMinWaveformGain = 100;
inline constexpr int32_t kMaxWaveformGain = 3200;

// "Ramko.ini" in the user's configuration folder (QStandardPaths::AppConfigLocation, so it
// follows XDG_CONFIG_HOME and the application name). The folder is created only when saving.
QString SettingsFilePath();

// Reads every key; a missing or malformed value takes its default, and the font sizes are held to
// the ranges their dialogs allow. The window keys default to
// `currentWindow`, the placement the window has now, so a file without them changes nothing. A
// WindowState keeps its low 8 bits; outside 0..2 it reads as normal. SubtitlesOnPicture defaults
// to `subtitlesOnPictureByDefault`: on where the subtitle window cannot keep its place (a native
// Wayland session), off elsewhere.
Settings LoadSettings(const IniFile& file, const WindowPlacement& currentWindow,
                      bool subtitlesOnPictureByDefault = false);

// Writes every key into `file` in its section and order. The window bounds are written only when
// settings.Window.WindowState is normal, so a window closed maximised keeps the bounds of its
// last normal close; WindowState is always written. Call file.Save() afterwards.
void SaveSettings(IniFile& file, const Settings& settings);

// A WindowState from the file as the window should take it: low 8 bits, 0..2, else normal.
int32_t NormalizeWindowState(int32_t value);

}  // namespace klatkarz
