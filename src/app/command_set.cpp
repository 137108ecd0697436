/*
 * Turns the command table into live menus, tool bar buttons and window shortcuts, and decides at
 * each request whether a command may run. Build comes first: it makes the widgets row by row and
 * fills the maps that find them by name. Menu picks, button clicks and shortcuts then meet in Run,
 * which asks CanRun, announces the command and calls the table's handler under an error guard. The
 * enabled and visible flags live in states_, and Show copies them to the widgets. An event filter
 * on the whole application steers certain keys before the focused widget can claim them.
 */
#include "app/command_set.h"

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

#include "app/error_guard.h"
#include "app/right_alt_keys.h"
#include "app/tool_icons.h"

namespace klatkarz {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CommandSet::CommandSet(QWidget& window, MessageBoxes& boxes)
    : QObject(&window), window_(window), boxes_(boxes) {
  // AltGr+Insert reaches whichever widget of the window has the focus; it is caught on its way.
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(this);
}

void CommandSet::Build(QMenuBar& menuBar, QToolBar& toolBar, const CommandTargets& targets) {
  // Run refuses every command until this copy exists, so no handler is reached before Build.
  targets_ = std::make_unique<CommandTargets>(targets);
  // Rows are taken in table order, and items and separators use their parent menu at once, so a
  // menu's row must come before the rows that name it: Menu() gives null for a menu that is not
  // built yet.
  for (const CommandEntry& entry : CommandTable()) {
    const QString name = ToQString(entry.name);
    switch (entry.kind) {
      case EntryKind::Menu: {
        QMenu* parent = entry.parent.empty() ? nullptr : Menu(entry.parent);
        QMenu* menu = parent ? parent->addMenu(ToQString(entry.caption))
                             : menuBar.addMenu(ToQString(entry.caption));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menus_.emplace(entry.name, menu);
        actions_.emplace(entry.name, menu->menuAction());
        break;
      }
      case EntryKind::Separator: {
        QAction* separator = Menu(entry.parent)->addSeparator();
        separator->setObjectName(name);
        break;
      }
      case EntryKind::Item: {
        QString text = ToQString(entry.caption);
        if (!entry.shortcut.empty()) {
          // Shown beside the caption, but bound only to the window shortcut below.
          const QKeySequence keys(ToQString(entry.shortcut), QKeySequence::PortableText);
          text += u'\t' + keys.toString(QKeySequence::NativeText);
        }
        QAction* action = Menu(entry.parent)->addAction(text);
        action->setObjectName(name);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        // The check mark follows the handler, not the click.
        connect(action, &QAction::triggered, this, [this, action, key = std::string(entry.name)] {
          // Qt has toggled the action before this signal arrives. Toggling it back restores the
          // old mark, which also stays if Run refuses the command.
          if (action->isCheckable())
            action->setChecked(!action->isChecked());
          Run(key);
        });
        actions_.emplace(entry.name, action);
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
        button->setToolTip(ToQString(entry.hint));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(entry.checkable);
        button->setChecked(entry.checked);
        if (!entry.icon.empty())
          button->setIcon(ToolIcon(entry.icon, button->style()));
        // A tool bar shows and hides an added widget through the action returned here, so Show
        // sets visibility on this holder and not on the button.
        QAction* holder = toolBar.addWidget(button);
        holder->setObjectName(name + QStringLiteral("Holder"));
        holders_.emplace(entry.name, holder);
        if (entry.group != 0) {
          const std::string groupKey = std::to_string(entry.group);
          auto& group = groups_[groupKey];
          if (!group) {
            group = new QButtonGroup(this);
            group->setExclusive(true);
          }
          group->addButton(button);
        }
        if (entry.handler) {
          connect(button, &QToolButton::clicked, this,
                  [this, button, key = std::string(entry.name)] {
                    // A button of a group shows what its handler decides, not the click.
                    if (button->group()) {
                      // The exclusive group has already checked the clicked button by now. With
                      // SpeedButtonShowSubTit2 down, a click on SpeedButtonShowSubTit checks the
                      // latter; the loop finds klatkarzDown on the former and checks it again,
                      // which lifts the clicked one.
                      const QSignalBlocker block(button);
                      for (QAbstractButton* b : button->group()->buttons()) {
                        if (b->property("klatkarzDown").toBool())
                          b->setChecked(true);
                      }
                    }
                    Run(key);
                  });
        }
        buttons_.emplace(entry.name, button);
        break;
      }
    }
    if (entry.kind != EntryKind::Separator && entry.kind != EntryKind::ToolDivider) {
      // Separators and dividers get no state, so IsEnabled answers false for them and CanRun turns
      // them down. Show has to follow the cases above, because it looks the action or button up in
      // the maps they fill.
      states_.emplace(entry.name, State{entry.enabled, entry.visible});
      Show(entry.name, states_.find(entry.name)->second);
    }
    if (!entry.shortcut.empty()) {
      const QKeySequence keys(ToQString(entry.shortcut), QKeySequence::PortableText);
      auto* shortcut = new QShortcut(keys, &window_);
      shortcut->setObjectName(name + QStringLiteral("Shortcut"));
      shortcut->setContext(Qt::WindowShortcut);
      shortcut->setAutoRepeat(true);
      connect(shortcut, &QShortcut::activated, this,
              [this, key = std::string(entry.name)] { Run(key); });
    }
  }
  // Taken after the loop, because a checked button that joins an exclusive group lifts the one
  // checked before it.
  for (auto& [name, button] : buttons_)
    button->setProperty("klatkarzDown", button->isChecked());
}

void CommandSet::GuardShortcutsOf(QWidget& widget) {
  // This only marks the widget; the application-wide filter does the work. Erasing it on
  // destruction keeps a new object at the same address from being taken for it.
  guarded_.insert(&widget);
  connect(&widget, &QObject::destroyed, this, [this](QObject* gone) { guarded_.erase(gone); });
}

bool CommandSet::eventFilter(QObject* watched, QEvent* event) {
  const bool keyEvent =
      event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  // Other windows keep their own Insert. The order of the tests matters: the filter also sees
  // objects that are not widgets, and only after the type checks are the two casts valid.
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
  if (event->type() == QEvent::ShortcutOverride && guarded_.count(watched) > 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // A text editor accepts the ShortcutOverride of keys it handles itself, and the window
    // shortcut then stays silent. For Ctrl+C the Control bit is set, so the event is ignored and
    // hidden from the editor, and Qt goes on to match the shortcut of Kopiuj1. Plain letters fall
    // through and are typed.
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

QAction* CommandSet::Action(std::string_view name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* CommandSet::Menu(std::string_view name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QAbstractButton* CommandSet::Button(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

bool CommandSet::IsEnabled(std::string_view name) const {
  const auto it = states_.find(name);
  return it != states_.end() && it->second.enabled;
}

void CommandSet::SetEnabled(std::string_view name, bool enabled) {
  const auto it = states_.find(name);
  if (it == states_.end())
    return;
  it->second.enabled = enabled;
  Show(name, it->second);
}

bool CommandSet::IsVisible(std::string_view name) const {
  const auto it = states_.find(name);
  return it != states_.end() && it->second.visible;
}

void CommandSet::SetVisible(std::string_view name, bool visible) {
  const auto it = states_.find(name);
  if (it == states_.end())
    return;
  it->second.visible = visible;
  Show(name, it->second);
}

void CommandSet::Show(std::string_view name, const State& state) {
  // Qt treats a hidden action as disabled, so the state is kept here and only shown there.
  if (QAction* action = Action(name)) {
    action->setVisible(state.visible);
    action->setEnabled(state.enabled);
  }
  if (QAbstractButton* button = Button(name)) {
    button->setEnabled(state.enabled);
    const auto holder = holders_.find(name);
    if (holder != holders_.end()) {
      holder->second->setVisible(state.visible);
    } else {
      button->setVisible(state.visible);
    }
  }
}

bool CommandSet::IsChecked(std::string_view name) const {
  if (QAction* action = Action(name))
    return action->isChecked();
  if (QAbstractButton* button = Button(name))
    return button->isChecked();
  return false;
}

void CommandSet::SetChecked(std::string_view name, bool checked) {
  if (QAction* action = Action(name))
    action->setChecked(checked);
  if (QAbstractButton* button = Button(name)) {
    button->setChecked(checked);
    // Checking one button lifts the others of an exclusive group, so the remembered state is
    // refreshed for the whole group. It is read back from the buttons because Qt ignores
    // setChecked(false) on the checked button of such a group: to lift it, check another one.
    if (button->group()) {
      for (QAbstractButton* b : button->group()->buttons()) {
        b->setProperty("klatkarzDown", b->isChecked());
      }
    } else {
      button->setProperty("klatkarzDown", checked);
    }
  }
}

bool CommandSet::CanRun(std::string_view name) const {
  const CommandEntry* entry = FindCommandEntry(name);
  if (!entry || !IsEnabled(name))
    return false;
  // Buttons are settled here, since their parent ToolBar1 has no state and the walk below would
  // refuse them. A menu may be enabled but has nothing to run.
  if (entry->kind != EntryKind::Item)
    return entry->kind != EntryKind::Menu;
  // Every menu on the way up must be enabled. Usupodwjnespacje1 asks Inne1, then Tekst1, whose
  // empty parent ends the walk. While Obraz1 is disabled, Ctrl+G is refused although its own entry
  // is enabled.
  for (std::string_view menu = entry->parent; !menu.empty();) {
    if (!IsEnabled(menu))
      return false;
    const CommandEntry* parent = FindCommandEntry(menu);
    menu = parent ? parent->parent : std::string_view();
  }
  return true;
}

void CommandSet::Run(std::string_view name) {
  if (!CanRun(name))
    return;
  const CommandEntry* entry = FindCommandEntry(name);
  // SpeedButtonShowSubTit2 has no handler and stops here, before started is emitted.
  if (!entry->handler || !targets_)
    return;
  emit started(ToQString(name));
  // The captured entry points into the static table, so it stays valid however long the handler
  // takes.
  RunGuarded(boxes_, [this, entry] { entry->handler(*targets_); });
}

void CommandSet::RunShortcut(const QKeySequence& keys) {
  // Keys that match no entry do nothing.
  for (const auto& [name, shortcut] : TableShortcuts()) {
    if (shortcut == keys) {
      Run(name);
      return;
    }
  }
}

}  // namespace klatkarz
