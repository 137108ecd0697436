/*
 * Builds the menus, the tool bar and the window shortcuts from the command table and keeps them in
 * step with the program's state. A click or a key press ends in Run, which checks the entry's
 * rules, runs its handler as one named undo step and calls Refresh. Refresh asks the table's
 * conditions again and sets captions, greying and check marks from the answers, so no widget holds
 * state of its own that counts. The application-wide event filter settles which keys reach the
 * shortcuts before a guarded editor can claim them. Build has to come first, as it stores the
 * targets that conditions and handlers work on.
 */
#include "program/command_set.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "document/subtitle_document.h"
#include "main_window/tool_icons.h"
#include "program/error_guard.h"
#include "program/right_alt_keys.h"

namespace klatkarz {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The window is the parent and so owns this object. The filter is installed on the application and
// sees the events of other windows too, which is why eventFilter compares the window itself.
CommandSet::CommandSet(QWidget& window, MessageBoxes& boxes)
    : QObject(&window), window_(window), boxes_(boxes) {
  // AltGr+Insert reaches whichever widget of the window has the focus; it is caught on its way.
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(this);
}

// The table must list a menu before its children. Items and separators use the result of
// Menu(entry.parent) without a null check, and a submenu whose parent is not built yet would land
// on the menu bar.
void CommandSet::Build(QMenuBar& menuBar, QToolBar& toolBar, const CommandTargets& targets) {
  targets_ = std::make_unique<CommandTargets>(targets);
  for (const CommandEntry& entry : CommandTable()) {
    const QString name = ToQString(entry.name);
    // An owned string, because the lambdas below capture it by value and run long after this loop.
    const std::string id(entry.id);
    const CommandEntry& runs = RunnableEntry(entry);
    switch (entry.kind) {
      case EntryKind::Menu: {
        QMenu* parent = entry.parent.empty() ? nullptr : Menu(entry.parent);
        QMenu* menu = parent ? parent->addMenu(ToQString(entry.caption))
                             : menuBar.addMenu(ToQString(entry.caption));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menus_.emplace(id, menu);
        // The menu's own action is stored beside those of the items, so Show can hide and grey a
        // menu by the same path.
        actions_.emplace(id, menu->menuAction());
        break;
      }
      case EntryKind::Separator: {
        QAction* separator = Menu(entry.parent)->addSeparator();
        separator->setObjectName(name);
        break;
      }
      case EntryKind::Item: {
        // The caption stays empty until the Refresh at the end of Build, where Show fills it in.
        QAction* action = Menu(entry.parent)->addAction(QString());
        action->setObjectName(name);
        action->setCheckable(entry.checkedWhen != nullptr);
        // The check mark follows the state the handler leaves, not the click.
        connect(action, &QAction::triggered, this, [this, id] { Run(id); });
        actions_.emplace(id, action);
        break;
      }
      case EntryKind::ToolDivider: {
        QAction* divider = toolBar.addSeparator();
        divider->setObjectName(name);
        break;
      }
      case EntryKind::ToolButton: {
        auto* button = new QToolButton(&toolBar);
        button->setObjectName(name);
        // The hint is the button's own, but the shortcut shown in it, the checkable state and the
        // presence of a handler come from the entry it runs.
        QString hint = ToQString(entry.hint);
        if (!runs.shortcut.empty())
          hint += QStringLiteral(" (%1)").arg(ToQString(runs.shortcut));
        button->setToolTip(hint);
        button->setAutoRaise(true);
        // A click must not take the focus away from the editor.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(runs.checkedWhen != nullptr);
        if (!entry.icon.empty())
          button->setIcon(ToolIcon(entry.icon, button->style()));
        // In a tool bar a widget is shown and hidden through the action addWidget returns, so that
        // action is kept for Show.
        QAction* holder = toolBar.addWidget(button);
        holder->setObjectName(name + QStringLiteral("Holder"));
        holders_.emplace(id, holder);
        if (entry.group != 0) {
          // A reference to the map's slot: operator[] puts a null pointer there at first, so the
          // first button of a group creates it and later ones join it.
          QButtonGroup*& group = groups_[entry.group];
          if (!group) {
            group = new QButtonGroup(this);
            group->setExclusive(true);
          }
          group->addButton(button);
        }
        if (runs.handler)
          connect(button, &QToolButton::clicked, this, [this, id] { Run(id); });
        buttons_.emplace(id, button);
        break;
      }
    }
    if (!entry.shortcut.empty()) {
      const QKeySequence keys(ToQString(entry.shortcut), QKeySequence::PortableText);
      // The only binding of these keys. Setting them on the menu action as well would make them
      // ambiguous, and Qt would then activate neither.
      auto* shortcut = new QShortcut(keys, &window_);
      shortcut->setObjectName(name + QStringLiteral("Shortcut"));
      shortcut->setContext(Qt::WindowShortcut);
      shortcut->setAutoRepeat(true);
      connect(shortcut, &QShortcut::activated, this, [this, id] { Run(id); });
    }
  }
  Refresh();
}

void CommandSet::Refresh() {
  for (const CommandEntry& entry : CommandTable()) {
    if (!entry.id.empty())
      Show(entry);
  }
}

void CommandSet::Show(const CommandEntry& entry) {
  const CommandEntry& runs = RunnableEntry(entry);
  const bool enabled = IsEnabled(entry.id);
  // Qt treats a hidden action as disabled, so the rules look at the table, not at the action.
  if (QAction* action = Action(entry.id)) {
    action->setVisible(entry.visible);
    action->setEnabled(enabled);
    if (entry.kind == EntryKind::Item) {
      QString text = entry.captionNow ? entry.captionNow(*targets_) : ToQString(entry.caption);
      if (!entry.shortcut.empty()) {
        // Shown beside the caption, but bound only to the window shortcut.
        const QKeySequence keys(ToQString(entry.shortcut), QKeySequence::PortableText);
        // Qt menus draw what follows a tab in the shortcut column.
        text += u'\t' + keys.toString(QKeySequence::NativeText);
      }
      action->setText(text);
    }
    if (entry.checkedWhen)
      action->setChecked(entry.checkedWhen(*targets_));
  }
  if (QAbstractButton* button = Button(entry.id)) {
    button->setEnabled(enabled);
    holders_.find(entry.id)->second->setVisible(entry.visible);
    // A button without a check rule of its own takes that of the entry it runs.
    const CommandCondition checked = entry.checkedWhen ? entry.checkedWhen : runs.checkedWhen;
    // Qt does not let the checked button of an exclusive group be unchecked directly; it goes off
    // when another one is checked. Only a button outside a group is therefore set to false.
    if (checked && checked(*targets_))
      button->setChecked(true);
    else if (checked && !button->group())
      button->setChecked(false);
  }
}

void CommandSet::GuardShortcutsOf(QWidget& widget) {
  guarded_.insert(&widget);
  // Without this a later object at the same address would count as guarded.
  connect(&widget, &QObject::destroyed, this, [this](QObject* gone) { guarded_.erase(gone); });
}

bool CommandSet::eventFilter(QObject* watched, QEvent* event) {
  const bool keyEvent =
      event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (keyEvent && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &window_ &&
      IsAltGrInsert(*static_cast<QKeyEvent*>(event))) {
    // Qt would match it as plain Insert, the start-frame command. The shortcut check, which
    // still sees X's state, runs the command of Ctrl+Alt+Insert instead and claims the key, so
    // the key press that follows is dropped.
    if (event->type() == QEvent::ShortcutOverride)
      RunShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Insert));
    event->accept();
    return true;
  }
  // A focused editor accepts the override for its own editing keys, and the window shortcut would
  // then never fire. Keys with Ctrl or Alt, and Insert and F1 with or without modifiers, are kept
  // from it at this stage; a plain letter goes on to the editor as usual.
  if (event->type() == QEvent::ShortcutOverride && guarded_.count(watched) > 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool mayBeOurs = (modifiers & (Qt::ControlModifier | Qt::AltModifier)) ||
                           key->key() == Qt::Key_Insert || key->key() == Qt::Key_F1;
    if (mayBeOurs) {
      // Not claimed by the editor: the window's shortcuts get the key first. A key that is no
      // shortcut of ours still comes to the editor as an ordinary key press.
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// An unknown key throws, so a null from Action, Menu or Button means that the entry exists but has
// no such widget.
const CommandEntry& CommandSet::Entry(std::string_view key) const {
  const CommandEntry* entry = FindCommandEntry(key);
  if (!entry)
    throw std::logic_error("the command table has no entry " + std::string(key));
  return *entry;
}

QAction* CommandSet::Action(std::string_view key) const {
  const auto it = actions_.find(Entry(key).id);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* CommandSet::Menu(std::string_view key) const {
  const auto it = menus_.find(Entry(key).id);
  return it == menus_.end() ? nullptr : it->second;
}

QAbstractButton* CommandSet::Button(std::string_view key) const {
  const auto it = buttons_.find(Entry(key).id);
  return it == buttons_.end() ? nullptr : it->second;
}

// Holds when there is no rule, and also before Build, when there are no targets to ask.
bool CommandSet::ConditionHolds(const CommandEntry& entry) const {
  const CommandEntry& runs = RunnableEntry(entry);
  return !targets_ || !runs.enabledWhen || runs.enabledWhen(*targets_);
}

bool CommandSet::IsEnabled(std::string_view key) const {
  const CommandEntry& entry = Entry(key);
  // A button runs its entry: it is greyed when the entry's menus are.
  if (!entry.runs.empty())
    return CanRun(entry.runs);
  // Only the entry's own rule is asked here. An item inside a greyed menu can thus report enabled
  // while CanRun, which also checks the menus above it, says no.
  return ConditionHolds(entry);
}

bool CommandSet::IsVisible(std::string_view key) const {
  return Entry(key).visible;
}

bool CommandSet::IsChecked(std::string_view key) const {
  if (QAction* action = Action(key))
    return action->isChecked();
  if (QAbstractButton* button = Button(key))
    return button->isChecked();
  return false;
}

bool CommandSet::CanRun(std::string_view key) const {
  const CommandEntry& entry = RunnableEntry(Entry(key));
  if (entry.kind == EntryKind::Menu || !ConditionHolds(entry))
    return false;
  // Climbs from the entry's menu to the top level, where the parent is empty; one menu whose rule
  // fails blocks the command, so a shortcut cannot get round a greyed menu.
  for (std::string_view menu = entry.parent; !menu.empty();) {
    const CommandEntry& parent = Entry(menu);
    if (!ConditionHolds(parent))
      return false;
    menu = parent.parent;
  }
  return true;
}

void CommandSet::Run(std::string_view key) {
  const CommandEntry& asked = Entry(key);
  const CommandEntry& entry = RunnableEntry(asked);
  if (!CanRun(entry.id) || !entry.handler || !targets_) {
    Refresh();  // a click on a greyed check mark or button leaves it as it was
    return;
  }
  // Reports the entry that was asked for, such as the button, not the one it runs.
  emit started(ToQString(asked.name));
  // Whatever the command changes in the text is one undo step under its caption.
  QString caption = ToQString(entry.caption).remove(u'&');
  for (const QString& ellipsis : {QStringLiteral("…"), QStringLiteral("...")}) {
    if (caption.endsWith(ellipsis))
      caption.chop(ellipsis.size());
  }
  targets_->document.BeginNamedSteps(caption);
  // EndNamedSteps is reached only if this call returns, so a handler's exception must not get past
  // RunGuarded.
  RunGuarded(boxes_, [this, &entry] { entry.handler(*targets_); });
  targets_->document.EndNamedSteps();
  // Qt has already flipped a checkable item when it was clicked; this puts back the state the
  // handler left.
  Refresh();
}

// The first table entry with these keys runs; without a match nothing happens, though eventFilter
// has claimed the key all the same.
void CommandSet::RunShortcut(const QKeySequence& keys) {
  for (const auto& [name, shortcut] : TableShortcuts()) {
    if (shortcut == keys) {
      Run(name);
      return;
    }
  }
}

}  // namespace klatkarz
