#pragma once

#include <QKeySequence>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

class DelayCommands;
class FileCommands;
class FindController;
class FrameSyncCommands;
class MainWindow;
class OverlayController;
class SubtitleFontDialog;
class TextCommands;
class VideoController;

// The objects that own the commands of the table.
struct CommandTargets {
  MainWindow& window;
  FileCommands& files;
  TextCommands& text;
  FindController& find;
  VideoController& video;
  FrameSyncCommands& sync;
  DelayCommands& delay;
  OverlayController& overlay;
  SubtitleFontDialog& fontDialog;
};

// What a menu entry or button runs: a member function of one of the targets.
using CommandHandler = void (*)(CommandTargets&);

// What a row of the command table builds.
enum class EntryKind {
  Menu,         // a menu of the menu bar, or a submenu
  Item,         // a menu entry
  Separator,    // a separator line in a menu
  ToolButton,   // a button of the tool bar ToolBar1
  ToolDivider,  // a thin divider of the tool bar
};

// One menu entry or button. Menus, the tool bar and every shortcut are built from these rows
// (the transport buttons under the video belong to the video controls). The names are the
// entries' ids, also the object names of their widgets.
struct CommandEntry {
  EntryKind kind = EntryKind::Item;
  std::string_view name;
  std::string_view parent;    // the menu or "ToolBar1"; empty: the menu bar
  std::string_view caption;   // '&' marks the access key
  std::string_view shortcut;  // portable key text ("Ctrl+N"); empty: none
  std::string_view hint;      // tool tip of a button
  std::string_view icon;      // picture of a button (see ToolIcon)
  CommandHandler handler = nullptr;
  bool enabled = true;
  bool visible = true;
  bool checkable = false;
  bool checked = false;
  int group = 0;  // buttons with the same non-zero group: exactly one is down

  constexpr CommandEntry Disabled() const {
    CommandEntry e = *this;
    e.enabled = false;
    return e;
  }
  constexpr CommandEntry Hidden() const {
    CommandEntry e = *this;
    e.visible = false;
    return e;
  }
  constexpr CommandEntry Checkable(bool down) const {
    CommandEntry e = *this;
    e.checkable = true;
    e.checked = down;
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

// The row of that name, or nullptr.
const CommandEntry* FindCommandEntry(std::string_view name);

// Every shortcut of the table and the entry it runs.
const std::map<std::string, QKeySequence>& TableShortcuts();

}  // namespace klatkarz
