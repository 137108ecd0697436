#pragma once

#include <QKeySequence>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

class AudioSyncCommand;
class DelayCommands;
class DocumentFiles;
class EncodingCommands;
class FindController;
class FrameSyncCommands;
class OverlayController;
class Program;
class ReferenceWorkspace;
class ReplaceController;
class SpellingController;
class SubtitleCheckCommand;
class SubtitleDocument;
class SubtitleEditor;
class SubtitleFontDialog;
class TextCommands;
class VideoController;

// The objects that own the commands of the table, and whose state says when they can run.
struct CommandTargets {
  Program& program;
  SubtitleDocument& document;
  SubtitleEditor& editor;
  DocumentFiles& files;
  EncodingCommands& encodings;
  TextCommands& text;
  FindController& find;
  ReplaceController& replace;
  VideoController& video;
  FrameSyncCommands& sync;
  DelayCommands& delay;
  OverlayController& overlay;
  SpellingController& spelling;
  SubtitleCheckCommand& checks;
  AudioSyncCommand& audioSync;
  SubtitleFontDialog& fontDialog;
  ReferenceWorkspace& reference;
};

// What a menu entry or button runs: a member function of one of the targets.
using CommandHandler = void (*)(const CommandTargets&);
// When an entry can run, or shows its check mark; asked afresh whenever the state may have
// changed and before the entry runs.
using CommandCondition = bool (*)(const CommandTargets&);
// A caption that says what the entry would do now.
using CommandCaption = QString (*)(const CommandTargets&);

// What a row of the command table builds.
enum class EntryKind {
  Menu,         // a menu of the menu bar, or a submenu
  Item,         // a menu entry
  Separator,    // a separator line in a menu
  ToolButton,   // a button of the tool bar ToolBar1
  ToolDivider,  // a thin divider of the tool bar
};

// One menu entry or button. Menus, the tool bar and every shortcut are built from these rows
// (the transport buttons under the video belong to the video controls).
struct CommandEntry {
  EntryKind kind = EntryKind::Item;
  // What the code calls the entry ("shift-frames"); empty for separators and dividers.
  std::string_view id;
  // The object name of the entry's widget, kept as the files and tests know it.
  std::string_view name;
  std::string_view parent;    // the id of the menu; empty: the menu bar, or the tool bar
  std::string_view caption;   // '&' marks the access key
  std::string_view shortcut;  // portable key text ("Ctrl+N"); empty: none
  // A button's tool tip; the key of the entry it runs follows in brackets.
  std::string_view hint;
  std::string_view icon;  // picture of a button (see ToolIcon)
  CommandHandler handler = nullptr;
  // A button that does what a menu entry does: the entry's id. It runs the entry's handler when
  // the entry's condition holds.
  std::string_view runs;
  CommandCondition enabledWhen = nullptr;  // none: always
  CommandCondition checkedWhen = nullptr;  // none: no check mark
  CommandCaption captionNow = nullptr;     // none: the caption above
  bool visible = true;
  int group = 0;  // buttons with the same non-zero group: exactly one is down

  constexpr CommandEntry Hidden() const {
    CommandEntry e = *this;
    e.visible = false;
    return e;
  }
  constexpr CommandEntry EnabledWhen(CommandCondition condition) const {
    CommandEntry e = *this;
    e.enabledWhen = condition;
    return e;
  }
  constexpr CommandEntry CheckedWhen(CommandCondition condition) const {
    CommandEntry e = *this;
    e.checkedWhen = condition;
    return e;
  }
  constexpr CommandEntry CaptionNow(CommandCaption caption) const {
    CommandEntry e = *this;
    e.captionNow = caption;
    return e;
  }
  constexpr CommandEntry InGroup(int g) const {
    CommandEntry e = *this;
    e.group = g;
    return e;
  }
};

// Every menu, menu entry and button of the main window, in the order they are shown.
const std::vector<CommandEntry>& CommandTable();

// The row of that id or object name, or nullptr.
const CommandEntry* FindCommandEntry(std::string_view key);

// The row a button runs, else the row itself: its handler, its condition and its key.
const CommandEntry& RunnableEntry(const CommandEntry& entry);

// Every shortcut of the table, by the id of the entry it runs.
const std::map<std::string, QKeySequence>& TableShortcuts();

}  // namespace klatkarz
