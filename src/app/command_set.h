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

#include "app/command_table.h"
#include "commands/message_boxes.h"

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
  // commands on `targets`.
  void Build(QMenuBar& menuBar, QToolBar& toolBar, const CommandTargets& targets);

  // Keeps the table's shortcuts away from `widget` (the editor), so they reach the commands.
  void GuardShortcutsOf(QWidget& widget);

  // By the name of a menu, entry or button of the table.
  bool IsEnabled(std::string_view name) const;
  void SetEnabled(std::string_view name, bool enabled);
  bool IsVisible(std::string_view name) const;
  void SetVisible(std::string_view name, bool visible);
  bool IsChecked(std::string_view name) const;
  void SetChecked(std::string_view name, bool checked);

  // Whether the entry or button would run now: enabled, and for a menu entry its menus as well.
  bool CanRun(std::string_view name) const;
  // Runs the entry or button if it can run; an error its handler raises is shown and ends it.
  void Run(std::string_view name);
  // Runs the entry whose shortcut is `keys`, by the same rules as the shortcut itself; for keys
  // pressed where the window's shortcuts cannot see them (the player's own window).
  void RunShortcut(const QKeySequence& keys);

  QAction* Action(std::string_view name) const;
  QMenu* Menu(std::string_view name) const;
  QAbstractButton* Button(std::string_view name) const;
  // Every shortcut of the table and the entry it runs.
  const std::map<std::string, QKeySequence>& Shortcuts() const { return TableShortcuts(); }

 signals:
  // An entry or button is about to run its command.
  void started(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct State {
    bool enabled = true;
    bool visible = true;
  };
  void Show(std::string_view name, const State& state);

  QWidget& window_;
  MessageBoxes& boxes_;
  std::map<std::string, State, std::less<>> states_;
  std::map<std::string, QAction*, std::less<>> holders_;
  std::unique_ptr<CommandTargets> targets_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  std::map<std::string, QAbstractButton*, std::less<>> buttons_;
  std::map<std::string, QButtonGroup*, std::less<>> groups_;
  // The widgets that GuardShortcutsOf keeps the table's shortcuts from.
  std::set<QObject*> guarded_;
};

}  // namespace klatkarz
