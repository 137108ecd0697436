#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "commands/message_boxes.h"
#include "program/command_table.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace klatkarz {

// The menus, tool bar buttons and shortcuts of the main window, built from
// the command table, with the rules that decide when a command runs:
// - a disabled entry does not run, neither from its menu nor by its shortcut, and neither does
//   an entry of a disabled menu;
// - a shortcut of the table always belongs to the table, also when its entry cannot run: it never
//   reaches the editor (Insert does not switch overwrite mode, Ctrl+C does not copy by itself);
// - a hidden entry answers its shortcut whenever it is enabled;
// - a disabled button does nothing and shows greyed.
// To get there the shortcuts are not bound to the menu actions (Qt would drop them for hidden or
// disabled actions and hand the key to the editor) but to window shortcuts that check the rules.
class CommandSet : public QObject {
  Q_OBJECT

 public:
  CommandSet(QWidget& window, MessageBoxes& boxes);

  // Builds every menu, entry and button of the table into the given places; they run their
  // commands on `targets`, whose state their conditions read.
  void Build(QMenuBar& menuBar, QToolBar& toolBar, const CommandTargets& targets);

  // Keeps the table's shortcuts away from `widget` (the editor), so they reach the commands.
  void GuardShortcutsOf(QWidget& widget);

  // Asks every entry's conditions again and shows the answers: enabled or greyed, the check
  // marks, the captions that say what an entry would do. Runs after every command; whatever else
  // changes the state the conditions read (a document's signals, a video opened) calls it too.
  void Refresh();

  // By the id or the object name of a menu, entry or button of the table; a key the table does
  // not have is a fault of the caller and throws std::logic_error.
  bool IsEnabled(std::string_view key) const;
  bool IsVisible(std::string_view key) const;
  bool IsChecked(std::string_view key) const;
  // Whether the entry or button would run now: its condition holds, and for a menu entry its
  // menus' conditions as well.
  bool CanRun(std::string_view key) const;
  // Runs the entry or button if it can run; an error its handler raises is shown and ends it.
  void Run(std::string_view key);
  // Runs the entry whose shortcut is `keys`, by the same rules as the shortcut itself; for keys
  // pressed where the window's shortcuts cannot see them (the player's own window).
  void RunShortcut(const QKeySequence& keys);

  QAction* Action(std::string_view key) const;
  QMenu* Menu(std::string_view key) const;
  QAbstractButton* Button(std::string_view key) const;
  // Every shortcut of the table, by the id of the entry it runs.
  const std::map<std::string, QKeySequence>& Shortcuts() const { return TableShortcuts(); }

 signals:
  // An entry or button (by its object name) is about to run its command.
  void started(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row of `key`; throws for a key the table does not have.
  const CommandEntry& Entry(std::string_view key) const;
  bool ConditionHolds(const CommandEntry& entry) const;
  void Show(const CommandEntry& entry);

  QWidget& window_;
  MessageBoxes& boxes_;
  std::unique_ptr<CommandTargets> targets_;
  // By id.
  std::map<std::string, QAction*, std::less<>> holders_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  std::map<std::string, QAbstractButton*, std::less<>> buttons_;
  std::map<int, QButtonGroup*> groups_;
  // The widgets that GuardShortcutsOf keeps the table's shortcuts from.
  std::set<QObject*> guarded_;
};

}  // namespace klatkarz
